#include "platform/db/Recordset.h"

#include "platform/db/BatchUpdate.h"
#include "platform/db/Connection.h"
#include "platform/ui/Alocador.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <exception>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlDriver>
#include <QSqlResult>
#include <libpq-fe.h>

namespace db {

namespace {

enum RecordsetError {
  ErrNoCurrentRecord = 3021,
  ErrNotUpdatable = 3251,
  ErrItemNotFound = 3265,
  ErrClosed = 3704,
  ErrOutOfRange = 3001,
  ErrRowNotFound = -2147217864,  // the row changed or vanished since it was read
};

[[noreturn]] void raise(int number, const QString& text) { throw vb::Error(number, text); }

bool isNullish(const QVariant& v) { return !v.isValid() || v.typeId() == QMetaType::Nullptr; }

constexpr int kAskedNames = 64;  // names remembered in the order a row's walk asks for them

// Whether the name asked is that one; a name written in the code in plain ASCII is compared
// a byte to a character, without decoding.
bool sameName(const QString& a, QAnyStringView b) {
  return b.visit([&](auto v) {
    if constexpr (std::is_same_v<decltype(v), QUtf8StringView>) {
      const auto* p = reinterpret_cast<const unsigned char*>(v.data());
      const qsizetype n = v.size();
      const QChar* q = a.constData();
      bool ascii = true;
      bool igual = a.size() == n;
      for (qsizetype i = 0; i < n && ascii; ++i) {
        ascii = p[i] < 0x80;
        igual = igual && q[i].unicode() == p[i];
      }
      return ascii ? igual : QAnyStringView::equal(a, v);
    } else {
      return QAnyStringView::equal(a, v);
    }
  });
}

}  // namespace

// ---- Field

const QVariant& Field::Value() const { return rs_->value(index_); }
void Field::setValue(const QVariant& v) { rs_->setValue(index_, v); }
QString Field::Name() const { return rs_->fieldName(index_); }

// ---- Recordset

namespace {

// A cell's value ended as QVariant's destructor ends it, in line for the kinds the rows hold
// most: nothing to do for numbers and dates, a text's own destructor for a text held in the
// variant.
inline void destroi(QVariant& v) {
  const QVariant::Private& d = v.data_ptr();
  if (!d.is_shared) {
    const QtPrivate::QMetaTypeInterface* const tipo = d.typeInterface();
    if (!tipo || !tipo->dtor) return;
    if (tipo == QMetaType::fromType<QString>().iface())
      return static_cast<QString*>(static_cast<void*>(&v.data_ptr().data.data))->~QString();
  }
  v.~QVariant();
}

// The array a list is made of, whose count of values its destructor ends (a QList holds that
// array alone).
QArrayDataPointer<QVariant>& arranjo(QVector<QVariant>& lista) {
  static_assert(std::is_standard_layout_v<QVector<QVariant>> &&
                sizeof(QVector<QVariant>) == sizeof(QArrayDataPointer<QVariant>));
  return *reinterpret_cast<QArrayDataPointer<QVariant>*>(&lista);
}

// Rows freed a slice at a time, the windows' events let through between slices: a year's rows
// take a tenth of a second and more to free, and the library's merge of the freed blocks as
// long again (ui::JuntaLiberados).
void liberaAosPoucos(QVector<QVariant>& celulas) {
  constexpr qsizetype kFatia = qsizetype(1) << 15;
  if (!celulas.isDetached()) {
    celulas = {};
    return;
  }
  QVariant* const c = celulas.data();
  for (qsizetype fim = celulas.size(); fim > kFatia; fim -= kFatia) {
    for (qsizetype i = fim; i-- > fim - kFatia;) destroi(c[i]);
    arranjo(celulas).size = fim - kFatia;
    ui::JuntaLiberados();
    try {
      Connection::esperaSeVez();
    } catch (...) {
      // the rows are freed whatever the Espera says: a cancelled work meets its cancel at its
      // next statement
    }
  }
  for (qsizetype i = celulas.size(); i-- > 0;) destroi(c[i]);
  arranjo(celulas).size = 0;
  celulas = {};  // clear() would keep the room of the largest read so far (a year's report)
}

// The rows from which a read lets its kept statement go (see Connection::ForgetKept): a read
// of fewer rows runs its statement again prepared; one of more pays the preparing only once.
constexpr int kLongRead = 1000;
}  // namespace

// A read dropped with its rows frees them as a close does (not while an error unwinds: no
// events then).
Recordset::~Recordset() {
  if (std::uncaught_exceptions() == 0) liberaAosPoucos(cells_);
}

namespace {
// PostgreSQL's result as the driver holds it; nullptr on the other engines.
const PGresult* resultadoPg(const QSqlQuery& q) {
  const QSqlResult* res = q.result();
  const QVariant h = res ? res->handle() : QVariant();
  return h.isValid() && qstrcmp(h.typeName(), "pg_result*") == 0 ? *static_cast<PGresult* const*>(h.constData()) : nullptr;
}

// The names of a result's columns. The driver's record looks up the table of each column in
// PostgreSQL's catalogue, a round trip per table the first time: there they come from the result.
QStringList nomesDasColunas(const QSqlQuery& q) {
  QStringList l;
  if (const PGresult* r = resultadoPg(q)) {
    for (int i = 0; i < PQnfields(r); ++i) l << QString::fromUtf8(PQfname(r, i));
    return l;
  }
  const QSqlRecord rec = q.record();
  for (int i = 0; i < rec.count(); ++i) l << rec.fieldName(i);
  return l;
}
// The kinds of PostgreSQL's columns read from the engine's texts here; any other value is
// the driver's.
enum class Pg { Driver, Texto, Inteiro, Logico, Data, Momento, Numerico };
// A numeric column read as a whole number (scale 0) or as a double.
enum class Numero { Nao, Decimal, Inteiro };

// The digits from p on into m; where they stop.
inline const char* digitos(const char* p, quint64& m) {
  for (unsigned d; (d = unsigned(*p) - unsigned('0')) <= 9; ++p) m = m * 10 + d;
  return p;
}

// A whole number as the engine writes it ("-123"), of up to 18 digits, read up to the nul its
// text ends with; false for any other text.
Q_ALWAYS_INLINE bool inteiroPg(const char* t, qint64& v) {
  const bool menos = *t == '-';
  const char* const inicio = t + menos;
  quint64 m = 0;
  const char* const fim = digitos(inicio, m);
  if (*fim || fim == inicio || fim - inicio > 18) return false;
  v = menos ? -qint64(m) : qint64(m);
  return true;
}

// A decimal as the engine writes a numeric ("-1234.5000"), read as the nearest double, as
// std::from_chars reads it: digits that make a whole number below 2^53 and a power of ten up to
// 10^22 are both exact doubles, and their quotient is rounded once. False for any other text
// (more digits, an exponent, NaN).
Q_ALWAYS_INLINE bool decimalPg(const char* t, double& v) {
  static constexpr double kPotencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                          1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};
  const bool menos = *t == '-';
  const char* const inicio = t + menos;
  quint64 m = 0;
  const char* p = digitos(inicio, m);
  qsizetype inteiros = p - inicio, casas = 0;
  if (inteiros > 19) return false;
  if (*p == '.') {
    const char* const fracao = p + 1;
    p = digitos(fracao, m);
    casas = p - fracao;
    if (casas == 0 || inteiros + casas > 19) return false;
  }
  if (*p || inteiros + casas == 0 || m >= (quint64(1) << 53)) return false;
  const double x = double(m) / kPotencias[casas];
  v = menos ? -x : x;
  return true;
}

// A date as the engine writes it ("2026-03-08"); nothing for any other text.
std::optional<QDate> dataPg(const char* t, int len) {
  int y = 0, m = 0, d = 0;
  if (len == 10 && t[4] == '-' && t[7] == '-' && std::from_chars(t, t + 4, y).ptr == t + 4 &&
      std::from_chars(t + 5, t + 7, m).ptr == t + 7 && std::from_chars(t + 8, t + 10, d).ptr == t + 10) {
    const QDate data(y, m, d);
    if (data.isValid()) return data;
  }
  return std::nullopt;
}

// The engine writes a numeric in plain ASCII ("-1234.5000"): read without the locale's
// parser, which took longer than the rest of the row; nothing for any other text.
std::optional<QVariant> numeroAscii(const char* bytes, qsizetype n, Numero tipo) {
  if (tipo == Numero::Inteiro) {
    long long inteiro = 0;
    const auto [fim, erro] = std::from_chars(bytes, bytes + n, inteiro);
    if (erro == std::errc() && fim == bytes + n) return qlonglong(inteiro);
  }
  double d = 0;
  const auto [fim, erro] = std::from_chars(bytes, bytes + n, d);
  if (erro == std::errc() && fim == bytes + n) return d;
  return std::nullopt;
}

// Whether a UTF-8 text is that text: UTF-8 takes a byte for each UTF-16 unit of plain ASCII
// and more for any other character, so texts of as many bytes as units are compared as bytes.
bool mesmoTexto(const char* t, int len, const QString& s) {
  const qsizetype n = s.size();
  if (n > len) return false;
  if (n < len) return QAnyStringView::equal(QUtf8StringView(t, len), s);
  const QChar* u = s.constData();
  for (qsizetype i = n - 1; i >= 0; --i)  // texts of a column mostly differ at their end
    if (u[i].unicode() != uchar(t[i])) return false;
  return true;
}

// Where a value read from PostgreSQL goes: the packed rows of a read-only recordset...
struct AoPacote {
  PackedRows& linhas;
  void nulo() { linhas.addNull(); }
  void inteiro(int v) { linhas.addInt(v); }
  void longo(qint64 v) { linhas.addInteger(v); }
  void real(double v) { linhas.addReal(v); }
  void logico(bool v) { linhas.addBool(v); }
  void data(QDate v) { linhas.addDate(v); }
  void momento(const QDateTime& v) { linhas.addMoment(v); }
  void texto(const char* t, int len) { linhas.addUtf8(t, len); }
  void outro(const QVariant& v) { linhas.add(v); }
};

// A value of PostgreSQL's result as libpq keeps it: its length (-1 for a null) and its text.
struct ValorPg {
  int len;
  char* value;
};

// The values of a result a row at a time. libpq keeps each row as an array of its values, its
// rows' arrays in the result's fourth field (its layout the same since PostgreSQL 7): read there
// when the result's first fields and its first and last rows read so through libpq's own
// functions, else copied a row at a time from those functions.
class ValoresPg {
 public:
  ValoresPg(const PGresult* r, int colunas) : r_(r), colunas_(colunas) {
    if (!r || colunas == 0) return;
    struct Resultado {
      int ntups;
      int numAttributes;
      PGresAttDesc* attDescs;
      ValorPg** tuples;
    };
    const auto* cru = reinterpret_cast<const Resultado*>(r);
    const int linhas = PQntuples(r);
    bool igual = cru->ntups == linhas && cru->numAttributes == colunas && cru->attDescs &&
                 cru->attDescs[0].name == PQfname(r, 0) && cru->attDescs[colunas - 1].name == PQfname(r, colunas - 1) &&
                 (linhas == 0 || cru->tuples);
    for (const int l : {0, linhas - 1})
      for (int i = 0; igual && linhas > 0 && i < colunas; ++i) {
        const ValorPg& v = cru->tuples[l][i];
        igual = v.value == PQgetvalue(r, l, i) && (PQgetisnull(r, l, i) ? v.len == -1 : v.len == PQgetlength(r, l, i));
      }
    if (igual) linhas_ = cru->tuples;
    else copia_.resize(colunas);
  }
  const ValorPg* linha(int l) {
    if (linhas_) return linhas_[l];
    for (int i = 0; i < colunas_; ++i)
      copia_[i] = {PQgetisnull(r_, l, i) ? -1 : PQgetlength(r_, l, i), PQgetvalue(r_, l, i)};
    return copia_.constData();
  }

 private:
  const PGresult* r_;
  int colunas_;
  ValorPg* const* linhas_ = nullptr;
  QVector<ValorPg> copia_;
};

// Texts of plain ASCII made a block of characters at a time, each pointing at its characters in
// its block and keeping the block (of a few kilobytes) for as long as any of them lives: making
// each text its own costs an allocation and its freeing more than reading the rest of its row.
class BlocoTextos {
 public:
  // A null text for one that is not plain ASCII.
  QString ascii(const char* t, qsizetype n) {
    if (n + 1 > livre_) novo(n + 1);
    char16_t* p = fim_;
    // eight characters at a time: each byte widened to its unit, a high bit in any told apart
    quint64 bits = 0;
    qsizetype i = 0;
    for (; Q_BYTE_ORDER == Q_LITTLE_ENDIAN && i + 8 <= n; i += 8) {
      quint64 b;
      std::memcpy(&b, t + i, 8);
      bits |= b;
      const quint64 baixo = b & 0xffffffffu, alto = b >> 32;
      const quint64 u0 = espalha(baixo), u1 = espalha(alto);
      std::memcpy(p + i, &u0, 8);
      std::memcpy(p + i + 4, &u1, 8);
    }
    if (i < n && i >= 8) {  // the last eight again, the few past the last whole eight among them
      quint64 b;
      std::memcpy(&b, t + n - 8, 8);
      bits |= b;
      const quint64 u0 = espalha(b & 0xffffffffu), u1 = espalha(b >> 32);
      std::memcpy(p + n - 8, &u0, 8);
      std::memcpy(p + n - 4, &u1, 8);
      i = n;
    }
    for (; i < n; ++i) {
      bits |= uchar(t[i]);
      p[i] = char16_t(uchar(t[i]));
    }
    if (bits & 0x8080808080808080ull) return QString();
    p[n] = 0;  // a QString's characters end with a nul
    fim_ += n + 1;
    livre_ -= n + 1;
    bloco_.d->ref();
    return QString(QString::DataPointer(bloco_.d, p, n));
  }

 private:
  static constexpr qsizetype kBloco = 2048;  // characters
  // Four bytes into four 16-bit units, in the order they stand (little-endian).
  static quint64 espalha(quint64 x) {
    x = (x | (x << 16)) & 0x0000ffff0000ffffull;
    return (x | (x << 8)) & 0x00ff00ff00ff00ffull;
  }
  void novo(qsizetype minimo) {
    QString bloco(std::max(minimo, kBloco), Qt::Uninitialized);
    bloco_ = std::move(bloco.data_ptr());
    fim_ = bloco_.data();
    livre_ = bloco_.size;
  }
  QString::DataPointer bloco_;  // the block being filled, held while it is
  char16_t* fim_ = nullptr;
  qsizetype livre_ = 0;
};

// A variant of a T as its constructor makes it, but for its room (zeroed).
template <typename T>
const QVariant::Private kVariante{QMetaType::fromType<T>()};

// ... or a cell of any other, built where it stays (a cell not built yet, as the room made
// for the rows holds them). A text equal to the one above it (the name of a group the rows
// are ordered by) shares its characters.
struct NaCelula {
  QVariant* celula;
  qsizetype acima;  // how many cells back the one above is, below the first row (else 0)
  BlocoTextos& textos;
  void nulo() { new (celula) QVariant(QMetaType::fromType<std::nullptr_t>()); }
  void inteiro(int v) { constroi<int>(v); }
  void longo(qint64 v) { constroi<qlonglong>(v); }
  void real(double v) { constroi<double>(v); }
  void logico(bool v) { constroi<bool>(v); }
  void data(QDate v) { constroi<QDate>(v); }
  void momento(const QDateTime& v) { constroi<QDateTime>(v); }
  void texto(const char* t, int len) {
    // (the variant's own type pointer: QVariant::typeId is a call into Qt)
    if (acima) {
      const QVariant::Private& d = celula[-acima].data_ptr();
      if (d.typeInterface() == QMetaType::fromType<QString>().iface() && mesmoTexto(t, len, d.get<QString>()))
        return constroi<QString>(d.get<QString>());
    }
    QString s = textos.ascii(t, len);
    if (s.isNull()) s = QString::fromUtf8(t, len);
    constroi<QString>(std::move(s));
  }
  void outro(const QVariant& v) { new (celula) QVariant(v); }

 private:
  // The variant of a T held in its own room, as QVariant's constructor of a T builds it, in line.
  template <typename T, typename A>
  void constroi(A&& a) {
    static_assert(QVariant::Private::CanUseInternalSpace<T>);
    QVariant::Private& d = (new (celula) QVariant())->data_ptr();
    d = kVariante<T>;
    new (&d.data.data) T(std::forward<A>(a));
  }
};

}  // namespace

void Recordset::Open(const QString& sqlText, Connection& cn, Mode mode, const QVariantList& params) {
  const Connection::Medicao medicao(sqlText);  // the whole read
  Close();
  if (!cn.isOpen()) raise(3709, QStringLiteral("A conexão com o banco de dados não está aberta."));
  static const QRegularExpression bareName(R"(^\s*[A-Za-z_][A-Za-z0-9_.]*\s*$)");
  // A statement has a blank between words; only a blank-free text can be a bare table name.
  const bool talvezNome = !sqlText.trimmed().contains(QLatin1Char(' '));
  const QString sql =
      talvezNome && bareName.match(sqlText).hasMatch() ? "select * from " + sqlText.trimmed() : sqlText;

  if (cn.engine() == Engine::SQLite) {
    // Read straight from the engine's kept statement.
    const Connection::ColumnLayout* layout = nullptr;
    int linhas = 0;
    try {
      linhas = cn.ReadKeptSqlite(sql, params, cells_, &layout, mode == Mode::Static ? &rows_ : nullptr);
    } catch (...) {
      Close();
      throw;
    }
    names_ = layout->names;
    index_ = layout->index;
    exact_ = layout->exact;
    deleted_ = QVector<bool>(linhas, false);
    packed_ = rows_.rowCount() > 0;
    aberto(cn, sql, params, mode);
    return;
  }
  // The whole result is read here and the query finished, so the statement can stay prepared.
  QSqlQuery q = cn.RunKept(sql, params);

  // The engine's own result, whole in memory (see below): the names and kinds of the columns
  // come from it, not from the driver's record (see nomesDasColunas).
  const PGresult* r = resultadoPg(q);
  const QSqlRecord rec = r ? QSqlRecord() : q.record();
  const int n = r ? PQnfields(r) : rec.count();
  Connection::ColumnLayout* layout = cn.keptLayout(sql);
  if (layout && layout->filled && layout->names.size() == n) {
    names_ = layout->names;
    index_ = layout->index;
    exact_ = layout->exact;
  } else {
    names_.reserve(n);
    const QStringList nomes = nomesDasColunas(q);
    for (int i = 0; i < n; ++i) {
      const QString& nome = nomes[i];
      names_ << nome;
      if (!exact_.contains(nome)) exact_.insert(nome, i);
      const QString key = nome.toLower();
      if (!index_.contains(key)) index_.insert(key, i);
    }
    if (layout) *layout = {true, names_, index_, exact_};
  }
  // PostgreSQL's numerics arrive as text (see Connection::run): a column of scale 0 gives
  // whole numbers, exact to 19 digits, and any other a double, as the driver's own reading did.
  QVector<Numero> numeros(n, Numero::Nao);
  if (q.numericalPrecisionPolicy() == QSql::HighPrecision)
    for (int i = 0; i < n; ++i) {
      if (r) {
        // numeric (the driver's double); its modifier holds the scale, -1 none declared
        if (PQftype(r, i) == 1700) {
          const int modificador = PQfmod(r, i);
          numeros[i] = modificador != -1 && ((modificador - 4) & 0xffff) == 0 ? Numero::Inteiro : Numero::Decimal;
        }
      } else if (rec.field(i).metaType().id() == QMetaType::Double) {
        numeros[i] = rec.field(i).precision() == 0 ? Numero::Inteiro : Numero::Decimal;
      }
    }
  auto numero = [&](const QVariant& v, Numero tipo) -> QVariant {
    if (tipo == Numero::Nao || v.typeId() != QMetaType::QString) return v;
    // Any text that is not plain ASCII goes the long way.
    const QString& curto = *static_cast<const QString*>(v.constData());
    char bytes[64];
    const qsizetype n = curto.size();
    bool ascii = n > 0 && n < qsizetype(sizeof bytes);
    for (qsizetype i = 0; ascii && i < n; ++i) {
      const char16_t c = curto.at(i).unicode();
      ascii = c < 0x80;
      bytes[i] = char(c);
    }
    if (ascii)
      if (std::optional<QVariant> lido = numeroAscii(bytes, n, tipo)) return *lido;
    const QString texto = v.toString();
    if (tipo == Numero::Inteiro) {
      bool ok = false;
      const qlonglong inteiro = texto.toLongLong(&ok);
      if (ok) return inteiro;
    }
    return texto.toDouble();
  };
  const QVariant null = QVariant::fromValue(nullptr);
  // The engine's own result, whole in memory: the values of the common kinds and forms are
  // read from its texts in place, where the driver copies and converts each one (a timestamp
  // through the general date parser); any other value is the driver's, as before.
  const PGconn* c = nullptr;
  if (r) {
    const QVariant h = cn.database().driver()->handle();
    if (h.isValid() && qstrcmp(h.typeName(), "pg_conn*") == 0) c = *static_cast<PGconn* const*>(h.constData());
  }
  if (!c || PQntuples(r) != q.size() || PQnfields(r) != n || qstrcmp(pg_encoding_to_char(PQclientEncoding(c)), "UTF8") != 0)
    r = nullptr;
  QVector<Pg> tipos(n, Pg::Driver);
  for (int i = 0; r && i < n; ++i) {
    switch (PQftype(r, i)) {
      case 19: case 25: case 1042: case 1043: tipos[i] = Pg::Texto; break;        // name, text, char(n), varchar
      case 21: case 23: tipos[i] = Pg::Inteiro; break;                             // int2, int4
      case 16: tipos[i] = Pg::Logico; break;                                       // bool
      case 1082: tipos[i] = Pg::Data; break;                                       // date
      case 1114: tipos[i] = Pg::Momento; break;                                    // timestamp
      case 1700: tipos[i] = numeros[i] == Numero::Nao ? Pg::Driver : Pg::Numerico; break;  // numeric
      default: break;
    }
  }
  // Where every column is read from the engine's texts, the rows are walked in the engine's
  // result itself, not through the driver's.
  const bool direto = r && std::none_of(tipos.cbegin(), tipos.cend(), [](Pg t) { return t == Pg::Driver; });
  // The value of column i of the row `linha` into `destino`, from the engine's text (`v`, the
  // row's values) where it can be read there, else as the driver reads it (the query put on
  // that row first).
  const Pg* const tipo = tipos.constData();
  const Numero* const numerico = numeros.constData();
  auto le = [&](auto& destino, const ValorPg* v, int linha, int i) {
    const char* t = v[i].value;
    const int len = v[i].len;
    if (len < 0) return destino.nulo();
    qint64 inteiro = 0;
    double real = 0;
    switch (tipo[i]) {
      case Pg::Texto: return destino.texto(t, len);
      case Pg::Inteiro:
        if (inteiroPg(t, inteiro)) return destino.inteiro(int(inteiro));
        break;
      case Pg::Logico: return destino.logico(t[0] == 't');
      case Pg::Data:
        if (const std::optional<QDate> d = dataPg(t, len)) return destino.data(*d);
        break;
      case Pg::Momento:
        if (const QDateTime* d = cn.momentFromText(QLatin1StringView(t, len))) return destino.momento(*d);
        break;
      case Pg::Numerico:
        if (numerico[i] == Numero::Inteiro ? inteiroPg(t, inteiro) : decimalPg(t, real))
          return numerico[i] == Numero::Inteiro ? destino.longo(inteiro) : destino.real(real);
        if (const std::optional<QVariant> lido = numeroAscii(t, len, numerico[i])) return destino.outro(*lido);
        break;
      case Pg::Driver: break;
    }
    if (direto) q.seek(linha);
    destino.outro(numero(q.value(i), numerico[i]));
  };
  ValoresPg valores(r, n);
  int lidas = 0;
  // A read-only recordset of many values (PackedRows::packFrom) packs its rows, on PostgreSQL
  // straight from the engine's texts; any other takes its rows' room at once, not grown by
  // doubling.
  const bool empacota = mode == Mode::Static && qsizetype(q.size()) * n >= PackedRows::packFrom();
  QVector<QVariant> umaLinha;
  // Each value is built in its place in room made ahead (appending one at a time cost more
  // than reading most values); from the engine's result, in room not filled first, the list
  // taking each row when it is built.
  qsizetype pos = 0;
  const int total = r ? PQntuples(r) : 0;
  const bool cru = r && !empacota;
  QArrayDataPointer<QVariant> celulas;  // the cells read so far, where `cru`
  if (empacota && !r) umaLinha.resize(n);
  else if (cru) celulas = QArrayDataPointer<QVariant>(QTypedArrayData<QVariant>::allocate(qsizetype(total) * n));
  else if (!empacota && q.size() > 0) cells_.resize(qsizetype(q.size()) * n);
  AoPacote pacote{rows_};
  BlocoTextos textos;
  for (int linha = 0;; ++linha) {
    if (direto ? linha >= total : !q.next()) break;
    if ((++lidas & 1023) == 0) Connection::esperaSeVez();
    if (!direto) linha = q.at();
    if (empacota && r) {
      const ValorPg* const v = valores.linha(linha);
      rows_.beginRow(n);
      for (int i = 0; i < n; ++i) le(pacote, v, linha, i);
      continue;
    }
    if (cru) {
      // (the result has no more rows than the room was made for)
      const ValorPg* const v = valores.linha(linha);
      NaCelula celula{celulas.data() + pos, lidas > 1 ? n : 0, textos};
      for (int i = 0; i < n; ++i, ++celula.celula) le(celula, v, linha, i);
      celulas.size += n;
      pos += n;
      continue;
    }
    if (!empacota && pos + n > cells_.size()) cells_.resize(std::max(pos + n, 2 * cells_.size()));
    QVariant* const fila = empacota ? umaLinha.data() : cells_.data() + pos;
    for (int i = 0; i < n; ++i) fila[i] = q.isNull(i) ? null : numero(q.value(i), numeros[i]);
    if (empacota) rows_.append(umaLinha.constData(), n);
    else pos += n;
  }
  if (cru) cells_ = QVector<QVariant>(std::move(celulas));
  else if (!empacota) cells_.resize(pos);
  deleted_ = QVector<bool>(lidas, false);
  rows_.squeeze();
  packed_ = empacota && rows_.rowCount() > 0;
  const QSqlError failure = q.lastError();
  q.finish();
  // The driver would hold the engine's copy of a long result for as long as the statement is
  // kept: the rows are all here, so the statement goes, and that copy with this query.
  if (lidas >= kLongRead) cn.ForgetKept(sql);
  if (failure.isValid()) {
    Close();
    throw cn.toError(failure, sql);
  }

  aberto(cn, sql, params, mode);
}

void Recordset::aberto(Connection& cn, const QString& sql, const QVariantList& params, Mode mode) {
  cn_ = &cn;
  sql_ = sql;
  params_ = params;
  mode_ = mode;
  open_ = true;
  textDates_ = cn.engine() == Engine::SQLite;
  live_ = rowTotal();
  cur_ = 0;
  writable_ = QVector<bool>(names_.size(), false);
  diretos();
  if (mode_ != Mode::Static) resolveBase();
}

void Recordset::resolveBase() {
  static const QRegularExpression fromRe(R"re(\bfrom\s+"?([A-Za-z_][A-Za-z0-9_.]*)"?)re",
                                         QRegularExpression::CaseInsensitiveOption);
  const auto m = fromRe.match(sql_);
  if (!m.hasMatch()) return;
  base_ = m.captured(1);
  // "server.table" of the other dialects: the catalogue knows the table by its own name
  const QStringList cols = cn_->columns(base_);
  pk_ = cn_->primaryKey(base_);
  for (int i = 0; i < names_.size(); ++i) writable_[i] = cols.contains(names_[i].toLower());
}

void Recordset::Close() {
  open_ = false;
  ++closings_;
  cn_ = nullptr;
  sql_.clear();
  params_.clear();
  names_.clear();
  index_.clear();
  exact_.clear();
  liberaAosPoucos(cells_);
  rows_.clear();
  packed_ = false;
  decoded_ = 0;
  readRow_[0] = readRow_[1] = -1;
  askedOrder_.clear();
  asked_ = 0;
  deleted_.clear();
  original_.clear();
  writable_.clear();
  base_.clear();
  pk_.clear();
  cur_ = 0;
  live_ = 0;
  direto_ = 0;
  editMode_ = adEditNone;
  addPrevious_ = -1;
  held_.clear();
  batching_ = false;
}

void Recordset::Requery() {
  requireOpen();
  Connection* cn = cn_;
  const QString sql = sql_;
  const QVariantList params = params_;
  const Mode mode = mode_;
  Open(sql, *cn, mode, params);
}

void Recordset::RequeryAposConfirmar() {
  requireOpen();
  cn_->LeAposConfirmar(sql_, params_);
}

void Recordset::Acrescenta(Recordset& outro) {
  requireOpen();
  outro.requireOpen();
  if (outro.names_.size() != names_.size())
    raise(ErrItemNotFound, QStringLiteral("As colunas da página lida não são as da consulta."));
  const bool eof = cur_ >= rowTotal();
  unpack();
  outro.unpack();
  if (cells_.isEmpty()) cells_ = std::move(outro.cells_);
  else cells_.append(outro.cells_);
  deleted_.append(outro.deleted_);
  live_ += outro.live_;
  diretos();
  if (eof) cur_ = rowTotal();
  outro.Close();
}

void Recordset::raiseClosed() {
  raise(ErrClosed, QStringLiteral("A operação não é permitida com o recordset fechado."));
}

void Recordset::requireRow() const {
  requireOpen();
  if (Bof() || Eof() || deleted_[cur_])
    raise(ErrNoCurrentRecord, QStringLiteral("BOF ou EOF é verdadeiro, ou o registro atual foi excluído."));
}

void Recordset::requireUpdatable() const {
  requireOpen();
  if (mode_ == Mode::Static)
    raise(ErrNotUpdatable, QStringLiteral("O recordset é somente leitura e não aceita alterações."));
}

int Recordset::RecordCount() const { return open_ ? live_ : 0; }


int Recordset::step(int from, int dir) const {
  int i = from + dir;
  while (i >= 0 && i < rowTotal() && deleted_[i]) i += dir;
  return i;
}

QVariant& Recordset::packedCell(int row, int col) const {
  for (int k = 0; k < 2; ++k)
    if (readRow_[k] == row) return read_[k][col];
  const int k = readNext_;
  readNext_ = 1 - k;
  readRow_[k] = -1;
  if (++decoded_ > rows_.rowCount() && qsizetype(rows_.rowCount()) * names_.size() < PackedRows::packFrom()) {
    unpack();  // the references into the rows read so far stay good
    return cell(row, col);
  }
  rows_.read(row, read_[k]);
  readRow_[k] = row;
  return read_[k][col];
}

void Recordset::unpack() const {
  if (!packed_) return;
  cells_ = rows_.all();
  rows_.clear();
  packed_ = false;
  diretos();
  readRow_[0] = readRow_[1] = -1;
}

QVariantList Recordset::rowValues(int row) const {
  unpack();
  const qsizetype n = names_.size();
  return QVariantList(cells_.cbegin() + row * n, cells_.cbegin() + (row + 1) * n);
}


void Recordset::MoveFirst() {
  requireOpen();
  leaveRow();
  newRow();
  cur_ = live_ == 0 ? rowTotal() : step(-1, +1);
}

void Recordset::MoveLast() {
  requireOpen();
  leaveRow();
  newRow();
  cur_ = live_ == 0 ? rowTotal() : step(rowTotal(), -1);
}

void Recordset::MoveNext() {
  requireOpen();
  if (Eof()) raise(ErrNoCurrentRecord, QStringLiteral("BOF ou EOF é verdadeiro, ou o registro atual foi excluído."));
  leaveRow();
  newRow();
  // the next row, in line where none is deleted (a walk's every step)
  cur_ = live_ == rowTotal() ? cur_ + 1 : step(cur_, +1);
}

void Recordset::MovePrevious() {
  requireOpen();
  if (Bof()) raise(ErrNoCurrentRecord, QStringLiteral("BOF ou EOF é verdadeiro, ou o registro atual foi excluído."));
  leaveRow();
  newRow();
  cur_ = step(cur_, -1);
}

int Recordset::AbsolutePosition() const {
  if (Bof() || Eof()) return 0;
  if (live_ == rowTotal()) return cur_ + 1;
  int pos = 0;
  for (int i = 0; i <= cur_; ++i)
    if (!deleted_[i]) ++pos;
  return pos;
}

void Recordset::setAbsolutePosition(int pos) {
  requireOpen();
  if (pos < 1 || pos > live_) raise(ErrOutOfRange, QStringLiteral("A posição %1 está fora do intervalo.").arg(pos));
  leaveRow();
  newRow();
  if (live_ == rowTotal()) {
    cur_ = pos - 1;
    return;
  }
  for (int i = 0, seen = 0; i < rowTotal(); ++i)
    if (!deleted_[i] && ++seen == pos) {
      cur_ = i;
      return;
    }
}

int Recordset::findColumn(const QString& name) const {
  // Names are usually written as the query gives them: try that before folding the case.
  const auto exact = exact_.constFind(name);
  return exact != exact_.constEnd() ? *exact : index_.value(name.toLower(), -1);
}

int Recordset::columnOf(QAnyStringView name) const {
  if (asked_ < askedOrder_.size()) {
    const Asked& a = askedOrder_[asked_];
    if (sameName(a.name, name)) {
      ++asked_;
      return a.column;
    }
  }
  const QString nome = name.toString();
  const int column = findColumn(nome);
  if (column >= 0 && asked_ < kAskedNames) {
    if (asked_ < askedOrder_.size()) askedOrder_[asked_] = Asked(nome, column);
    else askedOrder_.append(Asked(nome, column));
    ++asked_;
  }
  return column;
}

int Recordset::columnNamed(QAnyStringView name) const {
  requireOpen();
  const int i = columnOf(name);
  if (i < 0) raise(ErrItemNotFound, QStringLiteral("O item não foi encontrado na coleção: %1").arg(name.toString()));
  return i;
}

Field Recordset::Fields(int index) {
  requireOpen();
  if (index < 0 || index >= names_.size())
    raise(ErrItemNotFound, QStringLiteral("O item não foi encontrado na coleção: %1").arg(index));
  return Field(this, index);
}

const QVariant& Recordset::valueAt(int index) const {
  // requireRow's test in line: scripts and reports read a value at every field of every row
  if (!open_ || live_ == 0 || cur_ < 0 || cur_ >= rowTotal() || deleted_[cur_]) requireRow();
  if (index < 0 || index >= names_.size())
    raise(ErrItemNotFound, QStringLiteral("O item não foi encontrado na coleção: %1").arg(index));
  QVariant& v = packed_ ? packedCell(cur_, index) : cell(cur_, index);
  // On SQLite a date given as text (a value set here) becomes a date when first read, as the
  // engine's reads give it.
  // (the variant's own type pointer: QVariant::typeId is a call into Qt on every read)
  if (v.data_ptr().typeInterface() == QMetaType::fromType<QString>().iface() && cn_->engine() == Engine::SQLite) {
    const QString* texto = static_cast<const QString*>(v.constData());
    if (texto->size() == 19 && texto->at(10) == QLatin1Char(' ')) {  // the shape of "yyyy-MM-dd HH:mm:ss"
      if (auto d = cn_->dateFromText(*texto)) v = *d;
    }
  }
  return v;
}

void Recordset::setValue(const QString& name, const QVariant& v) {
  requireOpen();
  const int i = fieldIndex(name);
  if (i < 0) raise(ErrItemNotFound, QStringLiteral("O item não foi encontrado na coleção: %1").arg(name));
  setValue(i, v);
}

bool Recordset::isWritable(int index) const { return index >= 0 && index < writable_.size() && writable_[index]; }

void Recordset::setValue(int index, const QVariant& v) {
  requireUpdatable();
  requireRow();
  if (!isWritable(index))
    raise(ErrNotUpdatable, QStringLiteral("O campo %1 não pode ser alterado: não pertence à tabela %2.")
                               .arg(fieldName(index), base_.isEmpty() ? QStringLiteral("base") : base_));
  if (editMode_ == adEditNone) {
    original_ = rowValues(cur_);
    editMode_ = adEditInProgress;
  }
  cell(cur_, index) = v;
}

void Recordset::AddNew() {
  requireUpdatable();
  leaveRow();
  if (base_.isEmpty())
    raise(ErrNotUpdatable, QStringLiteral("O recordset não tem tabela base para inclusão."));
  original_ = QVariantList(names_.size(), QVariant::fromValue(nullptr));
  addPrevious_ = cur_;
  newRow();
  cells_.append(original_);
  deleted_.append(false);
  cur_ = rowTotal() - 1;
  ++live_;
  diretos();
  editMode_ = adEditAdd;
}

void Recordset::Update() {
  requireUpdatable();
  if (editMode_ == adEditNone) return;
  QStringList cols;
  QVariantList vals, before;
  for (int i = 0; i < names_.size(); ++i) {
    if (!writable_[i]) continue;
    const QVariant& v = cell(cur_, i);
    const bool changed = editMode_ == adEditAdd ? !isNullish(v) : v != original_[i] || v.typeId() != original_[i].typeId();
    if (!changed) continue;
    cols << names_[i];
    vals << v;
    if (editMode_ != adEditAdd) before << original_[i];
  }
  const QString table = base_;
  if (editMode_ == adEditAdd) {
    writeHeld();
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i) marks << "?";
    QString sql = cols.isEmpty() ? QStringLiteral("insert into %1 default values").arg(table)
                                 : QStringLiteral("insert into %1 (%2) values (%3)").arg(table, cols.join(", "), marks.join(", "));
    const bool returning = cn_->engine() == Engine::SQLite || cn_->engine() == Engine::PostgreSQL;
    if (returning) sql += " returning *";
    // The writes stay prepared per text, as the reads do: a row costs one round trip.
    QSqlQuery q = cn_->RunKeptWrite(sql, vals);
    if (returning && q.next()) {
      const QStringList nomes = nomesDasColunas(q);
      for (int c = 0; c < nomes.size(); ++c) {
        const int i = findColumn(nomes[c]);
        if (i >= 0 && writable_[i]) cell(cur_, i) = cn_->fromDb(q.value(c), q.isNull(c));
      }
    }
    q.finish();
  } else if (!cols.isEmpty()) {
    if (pk_.isEmpty())
      raise(ErrNotUpdatable, QStringLiteral("A tabela %1 não tem chave primária: a linha não pode ser gravada.").arg(table));
    QVariantList keyVals;
    for (const QString& k : pk_) {
      const int i = findColumn(k);
      if (i < 0)
        raise(ErrNotUpdatable, QStringLiteral("A consulta não traz a coluna %1 da chave de %2.").arg(k, table));
      keyVals << original_[i];
    }
    if (batching_) held_.push_back({cols, before, vals, keyVals});
    else writeRow(cols, vals, keyVals);
  }
  original_.clear();
  editMode_ = adEditNone;
  addPrevious_ = -1;
}

void Recordset::raiseRowNotFound() const {
  raise(ErrRowNotFound, QStringLiteral("A linha não foi encontrada para atualização em %1: ela foi alterada ou "
                                       "excluída por outro usuário.").arg(base_));
}

void Recordset::writeRow(const QStringList& cols, const QVariantList& vals, const QVariantList& keys) {
  QStringList sets, where;
  for (const QString& c : cols) sets << c + " = ?";
  for (const QString& k : pk_) where << k + " = ?";
  const QString sql = QStringLiteral("update %1 set %2 where %3").arg(base_, sets.join(", "), where.join(" and "));
  QSqlQuery q = cn_->RunKeptWrite(sql, vals + keys);
  const int n = q.numRowsAffected();
  q.finish();
  if (n == 0) raiseRowNotFound();
}

namespace {

// The SQL type of an array of values of this kind (PostgreSQL reads a batch's values as
// arrays); empty for a Null or a kind it has none for.
QString tipoArray(const QVariant& v) {
  if (isNullish(v)) return {};
  switch (v.typeId()) {
    case QMetaType::Bool: return QStringLiteral("boolean");
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::LongLong: case QMetaType::ULongLong:
      return QStringLiteral("bigint");
    case QMetaType::Float: case QMetaType::Double: return QStringLiteral("numeric");
    case QMetaType::QString: return QStringLiteral("varchar");
    case QMetaType::QDate: case QMetaType::QDateTime: return QStringLiteral("timestamp");
    default: return v.typeId() == QMetaType::fromType<vb::Currency>().id() ? QStringLiteral("numeric") : QString();
  }
}

// The type of a column of a batch: that of the values it held, else of those it is given (a
// whole number held and a fraction given make it numeric); empty when none tells.
QString tipoColuna(const QVector<const QVariant*>& antes, const QVector<const QVariant*>& agora) {
  QString tipo;
  for (const auto* lista : {&antes, &agora})
    for (const QVariant* v : *lista)
      if (tipo.isEmpty()) tipo = tipoArray(*v);
  if (tipo == QLatin1String("bigint"))
    for (const QVariant* v : agora)
      if (tipoArray(*v) == QLatin1String("numeric")) return QStringLiteral("numeric");
  return tipo;
}

}  // namespace

void Recordset::writeHeld() {
  if (held_.isEmpty()) return;
  const QVector<Held> held = std::exchange(held_, {});
  static const QRegularExpression nome(QStringLiteral("^[A-Za-z_]\\w*$"));
  try {
    for (qsizetype i = 0; i < held.size();) {
      qsizetype fim = i + 1;
      while (fim < held.size() && held[fim].cols == held[i].cols) ++fim;
      const QStringList& cols = held[i].cols;
      // The batch's columns typed by their values; one a type cannot be told for goes row by row.
      QVector<BatchUpdate::Column> chaves, valores;
      QStringList sets;
      bool lote = fim - i > 1;
      for (qsizetype c = 0; lote && c < pk_.size() + cols.size(); ++c) {
        QVector<const QVariant*> antes, agora;
        for (qsizetype r = i; r < fim; ++r) {
          if (c < pk_.size()) {
            antes << &held[r].keys[c];
          } else {
            antes << &held[r].before[c - pk_.size()];
            agora << &held[r].vals[c - pk_.size()];
          }
        }
        const QString coluna = c < pk_.size() ? pk_[c] : cols[c - pk_.size()];
        const QString tipo = tipoColuna(antes, agora);
        lote = !nome.match(coluna).hasMatch() ? false : cn_->engine() != Engine::PostgreSQL || !tipo.isEmpty();
        if (c < pk_.size()) {
          chaves.push_back({coluna, tipo});
        } else {
          valores.push_back({coluna, tipo});
          sets << coluna + QStringLiteral(" = :") + coluna;
        }
      }
      if (!lote) {
        for (qsizetype r = i; r < fim; ++r) writeRow(held[r].cols, held[r].vals, held[r].keys);
      } else {
        BatchUpdate escrita(*cn_, base_, sets.join(QStringLiteral(", ")), chaves, valores, {pk_.first()});
        for (qsizetype r = i; r < fim; ++r) escrita.add(held[r].keys + held[r].vals);
        for (const QVariantList& lida : escrita.run())
          if (lida.isEmpty()) raiseRowNotFound();
      }
      i = fim;
    }
  } catch (...) {
    batching_ = false;
    throw;
  }
}

void Recordset::UpdateBatch() {
  requireUpdatable();
  leaveRow();
  batching_ = false;
  writeHeld();
}

void Recordset::CancelUpdate() {
  requireOpen();
  if (editMode_ == adEditAdd) {
    cells_.remove(qsizetype(cur_) * names_.size(), names_.size());
    deleted_.removeAt(cur_);
    --live_;
    diretos();
    cur_ = addPrevious_ < 0 ? -1 : qMin(addPrevious_, rowTotal());
    newRow();
  } else if (editMode_ == adEditInProgress) {
    for (int i = 0; i < names_.size(); ++i) cell(cur_, i) = original_[i];
  }
  original_.clear();
  editMode_ = adEditNone;
  addPrevious_ = -1;
}

void Recordset::Delete() {
  requireUpdatable();
  requireRow();
  if (editMode_ == adEditAdd) {
    CancelUpdate();
    return;
  }
  if (editMode_ == adEditInProgress) CancelUpdate();
  if (pk_.isEmpty())
    raise(ErrNotUpdatable, QStringLiteral("A tabela %1 não tem chave primária: a linha não pode ser excluída.").arg(base_));
  writeHeld();
  QStringList where;
  QVariantList keyVals;
  for (const QString& k : pk_) {
    const int i = findColumn(k);
    if (i < 0) raise(ErrNotUpdatable, QStringLiteral("A consulta não traz a coluna %1 da chave de %2.").arg(k, base_));
    where << k + " = ?";
    keyVals << cell(cur_, i);
  }
  QSqlQuery q = cn_->RunKeptWrite(QStringLiteral("delete from %1 where %2").arg(base_, where.join(" and ")), keyVals);
  const int n = q.numRowsAffected();
  q.finish();
  if (n == 0)
    raise(ErrRowNotFound, QStringLiteral("A linha não foi encontrada para exclusão em %1: ela foi alterada ou "
                                         "excluída por outro usuário.").arg(base_));
  deleted_[cur_] = true;
  --live_;
  diretos();
}

namespace {

// Null first; numbers and dates by value; texts without case.
int compareSortValues(const QVariant& a, const QVariant& b) {
  const bool na = a.isNull() || !a.isValid(), nb = b.isNull() || !b.isValid();
  if (na || nb) return na == nb ? 0 : na ? -1 : 1;
  const auto isDate = [](const QVariant& v) {
    return v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate;
  };
  if (isDate(a) && isDate(b)) {
    const QDateTime x = a.toDateTime(), y = b.toDateTime();
    return x < y ? -1 : y < x ? 1 : 0;
  }
  bool oa = false, ob = false;
  const double x = a.toDouble(&oa), y = b.toDouble(&ob);
  if (oa && ob && !isDate(a) && !isDate(b)) return x < y ? -1 : y < x ? 1 : 0;
  return a.toString().compare(b.toString(), Qt::CaseInsensitive);
}

}  // namespace

QVector<int> Recordset::Sort(const QString& field, bool ascending) {
  requireOpen();
  const int col = findColumn(field);
  if (col < 0) raise(ErrItemNotFound, QStringLiteral("O item não foi encontrado na coleção: %1").arg(field));
  if (editMode_ != adEditNone) raise(5, QStringLiteral("A ordem não pode mudar durante uma edição."));
  unpack();
  // Each row's value as read (SQLite date texts as dates), the current row kept aside.
  const int total = rowTotal();
  QVector<QVariant> chaves(total);
  const int atual = cur_;
  for (int r = 0; r < total; ++r) {
    if (deleted_[r]) continue;
    cur_ = r;
    chaves[r] = value(col);
  }
  cur_ = atual;
  QVector<int> ordem;  // held rows, deleted ones last
  for (int r = 0; r < total; ++r)
    if (!deleted_[r]) ordem << r;
  std::stable_sort(ordem.begin(), ordem.end(), [&](int x, int y) {
    const int c = compareSortValues(chaves[x], chaves[y]);
    return ascending ? c < 0 : c > 0;
  });
  QVector<int> antes(total, 0);  // live position before, per held row
  for (int r = 0, pos = 0; r < total; ++r)
    if (!deleted_[r]) antes[r] = ++pos;
  for (int r = 0; r < total; ++r)
    if (deleted_[r]) ordem << r;

  const int n = names_.size();
  QVector<QVariant> celulas;
  celulas.reserve(cells_.size());
  QVector<bool> apagadas;
  QVector<int> origem;
  int novoAtual = atual < 0 ? -1 : atual >= total ? total : atual;
  for (int i = 0; i < ordem.size(); ++i) {
    const int r = ordem[i];
    for (int c = 0; c < n; ++c) celulas << cell(r, c);
    apagadas << deleted_[r];
    if (!deleted_[r]) origem << antes[r];
    if (r == atual) novoAtual = i;
  }
  cells_ = celulas;
  deleted_ = apagadas;
  diretos();
  cur_ = novoAtual;
  return origem;
}

}  // namespace db
