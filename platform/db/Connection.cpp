#include "platform/db/Connection.h"
#include "platform/db/FalhaBanco.h"
#include "platform/db/PackedRows.h"

#include "platform/db/BatchInsert.h"

#include "platform/db/ConnectionString.h"
#include "platform/vb/Currency.h"

#include <condition_variable>
#include <ctime>
#include <exception>
#include <mutex>
#include <atomic>
#include <algorithm>
#include <thread>
#include <utility>

#include <QAtomicInt>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QDateTime>
#include <QtEndian>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QThread>

#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>
#include <signal.h>

namespace {
// Dates read from SQLite text become local date-times. With TZ unset, the C library looks at
// /etc/localtime again on every conversion; naming that same file once gives the same zone
// without the look. Runs when the data layer loads, before any date is read.
[[maybe_unused]] const bool kZonaFixa = [] {
  if (qEnvironmentVariableIsEmpty("TZ") && QFile::exists(QStringLiteral("/etc/localtime"))) {
    qputenv("TZ", ":/etc/localtime");
    tzset();
  }
  return true;
}();
}  // namespace

namespace db {

namespace {

QAtomicInt g_counter;
// The numbers of CarimboDados and of each opening, unique among all connections.
QAtomicInteger<quint64> g_carimbos;
// Cancela: the work was cancelled, and the connection whose statement the windows' thread
// waits for.
std::atomic<bool> g_cancelado{false};
Connection* g_emCurso = nullptr;

bool isLockError(Engine engine, const QSqlError& e) {
  const QString code = e.nativeErrorCode();
  if (engine == Engine::SQLite) {
    const int primary = code.toInt() & 0xFF;  // extended codes keep the primary one in the low byte
    return primary == 5 || primary == 6;       // SQLITE_BUSY, SQLITE_LOCKED
  }
  if (engine == Engine::PostgreSQL)
    return code == "55P03" || code == "40P01" || code == "40001";
  return e.text().contains("lock", Qt::CaseInsensitive);
}

// A value bound before that binds the same as v: both integers or both texts (not Null) of
// the same type and value.
bool mesmoValorLigado(const QVariant& antes, const QVariant& v) {
  const int t = v.typeId();
  // a Null of a type reads as its zero: it is bound again, whichever side it is on
  if (antes.typeId() != t || antes.isNull() || v.isNull()) return false;
  switch (t) {
    case QMetaType::Int:
      return antes.toInt() == v.toInt();
    case QMetaType::LongLong:
      return antes.toLongLong() == v.toLongLong();
    case QMetaType::QString: {
      const QString* a = static_cast<const QString*>(antes.constData());
      const QString* b = static_cast<const QString*>(v.constData());
      return !a->isNull() && !b->isNull() && *a == *b;
    }
    default:
      return false;
  }
}

// The engine's statement under a query that the SQLite driver prepared.
sqlite3_stmt* sqliteDoQuery(const QSqlQuery& q) {
  const QSqlResult* r = q.result();
  const QVariant h = r ? r->handle() : QVariant();
  if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3_stmt*") != 0) return nullptr;
  return *static_cast<sqlite3_stmt* const*>(h.constData());
}

// A value bound as the SQLite driver binds it (Null, blob, integer, real or text).
int sqliteLiga(sqlite3_stmt* st, int i, const QVariant& v) {
  const int t = v.typeId();
  const bool nulo = !v.isValid() || v.isNull() || t == QMetaType::Nullptr ||
                    (t == QMetaType::QString && static_cast<const QString*>(v.constData())->isNull()) ||
                    (t == QMetaType::QByteArray && static_cast<const QByteArray*>(v.constData())->isNull()) ||
                    (t == QMetaType::QDateTime && !v.toDateTime().isValid()) ||
                    (t == QMetaType::QDate && !v.toDate().isValid()) || (t == QMetaType::QTime && !v.toTime().isValid());
  if (nulo) return sqlite3_bind_null(st, i);
  switch (t) {
    case QMetaType::QByteArray: {
      const QByteArray* b = static_cast<const QByteArray*>(v.constData());
      return sqlite3_bind_blob(st, i, b->constData(), int(b->size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QTime:
    case QMetaType::QDateTime: {
      const QString iso = t == QMetaType::QTime ? v.toTime().toString(Qt::ISODateWithMs)
                                                : v.toDateTime().toString(Qt::ISODateWithMs);
      return sqlite3_bind_text16(st, i, iso.utf16(), int(iso.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
      return sqlite3_bind_int(st, i, v.toInt());
    case QMetaType::Double:
      return sqlite3_bind_double(st, i, v.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong:
      return sqlite3_bind_int64(st, i, v.toLongLong());
    case QMetaType::QString: {
      const QString* texto = static_cast<const QString*>(v.constData());
      return sqlite3_bind_text16(st, i, texto->utf16(), int(texto->size() * sizeof(QChar)), SQLITE_TRANSIENT);
    }
    default: {
      const QString texto = v.toString();
      return sqlite3_bind_text16(st, i, texto.utf16(), int(texto.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    }
  }
}

// The engine's last error as the SQLite driver reports it.
QSqlError sqliteErro(sqlite3_stmt* st, const QString& texto, int codigo) {
  return QSqlError(texto, QString(reinterpret_cast<const QChar*>(sqlite3_errmsg16(sqlite3_db_handle(st)))),
                   QSqlError::StatementError, QString::number(codigo));
}

// SQLite calls it every so many steps of a statement's program.
int pulsoSqlite(void*) {
  Connection::esperaSeVez();
  return 0;
}

// SQLite asks it while another connection holds the file: it waits the connection's busy
// time-out as the engine's own handler would, in slices short enough for the Espera to run.
int esperaOcupado(void* prazoMs, int vezes) {
  static thread_local QElapsedTimer desde;
  if (vezes == 0) desde.start();
  const qint64 resta = *static_cast<const int*>(prazoMs) - desde.elapsed();
  if (resta <= 0 || g_cancelado) return 0;  // a cancelled work waits no more
  ::usleep(useconds_t(std::min<qint64>(resta, 10) * 1000));
  Connection::esperaSeVez();
  return 1;
}

// The engine's own connection under a Qt database, of the type named.
template <typename T>
T* manipulador(const QSqlDatabase& d, const char* tipo) {
  if (!d.isValid() || !d.driver()) return nullptr;
  const QVariant h = d.driver()->handle();
  if (!h.isValid() || qstrcmp(h.typeName(), tipo) != 0) return nullptr;
  return *static_cast<T* const*>(h.constData());
}

Connection::AoReabrir& aoReabrir() {
  static Connection::AoReabrir f;
  return f;
}

Connection::AoEsperar& aoEsperar() {
  static Connection::AoEsperar f;
  return f;
}

Connection::AoComando& aoComando() {
  static Connection::AoComando f;
  return f;
}

Connection::AguardaEstacao& aguardaEstacaoFn() {
  static Connection::AguardaEstacao f;
  return f;
}

Connection::DescreveChave& descreveChave() {
  static Connection::DescreveChave f;
  return f;
}

// TLS modes that refuse a server without TLS.
bool exigeTls(const QString& modo) {
  return modo == "require" || modo == "verify-ca" || modo == "verify-full";
}

QString modoTls(const ConnectionString& cs) {
  for (const auto& [chave, valor] : cs.tls)
    if (chave == "sslmode") return valor.toLower();
  return {};
}

// The TLS keys as QPSQL connect options (libpq "key='value'" pairs; the driver turns ';' into
// spaces). Relative certificate and key files are taken from baseFolder. Raises vb::Error on
// a mode libpq does not know or a value the options cannot carry.
QString opcoesTls(const ConnectionString& cs, const QString& baseFolder) {
  static const QStringList modos{"disable", "allow", "prefer", "require", "verify-ca", "verify-full"};
  QStringList out;
  for (auto [chave, valor] : cs.tls) {
    if (chave == "sslmode") {
      valor = valor.toLower();
      if (!modos.contains(valor))
        throw vb::Error(3706, QStringLiteral("Valor de sslmode inválido: \"%1\" (use %2).")
                                  .arg(valor, modos.join(QStringLiteral(", "))));
    } else if (!valor.isEmpty() && !baseFolder.isEmpty() && QDir::isRelativePath(valor)) {
      valor = QDir(baseFolder).absoluteFilePath(valor);
    }
    if (valor.contains(';'))
      throw vb::Error(3706, QStringLiteral("O valor de %1 não pode conter \";\": %2").arg(chave, valor));
    valor.replace('\\', QStringLiteral("\\\\")).replace('\'', QStringLiteral("\\'"));
    out << QStringLiteral("%1='%2'").arg(chave, valor);
  }
  return out.join(';');
}

// The driver's text of a failed opening, told plainly when the TLS the text asks for failed.
QString falhaDeConexao(const ConnectionString& cs, const QString& texto) {
  const QString modo = modoTls(cs);
  if (modo.isEmpty() || modo == "disable") return {};
  const QString servidor = cs.port > 0 ? QStringLiteral("%1:%2").arg(cs.host).arg(cs.port) : cs.host;
  if (exigeTls(modo) && texto.contains("does not support SSL", Qt::CaseInsensitive))
    return QStringLiteral("O servidor %1 não aceita conexões cifradas (TLS), que a conexão exige (sslmode=%2): "
                          "conexão recusada.")
        .arg(servidor, modo);
  if (texto.contains("SSL", Qt::CaseInsensitive) || texto.contains("certificat", Qt::CaseInsensitive)) {
    // The file the library could not take, as it quotes it (the last quoted text: the library
    // quotes the server's address before it).
    static const QRegularExpression arquivo(QStringLiteral("\"([^\"]+)\""));
    QString nome;
    for (auto it = arquivo.globalMatch(texto); it.hasNext();) {
      const QString q = it.next().captured(1);
      if (q != cs.host) nome = q;
    }
    return QStringLiteral("A conexão cifrada (TLS) com o servidor %1 não foi estabelecida (sslmode=%2): %3")
        .arg(servidor, modo,
             !nome.isEmpty() ? QStringLiteral("confira o arquivo de certificado ou de chave \"%1\".").arg(nome)
                          : QStringLiteral("confira o certificado do servidor e os arquivos de certificado e de chave "
                                           "da conexão."));
  }
  return {};
}

}  // namespace

Connection::Connection() : name_(QStringLiteral("vesk_cn_%1").arg(g_counter.fetchAndAddRelaxed(1))) {}

Connection::~Connection() {
  // At program exit Qt's connection registry may already be gone: programs close first.
  if (QCoreApplication::instance()) Close();
}

QSqlDatabase Connection::database() const {
  guardaPronta_ = false;
  return base();
}

bool Connection::isOpen() const {
  // A connection the server dropped counts as open: the next call takes it up again.
  if (perdida_) return true;
  return QSqlDatabase::contains(name_) && base().isOpen();
}

void Connection::Open(const QString& connectionText, const QString& baseFolder) {
  Close();
  auto cs = db::ConnectionString::parse(connectionText);
  if (cs.driver == "QSQLITE" && !baseFolder.isEmpty() && !cs.database.isEmpty() && cs.database != ":memory:" &&
      QDir::isRelativePath(cs.database))
    cs.database = QDir(baseFolder).absoluteFilePath(cs.database);
  if (cs.driver == "QSQLITE" && cs.database.isEmpty())
    throw vb::Error(vb::ErrProviderGeneral, QStringLiteral("O arquivo do banco de dados não foi informado."));
  if (cs.driver.isEmpty())
    throw vb::Error(3706, QStringLiteral("Provedor não encontrado: \"%1\".").arg(cs.provider));
  if (!QSqlDatabase::isDriverAvailable(cs.driver))
    throw vb::Error(3706, QStringLiteral("O driver %1 do provedor \"%2\" não está instalado.").arg(cs.driver, cs.provider));
  const QString opcoes = cs.driver == "QPSQL" ? opcoesTls(cs, baseFolder) : QString();
  // A new SQLite file holds password hashes and the business's data: the owner's alone from
  // its first byte, whatever the umask. SQLite gives its journal, -wal and -shm files the
  // database file's mode.
  // An existing one is made the owner's again each time it is opened, whatever mode a copy or a
  // restore left it with.
  if (cs.driver == "QSQLITE" && cs.database != ":memory:" && !cs.database.startsWith("file:")) {
    constexpr QFileDevice::Permissions kSoDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!QFile::exists(cs.database)) {
      QFile novo(cs.database);
      if (novo.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        novo.setPermissions(kSoDono);
        novo.close();
      }
    } else {
      for (const char* sufixo : {"", "-journal", "-wal", "-shm"}) {
        const QString f = cs.database + QLatin1String(sufixo);
        if (QFile::exists(f) && QFile::permissions(f) != (kSoDono | QFileDevice::ReadUser | QFileDevice::WriteUser))
          QFile::setPermissions(f, kSoDono);
      }
    }
  }
  {
    QSqlDatabase d = QSqlDatabase::addDatabase(cs.driver, name_);
    d.setDatabaseName(cs.database);
    if (!cs.host.isEmpty()) d.setHostName(cs.host);
    if (cs.port > 0) d.setPort(cs.port);
    d.setUserName(cs.user);
    d.setPassword(cs.password);
    if (!opcoes.isEmpty()) d.setConnectOptions(opcoes);
    if (cs.driver == "QSQLITE") {
      const int busy = cs.keys.contains("busy timeout") ? cs.keys.value("busy timeout").toInt() : 5000;
      d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busy));
      esperaMs_ = busy;
    } else {
      esperaMs_ = cs.keys.contains("lock timeout") ? cs.keys.value("lock timeout").toInt() : 5000;
    }
    if (!d.open()) {
      const QString motor = d.lastError().text().trimmed();
      QString msg = falhaDeConexao(cs, motor);
      if (msg.isEmpty()) {
        const QString alvo = cs.driver == "QSQLITE" ? cs.database
                             : cs.port > 0          ? QStringLiteral("%1:%2").arg(cs.host).arg(cs.port)
                                                    : cs.host;
        msg = TextoFalha(ClassificaAbertura(motor), {}, alvo);
      }
      d = QSqlDatabase();
      QSqlDatabase::removeDatabase(name_);
      throw vb::Error(vb::ErrProviderGeneral, msg, {}, motor);
    }
  }
  text_ = connectionText;
  base_ = baseFolder;
  motor_ = cs.driver == "QSQLITE" ? static_cast<void*>(manipulador<sqlite3>(database(), "sqlite3*"))
           : cs.driver == "QPSQL" ? static_cast<void*>(manipulador<PGconn>(database(), "pg_conn*"))
                                  : nullptr;
  perdida_ = false;
  engine_ = cs.driver == "QSQLITE" ? Engine::SQLite : cs.driver == "QPSQL" ? Engine::PostgreSQL : Engine::Other;
  level_ = 0;
  pkCache_.clear();
  colCache_.clear();
  limitCache_.clear();
  typeCache_.clear();
  abertura_ = g_carimbos.fetchAndAddRelaxed(1) + 1;
  carimbo_ = 0;
  if (engine_ == Engine::SQLite) {
    // A long statement lets the Espera run every few thousand steps of its program, and so
    // does a wait for another connection's lock.
    if (motor_) {
      sqlite3_progress_handler(static_cast<sqlite3*>(motor_), 20000, &pulsoSqlite, nullptr);
      if (esperaMs_ > 0) sqlite3_busy_handler(static_cast<sqlite3*>(motor_), &esperaOcupado, &esperaMs_);
    }
    exec("PRAGMA foreign_keys = OFF");
    // A year of a pharmacy is about a gigabyte: with SQLite's default 2 MB of pages, a window's
    // page of a hundred rows, looked up in five tables, reads its index pages again from the
    // file at each search. The cache takes memory only as pages are read. Setting it reads the
    // schema: while another program holds the file, the connection keeps the default.
    try {
      exec("PRAGMA cache_size = -32768");
    } catch (const vb::Error&) {
    }
  }
  if (engine_ == Engine::PostgreSQL) {
    if (!cs.schema.isEmpty()) {
      static const QRegularExpression ident("^[A-Za-z_][A-Za-z0-9_]*$");
      if (!ident.match(cs.schema).hasMatch())
        throw vb::Error(3706, QStringLiteral("Nome de esquema inválido: %1").arg(cs.schema));
      exec(QStringLiteral("SET search_path TO %1").arg(cs.schema));
    }
    exec("SET client_min_messages TO warning");
    // A lock another station holds is waited for this long, then the wait is told (LockKey) or
    // the statement refused with the lock error: no station freezes without a word.
    if (esperaMs_ > 0) exec(QStringLiteral("SET lock_timeout = %1").arg(esperaMs_));
    if (!quem_.isEmpty()) setIdentificacao(quem_);
  }
  for (ChaveSessao& c : chavesSessao_) c.tomada = engine_ != Engine::PostgreSQL;
  tomaChavesSessao();
}

bool Connection::tomaChaveSessao(ChaveSessao& c) {
  if (c.tomada) return true;
  QSqlQuery q(database());
  const QString sql = comValores(QStringLiteral("SELECT pg_try_advisory_lock(hashtext(?), hashtext(?))"), {c.nome, c.texto}, false);
  if (!q.exec(sql) || !q.next()) throw toError(q.lastError(), sql);
  c.tomada = q.value(0).toBool();
  return c.tomada;
}

void Connection::tomaChavesSessao() {
  if (engine_ != Engine::PostgreSQL || level_ > 0 || !isOpen()) return;
  for (ChaveSessao& c : chavesSessao_) tomaChaveSessao(c);
}

void Connection::HoldForSession(const QString& name, const QString& key) {
  for (qsizetype i = 0; i < chavesSessao_.size(); ++i) {
    ChaveSessao& c = chavesSessao_[i];
    if (c.nome != name) continue;
    if (c.texto == key) {
      tomaChavesSessao();
      return;
    }
    if (c.tomada && engine_ == Engine::PostgreSQL && isOpen()) {
      QSqlQuery q(database());
      q.exec(comValores(QStringLiteral("SELECT pg_advisory_unlock(hashtext(?), hashtext(?))"), {c.nome, c.texto}, false));
    }
    chavesSessao_.remove(i);
    break;
  }
  chavesSessao_.push_back({name, key, engine_ != Engine::PostgreSQL});
  tomaChavesSessao();
}

bool Connection::holdsForSession(const QString& name) const {
  for (const ChaveSessao& c : chavesSessao_)
    if (c.nome == name) return c.tomada;
  return false;
}

Connection::AoReabrir Connection::setAoReabrir(AoReabrir f) {
  std::swap(aoReabrir(), f);
  return f;
}

Connection::AoEsperar Connection::setAoEsperar(AoEsperar f) {
  std::swap(aoEsperar(), f);
  return f;
}

Connection::AoComando Connection::setAoComando(AoComando f) {
  std::swap(aoComando(), f);
  return f;
}

Connection::AguardaEstacao Connection::setAguardaEstacao(AguardaEstacao f) {
  std::swap(aguardaEstacaoFn(), f);
  return f;
}

Connection::DescreveChave Connection::setDescreveChave(DescreveChave f) {
  std::swap(descreveChave(), f);
  return f;
}

void Connection::setIdentificacao(const QString& quem) {
  quem_ = quem;
  if (engine_ != Engine::PostgreSQL || !isOpen() || quem.isEmpty()) return;
  QSqlQuery q(database());
  // The server keeps only printable ASCII there: accents are dropped from the letters.
  QString ascii;
  for (const QChar c : quem.normalized(QString::NormalizationForm_D))
    if (c.unicode() >= 32 && c.unicode() < 127) ascii += c;
  q.prepare(QStringLiteral("select set_config('application_name', ?, false)"));
  q.addBindValue(ascii.left(63));
  q.exec();
}

bool Connection::caiu() const {
  if (engine_ != Engine::PostgreSQL || !QSqlDatabase::contains(name_)) return false;
  if (!database().isOpen()) return true;
  return !motor_ || PQstatus(static_cast<PGconn*>(motor_)) != CONNECTION_OK;
}

bool Connection::engineInTransaction() const {
  if (!motor_) return level_ > 0 && isOpen();
  if (engine_ == Engine::SQLite) return !sqlite3_get_autocommit(static_cast<sqlite3*>(motor_));
  if (engine_ == Engine::PostgreSQL) {
    PGconn* c = static_cast<PGconn*>(motor_);
    if (PQstatus(c) != CONNECTION_OK) return false;
    const PGTransactionStatusType t = PQtransactionStatus(c);
    return t == PQTRANS_INTRANS || t == PQTRANS_INERROR || t == PQTRANS_ACTIVE;
  }
  return level_ > 0;
}

// Inside a transaction the engine ended by itself, no statement may run: it would write outside
// the transaction, in autocommit, what the caller will believe undone.
void Connection::transacaoDoMotor(const QString& sql) const {
  if (level_ == 0 || engineInTransaction() || inicioAdiado()) return;
  if (perdida_ || caiu()) {
    perdida_ = true;
    throw vb::Error(vb::ErrDatabase, QStringLiteral("A conexão com o banco de dados foi perdida durante a transação."), sql);
  }
  throw vb::Error(vb::ErrDatabase,
                  fimTransacao_.isEmpty() ? QStringLiteral("A transação foi desfeita pelo banco de dados após um erro anterior.")
                                          : QStringLiteral("A transação foi desfeita pelo banco de dados: ") + fimTransacao_,
                  sql, motorFimTransacao_);
}

// Outside a transaction a dropped connection is opened again, once for this call (also one
// found dropped by the driver's own work, before any statement of ours failed on it).
void Connection::retomaSePerdida() {
  if (!perdida_ && engine_ == Engine::PostgreSQL && motor_ && PQstatus(static_cast<PGconn*>(motor_)) != CONNECTION_OK)
    perdida_ = true;
  if (!perdida_ || level_ > 0 || text_.isEmpty()) {
    if (!perdida_ && level_ == 0) {
      for (const ChaveSessao& c : chavesSessao_)
        if (!c.tomada) {
          tomaChavesSessao();
          break;
        }
    }
    return;
  }
  const QString texto = text_, base = base_;
  try {
    Open(texto, base);
  } catch (const vb::Error& e) {
    perdida_ = true;
    text_ = texto;
    base_ = base;
    throw vb::Error(3709, QStringLiteral("A conexão com o banco de dados foi perdida e não pôde ser reaberta: ") +
                              e.description(), {}, e.detail());
  }
  if (aoReabrir()) aoReabrir()(QStringLiteral("A conexão com o banco de dados foi perdida e foi reaberta."));
}

QString Connection::arquivoEstacao() const {
  if (engine_ != Engine::SQLite) return {};
  const QString arquivo = database().databaseName();
  if (arquivo.isEmpty() || arquivo == ":memory:" || arquivo.startsWith("file:")) return {};
  return arquivo + QStringLiteral("-estacao");
}

// SQLite: who holds the file's write lock and, once it takes one, the first key of what it
// writes, told to the station that waits for it.
void Connection::anotaEstacao(const QString& nomeChave, const QString& textoChave) {
  const QString arquivo = arquivoEstacao();
  if (arquivo.isEmpty()) return;
  QFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  QStringList linhas{quem_, QString::number(::getpid())};
  if (!nomeChave.isEmpty()) linhas << nomeChave << QString(textoChave).replace(QLatin1Char('\n'), QLatin1Char(' '));
  f.write((linhas.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

QString Connection::notaEstacao() const {
  QFile f(arquivoEstacao());
  if (f.fileName().isEmpty() || !f.open(QIODevice::ReadOnly)) return {};
  const QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  const qint64 pid = linhas.value(1).toLongLong();
  // A note of a process that is gone names nobody.
  if (pid <= 0 || (::kill(pid_t(pid), 0) != 0 && errno != EPERM)) return {};
  return linhas.value(0).trimmed();
}

QString Connection::estacaoDoArquivo() const {
  const QString quem = engine_ == Engine::SQLite ? notaEstacao() : QString();
  if (quem.isEmpty()) return {};
  return QStringLiteral("A estação %1 está gravando no banco de dados e ainda não terminou.").arg(quem);
}

QString Connection::quemTrava(const QString& nomeChaveDada, const QString& textoChaveDada) {
  QString quem, nomeChave = nomeChaveDada, textoChave = textoChaveDada;
  if (engine_ == Engine::PostgreSQL) {
    // The holder's age by the server's clock now: now() is this transaction's own start.
    QSqlQuery q(database());
    q.prepare(QStringLiteral(
        "select a.application_name, a.usename, coalesce(host(a.client_addr), ''), "
        "cast(extract(epoch from clock_timestamp() - a.xact_start) as integer) from pg_locks l join pg_stat_activity a on "
        "a.pid = l.pid where l.locktype = 'advisory' and l.granted and l.objsubid = 2 and "
        "cast(l.classid as bigint) = (cast(hashtext(?) as bigint) & 4294967295) and "
        "cast(l.objid as bigint) = (cast(hashtext(?) as bigint) & 4294967295) and l.pid <> pg_backend_pid() and "
        "l.database = (select oid from pg_database where datname = current_database())"));
    q.addBindValue(nomeChave);
    q.addBindValue(textoChave);
    // A holder that did not say who it is (a program other than these) is another station: its
    // database login and address would tell the clerk nothing.
    if (q.exec() && q.next()) {
      quem = q.value(0).toString().trimmed();
      const int segundos = q.value(3).toInt();
      if (!quem.isEmpty() && segundos > 0) quem += QStringLiteral(", há %1 s").arg(segundos);
    }
  } else if (engine_ == Engine::SQLite) {
    QFile f(arquivoEstacao());
    if (!f.fileName().isEmpty() && f.open(QIODevice::ReadOnly)) {
      const QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
      const qint64 pid = linhas.value(1).toLongLong();
      // A note of a process that is gone names nobody.
      if (pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM)) {
        quem = linhas.value(0).trimmed();
        if (nomeChave.isEmpty()) {
          nomeChave = linhas.value(2);
          textoChave = linhas.value(3);
        }
      }
    }
  }
  QString registro = textoChave;
  if (!textoChave.isEmpty() && descreveChave()) {
    try {
      const QString d = descreveChave()(*this, nomeChave, textoChave);
      if (!d.isEmpty()) registro = d;
    } catch (const std::exception&) {
    }
  }
  // SQLite's whole file is what the station waits for: the record is the holder's.
  const QString onde = textoChave.isEmpty()     ? QStringLiteral("no banco de dados")
                       : textoChaveDada.isEmpty() ? QStringLiteral("no banco de dados (") + registro + QLatin1Char(')')
                                                  : QStringLiteral("com o mesmo registro (") + registro + QLatin1Char(')');
  if (quem.isEmpty()) return QStringLiteral("Outra estação está gravando %1 e ainda não terminou.").arg(onde);
  return QStringLiteral("A estação %1 está gravando %2 e ainda não terminou.").arg(quem, onde);
}

void Connection::Close() {
  adiados_.clear();
  textoAdiado_ = 0;
  reserved_.clear();  // the session's locks end with it
  desalocar_.clear();
  aoConfirmar_.clear();
  copia_.clear();
  kept_.clear();
  leiturasFeitas_.clear();
  datas_.reset();
  deslocamentos_.clear();
  schemaQuery_ = QSqlQuery();
  keptSchema_ = -1;
  versaoQuery_ = QSqlQuery();
  travaQuery_ = QSqlQuery();
  limiteEsperaQuery_ = QSqlQuery();
  voltaEsperaQuery_ = QSqlQuery();
  carimbo_ = 0;
  if (!QSqlDatabase::contains(name_)) return;
  {
    QSqlDatabase d = database();
    if (d.isOpen()) {
      if (level_ > 0) d.rollback();
      d.close();
    }
  }
  QSqlDatabase::removeDatabase(name_);
  engine_ = Engine::None;
  level_ = 0;
  perdida_ = false;
  motor_ = nullptr;
}

vb::Error Connection::toError(const QSqlError& e, const QString& sql) const {
  // The engine's words stay with the error (the log's); the person reads what they mean.
  QString motor = e.databaseText().isEmpty() ? e.text() : e.databaseText();
  if (motor.trimmed().isEmpty()) motor = e.driverText();
  motor = motor.trimmed();
  const bool caiuAgora = caiu();
  const FalhaBanco falha = ClassificaFalha(engine_, e, caiuAgora);
  const QString text = TextoFalha(falha, falha == FalhaBanco::Trava ? estacaoDoArquivo() : QString(),
                                  falha == FalhaBanco::Regra ? TextoDaRegra(e) : QString());
  if (caiuAgora) {
    // The server dropped the connection: the next call outside a transaction opens it again.
    perdida_ = true;
    return vb::Error(vb::ErrDatabase, text, sql, motor);
  }
  // The failure with which the engine ended the transaction is the one told for the statements
  // refused after it.
  if (level_ > 0 && fimTransacao_.isEmpty() && !engineInTransaction()) {
    fimTransacao_ = text;
    motorFimTransacao_ = motor;
  }
  // A statement stopped by Cancela: SQLITE_INTERRUPT, PostgreSQL's query_canceled, or a lock
  // wait given up for it.
  const QString codigo = e.nativeErrorCode();
  if (g_cancelado && (isLockError(engine_, e) ||
                      (engine_ == Engine::SQLite && (codigo.toInt() & 0xFF) == SQLITE_INTERRUPT) ||
                      (engine_ == Engine::PostgreSQL && codigo == QLatin1String("57014")) ||
                      motor.contains(QLatin1String("interrupted")) || motor.contains(QLatin1String("canceling statement"))))
    return vb::Error(vb::ErrCancelado, textoCancelado(), sql, motor);
  if (isLockError(engine_, e)) {
    // A wait that ran out, told apart from a deadlock and from a try that would not wait.
    esgotouEspera_ = engine_ == Engine::SQLite ? (codigo.toInt() & 0xFF) == SQLITE_BUSY
                                               : codigo == QLatin1String("55P03") && !motor.contains(QLatin1String("could not obtain"));
    return vb::Error(vb::ErrProviderGeneral, text, sql, motor);
  }
  return vb::Error(vb::ErrDatabase, text, sql, motor);
}

QVariant Connection::toDb(const QVariant& v) const {
  const int t = v.typeId();
  if (!v.isValid() || t == QMetaType::Nullptr) return QVariant(QMetaType::fromType<QString>());
  if (t == QMetaType::fromType<vb::Currency>().id()) {
    const vb::Currency c = v.value<vb::Currency>();
    if (engine_ == Engine::SQLite) return c.toDouble();
    const qint64 raw = c.raw();
    const quint64 a = raw < 0 ? quint64(-(raw + 1)) + 1 : quint64(raw);
    return QStringLiteral("%1%2.%3").arg(raw < 0 ? "-" : "").arg(a / vb::Currency::Scale)
        .arg(a % vb::Currency::Scale, 4, 10, QLatin1Char('0'));
  }
  if (engine_ == Engine::SQLite) {
    if (t == QMetaType::QDateTime) return v.toDateTime().toString("yyyy-MM-dd HH:mm:ss");
    if (t == QMetaType::QDate) return v.toDate().startOfDay().toString("yyyy-MM-dd HH:mm:ss");
  }
  if (t == QMetaType::QDate) return v.toDate().startOfDay();
  return v;
}

QVariant Connection::fromDb(const QVariant& v, bool isNull) const {
  if (isNull) return QVariant::fromValue(nullptr);
  if (engine_ == Engine::SQLite && v.typeId() == QMetaType::QString) {
    if (auto d = dateFromText(v.toString())) return *d;
  }
  return v;
}

std::optional<QDateTime> Connection::dateFromText(const QString& s) const {
  // "yyyy-MM-dd HH:mm:ss", the form dates are stored in SQLite; read without the
  // general date parser, which costs more than the whole row.
  if (engine_ != Engine::SQLite || s.size() != 19) return std::nullopt;
  if (const QDateTime* d = momento(reinterpret_cast<const char16_t*>(s.utf16()))) return *d;
  return std::nullopt;
}

const QDateTime* Connection::momentFromText(QLatin1StringView s) const {
  return s.size() == 19 ? momento(s.data()) : nullptr;
}

namespace {
// The text "yyyy-MM-dd HH:mm:ss" as one number, read as three words of eight bytes (the third
// overlapping the second) without a loop or a branch a digit: each digit's low four bits in
// places of their own; kSemMomento for any other text.
constexpr quint64 kSemMomento = ~quint64(0);
Q_ALWAYS_INLINE quint64 chaveMomento(const char* c) {
  const quint64 a = qFromLittleEndian<quint64>(c);       // yyyy-MM-
  const quint64 b = qFromLittleEndian<quint64>(c + 8);   // dd HH:mm
  const quint64 s = qFromLittleEndian<quint64>(c + 11);  // HH:mm:ss (its seconds)
  // each word's high halves of its digits' bytes and its separators as the form has them,
  // and its digits' low halves at most 9
  constexpr quint64 kDigA = 0x000F0F000F0F0F0Full, kDigB = 0x0F0F000F0F000F0Full, kDigS = 0x0F0F000000000000ull;
  constexpr quint64 kAltos = 0xF0F0F0F0F0F0F0F0ull, kSeis = 0x0606060606060606ull;
  const quint64 da = a & kDigA, db = b & kDigB, ds = s & kDigS;
  const bool forma = (a & (kDigA << 4 | 0xFF0000FF00000000ull)) == 0x2D30302D30303030ull &&
                     (b & (kDigB << 4 | 0x0000FF0000FF0000ull)) == 0x30303A3030203030ull &&
                     (s & (kDigS << 4 | 0x0000FF0000000000ull)) == 0x30303A0000000000ull &&
                     (((da + (kSeis & kDigA)) | (db + (kSeis & kDigB)) | (ds + (kSeis & kDigS))) & kAltos) == 0;
  // the seconds into the places of a's separators
  return forma ? da | db << 4 | (ds >> 16 & 0x0000000F00000000ull) | (ds & 0x0F00000000000000ull) : kSemMomento;
}
// The digit of the key at byte `i` of the text (its low half of a's bytes, its high of b's).
inline int digitoChave(quint64 k, int i) {
  if (i < 8) return int(k >> (8 * i) & 0xF);
  if (i < 16) return int(k >> (8 * (i - 8) + 4) & 0xF);
  return i == 17 ? int(k >> 32 & 0xF) : int(k >> 56 & 0xF);
}
}  // namespace

const QDateTime* Connection::momento(const char16_t* c) const {
  // the units as bytes, any outside ASCII refused
  char bytes[19];
  char16_t todos = 0;
  for (int i = 0; i < 19; ++i) {
    todos |= c[i];
    bytes[i] = char(c[i]);
  }
  return todos < 0x80 ? momento(bytes) : nullptr;
}

const QDateTime* Connection::momento(const char* c) const {
  const quint64 chave = chaveMomento(c);
  if (chave == kSemMomento) return nullptr;
  // Building a local date-time costs a look at the system's time zone each time: the same
  // moment (the dates of whole days, above all) is built once.
  if (datas_) {
    const DataConhecida* const lugar = lugarDe(chave);
    for (int i = 0; i < 4; ++i)
      if (lugar[i].chave == chave) return &lugar[i].momento;
  }
  return novoMomento(chave);
}

Q_NEVER_INLINE const QDateTime* Connection::novoMomento(quint64 chave) const {
  const auto numero = [chave](int i, int n) {
    int v = 0;
    for (int k = i; k < i + n; ++k) v = v * 10 + digitoChave(chave, k);
    return v;
  };
  const QDate date(numero(0, 4), numero(5, 2), numero(8, 2));
  const QTime time(numero(11, 2), numero(14, 2), numero(17, 2));
  if (!date.isValid() || !time.isValid()) return nullptr;
  // the table twice as large when as many moments were built as a quarter of its places
  if (!datas_ || (bitsDatas_ < kBitsDatas && ++feitasDatas_ > (1 << bitsDatas_) / 4)) {
    std::unique_ptr<DataConhecida[]> antes = std::move(datas_);
    const size_t lugares = antes ? size_t(1) << bitsDatas_ : 0;
    bitsDatas_ = antes ? bitsDatas_ + 1 : 10;
    datas_ = std::make_unique<DataConhecida[]>(size_t(1) << bitsDatas_);
    for (size_t i = lugares; i-- > 0;)  // the oldest of each four first, so the latest stay first
      if (antes[i].chave != kSemMomento) {
        DataConhecida* const novo = lugarDe(antes[i].chave);
        std::move_backward(novo, novo + 3, novo + 4);
        novo[0] = std::move(antes[i]);
      }
    feitasDatas_ = lugares ? int(lugares / 4) : 0;  // those kept count as built
  }
  DataConhecida* const lugar = lugarDe(chave);
  std::move_backward(lugar, lugar + 3, lugar + 4);
  lugar[0].momento = localDateTime(date, time);
  lugar[0].chave = chave;
  return &lugar[0].momento;
}

QDateTime Connection::localDateTime(QDate date, QTime time) const {
  // A moment of a day the clocks do not change on is that day's offset from UTC away from the
  // same clock time in UTC; finding a moment from its clock time costs the engine's time
  // functions several looks at the time zone, finding the clock time of a moment one.
  if (time == QTime(0, 0)) return QDateTime(date, time);
  const qint64 dia = date.toJulianDay();
  auto it = deslocamentos_.constFind(dia);
  if (it == deslocamentos_.constEnd()) {
    if (deslocamentos_.size() >= kDias) deslocamentos_.clear();
    const QDateTime inicio(date, QTime(0, 0)), seguinte(date.addDays(1), QTime(0, 0));
    const bool igual = inicio.isValid() && seguinte.isValid() && inicio.offsetFromUtc() == seguinte.offsetFromUtc();
    it = deslocamentos_.insert(dia, igual ? std::optional<int>(inicio.offsetFromUtc()) : std::nullopt);
  }
  if (*it) {
    constexpr qint64 kDiaUnix = 2440588;  // 1970-01-01
    const qint64 ms = (dia - kDiaUnix) * 86400000 + time.msecsSinceStartOfDay() - qint64(**it) * 1000;
    const QDateTime d = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
    if (d.date() == date && d.time() == time) return d;
  }
  return QDateTime(date, time);
}

namespace {
// A statement of transaction control a kept transaction runs again in its place.
bool ehControle(const QString& sql) {
  const QString t = sql.trimmed();
  return t.startsWith(QLatin1String("SAVEPOINT"), Qt::CaseInsensitive) ||
         t.startsWith(QLatin1String("RELEASE"), Qt::CaseInsensitive) ||
         t.startsWith(QLatin1String("ROLLBACK TO"), Qt::CaseInsensitive);
}
}  // namespace

void Connection::exec(const QString& sql) {
  QSqlQuery q(database());
  const bool ok = comAdiados(q, sql, [&q](const QString& texto) { return q.exec(texto); });
  contaEscrita(q);
  if (!ok) throw toError(q.lastError(), sql);
  if (anotando() && engine_ == Engine::SQLite && ehControle(sql)) {
    Feito f;
    f.tipo = Feito::Tipo::Controle;
    f.sql = sql;
    f.antes = sqlite3_total_changes(static_cast<sqlite3*>(motor_));
    feitos_.push_back(std::move(f));
  }
}

void Connection::execGuarda(const QString& sql) {
  // Writes still waiting go first: a savepoint taken before them would not be the statement's.
  QSqlQuery q(base());
  bool ok = false;
  try {
    ok = comAdiados(q, sql, [&q](const QString& texto) { return q.exec(texto); });
  } catch (...) {
    guardaPronta_ = false;
    throw;
  }
  if (!ok) {
    guardaPronta_ = false;
    throw toError(q.lastError(), sql);
  }
}

void Connection::execControle(const QString& sql) {
  QSqlQuery q(database());
  const bool ok = comAdiados(q, sql, [&](const QString& texto) { return executa([&] { return q.exec(texto); }, nullptr, true); });
  contaEscrita(q);
  if (!ok) throw toError(q.lastError(), sql);
}

// A statement that may have changed the database (transaction control does not: while a
// transaction is open there is no stamp, and what it changed shows in the engine's counts).
void Connection::contaEscrita(const QSqlQuery& q) {
  if (engine_ != Engine::SQLite) return;
  sqlite3_stmt* st = sqliteDoQuery(q);
  if (!st || !sqlite3_stmt_readonly(st)) ++escritas_;
}

std::optional<quint64> Connection::CarimboDados() {
  if (engine_ != Engine::SQLite || level_ > 0) return std::nullopt;
  // The pager learns of another connection's commit only when this one next begins a read of
  // the file: the pragma begins one (and counts those commits itself).
  if (versaoQuery_.lastQuery().isEmpty()) {
    if (!isOpen()) return std::nullopt;
    QSqlQuery q(database());
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("PRAGMA data_version"))) return std::nullopt;
    versaoQuery_ = std::move(q);
  }
  // The statement's own handle: the driver drops the statement when it closes the database.
  sqlite3_stmt* st = sqliteDoQuery(versaoQuery_);
  sqlite3* const banco = st ? sqlite3_db_handle(st) : nullptr;
  if (!banco || !sqlite3_get_autocommit(banco)) return std::nullopt;
  sqlite3_reset(st);
  const int r = sqlite3_step(st);
  MarcasDados m;
  m.outras = r == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
  sqlite3_reset(st);
  if (r != SQLITE_ROW) return std::nullopt;
  m.abertura = abertura_;
  m.escritas = escritas_;
  m.linhas = sqlite3_total_changes64(banco);
  // A schema not yet opened (the temporary one) answers an error and keeps 0.
  sqlite3_file_control(banco, "main", SQLITE_FCNTL_DATA_VERSION, &m.principal);
  sqlite3_file_control(banco, "temp", SQLITE_FCNTL_DATA_VERSION, &m.temporario);
  if (carimbo_ == 0 || !(m == marcas_)) {
    marcas_ = m;
    carimbo_ = g_carimbos.fetchAndAddRelaxed(1) + 1;
  }
  return carimbo_;
}

QSqlQuery Connection::Run(const QString& sql, const QVariantList& params) { return run(sql, params, Keep::No); }

QSqlQuery Connection::RunKept(const QString& sql, const QVariantList& params) { return run(sql, params, Keep::Read); }

QSqlQuery Connection::RunKeptLookup(const QString& sql, const QVariantList& params) {
  return run(sql, params, engine_ == Engine::PostgreSQL ? Keep::Lookup : Keep::No);
}

QSqlQuery Connection::RunKeptWrite(const QString& sql, const QVariantList& params) {
  return run(sql, params, Keep::Write);
}

Connection::ColumnLayout* Connection::keptLayout(const QString& sql) {
  const auto it = kept_.find(sql);
  return it == kept_.end() ? nullptr : &it->layout;
}

void Connection::ForgetKept(const QString& sql) {
  const auto it = kept_.find(sql);
  if (it == kept_.end()) return;
  if (!it->nome.isEmpty()) desalocar_ << it->nome;
  kept_.erase(it);
}

void Connection::abreEspacoKept() {
  if (kept_.size() < kKeptStatements) return;
  auto velho = kept_.begin();
  for (auto it = kept_.begin(); it != kept_.end(); ++it)
    if (it->uso < velho->uso) velho = it;
  if (!velho->nome.isEmpty()) desalocar_ << velho->nome;
  kept_.erase(velho);
}

namespace {
Connection::Observer& observador() {
  static Connection::Observer o;
  return o;
}
}  // namespace

Connection::Observer Connection::setObserver(Observer o) {
  std::swap(observador(), o);
  return o;
}

namespace {
// A statement that may change a table's columns.
bool mudaEsquema(const QString& sql) {
  const QStringView t = QStringView(sql).trimmed();
  for (const char* palavra : {"create", "alter", "drop"})
    if (t.startsWith(QLatin1String(palavra), Qt::CaseInsensitive)) return true;
  return false;
}
bool ehLeitura(const QString& sql) {
  return sql.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive);
}
Connection::Medidor& medidor() {
  static Connection::Medidor m;
  return m;
}
bool& medindo() {
  static bool m = false;
  return m;
}
qint64 agoraNs() {
  static QElapsedTimer relogio = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return relogio.nsecsElapsed();
}
}  // namespace

Connection::Medidor Connection::setMedidor(Medidor m) {
  std::swap(medidor(), m);
  return m;
}

namespace {
Connection::Espera& espera() {
  static Connection::Espera e;
  return e;
}
bool& esperaCorrendo() {
  static bool c = false;
  return c;
}
// The Espera's turn: half the longest a window may stand still, so that the work done around a
// statement and a loaded machine's delays still leave it painting in time.
constexpr qint64 kVezEsperaNs = 50'000'000;
// When the Espera last had its turn (agoraNs, whose clock starts at its first call: the first
// turn is due at once).
qint64& ultimaVez() {
  static qint64 u = -kVezEsperaNs;
  return u;
}
// How long until the Espera's next turn: a statement waited for is looked at then, however
// long it has run itself.
std::chrono::nanoseconds ateAVez() {
  return std::chrono::nanoseconds(std::clamp<qint64>(ultimaVez() + kVezEsperaNs - agoraNs(), 1'000'000, kVezEsperaNs));
}

// How often a cancelled statement still running is asked to stop again.
constexpr std::chrono::nanoseconds kRepeteCancelamento{20'000'000};

// One thread kept for the driver calls that wait for a server while the windows' thread calls
// the Espera: the caller hands it one call and waits for its end, so the connection is used by
// one thread at a time. The call refers to its caller's frame (its statement, its values): the
// wait never ends before the call has, whatever ends it early (an Espera that raises, a
// cancel, a dropped connection); an Espera that raises stops the statement on the server
// first. It serves one call at a time: a second one while a call is in hand is refused.
class Ajudante {
 public:
  ~Ajudante() {
    {
      std::lock_guard l(m_);
      fim_ = true;
    }
    pede_.notify_all();
    if (t_.joinable()) t_.join();
  }
  // `cancelavel`: a statement that a Cancelar stops (not a commit or a rollback).
  bool roda(const std::function<bool()>& f, const std::function<void()>& interrompe, bool cancelavel) {
    std::unique_lock l(m_);
    if (ocupado_) throw vb::Error(vb::ErrDatabase, QStringLiteral("Comando durante a espera de outro comando."));
    if (!t_.joinable()) t_ = std::thread([this] { laco(); });
    ocupado_ = true;
    tarefa_ = &f;
    pronto_ = false;
    falha_ = nullptr;
    pede_.notify_all();
    std::exception_ptr daEspera;
    const auto prazo = [&] {
      return cancelavel && g_cancelado ? std::min<std::chrono::nanoseconds>(kRepeteCancelamento, ateAVez()) : ateAVez();
    };
    while (!feito_.wait_for(l, prazo(), [this] { return pronto_; })) {
      if (daEspera) continue;
      l.unlock();
      // A cancel request that reached the server before the statement did (the call not yet
      // sent, or the server not yet at it) was let go there: it is asked again while the
      // statement is in hand, which then stops it.
      if (cancelavel && g_cancelado) {
        interrompe();
        l.lock();
        continue;
      }
      try {
        Connection::esperaSeVez();
      } catch (...) {
        daEspera = std::current_exception();
        interrompe();
      }
      l.lock();
    }
    ocupado_ = false;
    if (daEspera) std::rethrow_exception(daEspera);
    if (falha_) std::rethrow_exception(std::exchange(falha_, nullptr));
    return resultado_;
  }

 private:
  void laco() {
    std::unique_lock l(m_);
    for (;;) {
      pede_.wait(l, [this] { return fim_ || tarefa_; });
      if (fim_) return;
      const std::function<bool()>* f = std::exchange(tarefa_, nullptr);
      l.unlock();
      bool r = false;
      std::exception_ptr falha;
      try {
        r = (*f)();
      } catch (...) {
        falha = std::current_exception();
      }
      l.lock();
      resultado_ = r;
      falha_ = falha;
      pronto_ = true;
      feito_.notify_all();
    }
  }
  std::thread t_;
  std::mutex m_;
  std::condition_variable pede_, feito_;
  const std::function<bool()>* tarefa_ = nullptr;
  bool pronto_ = false, resultado_ = false, fim_ = false, ocupado_ = false;
  std::exception_ptr falha_;
};
}  // namespace

Connection::Espera Connection::setEspera(Espera e) {
  std::swap(espera(), e);
  return e;
}

void Connection::esperaSeVez() {
  if (!espera()) return;
  // The Espera is the windows' thread's: a connection of another thread waits without it.
  static const QThread* janelas = QCoreApplication::instance() ? QCoreApplication::instance()->thread() : nullptr;
  if (QThread::currentThread() != janelas) return;
  const qint64 agora = agoraNs();
  if (esperaCorrendo() || agora - ultimaVez() < kVezEsperaNs) return;
  ultimaVez() = agora;
  esperaCorrendo() = true;
  struct Fim {
    ~Fim() { esperaCorrendo() = false; }
  } fim;
  espera()();
}

namespace {
bool threadDasJanelas() {
  return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}
}  // namespace

QString Connection::textoCancelado() { return QStringLiteral("Operação cancelada."); }

void Connection::setCancelado(bool c) { g_cancelado = c; }

Connection::RecusaComandos::RecusaComandos() : antes_(esperaCorrendo()) { esperaCorrendo() = true; }

Connection::RecusaComandos::~RecusaComandos() { esperaCorrendo() = antes_; }

bool Connection::cancelado() { return g_cancelado; }

void Connection::Cancela() {
  g_cancelado = true;
  if (Connection* c = g_emCurso) c->interrompe();
}

void Connection::interrompe() {
  if (!motor_) return;
  if (engine_ == Engine::SQLite) {
    sqlite3_interrupt(static_cast<sqlite3*>(motor_));
  } else if (engine_ == Engine::PostgreSQL) {
    // A request on a connection of its own: the statement stops with "canceling statement
    // due to user request" (one that ended meanwhile is not touched).
    if (PGcancel* pedido = PQgetCancel(static_cast<PGconn*>(motor_))) {
      char erro[256];
      PQcancel(pedido, erro, int(sizeof erro));
      PQfreeCancel(pedido);
    }
  }
}

namespace {
// The connection is busy with the statement the Espera (and the events it lets through) runs
// beside: nothing of the windows' thread may touch it, a savepoint or a rollback no more than a
// statement.
void recusaNaEspera() {
  if (esperaCorrendo() && threadDasJanelas())
    throw vb::Error(vb::ErrDatabase, QStringLiteral("Comando durante a espera de outro comando."));
}
}  // namespace

bool Connection::executa(const std::function<bool()>& chamada, qint64* ns, bool controle) {
  const bool janelas = threadDasJanelas();
  recusaNaEspera();
  // A cancelled work runs no statement more; its transaction control runs (its rollback).
  if (janelas && g_cancelado && !controle) throw vb::Error(vb::ErrCancelado, textoCancelado());
  if (!controle && aoComando()) aoComando()(*this, Momento::Comando);
  struct EmCurso {
    Connection* antes;
    bool janelas;
    ~EmCurso() {
      if (janelas) g_emCurso = antes;
    }
  } emCurso{g_emCurso, janelas};
  // A commit or a rollback under way is not interrupted: Cancelar stops the work after it.
  if (janelas) g_emCurso = controle ? nullptr : this;
  // Only the windows' thread waits with the Espera: another thread's statement runs where it is
  // (the helper serves one caller, and its Espera would not run there anyway).
  if (!janelas || !espera() || (engine_ != Engine::PostgreSQL && engine_ != Engine::SQLite)) return chamada();
  // A kept statement known to be quick (a loop's look-up or write, run again and again) stays
  // on this thread, where handing it over would cost more than it takes; SQLite's progress and
  // busy handlers still come there. Any other goes to the helper: a sort or an aggregate over a
  // year runs long inside one step of SQLite's program, where its progress handler cannot come.
  const bool aqui = ns && *ns >= 0 && *ns < 20'000'000;
  static Ajudante ajudante;
  const qint64 inicio = agoraNs();
  const bool ok = aqui ? chamada() : ajudante.roda(chamada, [this] { interrompe(); }, !controle);
  if (ns) *ns = agoraNs() - inicio;
  // A Cancelar pressed in the turn below finds no statement in course: a cancel request sent
  // now would reach the server with the next statement (a savepoint's release, the trap's own
  // clean-up) and abort the transaction under it.
  if (janelas) g_emCurso = emCurso.antes;
  // After every statement the Espera has its turn when it is due: a loop of quick statements
  // (a work table written in batches) moves the bar as one long one, and a chain of statements
  // each shorter than the turn (a work table's deletes, batches and reads) does not stand the
  // windows still.
  esperaSeVez();
  return ok;
}

Connection::Medicao::Medicao(const QString& sql) {
  if (!medidor() || medindo()) return;
  medindo() = true;
  sql_ = &sql;
  inicio_ = agoraNs();
}

Connection::Medicao::~Medicao() {
  if (!sql_) return;
  medindo() = false;
  if (medidor()) medidor()(*sql_, agoraNs() - inicio_);
}

QSqlQuery Connection::run(const QString& sql, const QVariantList& params, Keep how) {
  if (semOferta_ > 0) return runUmaVez(sql, params, how);
  // A statement that meets another station's lock waits the time-out; then the holder is named
  // and a longer wait offered, run as a wait for a station (the window paints, Cancelar ends
  // it), as the recordings' own locks are waited for.
  std::optional<QSqlQuery> feita;
  std::exception_ptr falha;
  const auto roda = [&] {
    try {
      feita = runUmaVez(sql, params, how);
      return true;
    } catch (...) {
      falha = std::current_exception();
      return false;
    }
  };
  for (bool primeira = true;; primeira = false) {
    falha = nullptr;
    if (!primeira && threadDasJanelas() && aguardaEstacaoFn()) aguardaEstacaoFn()(roda);
    else roda();
    if (!falha) return std::move(*feita);
    try {
      std::rethrow_exception(falha);
    } catch (const vb::Error& e) {
      // Only the windows' thread has a person to ask.
      if (!aoEsperar() || !threadDasJanelas() || !esperaEsgotada(e)) throw;
      const QString aviso = quemTravaComando(sql);
      if (!aoEsperar()(aviso))
        throw vb::Error(vb::ErrProviderGeneral, TextoFalha(FalhaBanco::Trava, aviso), e.source(), e.detail());
    }
  }
}

bool Connection::esperaEsgotada(const vb::Error& e) const {
  if (e.number() != vb::ErrProviderGeneral || !esgotouEspera_ || perdida_) return false;
  if (level_ == 0) return true;
  // Inside a transaction only a statement undone alone (PostgreSQL's statement savepoint)
  // leaves it to run again.
  return engineInTransaction() && (engine_ != Engine::PostgreSQL || statementGuard_);
}

QString Connection::quemTravaComando(const QString& sql) {
  if (engine_ != Engine::PostgreSQL) return quemTrava(QString(), QString());
  static const QRegularExpression alvo(
      QStringLiteral("^\\s*(?:update\\s+(?:only\\s+)?|insert\\s+into\\s+|delete\\s+from\\s+(?:only\\s+)?)([\\w.\"]+)|"
                     "\\bfrom\\s+([\\w.\"]+)"),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = alvo.match(sql);
  const QString tabela = m.hasMatch() ? (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)) : QString();
  if (tabela.isEmpty()) return QStringLiteral("Outra estação está gravando os mesmos registros e ainda não terminou.");
  return quemTravaLinhas(tabela);
}

// What a statement gave, kept when it ends (raising or not) while the transaction is kept.
struct Connection::Anotador {
  Connection& cn;
  Feito::Tipo tipo;
  const QString& sql;
  const QVariantList& valores;
  int colunas;
  const bool ativo = cn.anotando() && cn.engine_ == Engine::SQLite;
  const int excecoes = std::uncaught_exceptions();
  const qint64 antes = ativo && cn.motor_ ? sqlite3_total_changes(static_cast<sqlite3*>(cn.motor_)) : 0;
  ~Anotador() {
    if (!ativo || !cn.anotando()) return;
    try {
      cn.anota(tipo, sql, valores, colunas, std::uncaught_exceptions() > excecoes, antes);
    } catch (...) {
    }
  }
};

void Connection::anota(Feito::Tipo tipo, const QString& sql, const QVariantList& valores, int colunas, bool falhou,
                       qint64 mudadasAntes, bool retorna) {
  Feito f;
  f.tipo = tipo;
  f.sql = sql;
  f.valores = valores;
  f.colunas = colunas;
  f.falhou = falhou;
  f.retorna = retorna;
  f.antes = mudadasAntes;
  // A read's rows are taken only when the lock is let go (SoltaTransacao runs the work again).
  if (!falhou && tipo == Feito::Tipo::Escrita && motor_) f.rowid = sqlite3_last_insert_rowid(static_cast<sqlite3*>(motor_));
  feitos_.push_back(std::move(f));
}

QByteArray Connection::linhasDe(const QString& sql, const QVariantList& params, bool& falhou) {
  // Straight on the engine's statement, kept prepared for the work's next read of the same text:
  // each value of each row as its type and bytes.
  QByteArray b;
  auto it = leiturasFeitas_.find(sql);
  if (it == leiturasFeitas_.end()) {
    if (leiturasFeitas_.size() >= 128) leiturasFeitas_.clear();
    QSqlQuery q(database());
    q.setForwardOnly(true);
    falhou = !q.prepare(sql);
    if (falhou) return b;
    it = leiturasFeitas_.insert(sql, std::move(q));
  }
  sqlite3_stmt* st = sqliteDoQuery(*it);
  falhou = !st;
  if (falhou) return b;
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  for (qsizetype i = 0; i < params.size() && !falhou; ++i) falhou = sqliteLiga(st, int(i) + 1, toDb(params[i])) != SQLITE_OK;
  int e = SQLITE_ROW;
  while (!falhou && (e = sqlite3_step(st)) == SQLITE_ROW) {
    const int n = sqlite3_column_count(st);
    for (int c = 0; c < n; ++c) {
      const int tipo = sqlite3_column_type(st, c);
      b += char(tipo);
      switch (tipo) {
        case SQLITE_INTEGER: {
          const sqlite3_int64 v = sqlite3_column_int64(st, c);
          b.append(reinterpret_cast<const char*>(&v), sizeof v);
          break;
        }
        case SQLITE_FLOAT: {
          const double v = sqlite3_column_double(st, c);
          b.append(reinterpret_cast<const char*>(&v), sizeof v);
          break;
        }
        case SQLITE_NULL: break;
        default: {
          const char* v = static_cast<const char*>(sqlite3_column_blob(st, c));
          const int tamanho = sqlite3_column_bytes(st, c);
          b.append(reinterpret_cast<const char*>(&tamanho), sizeof tamanho);
          if (tamanho > 0) b.append(v, tamanho);
        }
      }
    }
  }
  falhou = falhou || e != SQLITE_DONE;
  sqlite3_reset(st);
  return b;
}

Connection::Feito Connection::refaz(const Feito& f) {
  Feito r;
  r.tipo = f.tipo;
  sqlite3* s = static_cast<sqlite3*>(motor_);
  if (f.tipo == Feito::Tipo::Leitura) {
    r.linhas = linhasDe(f.sql, f.valores, r.falhou);
    return r;
  }
  QSqlQuery q(database());
  q.setForwardOnly(true);
  if (f.tipo == Feito::Tipo::Controle) {
    r.falhou = !q.exec(f.sql);
    return r;
  }
  const qint64 antes = s ? sqlite3_total_changes(s) : 0;
  r.falhou = !q.prepare(f.sql);
  const qsizetype n = f.colunas < 0 ? f.valores.size() : f.colunas;
  const qsizetype vezes = f.colunas < 0 || n == 0 ? 1 : f.valores.size() / n;
  for (qsizetype v = 0; !r.falhou && v < vezes; ++v) {
    for (qsizetype c = 0; c < n; ++c) q.bindValue(int(c), toDb(f.valores[v * n + c]));
    r.falhou = !q.exec();
  }
  q.finish();
  if (s) {
    r.mudadas = sqlite3_total_changes(s) - antes;
    r.rowid = sqlite3_last_insert_rowid(s);
  }
  return r;
}

bool Connection::Feito::comoAntes(const Feito& agora) const {
  // A read gives the same rows; a write changes as many, an insert under the same row id.
  const bool insercao = sql.trimmed().startsWith(QLatin1String("insert"), Qt::CaseInsensitive);
  const bool escrita = mudadas == agora.mudadas && (!insercao || rowid == agora.rowid);
  return falhou == agora.falhou &&
         (falhou || tipo == Tipo::Controle || (tipo == Tipo::Leitura ? linhas == agora.linhas : escrita));
}

void Connection::guardaTransacao(bool sim) { guardaPedida_ = sim; }

void Connection::esqueceFeitos() {
  guardando_ = solta_ = naoConfere_ = false;
  feitos_.clear();
}

void Connection::marcaInicioGuardado() {
  // Where SoltaTransacao goes back to, the lock still held, to run the kept work again.
  if (auto* s = static_cast<sqlite3*>(motor_); s && guardando_)
    naoConfere_ = sqlite3_exec(s, "SAVEPOINT vesk_guarda", nullptr, nullptr, nullptr) != SQLITE_OK || naoConfere_;
}

namespace {
qint64 versaoDoArquivo(const QSqlDatabase& d) {
  QSqlQuery q(d);
  return q.exec(QStringLiteral("PRAGMA data_version")) && q.next() ? q.value(0).toLongLong() : -1;
}
}  // namespace

bool Connection::SoltaTransacao() {
  if (!anotando() || engine_ != Engine::SQLite || !engineInTransaction()) return false;
  // The rows each statement changed, told once the next one began: a write whose returned rows
  // the caller reads is counted by the engine only when the caller is done with it.
  sqlite3* s = static_cast<sqlite3*>(motor_);
  const qint64 total = sqlite3_total_changes(s);
  // Counted once: the engine's count has since grown by the work run again.
  for (qsizetype i = 0; i < feitos_.size(); ++i)
    if (!std::exchange(feitos_[i].contada, true))
      feitos_[i].mudadas = (i + 1 < feitos_.size() ? feitos_[i + 1].antes : total) - feitos_[i].antes;
  // The reads' rows, from the work run again from its start under the same lock: each read
  // sees what it saw the first time, given that every write changes as it did.
  if (!naoConfere_ && sqlite3_exec(s, "ROLLBACK TO vesk_guarda", nullptr, nullptr, nullptr) != SQLITE_OK)
    naoConfere_ = true;
  for (qsizetype i = 0; i < feitos_.size() && !naoConfere_; ++i) {
    Feito& f = feitos_[i];
    const Feito agora = refaz(f);
    if (f.tipo == Feito::Tipo::Leitura && !f.falhou) f.linhas = agora.linhas;
    naoConfere_ = !f.comoAntes(agora);
  }
  execControle(QStringLiteral("ROLLBACK"));
  solta_ = true;
  versaoSolta_ = versaoDoArquivo(database());
  return true;
}

bool Connection::RetomaTransacao() {
  if (!solta_) return true;
  tomaArquivo();
  solta_ = false;
  ++escritas_;
  const QVector<Feito> feitos = feitos_;
  // What a write handed back of the rows it changed is not kept: a work with such a write
  // stands only when no other station committed meanwhile.
  const bool outraGravou = versaoDoArquivo(database()) != versaoSolta_ || versaoSolta_ < 0;
  bool igual = !naoConfere_ &&
               (!outraGravou || std::none_of(feitos.begin(), feitos.end(), [](const Feito& f) { return f.retorna; }));
  naoConfere_ = false;
  marcaInicioGuardado();
  for (const Feito& f : feitos) {
    const Feito agora = refaz(f);
    igual = igual && f.comoAntes(agora);
    // A write refused now leaves the rest nothing to stand on.
    if (agora.falhou && !f.falhou) break;
  }
  return igual;
}

QSqlQuery Connection::runUmaVez(const QString& sql, const QVariantList& params, Keep how) {
  if (!anotando() || engine_ != Engine::SQLite) return runMotor(sql, params, how);
  const qint64 antes = motor_ ? sqlite3_total_changes(static_cast<sqlite3*>(motor_)) : 0;
  QSqlQuery q;
  try {
    q = runMotor(sql, params, how);
  } catch (const vb::Error&) {
    anota(Feito::Tipo::Escrita, sql, params, -1, true, antes);
    throw;
  }
  sqlite3_stmt* st = sqliteDoQuery(q);
  const bool leitura = st && sqlite3_stmt_readonly(st);
  anota(leitura ? Feito::Tipo::Leitura : Feito::Tipo::Escrita, sql, params, -1, false, antes, !leitura && q.isSelect());
  return q;
}

QSqlQuery Connection::runMotor(const QString& sql, const QVariantList& params, Keep how) {
  recusaNaEspera();
  const Medicao medicao(sql);
  bool keep = how != Keep::No;
  retomaSePerdida();
  if (!isOpen()) throw vb::Error(3709, QStringLiteral("A conexão com o banco de dados não está aberta."), sql);
  transacaoDoMotor(sql);
  if (observador()) observador()(*this, sql, params);
  if (engine_ == Engine::PostgreSQL) {
    if (!typeCache_.isEmpty() && mudaEsquema(sql)) typeCache_.clear();
    return runPostgres(sql, params, how);
  }
  // PostgreSQL aborts the whole transaction on a failed statement; the other engines (and
  // the routines written for them) only lose that statement. Inside a transaction each
  // statement therefore runs under a savepoint of its own, undone when it fails.
  const bool guard = engine_ == Engine::PostgreSQL && level_ > 0 && statementGuard_;
  if (guard) exec(QStringLiteral("SAVEPOINT vesk_stmt"));
  // A kept statement still holds the values of its last run: one that stays (a number or a
  // text of the same type, as the company and the establishment of every read) is not bound
  // again, binding being the dearer part of a short read.
  auto bind = [&](QSqlQuery& q, bool kept) {
    for (qsizetype i = 0; i < params.size(); ++i) {
      QVariant v = toDb(params[i]);
      if (kept && mesmoValorLigado(q.boundValue(int(i)), v)) continue;
      q.bindValue(int(i), v);
    }
  };
  // Without values PostgreSQL runs the text as it is (it prepares only data statements, and
  // an unprepared statement is a single round trip): nothing to keep there.
  if (keep && params.isEmpty() && engine_ == Engine::PostgreSQL) keep = false;
  // SQLite prepares a kept statement again by itself when the schema changed (here or on
  // another connection), but Qt sizes the first row of a result by the column count from
  // before that: a statement whose columns depend on the schema ("*") must not run stale.
  // The others keep their columns whatever the schema, so they go without the check.
  if (keep && engine_ == Engine::SQLite && sql.contains(QLatin1Char('*'))) {
    if (schemaQuery_.lastQuery().isEmpty()) {
      schemaQuery_ = QSqlQuery(database());
      schemaQuery_.setForwardOnly(true);
      schemaQuery_.prepare(QStringLiteral("PRAGMA schema_version"));
    }
    qint64 versao = -2;
    if (schemaQuery_.exec() && schemaQuery_.next()) versao = schemaQuery_.value(0).toLongLong();
    schemaQuery_.finish();
    if (versao != keptSchema_ || versao == -2) {
      kept_.clear();
      keptSchema_ = versao;
      // The pragma reads the file's cookie but leaves this connection's copy of the schema as
      // it was (another connection's change): a read of a table makes it load the new one
      // before the statement is prepared again, or the statement would still be prepared
      // under the old one and run stale.
      exec(QStringLiteral("select 1 from sqlite_master limit 0"));
    }
  }
  bool ok = false;
  QSqlQuery q;
  if (keep) {
    auto it = kept_.find(sql);
    // A look-up takes the numerics as numbers, a recordset's read as their text: the same text
    // kept for the other is prepared again.
    if (it != kept_.end() && engine_ == Engine::PostgreSQL && how != Keep::Write &&
        (it->query.numericalPrecisionPolicy() == QSql::HighPrecision) != (how == Keep::Read))
      it = kept_.end();
    if (it != kept_.end()) {
      it->uso = ++usos_;
      QT_WARNING_PUSH
      QT_WARNING_DISABLE_DEPRECATED  // a kept statement is shared with the query handed back (see Kept)
      q = it->query;
      QT_WARNING_POP
      bind(q, true);
      const bool ran = executa([&] { return q.exec(); }, &it->ns);
      ok = ran && q.record().count() == it->columns;
      // PostgreSQL without the statement's savepoint: a failure has aborted the transaction,
      // so a second try could only report that instead of the real error.
      const bool usable = engine_ != Engine::PostgreSQL || level_ == 0 || guard;
      if (ran && !ok && how == Keep::Write) {
        // A write that ran stays done: only the statement is forgotten.
        kept_.erase(it);
        ok = true;
        keep = false;
      } else if (!ran && (!usable || isLockError(engine_, q.lastError()) ||
                          (level_ > 0 && !engineInTransaction()))) {
        // A lock wait that timed out or a deadlock is no stale statement: run again, it would
        // only wait on the same lock. Nor is a failure that ended the transaction (SQLite's own
        // rollback on a full disk): a second run would write outside it, and the failure to
        // report is this one.
        const vb::Error e = toError(q.lastError(), sql);
        q.finish();
        if (guard) {
          exec(QStringLiteral("ROLLBACK TO SAVEPOINT vesk_stmt"));
          exec(QStringLiteral("RELEASE SAVEPOINT vesk_stmt"));
        }
        q = QSqlQuery();
        kept_.erase(it);
        throw e;
      } else if (!ok) {
        // A kept statement may have gone stale: PostgreSQL refuses one whose table changed
        // shape, and Qt's SQLite result keeps the column count of its first run while the
        // engine re-prepares it with the new one. It is dropped and the statement prepared
        // afresh (a read, or a write that failed and so changed nothing: running it again is
        // harmless), which reports a real error.
        q.finish();
        // Undone before the statement is freed: PostgreSQL frees none in an aborted transaction.
        if (guard) exec(QStringLiteral("ROLLBACK TO SAVEPOINT vesk_stmt"));
        q = QSqlQuery();
        kept_.erase(it);
      }
    }
  }
  if (!ok) {
    q = QSqlQuery(database());
    // PostgreSQL's forward-only results stream from the server: the next statement on the
    // connection (or the savepoint's release) drops the rows not yet read. Its results are
    // therefore fetched whole, so a caller may run other statements while it reads them.
    q.setForwardOnly(engine_ != Engine::PostgreSQL);
    // A recordset's read takes PostgreSQL's numerics as their text, so that a whole number of
    // 19 digits (numeric(19,0) codes) reaches it exact; Recordset turns them into numbers.
    if (engine_ == Engine::PostgreSQL && how == Keep::Read) q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    const bool prepared = keep || !params.isEmpty();
    // Preparing waits for the server as running does (it takes the tables' locks).
    ok = executa([&] {
      if (!prepared) return q.exec(sql);
      if (!q.prepare(sql)) return false;
      bind(q, false);
      return q.exec();
    });
    if (ok && keep) {
      abreEspacoKept();
      QT_WARNING_PUSH
      QT_WARNING_DISABLE_DEPRECATED  // shared with the query handed back (see Kept)
      Kept k;
      k.query = q;
      k.columns = q.record().count();
      k.uso = ++usos_;
      kept_.insert(sql, std::move(k));
      QT_WARNING_POP
    }
  }
  contaEscrita(q);
  if (!ok) {
    const vb::Error e = toError(q.lastError(), sql);
    if (guard && !perdida_) {
      q.finish();
      exec(QStringLiteral("ROLLBACK TO SAVEPOINT vesk_stmt"));
      exec(QStringLiteral("RELEASE SAVEPOINT vesk_stmt"));
    }
    throw e;
  }
  if (guard) exec(QStringLiteral("RELEASE SAVEPOINT vesk_stmt"));
  return q;
}

namespace {
// The text with each "?" marker (as the driver finds them: outside a quoted text or name) in
// turn given `marca(n)`, n from 0.
QString trocaMarcadores(const QString& sql, const std::function<QString(int)>& marca) {
  QString r;
  r.reserve(sql.size() + 16);
  QChar fecha;
  int n = 0;
  for (const QChar ch : sql) {
    if (!fecha.isNull()) {
      if (ch == fecha) fecha = QChar();
    } else if (ch == QLatin1Char('?')) {
      r += marca(n++);
      continue;
    } else if (ch == QLatin1Char('\'') || ch == QLatin1Char('"') || ch == QLatin1Char('`')) {
      fecha = ch;
    }
    r += ch;
  }
  return r;
}

// The text with "$1", "$2"... for its markers, as the driver prepares it.
QString marcadoresNumerados(const QString& sql) {
  return trocaMarcadores(sql, [](int n) { return QLatin1Char('$') + QString::number(n + 1); });
}
}  // namespace

QString Connection::comValores(const QString& sql, const QVariantList& params, bool comoExecute) const {
  const QSqlDriver* driver = base().driver();
  auto literal = [&](const QVariant& dado) {
    const QVariant v = toDb(dado);
    const int t = v.typeId();
    // Null as the driver takes it (QSqlResult's own test of a bound value).
    const bool nulo = !v.isValid() || v.isNull() ||
                      (t == QMetaType::QString && static_cast<const QString*>(v.constData())->isNull()) ||
                      (t == QMetaType::QByteArray && static_cast<const QByteArray*>(v.constData())->isNull()) ||
                      (t == QMetaType::QDateTime && !v.toDateTime().isValid()) ||
                      (t == QMetaType::QDate && !v.toDate().isValid()) || (t == QMetaType::QTime && !v.toTime().isValid());
    QSqlField f(QString(), v.metaType());
    if (!nulo) f.setValue(v);
    QString texto = driver->formatValue(f);
    if (comoExecute || nulo || texto.startsWith(QLatin1Char('\''))) return texto;
    switch (t) {
      case QMetaType::Bool: case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
      case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort: case QMetaType::Double:
      case QMetaType::Float: case QMetaType::Char: case QMetaType::UChar: case QMetaType::SChar:
        return QLatin1Char('\'') + texto + QLatin1Char('\'');
      default:
        return texto;
    }
  };
  if (comoExecute) {
    QStringList l;
    l.reserve(params.size());
    for (const QVariant& v : params) l << literal(v);
    return l.join(QLatin1String(", "));
  }
  int n = 0;
  const QString r = trocaMarcadores(sql, [&](int i) {
    n = i + 1;
    return i < params.size() ? literal(params[i]) : QStringLiteral("NULL");
  });
  if (n != params.size())
    throw toError(QSqlError(QStringLiteral("Parameter count mismatch"), QString(), QSqlError::StatementError), sql);
  return r;
}


QVector<QVector<QVariantList>> Connection::RunKeptLookups(const QVector<Leitura>& leituras) {
  return lookups(leituras, QString(), nullptr);
}

QVector<QVector<QVariantList>> Connection::lookups(const QVector<Leitura>& leituras, const QString& fim, bool* feito) {
  if (feito) *feito = false;
  QVector<QVector<QVariantList>> linhas(leituras.size());
  // The rows of the query's present result (its columns counted from the engine's result: the
  // driver's record would look the tables up).
  auto le = [&](QSqlQuery& q, qsizetype i) {
    const QVariant h = q.result() ? q.result()->handle() : QVariant();
    const int n = h.isValid() && qstrcmp(h.typeName(), "pg_result*") == 0
                      ? PQnfields(*static_cast<PGresult* const*>(h.constData()))
                      : q.record().count();
    while (q.next()) {
      QVariantList l;
      l.reserve(n);
      for (int c = 0; c < n; ++c) l << fromDb(q.value(c), q.isNull(c));
      linhas[i] << l;
    }
  };
  auto umaAUma = [&] {
    for (qsizetype i = 0; i < leituras.size(); ++i) {
      linhas[i].clear();
      QSqlQuery q = RunKeptLookup(leituras[i].first, leituras[i].second);
      le(q, i);
      q.finish();
    }
    return linhas;
  };
  if (engine_ != Engine::PostgreSQL || leituras.isEmpty() || (leituras.size() < 2 && fim.isEmpty()) ||
      (level_ > 0 && statementGuard_))
    return umaAUma();
  recusaNaEspera();
  const Medicao medicao(leituras.first().first);
  retomaSePerdida();
  if (!isOpen()) throw vb::Error(3709, QStringLiteral("A conexão com o banco de dados não está aberta."), leituras.first().first);
  for (const Leitura& l : leituras) {
    transacaoDoMotor(l.first);
    if (observador()) observador()(*this, l.first, l.second);
  }
  // Those not kept yet are prepared first, in the same text.
  QStringList prepara;
  QStringList novos;
  for (const Leitura& l : leituras) {
    if (l.second.isEmpty() || kept_.contains(l.first) || novos.contains(l.first)) continue;
    abreEspacoKept();
    Kept k;
    k.nome = QStringLiteral("vesk_k%1").arg(++nomesKept_);
    prepara << QStringLiteral("PREPARE ") + k.nome + QStringLiteral(" AS ") + marcadoresNumerados(l.first);
    kept_.insert(l.first, std::move(k));
    novos << l.first;
  }
  auto esquece = [&] {
    for (const QString& sql : std::as_const(novos)) kept_.remove(sql);
  };
  QStringList desalocados;
  if (!prepara.isEmpty()) {
    for (const QString& velho : std::as_const(desalocar_)) prepara << QStringLiteral("DEALLOCATE ") + velho;
    desalocados = std::exchange(desalocar_, {});
  }
  QStringList textos = prepara;
  for (const Leitura& l : leituras) {
    if (l.second.isEmpty()) {
      textos << l.first;
      continue;
    }
    Kept& k = kept_[l.first];
    k.uso = ++usos_;
    textos << QStringLiteral("EXECUTE ") + k.nome + QStringLiteral(" (") + comValores(l.first, l.second, true) + QLatin1Char(')');
  }
  if (!fim.isEmpty()) textos << fim;
  QSqlQuery q(database());
  q.setForwardOnly(false);
  bool ok = false;
  try {
    ok = comAdiados(q, textos.join(QStringLiteral("; ")), [&](const QString& t) { return executa([&] { return q.exec(t); }); });
  } catch (const vb::Error&) {
    esquece();
    // Their BEGIN met a link the server dropped: read again, with it, on the link opened again.
    if (refazInicio()) return lookups(leituras, fim, feito);
    throw;
  } catch (...) {
    esquece();
    throw;
  }
  // Past the results of the preparing (the driver holds every result of the text, the first
  // one current): a PREPARE refused ran nothing after it.
  qsizetype r = 0;
  while (ok && r < prepara.size()) {
    ok = q.nextResult();
    ++r;
  }
  if (!ok && r < prepara.size()) {
    esquece();
    desalocar_ += desalocados;
    if (perdida_ && level_ == 0) return umaAUma();
    throw toError(q.lastError(), leituras.first().first);
  }
  for (qsizetype i = 0; i < leituras.size(); ++i) {
    if (i > 0 && ok) ok = q.nextResult();
    if (!ok) {
      const QString estado = q.lastError().nativeErrorCode();
      const vb::Error e = toError(q.lastError(), leituras[i].first);
      // Outside a transaction a dropped connection or a kept statement gone stale changed
      // nothing: each read runs again on its own, as a single read would.
      if (level_ == 0 && (perdida_ || estado == QLatin1String("0A000") || estado == QLatin1String("26000"))) {
        if (!perdida_)
          for (const Leitura& l : leituras)
            if (const auto it = kept_.find(l.first); it != kept_.end()) {
              desalocar_ << it->nome;
              kept_.erase(it);
            }
        return umaAUma();
      }
      throw e;
    }
    le(q, i);
  }
  // A refused read left the rest of the text unrun, `fim` with it.
  if (feito && !fim.isEmpty()) *feito = q.nextResult();
  return linhas;
}

QSqlQuery Connection::runPostgres(const QString& sql, const QVariantList& params, Keep how) {
  const bool guard = level_ > 0 && statementGuard_;
  // Without values the text runs as it is: nothing to keep.
  const bool keep = how != Keep::No && !params.isEmpty();
  auto it = keep ? kept_.find(sql) : kept_.end();
  bool guardado = it != kept_.end();
  // A statement without its savepoint does work past the one held ready, and so do texts still
  // waiting to go with this one (a savepoint of their own, its release).
  if (!guard || !adiados_.isEmpty()) guardaPronta_ = false;
  // The statement's savepoint, unless the statement before left it ready, and with it what is
  // left to do of the statements before: the kept statements let go (deallocating one that is
  // there cannot fail, and the driver reports the first statement of a text only); those let
  // go while the savepoint stays ready wait for a few more.
  if (guard && (!guardaPronta_ || desalocar_.size() >= 16)) {
    QStringList l;
    if (guardaPronta_) l << QStringLiteral("RELEASE SAVEPOINT vesk_stmt");
    l << QStringLiteral("SAVEPOINT vesk_stmt");
    for (const QString& nome : std::as_const(desalocar_)) l << QStringLiteral("DEALLOCATE ") + nome;
    desalocar_.clear();
    execGuarda(l.join(QLatin1String("; ")));
    guardaPronta_ = true;
  }
  QString nome;
  auto kept = [&] {
    abreEspacoKept();
    Kept k;
    k.nome = nome;
    k.uso = ++usos_;
    it = kept_.insert(sql, std::move(k));
    guardado = true;
  };
  // Outside the statements' guard a statement not kept yet is prepared in the text that runs it,
  // one round trip for both: the results before its own (the PREPARE's, the DEALLOCATEs') are
  // passed over once the text has run.
  QString prepara;
  QStringList desalocados;
  if (keep && !guardado) {
    // Prepared once for the connection; a name never used again, whatever became of it.
    nome = QStringLiteral("vesk_k%1").arg(++nomesKept_);
    prepara = QStringLiteral("PREPARE ") + nome + QStringLiteral(" AS ") + marcadoresNumerados(sql);
    if (!guard) {
      for (const QString& velho : std::as_const(desalocar_)) prepara += QStringLiteral("; DEALLOCATE ") + velho;
      desalocados = std::exchange(desalocar_, {});
    } else {
      QSqlQuery p(base());
      if (comAdiados(p, prepara, [&](const QString& t) { return executa([&] { return p.exec(t); }); })) {
        kept();
      } else {
        // Run with its values in the text, the statement reports its own error.
        execGuarda(QStringLiteral("ROLLBACK TO SAVEPOINT vesk_stmt"));
        guardaPronta_ = true;
      }
      prepara.clear();
    }
  }
  QString texto;
  if (guardado) {
    it->uso = ++usos_;
    texto = QStringLiteral("EXECUTE ") + it->nome + QStringLiteral(" (") + comValores(sql, params, true) + QLatin1Char(')');
  } else if (!prepara.isEmpty()) {
    texto = prepara + QStringLiteral("; EXECUTE ") + nome + QStringLiteral(" (") + comValores(sql, params, true) +
            QLatin1Char(')');
  } else {
    texto = params.isEmpty() ? sql : comValores(sql, params, false);
  }
  // The savepoint is released in the same text and the next one taken: skipped when the
  // statement fails, whose savepoint then stays for its undoing. A text of its own statements
  // (a ";" in it) is left alone: the driver would not report their failure.
  const bool solta = guard && (!params.isEmpty() || !sql.contains(QLatin1Char(';')));
  if (solta) texto += QStringLiteral("\n; RELEASE SAVEPOINT vesk_stmt; SAVEPOINT vesk_stmt");
  QSqlQuery q(base());
  // The results are fetched whole, so a caller may run other statements while it reads them.
  q.setForwardOnly(false);
  // A recordset's read takes PostgreSQL's numerics as their text, so that a whole number of
  // 19 digits (numeric(19,0) codes) reaches it exact; Recordset turns them into numbers.
  if (how == Keep::Read) q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  qint64* ns = guardado ? &it->ns : nullptr;
  bool ok = false;
  try {
    ok = comAdiados(q, texto, [&](const QString& t) { return executa([&] { return q.exec(t); }, ns); });
  } catch (const vb::Error&) {
    // Its BEGIN met a link the server dropped: run again, with it, on the link opened again.
    if (refazInicio()) return runPostgres(sql, params, how);
    throw;
  }
  if (!prepara.isEmpty()) {
    if (ok) {
      // Prepared, and so kept whatever its run gives (deallocating cannot fail).
      kept();
      for (qsizetype r = 0; ok && r <= desalocados.size(); ++r) ok = q.nextResult();
    } else {
      // Not prepared, nor anything after it run: run with its values in the text, the statement
      // reports its own error.
      desalocar_ += desalocados;
      texto = comValores(sql, params, false);
      q = QSqlQuery(base());
      q.setForwardOnly(false);
      if (how == Keep::Read) q.setNumericalPrecisionPolicy(QSql::HighPrecision);
      ok = executa([&] { return q.exec(texto); });
    }
  }
  if (ok) {
    if (guardado && it->columns == 0) {
      const QVariant h = q.result() ? q.result()->handle() : QVariant();
      if (h.isValid() && qstrcmp(h.typeName(), "pg_result*") == 0)
        it->columns = PQnfields(*static_cast<PGresult* const*>(h.constData()));
    }
    if (guard && !solta) execGuarda(QStringLiteral("RELEASE SAVEPOINT vesk_stmt; SAVEPOINT vesk_stmt"));
    return q;
  }
  const vb::Error e = toError(q.lastError(), sql);
  // The server's refusal of a kept statement gone stale: its result changed shape (0A000), or
  // it is not there (26000).
  const QString estado = q.lastError().nativeErrorCode();
  const bool velho = estado == QLatin1String("0A000") || estado == QLatin1String("26000");
  q = QSqlQuery();
  // A read outside a transaction that finds the connection dropped changed nothing: it is run
  // once more on the connection opened again, so the action in hand goes on.
  if (perdida_ && level_ == 0 && !lendoDeNovo_ && ehLeitura(sql)) {
    lendoDeNovo_ = true;
    struct Fim {
      bool& b;
      ~Fim() { b = false; }
    } fim{lendoDeNovo_};
    return run(sql, params, how);
  }
  if (perdida_) {
    guardaPronta_ = false;
    throw e;
  }
  // Undone to its savepoint, which stays ready for the next statement (whatever ran since, the
  // error's own reading included, is undone with it).
  if (guard) {
    execGuarda(QStringLiteral("ROLLBACK TO SAVEPOINT vesk_stmt"));
    guardaPronta_ = true;
  }
  // A kept statement gone stale (its table changed shape) is let go and prepared afresh. Not
  // without the statement's savepoint inside a transaction: the failure has aborted it, and the
  // error to report is this one.
  if (guardado && nome.isEmpty() && velho) {
    desalocar_ << it->nome;
    kept_.erase(it);
    if ((level_ == 0 || guard) && (level_ == 0 || engineInTransaction())) return runPostgres(sql, params, how);
  }
  throw e;
}

int Connection::ReadKeptSqlite(const QString& sql, const QVariantList& params, QVector<QVariant>& cells,
                               const ColumnLayout** layout, PackedRows* packed) {
  recusaNaEspera();
  if (!isOpen()) throw vb::Error(3709, QStringLiteral("A conexão com o banco de dados não está aberta."), sql);
  if (engine_ != Engine::SQLite) throw vb::Error(vb::ErrDatabase, QStringLiteral("Leitura direta só no SQLite."), sql);
  if (observador()) observador()(*this, sql, params);
  const Anotador anotador{*this, Feito::Tipo::Leitura, sql, params, -1};
  auto prepara = [&]() -> Kept& {
    QSqlQuery q(database());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw toError(q.lastError(), sql);
    abreEspacoKept();
    Kept n;
    n.query = std::move(q);
    n.columns = -1;
    n.uso = ++usos_;
    Kept& k = *kept_.insert(sql, std::move(n));
    return k;
  };
  auto it = kept_.find(sql);
  const bool guardado = it != kept_.end();
  if (guardado) it->uso = ++usos_;
  Kept* k = guardado ? &*it : &prepara();
  const qsizetype antes = cells.size();
  int linhas = 0;
  auto le = [&] {
    linhas = readSqlite(*k, sql, params, cells, packed);
    return true;
  };
  try {
    executa(le, &k->ns);
    *layout = &k->layout;
    return linhas;
  } catch (const vb::Error&) {
    if (!guardado) throw;
  }
  // A kept statement that failed is prepared afresh and run once more, which reports the
  // real error (as the other reads do).
  cells.resize(antes);
  if (packed) packed->clear();
  kept_.remove(sql);
  k = &prepara();
  executa(le, &k->ns);
  *layout = &k->layout;
  return linhas;
}

int Connection::WriteKeptSqlite(const QString& sql, const QVariantList& params) {
  int escritas = 0;
  WriteKeptSqliteRows(sql, params, int(params.size()), escritas);
  return sqlite3_changes(static_cast<sqlite3*>(motor_));
}

void Connection::WriteKeptSqliteRows(const QString& sql, const QVariantList& values, int columns, int& written) {
  written = 0;
  const Medicao medicao(sql);
  if (!isOpen()) throw vb::Error(3709, QStringLiteral("A conexão com o banco de dados não está aberta."), sql);
  if (engine_ != Engine::SQLite) throw vb::Error(vb::ErrDatabase, QStringLiteral("Escrita direta só no SQLite."), sql);
  // A transaction the engine already ended (a full disk) takes no more writes.
  transacaoDoMotor(sql);
  if (observador()) observador()(*this, sql, values);
  const Anotador anotador{*this, Feito::Tipo::Escrita, sql, values, columns};
  auto it = kept_.find(sql);
  if (it == kept_.end()) {
    QSqlQuery q(database());
    q.setForwardOnly(true);
    if (!executa([&] { return q.prepare(sql); })) throw toError(q.lastError(), sql);
    abreEspacoKept();
    Kept n;
    n.query = std::move(q);
    it = kept_.insert(sql, std::move(n));
  }
  Kept& k = *it;
  k.uso = ++usos_;
  sqlite3_stmt* st = sqliteDoQuery(k.query);
  if (!st) throw vb::Error(vb::ErrDatabase, QStringLiteral("O comando não foi preparado."), sql);
  if (columns < 0 || sqlite3_bind_parameter_count(st) != columns || (columns > 0 && values.size() % columns))
    throw toError(QSqlError(QStringLiteral("Parameter count mismatch"), QString(), QSqlError::StatementError), sql);
  ++escritas_;
  const qsizetype linhas = columns > 0 ? values.size() / columns : 1;
  // Cancelar stops the rows of the windows' work between two rows too: the engine's interrupt
  // is lost when it comes while no statement runs.
  const bool daJanela = threadDasJanelas();
  // The engine prepares a statement again by itself when the schema changed: a failure is the
  // write's own, and changed nothing.
  executa([&] {
    for (qsizetype r = 0; r < linhas; ++r) {
      if (daJanela && g_cancelado) {
        sqlite3_reset(st);
        throw vb::Error(vb::ErrCancelado, textoCancelado(), sql);
      }
      sqlite3_reset(st);
      for (int c = 0; c < columns; ++c) {
        const int e = sqliteLiga(st, c + 1, toDb(values[r * columns + c]));
        if (e != SQLITE_OK) {
          const QSqlError erro = sqliteErro(st, QStringLiteral("Unable to bind parameters"), e);
          sqlite3_reset(st);
          throw toError(erro, sql);
        }
      }
      const int e = sqlite3_step(st);
      if (e != SQLITE_DONE) {
        const QSqlError erro = sqliteErro(st, QStringLiteral("Unable to fetch row"), e);
        sqlite3_reset(st);
        throw toError(erro, sql);
      }
      ++written;
    }
    sqlite3_reset(st);
    return true;
  }, &k.ns);
}

bool Connection::CopyIn(const QString& table, const QStringList& columns, const QByteArray& rows) {
  recusaNaEspera();
  const QString sql = QStringLiteral("COPY %1 (%2) FROM STDIN").arg(table, columns.join(QStringLiteral(", ")));
  const Medicao medicao(sql);
  retomaSePerdida();
  if (!isOpen() || engine_ != Engine::PostgreSQL) return CopyBegin(table, columns);  // raises
  PGconn* c = static_cast<PGconn*>(motor_);
  // A result the driver still streams holds the connection: the caller writes otherwise.
  if (!c || PQtransactionStatus(c) == PQTRANS_ACTIVE || PQisBusy(c)) return false;
  despejaAdiados();
  const bool guard = level_ > 0 && statementGuard_;
  if (guard) exec(QStringLiteral("SAVEPOINT vesk_stmt"));
  // The copy undone, where the guard can undo it alone (the copy refused, or stopped by a
  // cancel or a wait given up while it ran): the statements after it run as before.
  auto desfaz = [&] {
    if (!guard || perdida_) return;
    exec(QStringLiteral("ROLLBACK TO SAVEPOINT vesk_stmt"));
    exec(QStringLiteral("RELEASE SAVEPOINT vesk_stmt"));
  };
  try {
    CopyBegin(table, columns);
    constexpr qsizetype kBloco = 1 << 20;
    for (qsizetype i = 0; i < rows.size(); i += kBloco) CopySend(rows.mid(i, kBloco));
    CopyEnd();
  } catch (...) {
    CopyAbort();
    try {
      desfaz();
    } catch (const vb::Error&) {
      // the failure to tell is the copy's
    }
    throw;
  }
  if (guard) exec(QStringLiteral("RELEASE SAVEPOINT vesk_stmt"));
  return true;
}

bool Connection::CopyBegin(const QString& table, const QStringList& columns) {
  recusaNaEspera();
  const QString sql = QStringLiteral("COPY %1 (%2) FROM STDIN").arg(table, columns.join(QStringLiteral(", ")));
  const Medicao medicao(sql);
  retomaSePerdida();
  if (!isOpen()) throw vb::Error(3709, QStringLiteral("A conexão com o banco de dados não está aberta."), sql);
  if (engine_ != Engine::PostgreSQL) throw vb::Error(vb::ErrDatabase, QStringLiteral("Cópia só no PostgreSQL."), sql);
  if (!copia_.isEmpty()) throw vb::Error(vb::ErrDatabase, QStringLiteral("Já há uma cópia aberta na conexão."), sql);
  PGconn* c = static_cast<PGconn*>(motor_);
  // A result the driver still streams holds the connection: the caller writes otherwise.
  if (!c || PQtransactionStatus(c) == PQTRANS_ACTIVE || PQisBusy(c)) return false;
  despejaAdiados();
  transacaoDoMotor(sql);
  if (observador()) observador()(*this, sql, {});
  QString texto, codigo;
  const bool ok = executa([&] {
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    const bool aberta = PQresultStatus(r) == PGRES_COPY_IN;
    if (!aberta) {
      texto = QString::fromUtf8(PQresultErrorMessage(r));
      if (const char* e = PQresultErrorField(r, PG_DIAG_SQLSTATE)) codigo = QString::fromLatin1(e);
    }
    PQclear(r);
    if (!aberta)
      while ((r = PQgetResult(c))) PQclear(r);
    return aberta;
  });
  if (!ok) throw toError(QSqlError(QStringLiteral("Unable to copy"), texto, QSqlError::StatementError, codigo), sql);
  copia_ = sql;
  copiaNs_ = -1;
  return true;
}

void Connection::CopySend(const QByteArray& rows) {
  if (copia_.isEmpty()) throw vb::Error(vb::ErrDatabase, QStringLiteral("Nenhuma cópia aberta na conexão."));
  PGconn* c = static_cast<PGconn*>(motor_);
  // A send waits only while the server's side of the link is full: mostly quick, kept here.
  const bool ok = executa([&] { return PQputCopyData(c, rows.constData(), int(rows.size())) == 1; }, &copiaNs_);
  if (!ok) {
    const vb::Error e =
        toError(QSqlError(QStringLiteral("Unable to copy"), QString::fromUtf8(PQerrorMessage(c)), QSqlError::StatementError),
                copia_);
    CopyAbort();
    throw e;
  }
}

void Connection::CopyEnd() {
  if (copia_.isEmpty()) throw vb::Error(vb::ErrDatabase, QStringLiteral("Nenhuma cópia aberta na conexão."));
  PGconn* c = static_cast<PGconn*>(motor_);
  const QString sql = copia_;
  QString texto, codigo;
  const bool ok = executa([&] {
    bool certo = PQputCopyEnd(c, nullptr) == 1;
    if (!certo) texto = QString::fromUtf8(PQerrorMessage(c));
    for (PGresult* r; (r = PQgetResult(c));) {
      if (PQresultStatus(r) != PGRES_COMMAND_OK && certo) {
        certo = false;
        texto = QString::fromUtf8(PQresultErrorMessage(r));
        if (const char* e = PQresultErrorField(r, PG_DIAG_SQLSTATE)) codigo = QString::fromLatin1(e);
      }
      PQclear(r);
    }
    return certo;
  });
  copia_.clear();
  if (!ok) throw toError(QSqlError(QStringLiteral("Unable to copy"), texto, QSqlError::StatementError, codigo), sql);
}

void Connection::CopyAbort() noexcept {
  if (copia_.isEmpty()) return;
  copia_.clear();
  PGconn* c = static_cast<PGconn*>(motor_);
  if (!c) return;
  // A copy not ended whole is ended with an error, so that none of it is stored.
  PQputCopyEnd(c, "envio interrompido");
  for (PGresult* r; (r = PQgetResult(c));) PQclear(r);
}

int Connection::readSqlite(Kept& k, const QString& sql, const QVariantList& params, QVector<QVariant>& cells,
                           PackedRows* packed) {
  sqlite3_stmt* st = sqliteDoQuery(k.query);
  if (!st) throw vb::Error(vb::ErrDatabase, QStringLiteral("O comando não foi preparado."), sql);
  sqlite3_reset(st);
  if (!sqlite3_stmt_readonly(st)) ++escritas_;
  if (sqlite3_bind_parameter_count(st) != params.size())
    throw toError(QSqlError(QStringLiteral("Parameter count mismatch"), QString(), QSqlError::StatementError), sql);
  for (qsizetype i = 0; i < params.size(); ++i) {
    const int r = sqliteLiga(st, int(i) + 1, toDb(params[i]));
    if (r != SQLITE_OK) {
      const QSqlError e = sqliteErro(st, QStringLiteral("Unable to bind parameters"), r);
      sqlite3_reset(st);
      throw toError(e, sql);
    }
  }
  int linhas = 0;
  int n = 0;
  // A read-only read packs each row as it is read, straight from the engine's values; any
  // other takes its values' room at once, as much as its last run took.
  if (packed) packed->reserve(k.octetos, k.linhas);
  else cells.reserve(cells.size() + k.celulas);
  const qsizetype antes = cells.size();
  for (;;) {
    const int r = sqlite3_step(st);
    if (r == SQLITE_DONE) break;
    if (r != SQLITE_ROW) {
      const QSqlError e = sqliteErro(st, QStringLiteral("Unable to fetch row"), r);
      sqlite3_reset(st);
      throw toError(e, sql);
    }
    if (linhas == 0) n = sqlite3_column_count(st);  // of the statement as the engine runs it now
    if (packed) {
      packed->beginRow(n);
      for (int c = 0; c < n; ++c) {
        // One call into the statement a value; the value's own readers take no lock (the
        // driver opens the connection without the engine's mutex, and one thread reads it).
        sqlite3_value* v = sqlite3_column_value(st, c);
        switch (sqlite3_value_type(v)) {
          case SQLITE_NULL: packed->addNull(); break;
          case SQLITE_INTEGER: packed->addInteger(sqlite3_value_int64(v)); break;
          case SQLITE_FLOAT: packed->addReal(sqlite3_value_double(v)); break;
          case SQLITE_BLOB:
            packed->addBytes(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
            break;
          default: {
            const char* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
            const int len = sqlite3_value_bytes(v);
            if (len == 19 && t[10] == ' ')
              if (auto d = momento(t)) {
                packed->addMoment(*d);
                break;
              }
            packed->addUtf8(t, len);
            break;
          }
        }
      }
      ++linhas;
      continue;
    }
    for (int c = 0; c < n; ++c) {
      switch (sqlite3_column_type(st, c)) {
        case SQLITE_NULL:
          cells.append(QVariant::fromValue(nullptr));
          break;
        case SQLITE_INTEGER:
          cells.append(QVariant(qlonglong(sqlite3_column_int64(st, c))));
          break;
        case SQLITE_FLOAT:
          cells.append(QVariant(sqlite3_column_double(st, c)));
          break;
        case SQLITE_BLOB:
          cells.append(QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, c)),
                                           sqlite3_column_bytes(st, c))));
          break;
        default: {
          // The text as the engine keeps it (UTF-8), decoded by Qt: the engine's own
          // conversion to UTF-16 goes a character at a time into a buffer of its own. A date
          // in the form SQLite's dates are stored in is the date at once, as fromDb reads it:
          // no text is made only to be read as a date.
          const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
          const int len = sqlite3_column_bytes(st, c);
          if (len == 19 && t[10] == ' ')
            if (auto d = momento(t)) {
              cells.append(QVariant(*d));
              break;
            }
          // A text equal to the one above it (the name of a group the rows are ordered by)
          // shares its characters.
          if (linhas > 0) {
            const QVariant acima = cells[cells.size() - n];  // a copy: the append may move the cells
            if (acima.typeId() == QMetaType::QString &&
                QAnyStringView::equal(QUtf8StringView(t, len), *static_cast<const QString*>(acima.constData()))) {
              cells.append(acima);
              break;
            }
          }
          cells.append(QVariant(QString::fromUtf8(t, len)));
          break;
        }
      }
    }
    ++linhas;
  }
  if (linhas == 0) n = sqlite3_column_count(st);
  if (packed) {
    k.octetos = packed->used();
    k.linhas = linhas;
    packed->squeeze();
  } else {
    k.celulas = cells.size() - antes;
    cells.squeeze();  // the rows stay as long as the recordset: no spare half of a doubling
  }
  // The columns are taken again when the engine prepared the statement anew.
  const int preparos = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0);
  ColumnLayout& l = k.layout;
  if (!l.filled || k.preparos != preparos || l.names.size() != n) {
    l = ColumnLayout{};
    l.names.reserve(n);
    for (int c = 0; c < n; ++c) {
      QString nome = QString(reinterpret_cast<const QChar*>(sqlite3_column_name16(st, c))).remove(QLatin1Char('"'));
      if (!l.exact.contains(nome)) l.exact.insert(nome, c);
      const QString chave = nome.toLower();
      if (!l.index.contains(chave)) l.index.insert(chave, c);
      l.names << nome;
    }
    l.filled = true;
    k.preparos = preparos;
  }
  sqlite3_reset(st);  // the read ends: its locks go
  return linhas;
}

namespace {

// An insert, update or delete: run again and again with other values (a posting's lines).
bool comandoDeDados(const QString& sql) {
  const QStringView t = QStringView(sql).trimmed();
  for (const char* palavra : {"insert", "update", "delete"})
    if (t.size() > 6 && t.left(6).compare(QLatin1String(palavra), Qt::CaseInsensitive) == 0 && t[6].isSpace())
      return true;
  return false;
}

}  // namespace

int Connection::Execute(const QString& sql, const QVariantList& params) {
  // A data statement with values stays prepared for its next run, as the recordsets' writes.
  if (!params.isEmpty() && comandoDeDados(sql)) {
    QSqlQuery q = RunKeptWrite(sql, params);
    const int n = q.numRowsAffected();
    q.finish();
    return n;
  }
  return Run(sql, params).numRowsAffected();
}

void Connection::Adia(const QString& sql, const QVariantList& params) {
  if (engine_ != Engine::PostgreSQL || level_ == 0 || statementGuard_ || perdida_ || !isOpen()) {
    Execute(sql, params);
    return;
  }
  recusaNaEspera();
  if (threadDasJanelas() && g_cancelado) throw vb::Error(vb::ErrCancelado, textoCancelado());
  transacaoDoMotor(sql);
  if (observador()) observador()(*this, sql, params);
  // Told now, as the statement it would have been: it is the write's place in the work.
  if (aoComando()) aoComando()(*this, Momento::Comando);
  Adiado a;
  a.sql = sql;
  if (params.isEmpty()) {
    a.texto = sql;
  } else {
    auto it = kept_.find(sql);
    if (it == kept_.end()) {
      abreEspacoKept();
      Kept k;
      k.nome = QStringLiteral("vesk_k%1").arg(++nomesKept_);
      a.preparado = k.nome;
      a.texto = QStringLiteral("PREPARE ") + k.nome + QStringLiteral(" AS ") + marcadoresNumerados(sql) + QStringLiteral("; ");
      it = kept_.insert(sql, std::move(k));
    }
    it->uso = ++usos_;
    a.texto += QStringLiteral("EXECUTE ") + it->nome + QStringLiteral(" (") + comValores(sql, params, true) + QLatin1Char(')');
  }
  textoAdiado_ += a.texto.size();
  adiados_.append(std::move(a));
  // A load's many writes go a text of about a megabyte at a time: one text of them all would be
  // held whole here and parsed whole by the server.
  if (textoAdiado_ >= kTextoAdiado) despejaAdiados();
}

namespace {
const QString kInicio = QStringLiteral("BEGIN");
const QString kInicioLeitura = QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY");
}  // namespace

bool Connection::comAdiados(QSqlQuery& q, const QString& texto, const std::function<bool(const QString&)>& roda) {
  inicioNoTexto_ = false;
  if (adiados_.isEmpty()) return roda(texto);
  const QVector<Adiado> lote = std::exchange(adiados_, {});
  inicioNoTexto_ = lote.size() == 1 && lote.constFirst().sql == kInicio;
  textoAdiado_ = 0;
  QStringList partes;
  QVector<int> dono;  // for each result of the text, the write it is of
  for (int i = 0; i < lote.size(); ++i) {
    partes << lote[i].texto;
    if (!lote[i].preparado.isEmpty()) dono << i;
    dono << i;
  }
  if (!texto.isEmpty()) partes << texto;
  // The statements prepared by the writes from result `desde` on, not run: forgotten.
  auto esquece = [&](int desde) {
    for (int r = desde; r < dono.size(); ++r) {
      const Adiado& a = lote[dono[r]];
      if (a.preparado.isEmpty() || (r > 0 && dono[r - 1] == dono[r])) continue;  // not a PREPARE's result
      const auto it = kept_.find(a.sql);
      if (it != kept_.end() && it->nome == a.preparado) kept_.erase(it);
    }
  };
  bool ok = false;
  try {
    ok = roda(partes.join(QStringLiteral("; ")));
  } catch (...) {
    esquece(0);
    throw;
  }
  // The driver holds every result of the text, the first one current.
  int r = 0;
  const int ultimo = texto.isEmpty() ? int(dono.size()) - 1 : int(dono.size());
  while (ok && r < ultimo) {
    ok = q.nextResult();
    ++r;
  }
  if (ok || r >= dono.size()) return ok;
  esquece(r);
  throw toError(q.lastError(), lote[dono[r]].sql);
}

void Connection::adiaTexto(const QString& texto) {
  textoAdiado_ += texto.size();
  adiados_.append({texto, texto, QString()});
}

void Connection::despejaAdiados() {
  if (adiados_.isEmpty()) return;
  QSqlQuery q(database());
  try {
    comAdiados(q, QString(), [&](const QString& t) { return executa([&] { return q.exec(t); }); });
  } catch (const vb::Error&) {
    if (!refazInicio()) throw;
    despejaAdiados();
  }
}

bool Connection::refazInicio() {
  if (!std::exchange(inicioNoTexto_, false) || level_ != 1 || !(perdida_ || caiu())) return false;
  level_ = 0;
  perdida_ = true;
  retomaSePerdida();
  BeginTransComPrimeiro();
  return true;
}

void Connection::descartaAdiados() {
  textoAdiado_ = 0;
  for (const Adiado& a : std::exchange(adiados_, {})) {
    if (a.preparado.isEmpty()) continue;
    const auto it = kept_.find(a.sql);
    if (it != kept_.end() && it->nome == a.preparado) kept_.erase(it);
  }
}


void Connection::tomaArquivo() {
  // The file's write lock: taken at once when free; else waited for the busy time-out as
  // a wait for another station (the window paints, Cancelar ends it), then the wait is told.
  bool tomada = false;
  if (auto* s = static_cast<sqlite3*>(motor_); s && esperaMs_ > 0 && aguardaEstacaoFn() && threadDasJanelas()) {
    sqlite3_busy_handler(s, nullptr, nullptr);
    try {
      exec("BEGIN IMMEDIATE");
      tomada = true;
    } catch (const vb::Error& e) {
      sqlite3_busy_handler(s, &esperaOcupado, &esperaMs_);
      if (e.number() != vb::ErrProviderGeneral) throw;
    }
    sqlite3_busy_handler(s, &esperaOcupado, &esperaMs_);
  }
  while (!tomada) {
    QSqlQuery q(database());
    std::optional<vb::Error> falha;
    if (aguardaEstacao([&] { return q.exec(QStringLiteral("BEGIN IMMEDIATE")); }, q, falha)) break;
    if (falha->number() != vb::ErrProviderGeneral) throw *falha;
    const QString texto = quemTrava(QString(), QString());
    if (!aoEsperar() || !aoEsperar()(texto)) throw vb::Error(vb::ErrProviderGeneral, texto, "BEGIN IMMEDIATE");
  }
  anotaEstacao();
  registroAnotado_ = false;
}

void Connection::BeginTrans() {
  recusaNaEspera();
  retomaSePerdida();
  if (perdida_)
    throw vb::Error(vb::ErrDatabase, QStringLiteral("A conexão com o banco de dados foi perdida durante a transação."));
  if (!isOpen()) throw vb::Error(3709, QStringLiteral("A conexão com o banco de dados não está aberta."));
  if (level_ == 0) {
    heldKeys_.clear();  // advisory locks of a transaction end with it
    fimTransacao_.clear();
    motorFimTransacao_.clear();
    if (engine_ == Engine::SQLite) {
      tomaArquivo();
      guardando_ = guardaPedida_;
      solta_ = naoConfere_ = false;
      feitos_.clear();
      marcaInicioGuardado();
    } else if (!database().transaction()) {
      const vb::Error e = toError(database().lastError(), "BEGIN");
      // Nothing was done yet: a connection found dropped here is opened again at once.
      if (!perdida_) throw e;
      retomaSePerdida();
      if (!database().transaction()) throw toError(database().lastError(), "BEGIN");
    }
  } else {
    transacaoDoMotor(QStringLiteral("SAVEPOINT"));  // SQLite would begin a new one
    exec(QStringLiteral("SAVEPOINT vesk_sp%1").arg(level_));
  }
  ++level_;
}

QVector<QVector<QVariantList>> Connection::BeginTrans(const QVector<Leitura>& antes) {
  if (engine_ != Engine::PostgreSQL || level_ > 0 || antes.isEmpty()) {
    QVector<QVector<QVariantList>> lidas = RunKeptLookups(antes);
    BeginTrans();
    return lidas;
  }
  bool comecou = false;
  QVector<QVector<QVariantList>> lidas = lookups(antes, QStringLiteral("BEGIN"), &comecou);
  // The reads went one at a time (the connection opened again), or the BEGIN was refused: it
  // goes alone, as BeginTrans sends it.
  if (!comecou) {
    BeginTrans();
    return lidas;
  }
  heldKeys_.clear();
  fimTransacao_.clear();
  motorFimTransacao_.clear();
  ++level_;
  return lidas;
}

void Connection::BeginTransComPrimeiro() {
  if (engine_ != Engine::PostgreSQL || level_ > 0 || !motor_ || perdida_ || !adiados_.isEmpty()) {
    BeginTrans();
    return;
  }
  recusaNaEspera();
  retomaSePerdida();
  if (!isOpen()) throw vb::Error(3709, QStringLiteral("A conexão com o banco de dados não está aberta."));
  heldKeys_.clear();  // advisory locks of a transaction end with it
  fimTransacao_.clear();
  motorFimTransacao_.clear();
  adiaTexto(kInicio);
  ++level_;
}

void Connection::CommitTrans() {
  recusaNaEspera();
  if (level_ == 0) throw vb::Error(3246, QStringLiteral("Não há transação aberta para confirmar."));
  if (perdida_)
    throw vb::Error(vb::ErrDatabase, QStringLiteral("A conexão com o banco de dados foi perdida durante a transação."));
  if (level_ == 1) {
    // A transaction let go and not taken again has nothing to store.
    if (solta_) transacaoDoMotor(QStringLiteral("COMMIT"));
    while (!aoConfirmar_.isEmpty()) {
      const auto acao = aoConfirmar_.takeFirst();
      try {
        acao.acao();
      } catch (...) {
        aoConfirmar_.prepend(acao);  // a commit tried again runs it again
        throw;
      }
    }
    if (aoComando()) aoComando()(*this, Momento::AntesDeConfirmar);
    // The commit of a large transaction writes its pages: waited for as a statement.
    if (engine_ == Engine::SQLite) execControle("COMMIT");
    else {
      // PostgreSQL answers the commit of a transaction an error aborted with a rollback.
      PGconn* c = engine_ == Engine::PostgreSQL ? static_cast<PGconn*>(motor_) : nullptr;
      if (c && PQtransactionStatus(c) == PQTRANS_INERROR)
        throw vb::Error(vb::ErrDatabase, QStringLiteral("A transação foi interrompida por um erro anterior e não foi gravada."),
                        "COMMIT");
      // The database is looked up on this thread: the helper only runs its call.
      QSqlDatabase d = database();
      if (!adiados_.isEmpty() || (c && !reserved_.isEmpty())) {
        // The writes waiting go with the commit; one refused leaves it unsent. The numbers
        // reserved are let go in its text, after it: a COMMIT that fails runs nothing after
        // it, and they are let go with the rollback.
        QSqlQuery q(d);
        const auto roda = [&](const QString& t) { return executa([&] { return q.exec(t); }, nullptr, true); };
        const QString soltas = c ? textoSoltaReservas() : QString();
        if (!comAdiados(q, soltas.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("COMMIT; ") + soltas, roda))
          throw toError(q.lastError(), "COMMIT");
        if (!soltas.isEmpty()) reserved_.clear();
        const QVariant h = q.result() ? q.result()->handle() : QVariant();
        if (h.isValid() && qstrcmp(h.typeName(), "pg_result*") == 0 &&
            qstrcmp(PQcmdStatus(*static_cast<PGresult* const*>(h.constData())), "ROLLBACK") == 0)
          throw vb::Error(vb::ErrDatabase, QStringLiteral("A transação foi interrompida por um erro anterior e não foi gravada."),
                          "COMMIT");
      } else if (!executa([&d] { return d.commit(); }, nullptr, true)) {
        throw toError(d.lastError(), "COMMIT");
      }
    }
    --level_;
    esqueceFeitos();
    releaseReserved();  // after the commit, so that a station taking one of them sees its rows
    if (aoComando()) aoComando()(*this, Momento::DepoisDeConfirmar);
    return;
  }
  transacaoDoMotor(QStringLiteral("RELEASE SAVEPOINT"));
  exec(QStringLiteral("RELEASE SAVEPOINT vesk_sp%1").arg(level_ - 1));
  --level_;
  for (AoConfirmar_& a : aoConfirmar_) a.nivel = std::min(a.nivel, level_);
}

void Connection::AoConfirmar(const QString& chave, std::function<void()> acao) {
  if (level_ == 0) throw vb::Error(3246, QStringLiteral("Não há transação aberta para confirmar."));
  EsqueceAoConfirmar(chave);
  aoConfirmar_.append({level_, chave, std::move(acao)});
}

bool Connection::EsqueceAoConfirmar(const QString& chave) {
  return aoConfirmar_.removeIf([&](const AoConfirmar_& a) { return a.chave == chave; }) > 0;
}

void Connection::RollbackTrans() {
  recusaNaEspera();
  // Nothing open (the BeginTrans of a caller's try failed): nothing to undo, and the caller's
  // own failure is the one to report.
  if (level_ == 0) return;
  descartaAdiados();  // the writes after the savepoint (or the transaction's) never sent
  --level_;
  if (level_ == 0) esqueceFeitos();
  aoConfirmar_.removeIf([this](const AoConfirmar_& a) { return a.nivel > level_; });
  struct Solta {
    Connection& cn;
    ~Solta() {
      if (cn.level_ == 0) cn.releaseReserved();
    }
  } solta{*this};
  // The engine ended it already (its own rollback, a dropped connection): nothing to undo.
  if (!engineInTransaction()) return;
  try {
    if (level_ == 0) {
      if (engine_ == Engine::SQLite) execControle("ROLLBACK");
      else {
        QSqlDatabase d = database();
        if (!executa([&d] { return d.rollback(); }, nullptr, true)) throw toError(d.lastError(), "ROLLBACK");
      }
    } else {
      exec(QStringLiteral("ROLLBACK TO SAVEPOINT vesk_sp%1").arg(level_));
      exec(QStringLiteral("RELEASE SAVEPOINT vesk_sp%1").arg(level_));
    }
  } catch (const vb::Error&) {
    // Gone while undoing: the engine undoes what it had.
    if (!engineInTransaction()) return;
    throw;
  }
}

void Connection::LockForUpdate(const QString& table) {
  if (engine_ != Engine::PostgreSQL || level_ == 0) return;
  despejaAdiados();
  QSqlQuery tenta(database());
  tenta.prepare("SELECT pg_try_advisory_xact_lock(hashtext(?))");
  tenta.addBindValue(table.trimmed().toLower());
  if (!tenta.exec() || !tenta.next()) throw toError(tenta.lastError(), tenta.lastQuery());
  if (tenta.value(0).toBool()) return;
  tenta.finish();
  // Another station reads the table's next code: waited for as a wait for a station.
  QSqlQuery q(database());
  q.prepare("SELECT pg_advisory_xact_lock(hashtext(?))");
  q.addBindValue(table.trimmed().toLower());
  std::optional<vb::Error> falha;
  if (!aguardaEstacao([&q] { return q.exec(); }, q, falha)) throw *falha;
}

QString Connection::LockKeyText(const QString& name, const QVariantList& key) {
  QString t = name.trimmed().toLower();
  for (const QVariant& v : key) {
    t += QLatin1Char('|');
    if (v.typeId() == QMetaType::QDate) t += v.toDate().toString(Qt::ISODate);
    else if (v.typeId() == QMetaType::QDateTime) t += v.toDateTime().toString(Qt::ISODate);
    else t += v.toString();
  }
  return t;
}

void Connection::LockKeys(const QVector<std::pair<QString, QVariantList>>& keys) { LockKeys(keys, {}, {}); }

QVector<QVector<QVariantList>> Connection::LockKeys(const QVector<std::pair<QString, QVariantList>>& keys,
                                                    const QVector<Leitura>& antes, const QVector<Leitura>& depois) {
  if (engine_ == Engine::SQLite && !keys.isEmpty()) LockKey(keys.first().first, keys.first().second);
  QVariantList nomes, textos;
  QVector<qsizetype> quais;  // the keys not held yet, by their place in `keys`
  if (engine_ == Engine::PostgreSQL && level_ > 0)
    for (qsizetype i = 0; i < keys.size(); ++i) {
      const QString texto = LockKeyText(keys[i].first, keys[i].second);
      if (heldKeys_.contains(texto) || textos.contains(texto)) continue;
      nomes << keys[i].first.trimmed().toLower();
      textos << texto;
      quais << i;
    }
  if (textos.isEmpty()) return RunKeptLookups(antes) + RunKeptLookups(depois);
  // Each key tried in its turn, the first one held ending the statement: the keys before it
  // are taken as LockKey takes them, and it and those after it are waited for as LockKey
  // waits, in their order still. One statement for one key too: it goes with the writes
  // waiting, and with the reads.
  QVector<Leitura> leituras = antes;
  leituras << Leitura{QStringLiteral("with recursive k(i, livre) as (select 0, true union all select i + 1, "
                                     "pg_try_advisory_xact_lock(hashtext((?::text[])[i + 1]), hashtext((?::text[])[i + 1])) "
                                     "from k where livre and i < ?) select count(*) - 1 from k where livre"),
                      {ArrayLiteral(nomes), ArrayLiteral(textos), int(textos.size())}};
  leituras += depois;
  QVector<QVector<QVariantList>> lidas = RunKeptLookups(leituras);
  const QVector<QVariantList>& tentativa = lidas[antes.size()];
  const qsizetype tomadas = !tentativa.isEmpty() && !tentativa[0].isEmpty() ? tentativa[0][0].toLongLong() : 0;
  for (qsizetype i = 0; i < tomadas; ++i) heldKeys_.insert(textos[i].toString());
  lidas.remove(antes.size());
  if (tomadas >= quais.size()) return lidas;
  for (qsizetype i = tomadas; i < quais.size(); ++i) LockKey(keys[quais[i]].first, keys[quais[i]].second);
  // Read before every key was held: read again under them.
  const QVector<QVector<QVariantList>> deNovo = RunKeptLookups(depois);
  for (qsizetype i = 0; i < deNovo.size(); ++i) lidas[antes.size() + i] = deNovo[i];
  return lidas;
}

bool Connection::aguardaEstacao(const std::function<bool()>& chamada, QSqlQuery& q, std::optional<vb::Error>& erro) {
  erro.reset();
  const auto espera = [&] {
    if (executa(chamada)) return true;
    erro = toError(q.lastError(), q.lastQuery());
    return false;
  };
  if (threadDasJanelas() && aguardaEstacaoFn()) return aguardaEstacaoFn()(espera);
  return espera();
}

bool Connection::inicioAdiado() const {
  return std::any_of(adiados_.cbegin(), adiados_.cend(),
                     [](const Adiado& a) { return a.sql == kInicioLeitura || a.sql == kInicio; });
}

void Connection::LeituraUnica(const std::function<void()>& leitura) { LeituraUnica(leitura, nullptr); }

QVector<QVector<QVariantList>> Connection::LeituraUnica(const std::function<void()>& leitura,
                                                        const std::function<QVector<Leitura>()>& ultimas) {
  if (level_ > 0 || (engine_ != Engine::SQLite && engine_ != Engine::PostgreSQL)) {
    leitura();
    return ultimas ? RunKeptLookups(ultimas()) : QVector<QVector<QVariantList>>();
  }
  recusaNaEspera();
  retomaSePerdida();
  if (!isOpen()) throw vb::Error(3709, QStringLiteral("A conexão com o banco de dados não está aberta."));
  const bool pg = engine_ == Engine::PostgreSQL;
  // PostgreSQL's goes with the first statement read.
  if (pg) adiaTexto(kInicioLeitura);
  else exec(QStringLiteral("BEGIN"));
  ++level_;
  const auto termina = [this] {
    --level_;
    aoConfirmar_.clear();
    // Nothing was read: no transaction began.
    if (inicioAdiado()) {
      descartaAdiados();
      return;
    }
    try {
      exec(QStringLiteral("ROLLBACK"));
    } catch (const vb::Error&) {
      // Nothing was written: a read transaction the engine already ended has nothing to undo.
    }
  };
  QVector<QVector<QVariantList>> linhas;
  try {
    leitura();
    if (ultimas) {
      const QVector<Leitura> l = ultimas();
      bool terminou = false;
      {
        // Only reads, and a refused one ends the read transaction: no savepoint around each.
        const SemGuarda semGuarda(*this);
        linhas = lookups(l, pg ? QStringLiteral("ROLLBACK") : QString(), &terminou);
      }
      if (terminou) {
        --level_;
        aoConfirmar_.clear();
        return linhas;
      }
    }
  } catch (...) {
    termina();
    throw;
  }
  termina();
  return linhas;
}

void Connection::LockKey(const QString& name, const QVariantList& key) {
  if (engine_ == Engine::SQLite && level_ > 0 && !registroAnotado_) {
    registroAnotado_ = true;
    anotaEstacao(name.trimmed().toLower(), LockKeyText(name, key));
  }
  if (engine_ != Engine::PostgreSQL || level_ == 0) return;
  const QString texto = LockKeyText(name, key);
  if (heldKeys_.contains(texto)) return;
  const QString nome = name.trimmed().toLower();
  // The two 32-bit halves: the name and the whole text, so that keys of one name spread.
  // A free key is taken at once; a held one is waited for the lock time-out, under a savepoint
  // of its own (a time-out must not end the transaction), and the wait told.
  auto pede = [&](const QString& sql) {
    QSqlQuery q(database());
    q.prepare(sql);
    q.addBindValue(nome);
    q.addBindValue(texto);
    return q;
  };
  despejaAdiados();
  if (travaQuery_.lastQuery().isEmpty()) {
    QSqlQuery q(database());
    if (!q.prepare(QStringLiteral("SELECT pg_try_advisory_xact_lock(hashtext(?), hashtext(?))")))
      throw toError(q.lastError(), q.lastQuery());
    travaQuery_ = std::move(q);
  }
  QSqlQuery& tenta = travaQuery_;
  tenta.bindValue(0, nome);
  tenta.bindValue(1, texto);
  if (!tenta.exec() || !tenta.next()) {
    const vb::Error e = toError(tenta.lastError(), tenta.lastQuery());
    travaQuery_ = QSqlQuery();
    throw e;
  }
  const bool livre = tenta.value(0).toBool();
  tenta.finish();
  while (!livre) {
    exec(QStringLiteral("SAVEPOINT vesk_trava"));
    QSqlQuery q = pede(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?), hashtext(?))"));
    std::optional<vb::Error> falha;
    if (aguardaEstacao([&q] { return q.exec(); }, q, falha)) {
      q.finish();
      exec(QStringLiteral("RELEASE SAVEPOINT vesk_trava"));
      break;
    }
    const vb::Error e = *falha;
    if (perdida_) throw e;
    q.finish();
    exec(QStringLiteral("ROLLBACK TO SAVEPOINT vesk_trava"));
    exec(QStringLiteral("RELEASE SAVEPOINT vesk_trava"));
    if (e.number() != vb::ErrProviderGeneral) throw e;
    const QString aviso = quemTrava(nome, texto);
    if (!aoEsperar() || !aoEsperar()(aviso)) throw vb::Error(vb::ErrProviderGeneral, aviso, q.lastQuery());
  }
  heldKeys_.insert(texto);
}

qint64 Connection::ReserveNext(const QString& name, const QVariantList& key, const std::function<qint64()>& next) {
  qint64 n = next();
  if (n <= 0 || engine_ != Engine::PostgreSQL || level_ == 0) return n;
  const QString nome = QStringLiteral("reserva:") + name.trimmed().toLower();
  const QString base = LockKeyText(nome, key) + QLatin1Char('#');
  despejaAdiados();
  QSqlQuery toma(database());
  toma.prepare(QStringLiteral("SELECT pg_try_advisory_lock(hashtext(?), hashtext(?))"));
  auto solta = [&](const QString& texto) {
    QSqlQuery q(database());
    q.prepare(QStringLiteral("SELECT pg_advisory_unlock(hashtext(?), hashtext(?))"));
    q.addBindValue(nome);
    q.addBindValue(texto);
    if (!q.exec()) throw toError(q.lastError(), q.lastQuery());
  };
  constexpr int kTentativas = 1000;
  for (int i = 0; i < kTentativas; ++i) {
    const QString texto = base + QString::number(n);
    toma.bindValue(0, nome);
    toma.bindValue(1, texto);
    if (!toma.exec() || !toma.next()) throw toError(toma.lastError(), toma.lastQuery());
    const bool tomado = toma.value(0).toBool();
    toma.finish();
    if (!tomado) {
      ++n;  // another station's, not committed yet
      continue;
    }
    reserved_.push_back({nome, texto});
    // Read again once held: a station that committed the number let it go only after.
    const qint64 depois = next();
    if (depois <= n) return n;
    solta(texto);
    reserved_.removeLast();
    n = depois;
  }
  throw vb::Error(vb::ErrDatabase, QStringLiteral("Não foi possível reservar o próximo número de ") + name + QLatin1Char('.'));
}

bool Connection::TryReserve(const QString& name, const QVariantList& key, qint64 number) {
  QVector<QVector<QVariantList>> lidas;
  return TryReserve(name, key, number, {}, lidas);
}

bool Connection::TryReserve(const QString& name, const QVariantList& key, qint64 number, const QVector<Leitura>& depois,
                            QVector<QVector<QVariantList>>& lidas) {
  if (engine_ != Engine::PostgreSQL || level_ == 0) {
    lidas = RunKeptLookups(depois);
    return true;
  }
  const QString nome = QStringLiteral("reserva:") + name.trimmed().toLower();
  const QString texto = LockKeyText(nome, key) + QLatin1Char('#') + QString::number(number);
  for (const auto& r : reserved_)
    if (r.second == texto) {
      lidas = RunKeptLookups(depois);
      return true;
    }
  // The try and the reads after it in one text (with the writes waiting for the next
  // statement): one round trip.
  QVector<Leitura> leituras{{QStringLiteral("SELECT pg_try_advisory_lock(hashtext(?), hashtext(?))"), {nome, texto}}};
  leituras += depois;
  lidas = RunKeptLookups(leituras);
  const QVector<QVariantList> tentativa = lidas.takeFirst();
  const bool tomado = !tentativa.isEmpty() && !tentativa[0].isEmpty() && tentativa[0][0].toBool();
  if (tomado) reserved_.push_back({nome, texto});
  return tomado;
}

QString Connection::textoSoltaReservas() const {
  QStringList textos;
  for (const auto& [nome, texto] : reserved_)
    textos << comValores(QStringLiteral("SELECT pg_advisory_unlock(hashtext(?), hashtext(?))"), {nome, texto}, false);
  return textos.join(QStringLiteral("; "));
}

void Connection::releaseReserved() {
  if (reserved_.isEmpty()) return;
  // All let go in one text, sent with their values. A link gone takes the session's locks with
  // it: nothing is left to let go.
  const QString textos = textoSoltaReservas();
  reserved_.clear();
  if (engine_ != Engine::PostgreSQL || !isOpen()) return;
  QSqlQuery q(database());
  q.exec(textos);
  q.finish();
}

bool Connection::LockRows(const QString& table, const QStringList& columns, const QVariantList& values,
                          RowLock mode) {
  if (level_ == 0) throw vb::Error(3246, QStringLiteral("Só se travam linhas dentro de uma transação."));
  QString sql = QStringLiteral("select 1 from ") + table;
  for (qsizetype i = 0; i < columns.size(); ++i) sql += (i == 0 ? " where " : " and ") + columns[i] + " = ?";
  if (engine_ != Engine::PostgreSQL) return Run(sql, values).next();
  sql += mode == RowLock::Update ? QStringLiteral(" for update") : QStringLiteral(" for key share");

  // Rows no other station holds are taken at once. The try runs under a savepoint of its own
  // (a refused try must not end the transaction, whatever the statements' guard); a wait for a
  // station that holds them runs as such a wait (the window paints, Cancelar ends it).
  // Its statements wait as it says: none of them offers a wait of its own.
  struct SemOferta {
    int& n;
    explicit SemOferta(int& c) : n(c) { ++n; }
    ~SemOferta() { --n; }
  } semOferta(semOferta_);
  // The savepoint goes with the try, and its release with the next statement.
  adiaTexto(QStringLiteral("SAVEPOINT vesk_linhas"));
  try {
    const bool achou = RunKeptLookup(sql + QStringLiteral(" nowait"), values).next();
    adiaTexto(QStringLiteral("RELEASE SAVEPOINT vesk_linhas"));
    return achou;
  } catch (const vb::Error& e) {
    if (perdida_) throw;
    exec(QStringLiteral("ROLLBACK TO SAVEPOINT vesk_linhas"));
    exec(QStringLiteral("RELEASE SAVEPOINT vesk_linhas"));
    if (e.number() != vb::ErrProviderGeneral) throw;
  }

  // The wait is capped for this statement only: the session's own lock_timeout (milliseconds,
  // 0 for none), read in the same statement that sets the cap, comes back afterwards.
  constexpr int kEsperaMs = 10000;
  // Both statements are prepared once per connection: a sale's alteration locks its order row.
  auto preparada = [&](QSqlQuery& q, const QString& texto) -> QSqlQuery& {
    if (q.lastQuery().isEmpty()) {
      QSqlQuery nova(database());
      if (!nova.prepare(texto)) throw toError(nova.lastError(), texto);
      q = std::move(nova);
    }
    return q;
  };
  QSqlQuery& q = preparada(limiteEsperaQuery_,
                           QStringLiteral("select setting, set_config('lock_timeout', case when setting::bigint between 1 "
                                          "and ? then setting else ? end, true) from pg_settings where name = "
                                          "'lock_timeout'"));
  q.bindValue(0, kEsperaMs);
  q.bindValue(1, QString::number(kEsperaMs));
  if (!q.exec() || !q.next()) {
    const vb::Error e = toError(q.lastError(), q.lastQuery());
    limiteEsperaQuery_ = QSqlQuery();
    throw e;
  }
  const QString antes = q.value(0).toString();
  q.finish();
  auto restaura = [&] {
    QSqlQuery& r = preparada(voltaEsperaQuery_, QStringLiteral("select set_config('lock_timeout', ?, true)"));
    r.bindValue(0, antes);
    const bool ok = r.exec();
    r.finish();
    if (!ok) {
      const vb::Error e = toError(r.lastError(), r.lastQuery());
      voltaEsperaQuery_ = QSqlQuery();
      throw e;
    }
  };
  bool achou = false;
  try {
    std::exception_ptr falha;
    const auto espera = [&] {
      try {
        achou = RunKeptLookup(sql, values).next();
        return true;
      } catch (...) {
        falha = std::current_exception();  // told as it was raised, a cancel of the wait too
        return false;
      }
    };
    for (;;) {
      // Each wait under a savepoint of its own: one that ran out leaves the transaction usable
      // (whatever the statements' guard) for the holder's name and the next wait.
      falha = nullptr;
      exec(QStringLiteral("SAVEPOINT vesk_linhas"));
      if (threadDasJanelas() && aguardaEstacaoFn()) aguardaEstacaoFn()(espera);
      else espera();
      if (!falha) {
        exec(QStringLiteral("RELEASE SAVEPOINT vesk_linhas"));
        break;
      }
      if (perdida_) std::rethrow_exception(falha);
      exec(QStringLiteral("ROLLBACK TO SAVEPOINT vesk_linhas"));
      exec(QStringLiteral("RELEASE SAVEPOINT vesk_linhas"));
      try {
        std::rethrow_exception(falha);
      } catch (const vb::Error& e) {
        // A wait for a station that still holds them: who it is, and whether to wait more.
        if (e.number() != vb::ErrProviderGeneral) throw;
        const QString aviso = quemTravaLinhas(table);
        if (!aoEsperar() || !aoEsperar()(aviso))
          throw vb::Error(vb::ErrProviderGeneral, TextoFalha(FalhaBanco::Trava, aviso), e.source(), e.detail());
      }
    }
  } catch (...) {
    try {
      restaura();
    } catch (...) {
      // The lock's own error is the one to report.
    }
    throw;
  }
  restaura();
  return achou;
}

QString Connection::quemTravaLinhas(const QString& table) {
  // The oldest transaction of another connection that holds a lock on the table (of this
  // database: a copy of it on the same server has its tables under the same numbers).
  QSqlQuery q(database());
  q.prepare(QStringLiteral(
      "select a.application_name, cast(extract(epoch from clock_timestamp() - a.xact_start) as integer) from pg_locks l "
      "join pg_stat_activity a on a.pid = l.pid where l.locktype = 'relation' and l.relation = to_regclass(?) and "
      "l.database = (select oid from pg_database where datname = current_database()) and "
      "l.granted and l.pid <> pg_backend_pid() and a.xact_start is not null order by a.xact_start limit 1"));
  q.addBindValue(table);
  QString quem;
  if (q.exec() && q.next()) {
    quem = q.value(0).toString().trimmed();
    const int segundos = q.value(1).toInt();
    if (!quem.isEmpty() && segundos > 0) quem += QStringLiteral(", há %1 s").arg(segundos);
  }
  if (quem.isEmpty()) return QStringLiteral("Outra estação está gravando os mesmos registros e ainda não terminou.");
  return QStringLiteral("A estação %1 está gravando os mesmos registros e ainda não terminou.").arg(quem);
}

QStringList Connection::primaryKey(const QString& table) {
  const QString key = table.trimmed().toLower();
  auto it = pkCache_.find(key);
  if (it != pkCache_.end()) return *it;
  QStringList cols;
  despejaAdiados();  // the driver reads the catalogue by itself
  const QSqlIndex idx = database().primaryIndex(key);
  for (int i = 0; i < idx.count(); ++i) cols << idx.fieldName(i).toLower();
  pkCache_.insert(key, cols);
  return cols;
}

QStringList Connection::columns(const QString& table) {
  const QString key = table.trimmed().toLower();
  auto it = colCache_.find(key);
  if (it != colCache_.end()) return *it;
  QStringList cols;
  despejaAdiados();  // the driver reads the catalogue by itself
  const QSqlRecord rec = database().record(key);
  for (int i = 0; i < rec.count(); ++i) cols << rec.fieldName(i).toLower();
  colCache_.insert(key, cols);
  return cols;
}

QHash<QString, QString> Connection::columnTypes(const QString& table) {
  if (engine_ != Engine::PostgreSQL) return {};
  const QString key = table.trimmed().toLower();
  auto it = typeCache_.find(key);
  if (it != typeCache_.end()) return *it;
  QHash<QString, QString> tipos;
  for (QSqlQuery q = RunKeptLookup(QStringLiteral("select a.attname, format_type(a.atttypid, null) from pg_attribute a where "
                                                  "a.attrelid = ?::regclass and a.attnum > 0 and not a.attisdropped"),
                                   {key});
       q.next();)
    tipos.insert(q.value(0).toString(), q.value(1).toString());
  typeCache_.insert(key, tipos);
  return tipos;
}

QHash<QString, Connection::ColumnLimit> Connection::columnLimits(const QString& table) {
  const QString key = table.trimmed().toLower();
  auto it = limitCache_.find(key);
  if (it != limitCache_.end()) return *it;
  static const QRegularExpression texto(
      QStringLiteral("^\\s*(?:national\\s+)?(?:var)?char(?:acter)?(?:\\s+varying)?\\s*\\(\\s*(\\d+)\\s*\\)"),
      QRegularExpression::CaseInsensitiveOption);
  auto inteiro = [](const QString& tipo) {
    const QString t = tipo.trimmed().toLower();
    return t == QLatin1String("smallint") || t == QLatin1String("int2")   ? 2
           : t == QLatin1String("integer") || t == QLatin1String("int") || t == QLatin1String("int4") ? 4
           : t == QLatin1String("bigint") || t == QLatin1String("int8")  ? 8
                                                                          : 0;
  };
  static const QRegularExpression numerico(
      QStringLiteral("^\\s*(?:numeric|decimal)\\s*\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\)"),
      QRegularExpression::CaseInsensitiveOption);
  QHash<QString, ColumnLimit> limits;
  if (engine_ == Engine::PostgreSQL) {
    QSqlQuery q = Run(QStringLiteral("select column_name, data_type, character_maximum_length, numeric_precision, "
                                     "numeric_scale from information_schema.columns "
                                     "where table_schema = current_schema() and table_name = ?"),
                      {key});
    while (q.next()) {
      ColumnLimit l;
      l.width = q.isNull(2) ? -1 : q.value(2).toInt();
      l.integer = inteiro(q.value(1).toString());
      if (q.value(1).toString().compare(QLatin1String("numeric"), Qt::CaseInsensitive) == 0 && !q.isNull(3)) {
        l.precision = q.value(3).toInt();
        l.scale = q.isNull(4) ? 0 : q.value(4).toInt();
      }
      limits.insert(q.value(0).toString().toLower(), l);
    }
  } else if (engine_ == Engine::SQLite) {
    QSqlQuery q = Run(QStringLiteral("select name, type from pragma_table_info(?)"), {key});
    while (q.next()) {
      const QString tipo = q.value(1).toString();
      ColumnLimit l;
      const QRegularExpressionMatch m = texto.match(tipo);
      if (m.hasMatch()) l.width = m.captured(1).toInt();
      l.integer = inteiro(tipo);
      const QRegularExpressionMatch n = numerico.match(tipo);
      if (n.hasMatch()) {
        l.precision = n.captured(1).toInt();
        l.scale = n.captured(2).isEmpty() ? 0 : n.captured(2).toInt();
      }
      limits.insert(q.value(0).toString().toLower(), l);
    }
  }
  limitCache_.insert(key, limits);
  return limits;
}

}  // namespace db
