#pragma once
// The one database connection of a program: opened from an ADO-style connection text,
// commands with bound "?" values, nested transactions as savepoints, and the engine's
// errors mapped to run-time errors (lock and busy errors to the provider's general failure).

#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVector>
#include <QVariantList>
#include <QDateTime>
#include <functional>
#include <memory>
#include <optional>

#include "platform/vb/Error.h"

namespace db {

class PackedRows;

enum class Engine { None, SQLite, PostgreSQL, Other };

// How Connection::LockRows holds rows against other stations until the transaction ends.
enum class RowLock {
  // They cannot delete the rows or change their keys; holders of the same lock, and updates of
  // other columns, go on (a posting that names a row it must find still there).
  KeyShare,
  // They can take neither lock on the rows (the deletion of a row that postings name).
  Update,
};

class Connection {
 public:
  Connection();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Opens on the connection text; raises vb::Error when the driver is missing or the
  // engine refuses. An open connection is closed first. A relative SQLite file is taken
  // from baseFolder, and so are relative TLS files. PostgreSQL takes libpq's TLS keys
  // (sslmode, sslrootcert, sslcert, sslkey); a mode that requires TLS refuses a server
  // without it with a message that says so.
  void Open(const QString& connectionText, const QString& baseFolder = {});
  void Close();
  // Open, or dropped by the server and taken up again by the next call (see perdida()).
  bool isOpen() const;

  // A connection the server dropped (a restart, a killed backend) is taken up again by the next
  // call made outside a transaction: reopened once on the same text, as a new login would, and
  // `aoReabrir` (when set) is told so. Inside a transaction every statement fails with the lost
  // connection's error until the caller rolls back (quietly: see RollbackTrans).
  bool perdida() const { return perdida_; }
  using AoReabrir = std::function<void(const QString& texto)>;
  static AoReabrir setAoReabrir(AoReabrir f);

  // A key this connection holds for its whole life, not a transaction's: on PostgreSQL a
  // session advisory lock on the pair (hashtext(name), hashtext(key)), so another connection's
  // pg_try_advisory_lock of it fails while this one is open; nothing elsewhere. One key per
  // name (a new one lets the old go). Kept over reopenings: a connection the server dropped
  // takes its keys again as it is opened again; a key still held then (by the old backend, until
  // the server sees its link gone) is tried again at each later call outside a transaction.
  void HoldForSession(const QString& name, const QString& key);
  // Whether the key named `name` is held on the engine now (SQLite: whether it was asked for).
  bool holdsForSession(const QString& name) const;

  // Who this connection is for the other stations (the station and the user): named to a
  // station that waits for a lock this one holds (PostgreSQL application_name; SQLite, a note
  // beside the database file written as a transaction begins). Kept over reopenings.
  void setIdentificacao(const QString& quem);
  const QString& identificacao() const { return quem_; }
  // A lock wait longer than the connection's time-out ("lock timeout" on PostgreSQL, "busy
  // timeout" on SQLite, milliseconds, 5000 by default) asks `aoEsperar` with a text that names
  // the holder: true waits once more, false (or none set) raises the lock error with that text.
  using AoEsperar = std::function<bool(const QString& texto)>;
  static AoEsperar setAoEsperar(AoEsperar f);
  // Called as each statement is sent, and just before and just after the outermost commit:
  // a test learns there at which step of a recording a station is.
  enum class Momento { Comando, AntesDeConfirmar, DepoisDeConfirmar };
  using AoComando = std::function<void(Connection& cn, Momento momento)>;
  static AoComando setAoComando(AoComando f);
  // Names the record of a key lock (LockKey's name and text) in that text, where the key's
  // text would tell a person nothing (a product's description for its stock key); an empty
  // answer keeps the key's text.
  using DescreveChave = std::function<QString(Connection& cn, const QString& nome, const QString& texto)>;
  static DescreveChave setDescreveChave(DescreveChave f);
  // A wait for another station (a key it holds, SQLite's write lock) runs through it on the
  // windows' thread: `espera` runs the waiting statement as any statement runs (through the
  // Espera), and the windows' layer runs it as a long work of the window in hand, so that the
  // window paints meanwhile and its Cancelar ends the wait (vb::ErrCancelado). None set: the
  // wait runs as it is. A free key or a free file never comes here.
  using AguardaEstacao = std::function<bool(const std::function<bool()>& espera)>;
  static AguardaEstacao setAguardaEstacao(AguardaEstacao f);
  const QString& ConnectionString() const { return text_; }

  Engine engine() const { return engine_; }
  // The driver's connection. Whatever runs on it outside this class's statements ends the
  // statements' savepoint held ready (see runPostgres), so that a later failed statement cannot
  // undo it.
  QSqlDatabase database() const;

  // Runs a command with its "?" markers bound in order; returns the rows affected. An insert,
  // update or delete with values stays prepared for the next run of the same text (as
  // RunKeptWrite).
  int Execute(const QString& sql, const QVariantList& params = {});
  // Runs a statement with its values bound and hands back the executed query (forward
  // only). A failed statement inside a transaction leaves the transaction usable, on every
  // engine. Raises vb::Error.
  QSqlQuery Run(const QString& sql, const QVariantList& params = {});
  // Run for a caller that reads the whole result at once and then calls finish(): the
  // statement stays prepared on this connection for the next read of the same text (no
  // re-parse in SQLite, no prepare and deallocate round trips in PostgreSQL). A copy of the
  // kept query is handed back, so no other read of the same text may run while it is read.
  QSqlQuery RunKept(const QString& sql, const QVariantList& params = {});
  // Run for a short read on PostgreSQL whose rows the caller takes at once, before the same
  // text can run again (a posting's look-ups, numbers and counts): kept prepared, one round
  // trip instead of three, its values as Run gives them. On the other engines it is Run.
  QSqlQuery RunKeptLookup(const QString& sql, const QVariantList& params = {});
  // Reads that do not depend on each other, each as RunKeptLookup, their rows handed back at
  // once (each row's values as fromDb gives them): on PostgreSQL sent together, one round trip
  // for them all (outside the statements' guard). Raises vb::Error, the first read refused.
  using Leitura = std::pair<QString, QVariantList>;
  QVector<QVector<QVariantList>> RunKeptLookups(const QVector<Leitura>& leituras);
  // The same for a statement that changes data (a recordset's inserts, updates and deletes,
  // run again and again with other values): kept prepared, one round trip a run on
  // PostgreSQL. A stale kept statement is prepared afresh only when it failed (and so
  // changed nothing); one that ran is never run again. The caller reads what it needs (rows
  // affected, returned rows) and calls finish().
  QSqlQuery RunKeptWrite(const QString& sql, const QVariantList& params = {});
  // A write whose result nobody reads (no rows affected, no rows returned): on PostgreSQL,
  // inside a transaction with the statement guard off, it waits and goes with the next
  // statement this connection sends (or its commit) in one text, a round trip less; its
  // refusal is raised there and, the guard being off, has aborted the transaction, which the
  // caller undoes as after any failure. Otherwise it runs at once, as Execute.
  void Adia(const QString& sql, const QVariantList& params = {});
  // Sends the writes waiting now, raising the error of one refused: a routine that turned the
  // guard off hands its caller a transaction with none waiting.
  void EnviaAdiados() { despejaAdiados(); }
  // The column names a reader worked out from a kept statement's result, kept with the
  // statement (and forgotten with it) so the next read of the same text can take them.
  struct ColumnLayout {
    bool filled = false;
    QStringList names;
    QHash<QString, int> index;  // lower-cased name -> first column of that name
    QHash<QString, int> exact;  // name as the query gives it -> first column
  };
  // The layout kept with the statement of that text; nullptr when none is kept.
  ColumnLayout* keptLayout(const QString& sql);
  // Lets the kept statement of that text go (its next run prepares it again). PostgreSQL's
  // driver holds a statement's last result until the statement runs again: a reader that took
  // many rows into its own form so gives back the engine's copy of them.
  void ForgetKept(const QString& sql);
  // SQLite: RunKept's read done straight on the engine's statement, every row at once: the
  // values of each row are appended to `cells` (NULL as Null, integers as qlonglong, reals as
  // double, texts as QString, blobs as QByteArray, as the Qt driver gives them; a text in the
  // form of a stored date, "yyyy-MM-dd HH:mm:ss", as that local date-time) and the
  // result's columns handed back, taken again whenever the engine prepared the statement
  // anew (its schema changed here or on another connection). With `packed` (a read-only
  // recordset's), the rows go there instead, packed straight from the engine's values, and
  // read back as those values. Returns the rows read. Raises vb::Error.
  // SQLite: RunKeptWrite's insert, update or delete bound and stepped straight on the engine's
  // kept statement (values bound as the Qt driver binds them), for a loop of many writes (a
  // load's batches). Returns the rows changed. Raises vb::Error; a failed write is not run
  // again.
  int WriteKeptSqlite(const QString& sql, const QVariantList& params);
  // SQLite: WriteKeptSqlite's one-row statement run once for each row of `values` (`columns`
  // values a row, one after another), all in one call. `written` tells the rows stored before
  // a failure. Raises vb::Error; the failed row changed nothing.
  void WriteKeptSqliteRows(const QString& sql, const QVariantList& values, int columns, int& written);
  // PostgreSQL: rows in COPY's text form (fields apart by tabs, each row ended by a newline,
  // \N for Null) written into the columns of the table by one COPY FROM STDIN, under the
  // statement's savepoint as any statement in a transaction. False, writing nothing, when the
  // engine's connection is still busy with another statement's result. Raises vb::Error; a
  // refused copy stored none of its rows.
  bool CopyIn(const QString& table, const QStringList& columns, const QByteArray& rows);
  // PostgreSQL: the same COPY kept open while its rows are made, so that the server stores
  // what was sent while the caller makes the rest: CopyBegin opens it (false, opening nothing,
  // as CopyIn), CopySend sends rows in COPY's text form, CopyEnd ends it and raises when the
  // server refused any row, CopyAbort ends it refused (the caller's own failure; it raises
  // nothing). No savepoint of its own: a refused or aborted copy fails the transaction back to
  // the caller's savepoint, which the caller undoes. Raises vb::Error.
  bool CopyBegin(const QString& table, const QStringList& columns);
  void CopySend(const QByteArray& rows);
  void CopyEnd();
  void CopyAbort() noexcept;
  int ReadKeptSqlite(const QString& sql, const QVariantList& params, QVector<QVariant>& cells,
                     const ColumnLayout** layout, PackedRows* packed = nullptr);

  // SQLite: a number that stays while nothing could have changed what this connection
  // reads, and changes with any change of the database: rows written here (through any API),
  // a commit here or on another connection to the file (DDL included), a statement run here
  // that is not a plain read, the temporary schema. A reader may keep what it read under a
  // number while the number stays. Empty inside a transaction (a rollback brings older data
  // back), when the engine cannot tell, and on the other engines.
  std::optional<quint64> CarimboDados();

  // Runs `leitura`, which only reads, on one state of the database: what a window shows and
  // the version it keeps of it read together, never half before and half after another
  // station's commit (PostgreSQL: a repeatable-read, read-only transaction; SQLite: a deferred
  // one, whose shared lock lets no writer commit meanwhile). Inside a transaction it simply
  // runs. `leitura` raises as it will; the read transaction ends either way. On PostgreSQL its
  // BEGIN goes with the first statement `leitura` sends.
  void LeituraUnica(const std::function<void()>& leitura);
  // The same, with last reads made from what `leitura` read: `ultimas` gives them, they run on
  // the same state as the rest, and on PostgreSQL the read transaction ends in their own text
  // (one round trip for them and the ROLLBACK). Their rows come back as RunKeptLookups gives them.
  QVector<QVector<QVariantList>> LeituraUnica(const std::function<void()>& leitura,
                                              const std::function<QVector<Leitura>()>& ultimas);

  // SQLite: a transaction that may let the file's write lock go while a person answers and
  // take it again. While on, each statement of a transaction begun from level 0 is kept with
  // its values and what it gave (the rows a write changed, a failure); the reads' rows are
  // taken only when the lock is let go.
  void guardaTransacao(bool sim);
  // Lets the write lock go: the kept work is run again from the transaction's start (what
  // each read gives taken then), the engine's transaction is rolled back, its level and its
  // kept work stay (a statement meanwhile is refused). False, nothing done, where the work is
  // not kept (another engine, guarding off, already let go).
  bool SoltaTransacao();
  // Takes the lock again (waited for as BeginTrans waits) and runs the kept work again. False
  // when a read gives other rows, or a write changes other rows or fails otherwise, than the
  // first time (another station wrote meanwhile), or when a write handed back rows and another
  // station committed at all: the rest is run all the same, up to a write refused now, so that
  // the transaction holds what it held for the undo to read before its rollback. Raises
  // vb::Error when the lock cannot be taken (the transaction then stays let go). True when not
  // let go.
  bool RetomaTransacao();

  // Nested calls are savepoints: an inner commit only releases its savepoint, so a
  // routine that begins its own transaction inside its caller's cannot commit it.
  void BeginTrans();
  // BeginTrans at level 0 just after reads made outside the transaction (RunKeptLookups, their
  // rows handed back): on PostgreSQL the BEGIN goes in their text, one round trip for both.
  QVector<QVector<QVariantList>> BeginTrans(const QVector<Leitura>& antes);
  // BeginTrans at level 0 whose BEGIN, on PostgreSQL, goes with the transaction's first
  // statement (a round trip less). A link the server ended while idle is found by that
  // statement: nothing was done in the transaction yet, so the link is opened again (aoReabrir
  // told) and the statement runs again there, with its BEGIN.
  void BeginTransComPrimeiro();
  void CommitTrans();
  // Undoes the innermost level. A transaction the engine has already ended (SQLite's own
  // rollback on a full disk, an aborted or dropped PostgreSQL connection) is closed here
  // without a word: the caller reports the failure that ended it, not this one. With nothing
  // open (a BeginTrans that failed) it does nothing.
  void RollbackTrans();
  int transactionLevel() const { return level_; }
  // Runs `acao` when this transaction commits, just before its COMMIT and after every
  // statement of the caller's (a table loaded apart and swapped in for the old one, so that
  // the old one is taken from the readers only for the commit). Forgotten when the level it was
  // set at is undone. An action that raises fails the commit: the transaction stays open for
  // the caller to undo, as after any failed statement.
  // `chave` names it: an action set again under the same name replaces the one pending, and
  // EsqueceAoConfirmar drops it (true when one was pending).
  void AoConfirmar(const QString& chave, std::function<void()> acao);
  bool EsqueceAoConfirmar(const QString& chave);
  // Whether the engine still holds a transaction open on this connection.
  bool engineInTransaction() const;

  // On PostgreSQL each statement inside a transaction runs under a savepoint of its own, so
  // a failed statement loses only itself, as on the other engines. A caller that undoes the
  // whole transaction on any failure may turn the savepoints off while it runs (two round
  // trips less per statement); while they are off, a failed statement aborts the transaction.
  bool statementGuard() const { return statementGuard_; }
  void setStatementGuard(bool on) {
    statementGuard_ = on;
    guardaPronta_ = false;
  }
  // The guard off while it lives, then back as it was.
  class SemGuarda {
   public:
    explicit SemGuarda(Connection& cn) : cn_(cn), antes_(cn.statementGuard()) { cn.setStatementGuard(false); }
    ~SemGuarda() { cn_.setStatementGuard(antes_); }
    SemGuarda(const SemGuarda&) = delete;
    SemGuarda& operator=(const SemGuarda&) = delete;

   private:
    Connection& cn_;
    bool antes_;
  };

  // Serialises the next-code reads of one table among stations until this transaction
  // ends (PostgreSQL advisory lock; SQLite transactions already hold the write lock).
  void LockForUpdate(const QString& table);
  // Serialises among stations whatever is keyed by `name` and `key` (a company's counter row,
  // a product's stock, a customer's limit) until this transaction ends: PostgreSQL advisory
  // lock on the pair; SQLite's transaction already holds the write lock. Taking a key held
  // already is free. Callers that take several take them in LockKeyText order.
  void LockKey(const QString& name, const QVariantList& key);
  // LockKey for each key in turn, the keys that are free taken by one statement (a sale takes
  // one for each of its products).
  void LockKeys(const QVector<std::pair<QString, QVariantList>>& keys);
  // The same with reads in the keys' statement (RunKeptLookups): `antes` read before the keys
  // are tried, `depois` after them; the rows of `antes`, then those of `depois`, handed back.
  // When a key was held by another station, `depois` is read again once every key is held, so
  // that what it gives is what stands under the keys.
  QVector<QVector<QVariantList>> LockKeys(const QVector<std::pair<QString, QVariantList>>& keys,
                                          const QVector<Leitura>& antes, const QVector<Leitura>& depois);
  // The text that names a key lock: `name` in lower case and the values, "|" between them
  // (dates ISO, texts as given).
  static QString LockKeyText(const QString& name, const QVariantList& key);
  // The next number of a series nobody sees (the largest stored plus one, as `next` reads it;
  // 0 or less is handed back as it is), reserved without holding the other stations: on
  // PostgreSQL inside a transaction each number is a key of its own (`name`, `key`, the
  // number) that this station holds until its transaction ends, and a number another station
  // holds, or that a row committed meanwhile has, is passed over, so no two stations take one
  // number and none waits. A number whose transaction rolls back is free again, unless a
  // higher one was committed meanwhile (a gap). Elsewhere: `next` as it reads.
  qint64 ReserveNext(const QString& name, const QVariantList& key, const std::function<qint64()>& next);
  // One number of such a series, named by the caller (a number typed or proposed on a screen):
  // held as ReserveNext holds its numbers, without waiting; false when another station's open
  // transaction holds it. Elsewhere true.
  bool TryReserve(const QString& name, const QVariantList& key, qint64 number);
  // The same with reads made once the number is held (as RunKeptLookups reads them), in the
  // try's text on PostgreSQL: their rows go to `lidas`, read whether or not it was held.
  bool TryReserve(const QString& name, const QVariantList& key, qint64 number, const QVector<Leitura>& depois,
                  QVector<QVector<QVariantList>>& lidas);

  // Locks the rows of `table` whose columns equal the values, in order, until this
  // transaction ends, and tells whether there were any. PostgreSQL waits at most ten seconds
  // (or the session's shorter lock_timeout) for the stations that hold them, then asks
  // `aoEsperar` with the holder named whether to wait again, and raises the lock error with
  // that text when not; SQLite's transaction already holds the write lock, so there it only looks.
  // Raises vb::Error outside a transaction.
  bool LockRows(const QString& table, const QStringList& columns, const QVariantList& values, RowLock mode);

  // Base-table metadata, read from the engine's catalogue and kept.
  QStringList primaryKey(const QString& table);
  QStringList columns(const QString& table);
  // What the table's columns hold at most, by lower-cased column name, as declared: the width
  // of a character column (char(n), varchar(n)) and the bytes of a whole-number one (smallint
  // 2, integer 4, bigint 8). SQLite keeps the declaration without enforcing it.
  struct ColumnLimit {
    int width = -1;    // characters; -1: none declared
    int integer = 0;   // bytes of a whole number; 0: not one
    int precision = -1;  // digits of a numeric(p,s) column; -1: none declared
    int scale = -1;      // its decimals
  };
  QHash<QString, ColumnLimit> columnLimits(const QString& table);
  // PostgreSQL: each column's type as format_type writes it without its modifier ("numeric",
  // "character varying"), by lower-cased name; read once and kept until this connection runs a
  // create, alter or drop (a work table made again). Empty elsewhere.
  QHash<QString, QString> columnTypes(const QString& table);

  // Sees every statement before any connection runs it, with its values (the plan tests
  // gather what the windows run); none by default. Returns the one it replaces.
  using Observer = std::function<void(const Connection&, const QString& sql, const QVariantList& params)>;
  static Observer setObserver(Observer o);

  // Told, after each statement (or whole read of a client-side recordset), its text and the
  // nanoseconds it took, outermost only; none by default (the benchmarks time the windows'
  // statements). Returns the one it replaces.
  using Medidor = std::function<void(const QString& sql, qint64 ns)>;
  static Medidor setMedidor(Medidor m);
  // Times what runs in its scope for the Medidor, when one is set and no outer one is timing.
  class Medicao {
   public:
    explicit Medicao(const QString& sql);
    ~Medicao();
    Medicao(const Medicao&) = delete;
    Medicao& operator=(const Medicao&) = delete;

   private:
    const QString* sql_ = nullptr;
    qint64 inicio_ = 0;
  };

  // Called on the windows' thread about every tenth of a second while a statement runs (or a
  // client-side recordset reads its rows), so that a window's progress shows meanwhile; none by
  // default. A statement it runs is refused. Returns the one it replaces. While one is set, a
  // statement of the windows' thread not known to be quick runs on a helper thread while this
  // one calls it (another thread's statements run where they are); the statement ends before
  // its call returns, even when the Espera raises: the statement is then stopped on the server
  // and the Espera's error raised.
  using Espera = std::function<void()>;
  static Espera setEspera(Espera e);
  // Calls the Espera when its tenth of a second has come since the last call.
  static void esperaSeVez();
  // Stops the statement the windows' thread waits for (SQLite's interrupt, PostgreSQL's cancel
  // request; called from the Espera) and refuses every statement after it with vb::ErrCancelado
  // ("Operação cancelada.") until setCancelado(false), the end of the cancelled work: its
  // caller undoes the transaction as for any failure (transaction control is never refused).
  static void Cancela();
  static void setCancelado(bool cancelado);
  // While one lives, the windows' thread runs no statement (it lets events through in the
  // middle of a work whose transaction or statement is open), as from the Espera.
  class RecusaComandos {
   public:
    RecusaComandos();
    ~RecusaComandos();
    RecusaComandos(const RecusaComandos&) = delete;
    RecusaComandos& operator=(const RecusaComandos&) = delete;

   private:
    bool antes_;
  };
  static bool cancelado();
  // The text of a cancelled statement.
  static QString textoCancelado();

  // Maps an engine error to the run-time error the routines see: its description the person's
  // text (what happened and what to do, in Portuguese), its detail the engine's own words.
  vb::Error toError(const QSqlError& e, const QString& sql = {}) const;

  // Values as the engine stores them: dates as ISO text in SQLite, Null and Empty as NULL.
  QVariant toDb(const QVariant& v) const;
  // Values as the routines see them: NULL as Null, SQLite date texts as dates.
  QVariant fromDb(const QVariant& v, bool isNull) const;
  // A date as SQLite stores it ("yyyy-MM-dd HH:mm:ss"); nothing for any other text.
  std::optional<QDateTime> dateFromText(const QString& text) const;
  // A local date-time written "yyyy-MM-dd HH:mm:ss" (PostgreSQL's text of a timestamp without
  // a fraction of a second), on any engine; null for any other text. The moment is the one
  // kept for these digits, valid until the next moment is read.
  const QDateTime* momentFromText(QLatin1StringView text) const;

 private:
  // The moment of the 19 characters at c ("yyyy-MM-dd HH:mm:ss"), null for any other text.
  const QDateTime* momento(const char* c) const;
  const QDateTime* momento(const char16_t* c) const;
  // The moment of a key not in the table yet, built and put there (null for a day or a time
  // that is not).
  const QDateTime* novoMomento(quint64 chave) const;
  void exec(const QString& sql);
  // A wait for another station, through the AguardaEstacao on the windows' thread: the
  // statement `chamada` runs as executa runs it; false with `erro` its error, read while a
  // cancel of the wait still tells it.
  bool aguardaEstacao(const std::function<bool()>& chamada, QSqlQuery& q, std::optional<vb::Error>& erro);
  // A driver call that may wait for the server, waited for as setEspera says; `ns`, of a kept
  // statement, its last run's time.
  // `controle`: a commit or a rollback, run even in a cancelled work and never interrupted.
  bool executa(const std::function<bool()>& chamada, qint64* ns = nullptr, bool controle = false);
  // Transaction control waited for as executa does (a large transaction's commit or rollback).
  void execControle(const QString& sql);
  // Stops the statement this connection runs (from another thread than the one it runs on).
  void interrompe();
  enum class Keep { No, Read, Write, Lookup };
  // A statement run once; run() offers the wait when it meets another station's lock.
  QSqlQuery run(const QString& sql, const QVariantList& params, Keep how);
  QSqlQuery runUmaVez(const QString& sql, const QVariantList& params, Keep how);
  QSqlQuery runMotor(const QString& sql, const QVariantList& params, Keep how);
  // SQLite: the file's write lock and a new transaction on the engine (BeginTrans at level 0).
  void tomaArquivo();
  // The work kept while guardaTransacao is on: each statement and what it gave.
  struct Feito {
    enum class Tipo { Controle, Leitura, Escrita } tipo = Tipo::Leitura;
    QString sql;
    QVariantList valores;
    int colunas = -1;  // a write run once for each row of `colunas` values; -1: once with them all
    bool falhou = false;
    QByteArray linhas;  // a read's rows, taken when the lock is let go
    qint64 antes = 0;  // the engine's count of rows changed when it began
    qint64 mudadas = 0, rowid = 0;
    bool contada = false;  // `mudadas` told (by the first SoltaTransacao after it ran)
    bool retorna = false;  // a write whose changed rows the caller reads
    // Whether `agora`, the same statement run again, gave what this one gave.
    bool comoAntes(const Feito& agora) const;
  };
  qint64 versaoSolta_ = -1;  // the file's data version when the lock was let go
  // naoConfere_: the work run again when the lock was let go did not change as it did the
  // first time, or could not be run again: RetomaTransacao then gives false.
  bool guardaPedida_ = false, guardando_ = false, solta_ = false, naoConfere_ = false;
  QVector<Feito> feitos_;
  bool anotando() const { return guardando_ && !solta_ && level_ > 0; }
  struct Anotador;
  // Runs `f` straight on the engine, outside the hooks, and tells what it gave.
  Feito refaz(const Feito& f);
  void esqueceFeitos();
  void marcaInicioGuardado();
  QByteArray linhasDe(const QString& sql, const QVariantList& params, bool& falhou);
  QHash<QString, QSqlQuery> leiturasFeitas_;  // the statements linhasDe reads by, by text
  void anota(Feito::Tipo tipo, const QString& sql, const QVariantList& valores, int colunas, bool falhou,
             qint64 mudadasAntes, bool retorna = false);
  // Whether the failure just raised by a statement is a lock wait that ran out (not a
  // deadlock, nor a try that refused to wait) with the transaction still usable.
  bool esperaEsgotada(const vb::Error& e) const;
  // Who holds what the statement waited for, as the wait question names it.
  QString quemTravaComando(const QString& sql);
  // PostgreSQL: a statement with values is one round trip: the values written in as the driver
  // writes an EXECUTE's (a one-shot statement), or the EXECUTE of a statement kept on the
  // server under a name of this connection's (prepared by the first run); inside a transaction
  // its savepoint is released in the same text and the next statement's taken after it, so that
  // a run of statements costs one round trip each (the first its savepoint's besides).
  QSqlQuery runPostgres(const QString& sql, const QVariantList& params, Keep how);
  // The driver's connection for the statements' own texts, which keep the savepoint ready.
  QSqlDatabase base() const { return QSqlDatabase::database(name_, false); }
  void execGuarda(const QString& sql);
  // The text with each "?" (outside quotes) given its value: as an EXECUTE's value list
  // (`comoExecute`), or written in the text, numbers and truth values quoted so that the
  // engine infers their types from where they stand, as it does for a prepared statement's.
  QString comValores(const QString& sql, const QVariantList& params, bool comoExecute) const;
  // Adia's writes waiting for the next statement: each one's text (with its PREPARE when its
  // statement is prepared by it, under the name `preparado`) and its statement.
  struct Adiado {
    QString texto, sql, preparado;
  };
  QVector<Adiado> adiados_;
  qsizetype textoAdiado_ = 0;  // their texts' length
  static constexpr qsizetype kTextoAdiado = 1 << 20;
  // Runs `texto` through `roda` with the writes waiting before it, in one text, and leaves
  // `q` on the text's own result: what `roda` told of it (with no text, of the last write).
  // A write refused raises its error.
  bool comAdiados(QSqlQuery& q, const QString& texto, const std::function<bool(const QString&)>& roda);
  // Sends the writes waiting, alone (before a statement that goes by another way).
  void despejaAdiados();
  // BeginTransComPrimeiro's BEGIN was the one text waiting when comAdiados last sent, and that
  // text failed: refazInicio opens a link the server dropped again and has the BEGIN wait once
  // more, true when it did (the caller then runs its statement again).
  bool inicioNoTexto_ = false;
  bool refazInicio();
  // PostgreSQL: `texto` (transaction control, no values) sent with the next statement.
  void adiaTexto(const QString& texto);
  // Forgets them unsent (their transaction or savepoint undone, the connection gone).
  void descartaAdiados();
  // PostgreSQL: LeituraUnica's BEGIN still waits for its first statement (the engine is not in
  // the transaction yet).
  bool inicioAdiado() const;
  // RunKeptLookups with `fim` (transaction control) sent after the reads in their text; `feito`
  // tells whether it ran (false when the reads went one at a time, or one was refused).
  QVector<QVector<QVariantList>> lookups(const QVector<Leitura>& leituras, const QString& fim, bool* feito);
  QStringList desalocar_;  // kept statements let go, deallocated by the next statement sent
  int nomesKept_ = 0;
  quint64 usos_ = 0;
  // Makes room for one more kept statement: the one used longest ago goes.
  void abreEspacoKept();
  struct Kept;
  int readSqlite(Kept& k, const QString& sql, const QVariantList& params, QVector<QVariant>& cells,
                 PackedRows* packed);

  static constexpr int kKeptStatements = 256;  // beyond it the one used longest ago goes

  // Lost connections, lock waits and the holder's note.
  bool caiu() const;
  void retomaSePerdida();
  QString quemTrava(const QString& nomeChave, const QString& textoChave);
  // PostgreSQL: who holds rows of the table a LockRows waited for, in a lock's sentence.
  QString quemTravaLinhas(const QString& table);
  mutable bool esgotouEspera_ = false;  // the last lock error raised was a wait that ran out
  int semOferta_ = 0;  // inside a wait of its own (LockRows): a refused try is no wait to offer
  QString arquivoEstacao() const;
  // SQLite: the station the note beside the file names while its process lives; and the
  // sentence of a lock's failure that names it (empty when none is known).
  QString notaEstacao() const;
  QString estacaoDoArquivo() const;
  void anotaEstacao(const QString& nomeChave = {}, const QString& textoChave = {});
  bool registroAnotado_ = false;  // SQLite: the note names the transaction's first key
  mutable bool perdida_ = false;
  bool lendoDeNovo_ = false;  // a read run again after the connection was opened again
  mutable QString fimTransacao_;  // the failure with which the engine ended the open transaction
  mutable QString motorFimTransacao_;  // and the engine's own words for it
  void* motor_ = nullptr;  // the engine's own connection (sqlite3*, PGconn*) while open
  void transacaoDoMotor(const QString& sql) const;
  QString base_;
  QString quem_;
  int esperaMs_ = 5000;
  struct AoConfirmar_ {
    int nivel;  // the level it was set at
    QString chave;
    std::function<void()> acao;
  };
  QList<AoConfirmar_> aoConfirmar_;
  QString copia_;  // the COPY open on the connection (CopyBegin to CopyEnd); empty: none
  qint64 copiaNs_ = -1;  // the last send's time (see executa)

  QString name_;
  QString text_;
  Engine engine_ = Engine::None;
  int level_ = 0;
  bool statementGuard_ = true;
  // PostgreSQL: the newest savepoint is the statements' own, taken after everything done in the
  // transaction so far: the next guarded statement runs under it with no round trip of its own.
  mutable bool guardaPronta_ = false;
  QHash<QString, QStringList> pkCache_, colCache_;
  QHash<QString, QHash<QString, ColumnLimit>> limitCache_;
  QHash<QString, QHash<QString, QString>> typeCache_;
  QSet<QString> heldKeys_;  // LockKey texts taken in the open transaction
  // ReserveNext's numbers held until the transaction ends (session locks: name and text)
  QVector<std::pair<QString, QString>> reserved_;
  void releaseReserved();
  // The statements that let them go, in one text.
  QString textoSoltaReservas() const;
  struct ChaveSessao {
    QString nome, texto;
    bool tomada = false;
  };
  QVector<ChaveSessao> chavesSessao_;  // HoldForSession's keys, kept over reopenings
  bool tomaChaveSessao(ChaveSessao& c);
  void tomaChavesSessao();
  // A kept statement's query is a shared handle: run() hands back a copy of it, which reads the
  // rows of the same statement. Qt deprecates copying a QSqlQuery, not the sharing it does.
  QT_WARNING_PUSH
  QT_WARNING_DISABLE_DEPRECATED
  struct Kept {
    QSqlQuery query;
    int columns = 0;  // as first run: SQLite re-prepares a statement whose tables changed shape
    ColumnLayout layout;
    int preparos = -1;  // ReadKeptSqlite: the engine's count of new preparations the layout is of
    qint64 ns = -1;     // its last run waited for (see executa); -1: none yet
    qsizetype celulas = 0;  // ReadKeptSqlite: the values its last run read, room made for them at once
    qsizetype octetos = 0;  // and the bytes and rows of its last packed run
    int linhas = 0;
    QString nome;   // PostgreSQL: its name on the server
    quint64 uso = 0;  // when it was last run (abreEspacoKept)
  };
  QT_WARNING_POP
  QHash<QString, Kept> kept_;  // prepared statements by text
  // SQLite: the schema cookie the kept statements were last checked under; a statement whose
  // columns come from the schema ("*") must not run again under a newer one (Qt's result
  // would keep the old column count).
  QSqlQuery schemaQuery_;
  qint64 keptSchema_ = -1;

  // CarimboDados: its statement, the openings and the statements run here that may have
  // written, the counts the number was last given for and the number.
  void contaEscrita(const QSqlQuery& q);
  struct MarcasDados {
    quint64 abertura = 0;
    quint64 escritas = 0;
    qint64 linhas = -1;  // rows written by this connection
    unsigned principal = 0, temporario = 0;  // the pagers' data versions
    qint64 outras = -1;  // commits of the other connections (PRAGMA data_version)
    bool operator==(const MarcasDados&) const = default;
  };
  // dateFromText: the local date-times already built, each in one of the four places its digits
  // fall on, a fifth taking the place of the oldest (the table grows with the moments built, up
  // to 2 MB); and the offset from UTC of each day they fell on (none for a day the clocks
  // change on), bound on its own.
  static constexpr int kBitsDatas = 17;
  mutable int bitsDatas_ = 0;
  mutable int feitasDatas_ = 0;  // moments built since the table was made
  static constexpr int kDias = 1 << 14;
  struct DataConhecida {
    quint64 chave = ~quint64(0);  // none
    QDateTime momento;
  };
  mutable std::unique_ptr<DataConhecida[]> datas_;
  // The four places of a key, the latest built first.
  DataConhecida* lugarDe(quint64 chave) const {
    return &datas_[size_t((chave * 0x9E3779B97F4A7C15ull) >> (64 - bitsDatas_ + 2)) * 4];
  }
  mutable QHash<qint64, std::optional<int>> deslocamentos_;
  QDateTime localDateTime(QDate date, QTime time) const;

  QSqlQuery versaoQuery_;
  QSqlQuery travaQuery_;  // LockKey's try, prepared once: a sale takes a key per product
  QSqlQuery limiteEsperaQuery_, voltaEsperaQuery_;  // LockRows' cap on its wait and its undoing
  quint64 abertura_ = 0;
  quint64 escritas_ = 0;
  MarcasDados marcas_;
  quint64 carimbo_ = 0;
};

}  // namespace db
