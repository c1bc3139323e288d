#include "tests/support/main/Backends.h"

#include <algorithm>

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>

namespace testkit {

namespace {

QString pgText() { return QString::fromLocal8Bit(qgetenv("VESK_TEST_PG")); }

QAtomicInt g_seq;

QString processTag() { return QString::number(QCoreApplication::applicationPid()); }

// The models of this process, by engine and name: a file (SQLite) or a database (PostgreSQL).
struct Model {
  QString source;   // SQLite: the file; PostgreSQL: the database name
  QString failure;  // why it could not be made; every test that asks for it then fails
  bool own = true;  // made here (else the process that started this one made it, and drops it)
};
QHash<QString, Model>& models() {
  static QHash<QString, Model> m;
  return m;
}

// The models the process that started this one made, by engine and name.
const QHash<QString, QString>& inheritedModels() {
  static const QHash<QString, QString> h = [] {
    QHash<QString, QString> r;
    for (const QString& linha : qEnvironmentVariable(kVariavelModelos).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
      const qsizetype igual = linha.indexOf(QLatin1Char('='));
      if (igual > 0) r.insert(linha.left(igual), linha.mid(igual + 1));
    }
    return r;
  }();
  return h;
}
const Model* inheritedModel(const QString& key) {
  const QString source = inheritedModels().value(key);
  if (source.isEmpty() || (key.startsWith("SQLite/") && !QFile::exists(source))) return nullptr;
  return &*models().insert(key, Model{source, {}, false});
}
QTemporaryDir& modelFolder() {
  static QTemporaryDir d;
  return d;
}

void fillModel(const QString& text, const Preparo& prepara) {
  db::Connection cn;
  cn.Open(text);
  prepara(cn);
  cn.Close();
}

const Model& sqliteModel(const QString& name, const Preparo& prepara) {
  const QString key = "SQLite/" + name;
  auto it = models().find(key);
  if (it != models().end()) return *it;
  if (const Model* herdado = inheritedModel(key)) return *herdado;
  Model m;
  m.source = modelFolder().filePath(name + ".db");
  try {
    fillModel("Provider=SQLite;Data Source=" + m.source, prepara);
  } catch (const vb::Error& e) {
    m.failure = "Modelo " + name + " do SQLite não preparado: " + e.description();
  }
  return *models().insert(key, m);
}

const Model& pgModel(const QString& name, const Preparo& prepara) {
  const QString key = "PostgreSQL/" + name;
  auto it = models().find(key);
  if (it != models().end()) return *it;
  if (const Model* herdado = inheritedModel(key)) return *herdado;
  Model m;
  m.source = QStringLiteral("m%1_%2").arg(processTag(), name.toLower());
  try {
    db::Connection admin;
    admin.Open(pgText());
    admin.Execute("drop database if exists " + m.source + " with (force)");
    admin.Execute("create database " + m.source);
    admin.Close();
    fillModel(pgText() + ";Database=" + m.source, prepara);
  } catch (const vb::Error& e) {
    m.failure = "Modelo " + name + " do PostgreSQL não preparado: " + e.description();
  }
  return *models().insert(key, m);
}

}  // namespace

void dropModels() {
  if (pgText().isEmpty()) return;
  for (auto it = models().cbegin(); it != models().cend(); ++it) {
    if (!it.key().startsWith("PostgreSQL/") || !it->own) continue;
    try {
      db::Connection admin;
      admin.Open(pgText());
      admin.Execute("drop database if exists " + it->source + " with (force)");
    } catch (...) {
    }
  }
  models().clear();
}

QString modelosProntos() {
  QStringList linhas;
  for (auto it = models().cbegin(); it != models().cend(); ++it)
    if (it->failure.isEmpty()) linhas << it.key() + QLatin1Char('=') + it->source;
  return linhas.join(QLatin1Char('\n'));
}

bool underCI() {
  const QByteArray ci = qgetenv("CI");
  return !ci.isEmpty() && ci != "0" && ci.toLower() != "false";
}

std::vector<std::string> backends() {
  std::vector<std::string> b{"SQLite"};
  if (!pgText().isEmpty() || underCI()) b.push_back("PostgreSQL");
  return b;
}

std::string backendName(const ::testing::TestParamInfo<std::string>& info) {
  std::string nome = info.param;
  std::replace(nome.begin(), nome.end(), '#', '_');
  return nome;
}

std::vector<std::string> backendCases(int n) {
  std::vector<std::string> r;
  for (const std::string& b : backends())
    for (int i = 0; i < n; ++i) r.push_back(b + "#" + std::to_string(i));
  return r;
}

int caseOf(const std::string& param) {
  const auto p = param.find('#');
  return p == std::string::npos ? 0 : std::stoi(param.substr(p + 1));
}

QString FreshDatabase::dialect() const {
  return engine_ == db::Engine::PostgreSQL ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
}

FreshDatabase::FreshDatabase(const std::string& parametro, const QString& modelo, const Preparo& prepara) {
  // A case of a table runs on the engine its parameter names before the '#'.
  const std::string backend = parametro.substr(0, parametro.find('#'));
  if (backend == "SQLite") {
    dir_ = std::make_unique<QTemporaryDir>();
    const QString file = dir_->filePath("teste.db");
    text_ = "Provider=SQLite;Data Source=" + file;
    engine_ = db::Engine::SQLite;
    if (!modelo.isEmpty()) {
      const Model& m = sqliteModel(modelo, prepara);
      if (!m.failure.isEmpty()) failure_ = m.failure;
      else if (!QFile::copy(m.source, file)) failure_ = "Cópia do modelo " + modelo + " falhou.";
    }
    return;
  }
  engine_ = db::Engine::PostgreSQL;
  if (pgText().isEmpty()) {
    skipReason_ = "PostgreSQL de teste não iniciado (rode ./test.sh): teste pulado.";
    return;
  }
  const QString tag = QStringLiteral("t%1_%2").arg(processTag()).arg(g_seq.fetchAndAddRelaxed(1));
  if (!modelo.isEmpty()) {
    const Model& m = pgModel(modelo, prepara);
    if (!m.failure.isEmpty()) {
      failure_ = m.failure;
      return;
    }
    try {
      db::Connection admin;
      admin.Open(pgText());
      admin.Execute("create database " + tag + " template " + m.source);
    } catch (const vb::Error& e) {
      skipReason_ = "PostgreSQL de teste indisponível: " + e.description();
      return;
    }
    database_ = tag;
    text_ = pgText() + ";Database=" + database_;
    return;
  }
  schema_ = tag;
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
  if (schema_.isEmpty() && database_.isEmpty()) return;
  try {
    db::Connection admin;
    admin.Open(pgText());
    if (!database_.isEmpty()) admin.Execute("drop database if exists " + database_ + " with (force)");
    else admin.Execute("drop schema if exists " + schema_ + " cascade");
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
