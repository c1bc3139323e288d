#pragma once
// The laboratory benefit programme as the sale screens see it: the products its window
// confirmed for a transaction (novartis_efetivado_itens under the transaction's NSU).

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"

#include <QStringList>
#include <optional>

namespace TrnCentre {

// The confirmed product codes of the NSU in the order read; nothing when the read failed
// (reported).
inline std::optional<QStringList> ItensAprovados(const QString& nsu) {
  using namespace FuncoesDiv;
  db::Recordset rs;
  strSql = QStringLiteral("select prod_codigo from ") + NomeTabela("novartis_efetivado_itens") +
           QStringLiteral(" where nsu_adm = ? order by id");
  if (!abretabela(rs, strSql, cnnBanco, 1, {nsu})) return std::nullopt;
  QStringList codigos;
  for (; !rs.Eof(); rs.MoveNext()) codigos << NuloTexto(rs.value(0));
  return codigos;
}

}  // namespace TrnCentre
