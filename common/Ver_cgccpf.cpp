#include "common/Ver_cgccpf.h"

#include "common/FuncoesDiv.h"
#include "platform/ui/Messages.h"
#include "platform/vb/Error.h"

#include <QList>

namespace Ver_cgccpf {

namespace {

int digito(const QString& texto, int pos) {
  // One character converted to an integer: anything else is a conversion error.
  if (pos >= texto.size() || !texto[pos].isDigit() || texto[pos].unicode() > '9')
    throw vb::Error(vb::ErrTypeMismatch, QStringLiteral("Tipos incompatíveis"));
  return texto[pos].digitValue();
}

int verificador(const QList<int>& digitos, const QList<int>& pesos) {
  int soma = 0;
  for (int i = 0; i < pesos.size(); ++i) soma += digitos[i] * pesos[i];
  const int resto = soma % 11;
  return resto < 2 ? 0 : 11 - resto;
}

bool confere(const QString& numero, int base, const QList<int>& pesos1, const QList<int>& pesos2) {
  QList<int> d;
  for (int i = 0; i < base; ++i) d << digito(numero, i);
  const int dv1 = verificador(d, pesos1);
  d << dv1;
  const int dv2 = verificador(d, pesos2);
  return QString::number(dv1) + QString::number(dv2) == numero.right(2);
}

bool testa(const QString& numero, bool avisa, const QString& aviso, const QString& local, int base,
           const QList<int>& pesos1, const QList<int>& pesos2) {
  try {
    if (confere(numero, base, pesos1, pesos2)) return true;
    if (avisa) ui::messages().show(aviso, ui::Exclamation, QStringLiteral("Erro!"));
    return false;
  } catch (const vb::Error& e) {
    vb::Err().Set(e);
    FuncoesDiv::GravaLogErro(local);
    if (avisa)
      ui::messages().show(aviso + QChar(10) + QChar(13) + e.description(), ui::Exclamation, QStringLiteral("Erro!"));
    return false;
  }
}

}  // namespace

bool dvcgc(const QString& cnpj, bool avisa) {
  return testa(cnpj, avisa, QStringLiteral("CNPJ incorreto! Corrija."), QStringLiteral("ver_cgccpf.dvcgc"), 12,
               {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
}

bool dvcpf(const QString& cpf, bool avisa) {
  if (cpf.left(6) == QLatin1String("000000")) return true;
  return testa(cpf, avisa, QStringLiteral("CPF incorreto! Corrija."), QStringLiteral("ver_cgccpf.dvcpf"), 9,
               {10, 9, 8, 7, 6, 5, 4, 3, 2}, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
}

}  // namespace Ver_cgccpf
