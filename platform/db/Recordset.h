#pragma once
// A client-side recordset: the whole result is read when it opens, so the record count is
// exact and a bookmark is the row's position counted from 1. Mode 1 is read-only; modes 0
// and 2 take AddNew, field assignment, Update, CancelUpdate and Delete, written back to the
// base table (the first table after FROM) by its primary key. Joined and computed columns
// are read-only. An update that matches no row is an error.

#include "platform/db/PackedRows.h"

#include <QAnyStringView>
#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <QUtf8StringView>
#include <QVariant>
#include <QVector>

#include <algorithm>
#include <cstring>

namespace db {

class Connection;

enum class Mode { Dynamic = 0, Static = 1, Pessimistic = 2 };
enum EditModeKind { adEditNone = 0, adEditInProgress = 1, adEditAdd = 2 };

class Recordset;

// One field of the current row: reads as a variant, takes an assignment.
class Field {
 public:
  Field(Recordset* rs, int index) : rs_(rs), index_(index) {}
  const QVariant& Value() const;  // read in place, as Recordset::value
  void setValue(const QVariant& v);
  QString Name() const;
  operator QVariant() const { return Value(); }
  Field& operator=(const QVariant& v) { setValue(v); return *this; }
  Field& operator=(const Field& other) { setValue(other.Value()); return *this; }

 private:
  Recordset* rs_;
  int index_;
};

class Recordset {
 public:
  Recordset() = default;
  ~Recordset();
  Recordset(const Recordset&) = delete;
  Recordset& operator=(const Recordset&) = delete;

  // Opens on a statement or a bare table name; "?" markers take the values in order.
  // Raises vb::Error when the engine refuses.
  void Open(const QString& sql, Connection& cn, Mode mode, const QVariantList& params = {});
  void Close();
  // Reads the rows again with the same statement and values; a pending edit is dropped.
  void Requery();
  // Inside a transaction, for a Requery once it commits: its read goes with the commit
  // (Connection::LeAposConfirmar), so that Requery takes the rows the commit left without a
  // round trip of its own. The recordset stays as it is until that Requery; a commit that fails
  // leaves nothing read, and Requery then reads as ever.
  void RequeryAposConfirmar();
  // Takes the rows of `outro` (opened on a statement of the same columns, a further page of
  // this one's) after the last row, leaving `outro` closed; the current row stays as it is
  // (EOF stays EOF). Raises 3265 when the columns differ, 3704 when either is closed.
  void Acrescenta(Recordset& outro);
  bool isOpen() const { return open_; }
  // Changes whenever the recordset is closed (and so on every Open and Requery): while it
  // stays the same, so do the columns.
  quint64 closings() const { return closings_; }
  Mode mode() const { return mode_; }
  const QString& Source() const { return sql_; }

  int RecordCount() const;
  bool Bof() const { return !open_ || live_ == 0 || cur_ < 0; }
  bool Eof() const { return !open_ || live_ == 0 || cur_ >= rowTotal(); }
  void MoveFirst();
  void MoveLast();
  void MoveNext();
  void MovePrevious();
  // Position counted from 1; 0 when before the first or after the last row.
  int AbsolutePosition() const;
  void setAbsolutePosition(int pos);
  double Bookmark() const { return AbsolutePosition(); }
  void setBookmark(double b) { setAbsolutePosition(static_cast<int>(b)); }

  int fieldCount() const { return names_.size(); }
  QString fieldName(int i) const { return names_.value(i); }
  // -1 when absent. The name as the query gives it, else in any case. A walk that asks for
  // the same names in the same order on each row finds each one by one comparison.
  int fieldIndex(const QString& name) const { return columnOf(name); }
  template <qsizetype N>
  int fieldIndex(const char (&name)[N]) const {
    const int asked = askedAgain(name);
    return asked >= 0 ? asked : columnOf(literal(name));
  }
  bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
  Field Fields(const QString& name) { return Fields(columnNamed(name)); }
  template <qsizetype N>
  Field Fields(const char (&name)[N]) { return Fields(columnLiteral(name)); }
  Field Fields(int index);
  Field operator[](const QString& name) { return Fields(name); }
  template <qsizetype N>
  Field operator[](const char (&name)[N]) { return Fields(name); }
  // The value of the current row, read in place: it stays as it is until the row is changed
  // or the recordset opened, closed, sorted or added to.
  const QVariant& value(const QString& name) const { return value(columnNamed(name)); }
  template <qsizetype N>
  const QVariant& value(const char (&name)[N]) const { return value(columnLiteral(name)); }
  const QVariant& value(int index) const {
    // a packed row just read, in line: scripts and reports read a value at every field of
    // every row
    // (a packed recordset is read-only, and the rows read go with a close)
    if (packed_ && cur_ >= 0 && uint(index) < uint(names_.size())) {
      if (readRow_[0] == cur_) return read_[0].constData()[index];
      if (readRow_[1] == cur_) return read_[1].constData()[index];
    }
    // and a row of values, where no text becomes a date when read
    if (uint(cur_) < uint(direto_) && uint(index) < uint(names_.size()))
      return cells_.constData()[qsizetype(cur_) * names_.size() + index];
    return valueAt(index);
  }
  void setValue(const QString& name, const QVariant& v);
  void setValue(int index, const QVariant& v);
  bool isWritable(int index) const;

  void AddNew();
  void Update();
  void CancelUpdate();
  void Delete();
  int EditMode() const { return editMode_; }

  // Batched write-back. From BeginBatch on, the Update of an edited row keeps its changes
  // instead of writing them (an added row and a Delete write those kept first, then their own);
  // UpdateBatch writes every change kept, in the order made, and ends the batch. The rows changed
  // in the same columns one after another go as one db::BatchUpdate: one statement and one round
  // trip on PostgreSQL whatever their number. A row that no longer matches raises the error its
  // Update would; what is kept is forgotten at any failure (the rows keep the values set, for the
  // caller to undo with its transaction and read again), and on Close and Requery.
  void BeginBatch() { batching_ = true; }
  void UpdateBatch();
  bool batching() const { return batching_; }

  const QString& baseTable() const { return base_; }

  // Puts the rows in the order of one field (Null first, numbers and dates by value, texts
  // without case), ties in their present order; the current row stays current. Refused (5)
  // while a row is being edited. Gives, for each position from 1 after the sort, the
  // position the row had before (index 0 for position 1).
  QVector<int> Sort(const QString& field, bool ascending = true);

 private:
  friend class Field;

  // A name written in the code ("cli_codigo"), read without building a QString.
  template <qsizetype N>
  static QUtf8StringView literal(const char (&name)[N]) { return QUtf8StringView(name, qstrnlen(name, N)); }
  int findColumn(const QString& name) const;  // by the names' tables alone
  int columnOf(QAnyStringView name) const;
  int columnNamed(QAnyStringView name) const;  // raises 3265 when absent, 3704 when closed
  // The column of a name written in the code when it is the one asked at this step of the
  // row's walk before (compared as bytes, in line); -1 otherwise.
  template <qsizetype N>
  int askedAgain(const char (&name)[N]) const {
    if (asked_ >= askedOrder_.size() || name[N - 1] != 0) return -1;
    const Asked& a = askedOrder_.constData()[asked_];
    if constexpr (N <= qsizetype(sizeof a.inicio)) {
      // a short name and its nul, padded with nuls, against the first bytes of the one asked
      quint64 palavras[2] = {0, 0};
      std::memcpy(palavras, name, N);
      if (a.inicio[0] != palavras[0] || a.inicio[1] != palavras[1]) return -1;
    } else if (a.utf8.size() != N - 1 || !sameBytes(a.utf8.constData(), name)) {
      return -1;
    }
    ++asked_;
    return a.column;
  }
  // The N bytes of a name and its nul against those of `a` (as many and its nul), eight at a time.
  template <qsizetype N>
  static bool sameBytes(const char* a, const char (&name)[N]) {
    for (qsizetype i = 0; i + 8 <= N; i += 8) {
      quint64 x, y;
      std::memcpy(&x, a + i, 8);
      std::memcpy(&y, name + i, 8);
      if (x != y) return false;
    }
    if constexpr (N % 8 != 0) {
      quint64 x = 0, y = 0;
      std::memcpy(&x, a + N - N % 8, N % 8);
      std::memcpy(&y, name + N - N % 8, N % 8);
      return x == y;
    }
    return true;
  }
  template <qsizetype N>
  int columnLiteral(const char (&name)[N]) const {
    const int asked = askedAgain(name);
    return asked >= 0 ? asked : columnNamed(literal(name));
  }
  const QVariant& valueAt(int index) const;
  void newRow() const { asked_ = 0; }

  int rowTotal() const { return deleted_.size(); }  // rows held, deleted ones included
  QVariant& cell(int row, int col) const {
    if (packed_) unpack();
    return cells_[qsizetype(row) * names_.size() + col];
  }
  QVariant& packedCell(int row, int col) const;
  void unpack() const;  // the packed rows as cells, for anything but reading a row
  QVariantList rowValues(int row) const;
  void requireOpen() const {
    if (!open_) raiseClosed();
  }
  [[noreturn]] static void raiseClosed();
  void requireRow() const;
  void requireUpdatable() const;
  int step(int from, int dir) const;  // next visible row from 'from' in direction dir
  void leaveRow() {
    if (editMode_ != adEditNone) Update();
  }
  void resolveBase();
  // An edited row's changed columns and values written by its key.
  void writeRow(const QStringList& cols, const QVariantList& vals, const QVariantList& keys);
  void writeHeld();  // the changes kept by a batch, written; the batch goes on
  [[noreturn]] void raiseRowNotFound() const;
  // The state of a recordset whose rows and columns were just read.
  void aberto(Connection& cn, const QString& sql, const QVariantList& params, Mode mode);

  Connection* cn_ = nullptr;
  bool open_ = false;
  quint64 closings_ = 0;
  Mode mode_ = Mode::Static;
  QString sql_;
  QVariantList params_;
  QStringList names_;
  QHash<QString, int> index_;  // lower-cased name -> first column of that name
  QHash<QString, int> exact_;  // name as the query gives it
  // The values of every row, one after the other; SQLite date texts become dates when read.
  mutable QVector<QVariant> cells_;
  bool textDates_ = false;  // SQLite's: a text in a date's form reads as that date
  // The rows read in place, from the first: every row when they are cells, none deleted and
  // none of their texts a date when read; else none. Set again whenever the rows change.
  mutable int direto_ = 0;
  void diretos() const { direto_ = !packed_ && !textDates_ && live_ == rowTotal() ? rowTotal() : 0; }
  // A read-only recordset on SQLite (read straight from the engine), or of many values
  // (PackedRows::packFrom), keeps its rows packed instead, and reads the row it stands on into
  // one of two rows of values (a value read stays as it was while the next row is read). One of
  // fewer values that reads its rows again (a walk after the first) takes them as values then.
  mutable PackedRows rows_;
  mutable bool packed_ = false;
  mutable qsizetype decoded_ = 0;  // rows read out of the packed ones
  mutable QVector<QVariant> read_[2];
  mutable int readRow_[2] = {-1, -1};
  mutable int readNext_ = 0;
  // The names asked for since the row last changed, in the order asked, with their columns:
  // the next name asked is first compared with the one asked at the same step before.
  struct Asked {
    Asked(const QString& nome, int coluna) : name(nome), utf8(nome.toUtf8()), column(coluna) {
      std::memcpy(inicio, utf8.constData(), size_t(std::min(utf8.size(), qsizetype(sizeof inicio))));
    }
    QString name;
    QByteArray utf8;  // the name's bytes
    int column;
    quint64 inicio[2] = {0, 0};  // its first 16 bytes, nuls after a shorter one
  };
  mutable QVector<Asked> askedOrder_;
  mutable int asked_ = 0;
  QVector<bool> deleted_;  // per row
  QVariantList original_;  // the row being edited as it was before the edit
  int cur_ = 0;           // 0-based; -1 = BOF, rowTotal() = EOF
  int editMode_ = adEditNone;
  int addPrevious_ = -1;  // position before AddNew, restored by CancelUpdate
  // A batch's changes kept: each row's changed columns, their values then and now, its key.
  struct Held {
    QStringList cols;
    QVariantList before, vals, keys;
  };
  QVector<Held> held_;
  bool batching_ = false;
  QString base_;
  QStringList pk_;
  QVector<bool> writable_;
  int live_ = 0;          // rows not deleted
};

}  // namespace db
