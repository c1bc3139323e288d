#pragma once
// The four field formats of the tax authority's fiscal file and the builder of one line.
// Fields are bytes of Windows-1252 (one byte per character, "?" for a character outside the
// code page), so widths count bytes. Numeric fields (numbers, dates, times) hold digits only,
// as the authority's reader takes them: whole numbers are 64-bit integers, never doubles, and
// an absent date or time is zeros. A text longer than its field is cut to it; a number that
// does not fit, a negative one, one with a fraction (the mirror keeps amounts in centavos, so
// a fraction is bad data), a date or time that is not all digits, or a Null or non-number
// where a number is written without a substitute cannot be built: the builder raises
// ErroRegistroNfp naming the record, the field, the row's key and the value.

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>
#include <stdexcept>

namespace ArquivoNfp {

// The text, cut or filled with blanks to the width.
QByteArray FormataAlfa(const QString& texto, int largura);
// The number's digits preceded by zeros to the width; nothing when it is negative or longer.
std::optional<QByteArray> FormataNumero(qint64 numero, int largura);
// "dd/mm/yyyy" (a time after it is ignored) as yyyymmdd; the empty text gives 8 blanks.
QByteArray FormataData(const QString& data);
// "hh:mm:ss" without the colons; the empty text gives 6 blanks.
QByteArray FormataHora(const QString& hora);

// A stored date (a timestamp, a date or a text) as "dd/mm/yyyy"; "" for Null or empty.
QString TextoDataNfp(const QVariant& valor);
// The text with every "/", "-" and "." removed.
QString SemPontuacaoNfp(const QString& texto);

class ErroRegistroNfp : public std::runtime_error {
 public:
  ErroRegistroNfp(const QString& registro, int campo, const QString& chave, const QString& motivo);
  const QString& texto() const { return texto_; }

 private:
  QString texto_;
};

// One row as read: column name (lower case) -> value.
using LinhaNfp = QVariantMap;

// Builds one line field by field; every call appends exactly its width.
class MontagemNfp {
 public:
  MontagemNfp(const char* registro, QString chave);
  MontagemNfp& literal(const char* texto);
  MontagemNfp& alfa(int campo, const QString& texto, int largura);
  // A column written as text: Null gives blanks.
  MontagemNfp& alfa(int campo, const QVariant& valor, int largura);
  // A column or value written as a number. With a substitute, Null or an empty text gives
  // it; without one, they stop the line. Texts must hold digits only (blanks around allowed);
  // a decimal form is taken only when its fraction is zeros.
  MontagemNfp& numero(int campo, const QVariant& valor, int largura, std::optional<qint64> substituto = std::nullopt);
  // A date ("dd/mm/yyyy") or time ("hh:mm:ss") field; empty gives zeros.
  MontagemNfp& data(int campo, const QString& textoData);
  MontagemNfp& hora(int campo, const QVariant& valor);
  QByteArray linha() const { return linha_; }

 private:
  [[noreturn]] void falha(int campo, const QString& motivo) const;
  // Appends a date or time field that must be `largura` digits.
  void digitos(int campo, const QByteArray& campoFormatado, int largura, const QString& lido);
  QString registro_;
  QString chave_;
  QByteArray linha_;
};

}  // namespace ArquivoNfp
