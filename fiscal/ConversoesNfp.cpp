#include "fiscal/ConversoesNfp.h"

#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"

namespace FuncoesNfp {

namespace {

[[noreturn]] void tiposIncompativeisNfp() {
  throw vb::Error(vb::ErrTypeMismatch, QStringLiteral("Tipos incompatíveis"));
}

bool numericoNfp(const QString& t) { return !t.trimmed().isEmpty() && vb::parseNumber(t).has_value(); }

}  // namespace

QString FormataDecimais(const QString& texto, int decimais) {
  if (!numericoNfp(texto)) return {};
  const int virgula = texto.indexOf(',');
  QString resultado;
  if (virgula < 0) {
    resultado = texto + QString(decimais, '0');
  } else {
    QString fracao = texto.mid(virgula + 1).left(decimais);
    resultado = texto.left(virgula) + fracao.leftJustified(decimais, '0');
  }
  return numericoNfp(resultado) ? resultado : QString();
}

qint64 InteiroDecimais(const QString& texto, int decimais) {
  const QString digitos = FormataDecimais(texto, decimais).trimmed();
  bool ok = false;
  const qint64 n = digitos.toLongLong(&ok);
  if (!ok) tiposIncompativeisNfp();
  return n;
}

qint64 NumeroSemPontuacao(const QString& texto) {
  QString resto = texto.trimmed();
  for (QChar c : {QChar(','), QChar('.'), QChar('/'), QChar('-')}) resto.remove(c);
  resto = resto.trimmed();
  if (resto.isEmpty()) return 0;
  for (QChar c : resto)
    if (!c.isDigit()) tiposIncompativeisNfp();
  bool ok = false;
  const qint64 n = resto.toLongLong(&ok);
  if (!ok) tiposIncompativeisNfp();
  return n;
}

}  // namespace FuncoesNfp
