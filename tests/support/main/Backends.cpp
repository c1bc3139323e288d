#include "tests/support/main/Backends.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace testkit {

namespace {

QString pgText() { return QString::fromLocal8Bit(qgetenv("VESK_TEST_PG")); }

QAtomicInt g_seq;

}  // namespace

bool underCI() {
  const QByteArray ci = qgetenv("CI");
  return !ci.isEmpty() && ci != "0" && ci.toLower() != "false";
}

std::vector<std::string> backends() {
  std::vector<std::string> b{"SQLite"};
  if (!pgText().isEmpty() || underCI()) b.push_back("PostgreSQL");
  return b;
}

std::string backendName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

QString FreshDatabase::dialect() const {
  return engine_ == db::Engine::PostgreSQL ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
}

FreshDatabase::FreshDatabase(const std::string& backend) {
  if (backend == "SQLite") {
    dir_ = std::make_unique<QTemporaryDir>();
    text_ = "Provider=SQLite;Data Source=" + dir_->filePath("teste.db");
    engine_ = db::Engine::SQLite;
    return;
  }
  engine_ = db::Engine::PostgreSQL;
  if (pgText().isEmpty()) {
    skipReason_ = "PostgreSQL de teste não iniciado (rode ./test.sh): teste pulado.";
    return;
  }
  schema_ = QStringLiteral("t%1_%2").arg(QCoreApplication::applicationPid()).arg(g_seq.fetchAndAddRelaxed(1));
  try {
    db::Connection admin;
    admin.Open(pgText());
    admin.Execute("drop schema if exists " + schema_ + " cascade");
    admin.Execute("create schema " + schema_);
  } catch (const vb::Error& e) {
    skipReason_ = "PostgreSQL de teste indisponível: " + e.description();
    return;
  }
  text_ = pgText() + ";Schema=" + schema_;
}

FreshDatabase::~FreshDatabase() {
  if (schema_.isEmpty() || !skipReason_.isEmpty()) return;
  try {
    db::Connection admin;
    admin.Open(pgText());
    admin.Execute("drop schema if exists " + schema_ + " cascade");
  } catch (...) {
  }
}

void EmptyDbTest::SetUp() {
  fresh = std::make_unique<FreshDatabase>(GetParam());
  VESK_REQUIRE_DB(*fresh);
  cn.Open(fresh->connectionText());
}

void EmptyDbTest::TearDown() {
  cn.Close();
  fresh.reset();
}

}  // namespace testkit
