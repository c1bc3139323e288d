#include "masterdata/produtos/ChavesProduto.h"

#include "common/FuncoesDiv.h"

namespace Produtos {

std::optional<int> ChaveEstabelecimento(int empresa, int estab) {
  if (empresa < 1 || empresa > 99 || estab < 1 || estab > 99) return std::nullopt;
  return (FuncoesDiv::ZerosEsquerda(empresa, 2) + FuncoesDiv::ZerosEsquerda(estab, 2)).toInt();
}

Estab SeparaChaveEstabelecimento(int chave) {
  const QString t = FuncoesDiv::ZerosEsquerda(chave, 4);
  return {t.left(2).toInt(), t.mid(2, 2).toInt()};
}

qlonglong NumeroClasseCompra(const QString& codigo) {
  const QString t = codigo.mid(0, 2) + codigo.mid(3, 2) + codigo.mid(6, 2) + codigo.mid(9, 2);
  bool ok = false;
  const qlonglong n = t.trimmed().toLongLong(&ok);
  return ok ? n : 0;
}

}  // namespace Produtos
