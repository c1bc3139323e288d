#include "tests/support/main/Backends.h"

#include <algorithm>

#include <QAtomicInt>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLockFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

namespace testkit {

namespace {

QString pgText() { return QString::fromLocal8Bit(qgetenv("VESK_TEST_PG")); }

QAtomicInt g_seq;

QString processTag() { return QString::number(QCoreApplication::applicationPid()); }

// The process's connection to the run's server that makes and drops the tests' databases and
// schemas: the start of a connection costs the server about as much as the copy of a model,
// and every test would start two. Closed by dropModels, at the end of the test main.
db::Connection*& administracao() {
  static db::Connection* cn = nullptr;
  return cn;
}

// Runs `sql` on the server's own database, on the process's connection (on one of its own
// from another thread: a connection belongs to the thread that opened it).
void comoAdministrador(const QString& sql) {
  if (QCoreApplication::instance() && QThread::currentThread() != QCoreApplication::instance()->thread()) {
    db::Connection avulsa;
    avulsa.Open(pgText());
    avulsa.Execute(sql);
    return;
  }
  db::Connection*& cn = administracao();
  if (!cn) cn = new db::Connection;
  if (!cn->isOpen()) cn->Open(pgText());
  cn->Execute(sql);
}

// The models of this process, by engine and name: a file (SQLite) or a database (PostgreSQL).
struct Model {
  QString source;   // SQLite: the file; PostgreSQL: the database name
  QString failure;  // why it could not be made; every test that asks for it then fails
  bool daCorrida = false;  // shared by the run's processes: not this process's to drop
};
QHash<QString, Model>& models() {
  static QHash<QString, Model> m;
  return m;
}
QTemporaryDir& modelFolder() {
  static QTemporaryDir d;
  return d;
}

void fillModel(const QString& text, const Preparo& prepara) {
  db::Connection cn;
  cn.Open(text);
  prepara(cn);
  // Every copy carries the model's statistics, as a pharmacy's analysed server does: the
  // planner then judges each table by its rows, not as an unknown one.
  const bool postgres = cn.engine() == db::Engine::PostgreSQL;
  if (postgres) cn.Execute("analyze");
  cn.Close();
  // The schema's statements leave the model without the server's file of its catalogs' cache,
  // which a connection started now writes: every copy then has it, and the first connection of
  // each copy does not build it again.
  if (postgres) {
    db::Connection aquece;
    aquece.Open(text);
  }
}

// Under ./test.sh every process of the run (the shards, the processes of cases run side by
// side, and every test executable of the build) shares its models: the folder VESK_MODELOS
// names holds, for each model, the model made by whichever process asked first, while the
// others wait for it. A model's name says what it holds in every executable (see
// SessionTest::modelo), and the run's executables are of one build. The run's database server
// goes with the run, and so do the models made on it.
QString pastaDaCorrida() { return QString::fromLocal8Bit(qgetenv("VESK_MODELOS")); }

// One model on one server.
QString chaveDaCorrida(const QString& engine, const QString& name) {
  const QString texto = engine + '\n' + name + '\n' + (engine == QLatin1String("PostgreSQL") ? pgText() : QString());
  return QString::fromLatin1(QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Sha1).toHex().left(20));
}

// The run's model `key` at `source`, made by `fazer` (which throws vb::Error) unless another
// process has made it already.
template <class Fazer>
Model modeloDaCorrida(const QString& key, const QString& source, Fazer fazer) {
  const QDir dir(pastaDaCorrida());
  const QString pronto = dir.filePath(key + ".pronto");
  Model m{source, {}, true};
  if (QFile::exists(pronto)) return m;
  QLockFile trava(dir.filePath(key + ".trava"));
  trava.setStaleLockTime(0);  // stale only when its process is gone
  trava.lock();
  if (QFile::exists(pronto)) return m;
  try {
    fazer();
    QFile marca(pronto);
    if (!marca.open(QIODevice::WriteOnly)) m.failure = "Marca do modelo " + pronto + " não gravada.";
  } catch (const vb::Error& e) {
    m.failure = e.description();
  }
  return m;
}

const Model& sqliteModel(const QString& name, const Preparo& prepara) {
  const QString key = "SQLite/" + name;
  auto it = models().find(key);
  if (it != models().end()) return *it;
  Model m;
  if (!pastaDaCorrida().isEmpty()) {
    const QString chave = chaveDaCorrida("SQLite", name);
    const QString arquivo = QDir(pastaDaCorrida()).filePath(chave + ".db");
    m = modeloDaCorrida(chave, arquivo, [&] {
      QFile::remove(arquivo);  // what a process that died half-way left
      fillModel("Provider=SQLite;Data Source=" + arquivo, prepara);
    });
  } else {
    m.source = modelFolder().filePath(name + ".db");
    try {
      fillModel("Provider=SQLite;Data Source=" + m.source, prepara);
    } catch (const vb::Error& e) {
      m.failure = e.description();
    }
  }
  if (!m.failure.isEmpty()) m.failure = "Modelo " + name + " do SQLite não preparado: " + m.failure;
  return *models().insert(key, m);
}

const Model& pgModel(const QString& name, const Preparo& prepara) {
  const QString key = "PostgreSQL/" + name;
  auto it = models().find(key);
  if (it != models().end()) return *it;
  const auto fazer = [&](const QString& banco) {
    comoAdministrador("drop database if exists " + banco + " with (force)");
    comoAdministrador("create database " + banco);
    fillModel(pgText() + ";Database=" + banco, prepara);
  };
  Model m;
  if (!pastaDaCorrida().isEmpty()) {
    const QString chave = chaveDaCorrida("PostgreSQL", name);
    const QString banco = "mc_" + chave;
    m = modeloDaCorrida(chave, banco, [&] { fazer(banco); });
  } else {
    m.source = QStringLiteral("m%1_%2").arg(processTag(), name.toLower());
    try {
      fazer(m.source);
    } catch (const vb::Error& e) {
      m.failure = e.description();
    }
  }
  if (!m.failure.isEmpty()) m.failure = "Modelo " + name + " do PostgreSQL não preparado: " + m.failure;
  return *models().insert(key, m);
}

}  // namespace

// Also closes the process's connection to the server, at the end of the test main.
void dropModels() {
  if (pgText().isEmpty()) return;
  for (auto it = models().cbegin(); it != models().cend(); ++it) {
    if (!it.key().startsWith("PostgreSQL/") || it->daCorrida) continue;
    try {
      comoAdministrador("drop database if exists " + it->source + " with (force)");
    } catch (...) {
    }
  }
  models().clear();
  delete administracao();
  administracao() = nullptr;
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
      // A copy of the files costs the server a third less than the block-by-block copy it
      // makes by default (PostgreSQL 15 on; older servers know only the files' copy).
      static bool porArquivos = true;
      try {
        comoAdministrador("create database " + tag + " template " + m.source + (porArquivos ? " strategy file_copy" : ""));
      } catch (const vb::Error&) {
        if (!porArquivos) throw;
        porArquivos = false;
        comoAdministrador("create database " + tag + " template " + m.source);
      }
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
    comoAdministrador("drop schema if exists " + schema_ + " cascade");
    comoAdministrador("create schema " + schema_);
  } catch (const vb::Error& e) {
    skipReason_ = "PostgreSQL de teste indisponível: " + e.description();
    return;
  }
  text_ = pgText() + ";Schema=" + schema_;
}

FreshDatabase::~FreshDatabase() {
  if (schema_.isEmpty() && database_.isEmpty()) return;
  try {
    if (!database_.isEmpty()) comoAdministrador("drop database if exists " + database_ + " with (force)");
    else comoAdministrador("drop schema if exists " + schema_ + " cascade");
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
