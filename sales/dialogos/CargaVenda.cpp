#include "sales/dialogos/CargaVenda.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"

#include <QComboBox>

using namespace FuncoesDiv;

namespace CargaVenda {

QString SqlPedidosComCliente(const QString& p, const QString& c) {
  const bool oracle = strBanco == QLatin1String("Oracle");
  const QString nome = oracle ? QStringLiteral("decode(%1.cf_docto, '999.999.999-99', %1.ped_cliente, %2.cf_nome)").arg(p, c)
                              : QStringLiteral("iif(%1.cf_docto = '999.999.999-99', %1.ped_cliente, %2.cf_nome)").arg(p, c);
  return QStringLiteral("select ") + p + QStringLiteral(".*, ") + nome + QStringLiteral(" as cf_nome from ") +
         NomeTabela("pedidos") + QStringLiteral(" ") + p +
         (oracle ? QStringLiteral(", ") + NomeTabela("clifor") + QStringLiteral(" %2 where %1.cf_docto = %2.cf_docto(+) and").arg(p, c)
                 : QStringLiteral(" left join ") + NomeTabela("clifor") +
                       QStringLiteral(" %2 on %1.cf_docto = %2.cf_docto where").arg(p, c)) +
         QStringLiteral(" %1.emp_codigo = ? and %1.est_codigo = ?").arg(p);
}

bool Lista(db::Recordset& rs, const QString& sql, const QVariantList& valores) {
  strSql = sql;
  return abretabela(rs, strSql, cnnBanco, 1, valores);
}

void PreencheCombo(QComboBox* c, db::Recordset& rs, const std::function<QString()>& texto,
                   const std::function<QVariant()>& codigo) {
  c->clear();
  for (; !rs.Eof(); rs.MoveNext()) c->addItem(texto(), codigo());
}

namespace {

QString cargaOrdem(const QString& ordem) { return ordem.isEmpty() ? QString() : QStringLiteral(" order by ") + ordem; }

}  // namespace

Obrigatoria Vendedores(const QString& ordem) {
  return {QStringLiteral("Preenchendo vendedores..."),
          QStringLiteral("select col_codigo, col_nome from ") + NomeTabela("colaboradores") +
              QStringLiteral(" where emp_codigo = ? and col_status in ('V') and col_desabilitado = 'N'") + cargaOrdem(ordem),
          {intEmpresa},
          QStringLiteral("Não há nenhum vendedor cadastrado para essa empresa!")};
}

Obrigatoria Condicoes(const QString& ordem) {
  return {QStringLiteral("Preenchendo condições de pagamento..."),
          QStringLiteral("select cpr_num, cpr_descricao from ") + NomeTabela("cond_pagto") +
              QStringLiteral(" where emp_codigo = ? and cpr_desabilitado = 'N'") + cargaOrdem(ordem),
          {intEmpresa},
          QStringLiteral("Não há nenhuma condição de pagamento cadastrada para essa empresa!")};
}

Obrigatoria Tabelas(const QString& ordem) {
  return {QStringLiteral("Preenchendo tabelas de preço..."),
          QStringLiteral("select tab_codigo, tab_descr from ") + NomeTabela("tab_precos") +
              QStringLiteral(" where emp_codigo = ? and tab_desabilitado = 'N'") + cargaOrdem(ordem),
          {intEmpresa},
          QStringLiteral("Não há nenhuma tabela de preços cadastrada para essa empresa!")};
}

bool LeObrigatoria(db::Recordset& rs, const Obrigatoria& o, const std::function<void(const QString&)>& recusa) {
  MensagemStatus(o.status);
  if (!Lista(rs, o.sql, o.valores)) return false;
  if (!rs.Eof()) return true;
  recusa(o.recusa);
  return false;
}

}  // namespace CargaVenda
