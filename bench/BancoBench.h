#pragma once
// What the database benchmarks share: the engines of a run, the session's database on each
// (SQLite in a temporary folder; PostgreSQL in a schema of each benchmark's own in the test
// database of VESK_TEST_PG, made once per process and dropped at its end), the samples kept
// between runs (built once, each run working on a copy), the series a catalogue is filled from,
// the bare read a measured routine is set against and its floor through the engine's own C API,
// a message service that shows nothing, the reporters of the ratios and the main that runs it
// all.

#include "bench/Pares.h"
#include "bench/Tempos.h"
#include "common/Sessao.h"
#include "db/lib/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/ui/Messages.h"
#include "platform/widgets/Estilo.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDriver>
#include <QStandardPaths>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace bancobench {

inline QStringList& esquemas() {
  static QStringList l;
  return l;
}

// Opens cn on the schema bench_<nome>_<pid>, made (empty) the first time.
inline void AbrePostgres(db::Connection& cn, const QString& nome) {
  const QString texto = qEnvironmentVariable("VESK_TEST_PG");
  const QString esquema = QStringLiteral("bench_%1_%2").arg(nome).arg(QCoreApplication::applicationPid());
  if (!esquemas().contains(esquema)) {
    db::Connection admin;
    admin.Open(texto);
    admin.Execute("drop schema if exists " + esquema + " cascade");
    admin.Execute("create schema " + esquema);
    esquemas() << esquema;
  }
  cn.Open(texto + ";Schema=" + esquema);
}

// The copies of kept samples this process made on the server (dropped at its end).
inline QStringList& copiasPostgres() {
  static QStringList l;
  return l;
}

// Drops the schemas AbrePostgres made and the copies of kept samples AbreAmostra made (their
// connections closed first).
inline void RemoveEsquemas() {
  if (esquemas().isEmpty() && copiasPostgres().isEmpty()) return;
  db::Connection admin;
  admin.Open(qEnvironmentVariable("VESK_TEST_PG"));
  for (const QString& e : esquemas()) admin.Execute("drop schema if exists " + e + " cascade");
  esquemas().clear();
  for (const QString& c : copiasPostgres()) admin.Execute("drop database if exists " + c);
  copiasPostgres().clear();
}

// Turns callgrind's counting on or off: around the timed part of a case, so that a run under
// `valgrind --tool=callgrind --collect-atstart=no` counts the instructions of just that part
// (a shared machine's load does not change them). Nothing outside valgrind.
inline void AlternaContagem() {
#ifdef CALLGRIND_TOGGLE_COLLECT
  CALLGRIND_TOGGLE_COLLECT;
#endif
}

// SQLite, and PostgreSQL when VESK_TEST_PG is set.
inline QStringList Motores() {
  QStringList m = {QStringLiteral("SQLite")};
  if (!qEnvironmentVariableIsEmpty("VESK_TEST_PG")) m << QStringLiteral("PostgreSQL");
  return m;
}

// The folder of the benchmark's SQLite files (and of any file it writes), for the whole run.
inline QTemporaryDir& Pasta() {
  static QTemporaryDir d;
  return d;
}

// Opens cnnBanco on the database `nome` of the engine, as the session of company 1,
// establishment 1. True the first time for that engine and name: the schema was just applied
// and the caller fills the database.
inline bool AbreSessao(const QString& motor, const QString& nome) {
  static std::map<QString, bool> prontos;
  strBanco = motor;
  if (cnnBanco.isOpen()) cnnBanco.Close();
  if (motor == QLatin1String("SQLite")) cnnBanco.Open("Provider=SQLite;Data Source=" + Pasta().filePath(nome + ".db"));
  else AbrePostgres(cnnBanco, nome);
  intEmpresa = 1;
  intEstab = 1;
  bool& pronto = prontos[motor + QLatin1Char('/') + nome];
  if (pronto) return false;
  Schema::Aplica(cnnBanco);
  pronto = true;
  return true;
}

// The folder the kept samples' SQLite files stay in between runs: $VESK_BENCH_DIR, or
// "amostras" beside the benchmarks.
inline QString PastaAmostras() {
  const QString p = qEnvironmentVariableIsEmpty("VESK_BENCH_DIR")
                        ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("amostras"))
                        : qEnvironmentVariable("VESK_BENCH_DIR");
  QDir().mkpath(p);
  return p;
}

// What a kept sample is known by: the text its builder gives (the generator's version and
// options) and the schema's files for the engine, hashed.
inline QString ImpressaoAmostra(const QString& versao) {
  QCryptographicHash h(QCryptographicHash::Sha1);
  h.addData(versao.toUtf8());
  for (const QString& a : Schema::Arquivos(cnnBanco)) h.addData(QByteArray("\n") + a.toUtf8());
  return QString::fromLatin1(h.result().toHex());
}

// The connection text of the database `banco` on the server of VESK_TEST_PG.
inline QString TextoBanco(const QString& banco) {
  QStringList partes = qEnvironmentVariable("VESK_TEST_PG").split(u';');
  for (QString& p : partes)
    if (p.startsWith(QLatin1String("Database="), Qt::CaseInsensitive)) p = QStringLiteral("Database=") + banco;
  return partes.join(u';');
}

// The connection text of the database `banco` on the server of VESK_TEST_PG, the database
// made the first time.
inline QString TextoPostgres(const QString& banco) {
  db::Connection admin;
  admin.Open(qEnvironmentVariable("VESK_TEST_PG"));
  if (!admin.Run(QStringLiteral("select 1 from pg_database where datname = ?"), {banco}).next())
    admin.Execute(QStringLiteral("create database ") + banco);
  return TextoBanco(banco);
}

// pg_dump and pg_restore run on the database `banco` of the server of VESK_TEST_PG with the
// arguments given; true when the program ran and ended well (its messages go to stderr).
inline bool FerramentaPostgres(const QString& programa, const QString& banco, const QStringList& argumentos) {
  const QString exe = QStandardPaths::findExecutable(programa);
  if (exe.isEmpty()) return false;
  const db::ConnectionString cs = db::ConnectionString::parse(qEnvironmentVariable("VESK_TEST_PG"));
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (!cs.password.isEmpty()) env.insert(QStringLiteral("PGPASSWORD"), cs.password);
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QStringList a = {QStringLiteral("--host=") + cs.host, QStringLiteral("--username=") + cs.user,
                   QStringLiteral("--dbname=") + banco};
  if (cs.port > 0) a << QStringLiteral("--port=%1").arg(cs.port);
  p.start(exe, a + argumentos);
  return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A PostgreSQL sample is kept beside the SQLite files as its dump (<nome>.pgdump), so that a
// new server (the test servers are made anew for each run) restores it instead of building it.
// Its fingerprint file, written last, holds the sample's fingerprint and whether the sample had
// its statistics gathered (a dump carries none: they are gathered again after the restore).
inline QString ArquivoDumpAmostra(const QString& nome) {
  return QDir(PastaAmostras()).filePath(nome + QStringLiteral(".pgdump"));
}

inline void GuardaDumpAmostra(const QString& nome, const QString& banco, const QString& impressao) {
  const QString dump = ArquivoDumpAmostra(nome);
  QFile::remove(dump + QStringLiteral("-impressao"));
  const bool estatisticas =
      cnnBanco.Run(QStringLiteral("select 1 from pg_stats where schemaname = current_schema() limit 1")).next();
  cnnBanco.Close();
  if (!FerramentaPostgres(QStringLiteral("pg_dump"), banco,
                          {QStringLiteral("--format=custom"), QStringLiteral("--compress=1"), QStringLiteral("--file=") + dump})) {
    QFile::remove(dump);
    return;
  }
  QFile f(dump + QStringLiteral("-impressao"));
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    f.write(impressao.toUtf8() + (estatisticas ? "\nanalyze\n" : "\n"));
}

// Restores the kept dump of the sample into the database `banco` (made anew) when the dump is
// there with the fingerprint `impressao`; true when the database then holds the sample.
inline bool RestauraDumpAmostra(const QString& nome, const QString& banco, const QString& impressao,
                                db::Connection& admin) {
  const QString dump = ArquivoDumpAmostra(nome);
  QFile f(dump + QStringLiteral("-impressao"));
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QList<QByteArray> linhas = f.readAll().split('\n');
  if (linhas.value(0) != impressao.toUtf8()) return false;
  std::fprintf(stderr, "%s: restaurando a amostra %s em PostgreSQL de %s...\n",
               qPrintable(QCoreApplication::applicationName()), qPrintable(nome), qPrintable(dump));
  admin.Execute(QStringLiteral("drop database if exists ") + banco);
  admin.Execute(QStringLiteral("create database ") + banco);
  // As the build made it: the schema applied (the catalogue as its files leave it), the table of
  // the fingerprint, then the rows (the keys' triggers off), so that the indexes take the rows as
  // they did and the planner finds the tables as the build left them.
  db::Connection cn;
  cn.Open(TextoBanco(banco));
  Schema::Aplica(cn);
  cn.Execute(QStringLiteral("truncate table vesk_versao"));  // its rows come with the dump's
  cn.Execute(QStringLiteral("create table bench_amostra (impressao varchar(64))"));
  cn.Close();
  if (FerramentaPostgres(QStringLiteral("pg_restore"), banco,
                         {QStringLiteral("--section=data"), QStringLiteral("--disable-triggers"), QStringLiteral("--jobs=3"),
                          QStringLiteral("--no-owner"), QStringLiteral("--exit-on-error"), dump})) {
    if (linhas.value(1) != "analyze") return true;
    cn.Open(TextoBanco(banco));
    cn.Execute(QStringLiteral("analyze"));
    cn.Close();
    return true;
  }
  std::fprintf(stderr, "%s: a restauração falhou; a amostra será montada\n", qPrintable(QCoreApplication::applicationName()));
  return false;
}

// The fingerprint the sample on cn was built or restored with (empty when it has none).
inline QString ImpressaoGuardada(db::Connection& cn) {
  QSqlQuery q(cn.database());
  return q.exec(QStringLiteral("select impressao from bench_amostra")) && q.next() ? q.value(0).toString() : QString();
}

// Opens cnnBanco, as the session of company 1, establishment 1, on this process's copy of the
// kept sample `nome` of the engine: SQLite's file <nome>.db in PastaAmostras(), PostgreSQL's
// database vesk_bench_<nome> on the server of VESK_TEST_PG (restored from its dump beside the
// SQLite files when the server lacks it). The measures work on the copy (a file in Pasta(), a
// database made from the sample as its template), so that what they write never reaches the
// sample. A sample missing, or built by another `versao` (the builder's version and options as
// text) or schema, is built anew first: the database emptied, the schema applied, `monta` run
// on cnnBanco, and the fingerprint written last, so that a build cut short is built again (and
// on PostgreSQL its dump kept). True when the sample was built now.
inline bool AbreAmostra(const QString& motor, const QString& nome, const QString& versao,
                        const std::function<void()>& monta) {
  static std::map<QString, QString> copias;  // engine/name: the copy's connection text
  const QString chave = motor + QLatin1Char('/') + nome;
  const auto abre = [&motor](const QString& texto) {
    strBanco = motor;
    if (cnnBanco.isOpen()) cnnBanco.Close();
    cnnBanco.Open(texto);
    intEmpresa = 1;
    intEstab = 1;
  };
  if (const auto c = copias.find(chave); c != copias.end()) {
    abre(c->second);
    return false;
  }
  const bool sqlite = motor == QLatin1String("SQLite");
  const QString arquivo = QDir(PastaAmostras()).filePath(nome + QStringLiteral(".db"));
  const QString banco = QStringLiteral("vesk_bench_") + nome;
  const QString texto = sqlite ? QStringLiteral("Provider=SQLite;Data Source=") + arquivo : TextoPostgres(banco);
  abre(texto);
  const QString impressao = ImpressaoAmostra(versao);
  bool montada = ImpressaoGuardada(cnnBanco) != impressao;
  db::Connection admin;
  if (!sqlite) admin.Open(qEnvironmentVariable("VESK_TEST_PG"));
  if (montada && !sqlite) {
    cnnBanco.Close();
    montada = !RestauraDumpAmostra(nome, banco, impressao, admin);
  }
  if (montada) {
    std::fprintf(stderr, "%s: montando a amostra %s em %s...\n", qPrintable(QCoreApplication::applicationName()),
                 qPrintable(nome), qPrintable(motor));
    cnnBanco.Close();
    if (sqlite)
      for (const char* resto : {"", "-wal", "-shm", "-journal"}) QFile::remove(arquivo + QLatin1String(resto));
    else
      admin.Execute(QStringLiteral("drop database if exists ") + banco);
    abre(sqlite ? texto : TextoPostgres(banco));
    Schema::Aplica(cnnBanco);
    monta();
    cnnBanco.Execute(QStringLiteral("create table bench_amostra (impressao varchar(64))"));
    cnnBanco.Execute(QStringLiteral("insert into bench_amostra (impressao) values (?)"), {impressao});
    if (!sqlite) GuardaDumpAmostra(nome, banco, impressao);
  }
  cnnBanco.Close();
  QString copia;
  if (sqlite) {
    const QString destino = Pasta().filePath(nome + QStringLiteral(".db"));
    QFile::remove(destino);
    QFile::copy(arquivo, destino);
    copia = QStringLiteral("Provider=SQLite;Data Source=") + destino;
  } else {
    const QString destino = QStringLiteral("%1_%2").arg(banco).arg(QCoreApplication::applicationPid());
    admin.Execute(QStringLiteral("drop database if exists ") + destino);
    admin.Execute(QStringLiteral("create database %1 template %2").arg(destino, banco));
    copiasPostgres() << destino;
    copia = TextoBanco(destino);
  }
  copias[chave] = copia;
  abre(copia);
  return montada;
}

// The numbers 1 to n as the rows of an insert ... select: `com` goes before the statement
// (SQLite's recursive series), `de` is its from-clause; the number is the column i.
struct Serie {
  QString com, de;
};
inline Serie SerieDe(const QString& motor, int n) {
  if (motor == QLatin1String("SQLite"))
    return {QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) ").arg(n),
            QStringLiteral(" from n")};
  return {QString(), QStringLiteral(" from generate_series(1, %1) as n(i)").arg(n)};
}

// Whether LeTudo reads through the engine's own C API (the floor's cases, see ComPiso).
inline bool& LeituraPiso() {
  static bool piso = false;
  return piso;
}

// The floor under the bare read: the same statement and values through the engine's own C API
// on cnnBanco's handle, each value bound as Qt's driver binds it (so that the same rows come
// back), every value of every row fetched as the engine gives it (sqlite3's typed columns,
// libpq's texts). Returns the rows read (none for a statement that writes), -1 when the engine
// refused the statement.
// Binds the values to st, each as Qt's SQLite driver binds it.
inline void LigaPiso(sqlite3_stmt* st, const QVariantList& valores) {
  for (int i = 0; i < valores.size(); ++i) {
    const QVariant& v = valores[i];
    switch (v.isNull() ? QMetaType::UnknownType : v.typeId()) {
      case QMetaType::UnknownType: sqlite3_bind_null(st, i + 1); break;
      case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Bool:
        sqlite3_bind_int64(st, i + 1, v.toLongLong());
        break;
      case QMetaType::Double: sqlite3_bind_double(st, i + 1, v.toDouble()); break;
      case QMetaType::QDateTime:
        sqlite3_bind_text(st, i + 1, v.toDateTime().toString(Qt::ISODateWithMs).toUtf8().constData(), -1, SQLITE_TRANSIENT);
        break;
      default: sqlite3_bind_text(st, i + 1, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
    }
  }
}

// A value as libpq is sent it in text (a null value has none: the caller sends a null pointer).
inline QByteArray TextoPiso(const QVariant& v) {
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString(Qt::ISODateWithMs).toUtf8();
  if (v.typeId() == QMetaType::Bool) return v.toBool() ? "t" : "f";
  return v.toString().toUtf8();
}

inline int LeTudoPiso(const QString& sql, const QVariantList& valores) {
  const QVariant h = cnnBanco.database().driver()->handle();
  if (cnnBanco.engine() == db::Engine::SQLite) {
    sqlite3* banco = *static_cast<sqlite3* const*>(h.constData());
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(banco, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) return -1;
    LigaPiso(st, valores);
    int linhas = 0, rc = SQLITE_ROW;
    const int n = sqlite3_column_count(st);
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      for (int i = 0; i < n; ++i) switch (sqlite3_column_type(st, i)) {
          case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(st, i)); break;
          case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(st, i)); break;
          case SQLITE_NULL: break;
          default: benchmark::DoNotOptimize(sqlite3_column_text(st, i));
        }
      ++linhas;
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? linhas : -1;
  }
  // libpq: the placeholders numbered ($1, $2...) outside quotes, the values sent as text.
  QString texto;
  int numero = 0;
  bool aspas = false;
  for (const QChar c : sql) {
    if (c == QLatin1Char('\'')) aspas = !aspas;
    if (c == QLatin1Char('?') && !aspas) texto += QLatin1Char('$') + QString::number(++numero);
    else texto += c;
  }
  std::vector<QByteArray> textos;
  std::vector<const char*> ponteiros;
  for (const QVariant& v : valores) textos.push_back(v.isNull() ? QByteArray() : TextoPiso(v));
  for (size_t i = 0; i < textos.size(); ++i) ponteiros.push_back(valores[int(i)].isNull() ? nullptr : textos[i].constData());
  PGconn* c = *static_cast<PGconn* const*>(h.constData());
  PGresult* r = PQexecParams(c, texto.toUtf8().constData(), int(ponteiros.size()), nullptr, ponteiros.data(), nullptr,
                             nullptr, 0);
  if (PQresultStatus(r) == PGRES_COMMAND_OK) {
    PQclear(r);
    return 0;
  }
  if (PQresultStatus(r) != PGRES_TUPLES_OK) {
    PQclear(r);
    return -1;
  }
  const int linhas = PQntuples(r), n = PQnfields(r);
  for (int l = 0; l < linhas; ++l)
    for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(PQgetvalue(r, l, i));
  PQclear(r);
  return linhas;
}

// The bare read: one statement prepared, bound and run through QSqlQuery on cnnBanco, every
// value of every row fetched (in the floor's cases, LeTudoPiso). Returns the rows read.
inline int LeTudo(const QString& sql, const QVariantList& valores = {}) {
  if (LeituraPiso()) {
    const int linhas = LeTudoPiso(sql, valores);
    if (linhas < 0) std::fprintf(stderr, "floor: the engine refused: %s\n", qPrintable(sql));
    return linhas;
  }
  QSqlQuery q(cnnBanco.database());
  q.setForwardOnly(true);
  q.prepare(sql);
  for (const QVariant& v : valores) q.addBindValue(v);
  q.exec();
  int linhas = 0;
  const int n = q.record().count();
  while (q.next()) {
    for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(q.value(i));
    ++linhas;
  }
  return linhas;
}

// A bare case run as the floor's ("Piso/<case>"): its reads through LeTudo go through the
// engine's own C API instead of QSqlQuery.
template <typename F>
auto ComPiso(F bare) {
  return [bare](benchmark::State& state, auto&&... args) {
    LeituraPiso() = true;
    bare(state, args...);
    LeituraPiso() = false;
  };
}

// The questions answered in turn, OK once the answers run out (nothing shown).
class Respostas : public ui::MessageService {
 public:
  explicit Respostas(QList<int> r) : respostas_(std::move(r)) {}
  int show(const QString&, int, const QString&) override { return respostas_.isEmpty() ? ui::OK : respostas_.takeFirst(); }
  void beep() override {}

 private:
  QList<int> respostas_;
};

// The Z's questions through the utilities window answered: yes to the reduction and, on MECAF,
// no to the fiscal file's window (the file made apart).
inline std::shared_ptr<ui::MessageService> RespostasDoZ(bool mecaf) {
  return std::make_shared<Respostas>(mecaf ? QList<int>{ui::Yes, ui::No} : QList<int>{ui::Yes});
}

// The routines measured show no message: one that appears is printed and counted.
class SemMensagens : public ui::MessageService {
 public:
  int show(const QString& text, int, const QString&) override {
    ++mostradas();
    std::fprintf(stderr, "message: %s\n", qPrintable(text));
    return ui::OK;
  }
  void beep() override {}
  static int& mostradas() {
    static int n = 0;
    return n;
  }
};

// After the table, each measured run "<name>/<case>" (a name starting with `medida`) against
// the run "Bare/<case>": "<case>: <rotulo> <ratio>x (goal <meta>)", "%1" in rotulo standing for
// the measured run's name and the goal given for the case (or one for every case); then the
// count of the messages shown, if any. A case run several times stands by its median. A case
// also timed in pairs with its baseline (bench/Pares.h) stands by the pairs' ratio, the cases'
// own ratio printed beside it.
class RatioReporter : public benchtempos::TemposReporter {
 public:
  using Meta = std::function<std::string(const std::string& caso)>;
  RatioReporter(std::string medida, QString rotulo, std::string meta)
      : RatioReporter(std::move(medida), std::move(rotulo), [meta](const std::string&) { return meta; }) {}
  RatioReporter(std::string medida, QString rotulo, Meta meta)
      : medida_(std::move(medida)), rotulo_(std::move(rotulo)), meta_(std::move(meta)) {}
  void Finalize() override {
    ConsoleReporter::Finalize();
    double pior = 0, pesoPior = 0, piorPiso = 0;
    std::string casoPior;
    for (const auto& [nome, m] : medidas()) {
      const auto barra = nome.find('/');
      if (barra == std::string::npos || nome.rfind(medida_, 0) != 0) continue;
      const std::string medido = nome.substr(0, barra);
      if (medido == "Bare" || medido == "Piso") continue;
      const std::string caso = nome.substr(barra + 1);
      const double bare = tempo("Bare/" + caso);
      if (bare <= 0) continue;
      const QString rotulo = rotulo_.contains(QLatin1String("%1")) ? rotulo_.arg(QString::fromStdString(medido)) : rotulo_;
      // The floor: the same bare reads through the engine's own C API (counted by the clock on
      // the wall, the server's share of it included).
      const double piso = tempo("Piso/" + caso) > 0 ? tempo("Piso/" + caso) : tempo("Piso/" + caso + "/real_time");
      const std::string junto =
          piso > 0 ? QStringLiteral("; against the engine's own C API (the floor) %1x").arg(m.tempo / piso, 0, 'f', 2).toStdString()
                   : std::string();
      const double pares = benchpares::Razao(caso);
      const double razao = pares > 0 ? pares : m.tempo / bare;
      if (pares > 0)
        std::printf("%s: %s %.2fx (goal %s), the median %s; the cases apart, by their medians: %.2fx%s\n", caso.c_str(),
                    qPrintable(rotulo), pares, meta_(caso).c_str(), benchpares::Detalhe(caso).c_str(), m.tempo / bare,
                    junto.c_str());
      else
        std::printf("%s: %s %.2fx (goal %s)%s\n", caso.c_str(), qPrintable(rotulo), m.tempo / bare, meta_(caso).c_str(),
                    junto.c_str());
      // The worst case is the one nearest its goal (or furthest past it), where goals differ.
      const double meta = std::atof(meta_(caso).c_str());
      const double peso = meta > 0 ? razao / meta : razao;
      if (peso > pesoPior) pesoPior = peso, pior = razao, casoPior = caso;
      if (piso > 0) piorPiso = std::max(piorPiso, m.tempo / piso);
    }
    if (SemMensagens::mostradas() > 0) std::printf("%d unexpected message(s) shown\n", SemMensagens::mostradas());
    AntesDoFecho();
    // The closing line: the goal, and where the worst case stands against it.
    if (!casoPior.empty())
      std::printf("goal: %s; the worst case %s at %.2fx%s\n", meta_(casoPior).c_str(), casoPior.c_str(), pior,
                  piorPiso > 0 ? QStringLiteral(", %1x at worst against the floor").arg(piorPiso, 0, 'f', 2).toStdString().c_str()
                               : "");
  }

 protected:
  // What a benchmark prints after its ratios, before the closing line.
  virtual void AntesDoFecho() {}

 private:
  std::string medida_;
  QString rotulo_;
  Meta meta_;
};

// The reports' benchmarks: per engine, the window's run ("Janela/<engine>") against its parts
// done bare, its query read through QSqlQuery ("Consulta/<engine>") and its design laid out
// from memory ("Desenho/<engine>"), and beside it against the floor, the query read through the
// engine's own C API ("Piso/<engine>", see ComPiso) with the same design; with the count of a
// counter the window's run kept (`contador`, when given). The closing line says the goal.
class PartesReporter : public benchmark::ConsoleReporter {
 public:
  explicit PartesReporter(std::string contador = {}, std::string rotuloContador = {})
      : contador_(std::move(contador)), rotuloContador_(std::move(rotuloContador)) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      tempos_[r.benchmark_name()] = r.GetAdjustedRealTime();
      if (const auto c = r.counters.find(contador_); !contador_.empty() && c != r.counters.end())
        contagens_[r.benchmark_name()] = c->second.value;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    double pior = 0, piorPiso = 0;
    for (const auto& [nome, t] : tempos_) {
      if (nome.rfind("Janela/", 0) != 0) continue;
      const std::string motor = nome.substr(7, nome.find('/', 7) - 7);
      const auto parte = [&](const std::string& p) {
        for (const auto& [outro, t2] : tempos_)
          if (outro.rfind(p + "/" + motor + "/", 0) == 0) return t2;
        return 0.0;
      };
      const double consulta = parte("Consulta"), desenho = parte("Desenho"), piso = parte("Piso");
      if (consulta + desenho <= 0) continue;
      std::string texto = QStringLiteral("%1: janela / (consulta + desenho) %2x (goal 3x)")
                              .arg(QString::fromStdString(motor))
                              .arg(t / (consulta + desenho), 0, 'f', 2)
                              .toStdString();
      if (piso > 0)
        texto += QStringLiteral("; against the floor, the query read through the engine's own C API: %1x")
                     .arg(t / (piso + desenho), 0, 'f', 2)
                     .toStdString();
      if (!contador_.empty()) texto += QStringLiteral(", %1 ").arg(contagens_[nome], 0, 'f', 0).toStdString() + rotuloContador_;
      std::printf("%s\n", texto.c_str());
      pior = std::max(pior, t / (consulta + desenho));
      if (piso > 0) piorPiso = std::max(piorPiso, t / (piso + desenho));
    }
    if (pior > 0)
      std::printf("goal: the window within 3x of its query and design done bare; the worst engine at %.2fx, %.2fx "
                  "against the floor\n",
                  pior, piorPiso);
  }

 private:
  std::string contador_, rotuloContador_;
  std::map<std::string, double> tempos_;
  std::map<std::string, double> contagens_;
};

// What a benchmark keeps open from one case's run to the next (windows kept between runs), to
// be closed first at its end, while the application and the session's connection are still up.
inline std::vector<std::function<void()>>& AoTerminar() {
  static std::vector<std::function<void()>> l;
  return l;
}

// The end of a benchmark's main: what AoTerminar holds closed, the statements' wait let go (a
// read of the session freed at the process's exit, when the windows' screen is gone, then lets
// no events through), the session's connection closed, the schemas and copies dropped.
inline void Termina() {
  for (const auto& f : AoTerminar()) f();
  AoTerminar().clear();
  db::Connection::setEspera({});
  cnnBanco.Close();
  RemoveEsquemas();
}

// The main of a database benchmark: the application (widgets, offscreen, when `janelas`), the
// silent message service, `registra` for each engine, the run with the ratios, the schemas
// dropped.
// With `intercala` the repetitions of the cases run in random order among each other, so that
// a machine whose load changes during the run weighs alike on a case and its baseline (the
// command line may still turn it off).
inline int Executa(int argc, char** argv, bool janelas, const std::function<void(const QString& motor)>& registra,
                   RatioReporter& relator, bool intercala = false) {
  std::vector<char*> args(argv, argv + argc);
  static char intercalado[] = "--benchmark_enable_random_interleaving=true";
  if (intercala) args.insert(args.begin() + 1, intercalado);
  argc = int(args.size());
  args.push_back(nullptr);
  argv = args.data();
  if (janelas) qputenv("QT_QPA_PLATFORM", "offscreen");
  std::unique_ptr<QCoreApplication> app;
  if (janelas) {
    app = std::make_unique<QApplication>(argc, argv);
    widgets::InstalaEstilo();  // the programs' style
  } else {
    app = std::make_unique<QCoreApplication>(argc, argv);
  }
  ui::setMessageService(std::make_shared<SemMensagens>());
  benchmark::Initialize(&argc, argv);
  for (const QString& m : Motores()) registra(m);
  benchmark::RunSpecifiedBenchmarks(&relator);
  benchmark::Shutdown();
  Termina();
  return 0;
}

}  // namespace bancobench
