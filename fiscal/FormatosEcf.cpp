#include "fiscal/FormatosEcf.h"

#include "platform/vb/Format.h"

#include <QLocale>

namespace ImpPedOrc {

namespace {

bool numeroRegionalEcf(const QString& t) {
  bool ok = false;
  QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t.trimmed(), &ok);
  return ok;
}

}  // namespace

QString FormataValorEcf(const QString& numero, int total, int decimais) {
  if (!numeroRegionalEcf(numero)) return {};
  QString t = numero.trimmed();
  t.remove('-');
  t.remove('+');
  const int larguraInteira = total - decimais;
  const qsizetype virgula = t.indexOf(',');
  QString inteira = virgula < 0 ? t : t.left(virgula);
  QString fracao = virgula < 0 ? QString(decimais, '0') : t.mid(virgula + 1).left(decimais);
  while (fracao.size() < decimais) fracao += '0';
  inteira.remove('.');  // grouping
  while (inteira.size() > 1 && inteira.startsWith('0')) inteira.remove(0, 1);
  if (inteira.isEmpty()) inteira = QStringLiteral("0");
  while (inteira.size() < larguraInteira) inteira.prepend('0');
  const QString r = inteira + fracao;
  for (QChar c : r)
    if (!c.isDigit()) return {};
  return r;
}

QString FormataValorEcf(vb::Currency valor, int total, int decimais) {
  return FormataValorEcf(valor.toString(), total, decimais);
}

vb::Currency ValorItemEcf(vb::Currency unitario, vb::Currency quantidade, bool arredonda) {
  const __int128 produto = static_cast<__int128>(unitario.raw()) * quantidade.raw();  // 10^-8
  __int128 centavos = produto / 1000000;
  if (arredonda && produto % 1000000 >= 500000) ++centavos;
  return vb::Currency::fromRaw(static_cast<qint64>(centavos) * 100);
}

QString FormataTextoEcf(const QString& texto, int largura) {
  return texto.size() >= largura ? texto.left(largura) : texto.leftJustified(largura, ' ');
}

QString ZerosEsquerdaRegional(vb::Currency valor, int largura) {
  QString t = valor.toString().trimmed();
  while (t.size() < largura) t.prepend('0');
  return t;
}

QString PreencheDireita(const QString& texto, int largura) {
  return texto.size() >= largura ? texto : texto.leftJustified(largura, ' ');
}

QString PreencheEsquerda(const QString& texto, int largura) {
  return texto.size() >= largura ? texto : texto.rightJustified(largura, ' ');
}

}  // namespace ImpPedOrc

namespace ImpPedOrc {

QString FormatoEcf(vb::Currency valor, const QString& padrao) { return vb::Format(QVariant::fromValue(valor), padrao); }

QString ValorPontoEcf(vb::Currency valor, int largura) {
  QString t = FormatoEcf(valor, QStringLiteral("0.00")).replace(',', '.').trimmed();
  while (t.size() < largura) t.prepend('0');
  return t;
}

QuantidadeEcf QuantidadeItemEcf(vb::Currency quantidade, const QString& inteira) {
  if (quantidade.raw() % vb::Currency::Scale == 0) return {QStringLiteral("I"), inteira};
  return {QStringLiteral("F"), FormatoEcf(quantidade, QStringLiteral("0.000")).trimmed()};
}

}  // namespace ImpPedOrc
