#pragma once
// The government pharmacy programme as the sale screens see it: the products its window
// confirmed for the current request and the emptying of the request's work tables (one
// request at a time for the whole installation: the tables have no station column).

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"

#include <QStringList>
#include <optional>

namespace FarmaciaPopular {

// The confirmed product codes in the order read; nothing when the read failed (reported).
inline std::optional<QStringList> ItensConfirmados() {
  using namespace FuncoesDiv;
  db::Recordset rs;
  strSql = QStringLiteral("select prod_codigo from ") + NomeTabela("spool_farmaciapopularconfirma") +
           QStringLiteral(" order by id");
  if (!abretabela(rs, strSql, cnnBanco, 1, {})) return std::nullopt;
  QStringList codigos;
  for (; !rs.Eof(); rs.MoveNext()) codigos << NuloTexto(rs.value(0));
  return codigos;
}

// Empties the request rows, then the confirmed rows.
inline void EsvaziaTrabalho() {
  cnnBanco.Execute(QStringLiteral("delete from ") + FuncoesDiv::NomeTabela("spool_farmaciapopularpre"));
  cnnBanco.Execute(QStringLiteral("delete from ") + FuncoesDiv::NomeTabela("spool_farmaciapopularconfirma"));
}

}  // namespace FarmaciaPopular
