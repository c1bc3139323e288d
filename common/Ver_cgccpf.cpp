#include "common/Ver_cgccpf.h"

#include "platform/ui/Messages.h"

#include <QList>

namespace Ver_cgccpf {

namespace {

int verificador(const QList<int>& digitos, const QList<int>& pesos) {
  int soma = 0;
  for (int i = 0; i < pesos.size(); ++i) soma += digitos[i] * pesos[i];
  const int resto = soma % 11;
  return resto < 2 ? 0 : 11 - resto;
}

// A number whose first `base` characters are not all digits (a short or empty one, one with
// letters or punctuation there) is no such document: simply incorrect.
bool confere(const QString& numero, int base, const QList<int>& pesos1, const QList<int>& pesos2) {
  if (numero.size() < base + 2) return false;
  QList<int> d;
  for (int i = 0; i < base; ++i) {
    const QChar c = numero[i];
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    d << c.digitValue();
  }
  const int dv1 = verificador(d, pesos1);
  d << dv1;
  const int dv2 = verificador(d, pesos2);
  return QString::number(dv1) + QString::number(dv2) == numero.right(2);
}

bool testa(const QString& numero, bool avisa, const QString& aviso, int base, const QList<int>& pesos1,
           const QList<int>& pesos2) {
  if (confere(numero, base, pesos1, pesos2)) return true;
  if (avisa) ui::messages().show(aviso, ui::Exclamation, QStringLiteral("Erro!"));
  return false;
}

}  // namespace

bool dvcgc(const QString& cnpj, bool avisa) {
  return testa(cnpj, avisa, QStringLiteral("CNPJ incorreto! Corrija."), 12,
               {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
}

bool dvcpf(const QString& cpf, bool avisa) {
  if (cpf.left(6) == QLatin1String("000000")) return true;
  return testa(cpf, avisa, QStringLiteral("CPF incorreto! Corrija."), 9,
               {10, 9, 8, 7, 6, 5, 4, 3, 2}, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
}

}  // namespace Ver_cgccpf
