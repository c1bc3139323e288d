#include "sales/deliveries/ListasEntregas.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/shell/Janelas.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Convert.h"
#include "sales/deliveries/EstadoEntrega.h"

#include <QComboBox>
#include <QLineEdit>

namespace entregas {

void LigaCodigoLista(QLineEdit* codigo, QComboBox* lista) {
  QObject::connect(lista, QOverload<int>::of(&QComboBox::activated), codigo, [codigo, lista](int i) {
    if (i >= 0) codigo->setText(lista->itemData(i).toString());
  });
  QObject::connect(codigo, &QLineEdit::editingFinished, lista, [codigo, lista] {
    lista->setCurrentIndex(Janelas::BuscaItemDataCombo(lista, int(vb::Val(codigo->text()))));
  });
}

QString SqlListaEntregas(bool completa, const QString& condicoes) {
  const QString a = FuncoesDiv::NomeTabela(QStringLiteral("entregas"));
  QString sql = QStringLiteral("select a.ent_data, ") + RotuloStatusSQL(QStringLiteral("a.ent_status")) +
                QStringLiteral(" as ent_status, a.ent_status as ent_status2, a.ent_romaneio, c.col_nome as entregador, "
                               "a.ped_numero, a.ped_compl, a.emp_codigo, a.est_codigo, d.cf_nome as cliente, "
                               "a.ent_ender, a.ent_bairro, a.ent_cidade, e.col_nome as vendedor, b.cf_docto");
  if (completa)
    sql += QStringLiteral(", ") + FuncoesDiv::HoraTextoSQL(QStringLiteral("b.ped_hora_venda")) +
           QStringLiteral(" as horas, b.ped_total, f.cpr_descricao, g.con_nome");
  sql += QStringLiteral(" from") + a + QStringLiteral("a inner join") + FuncoesDiv::NomeTabela(QStringLiteral("pedidos")) +
         QStringLiteral("b on b.emp_codigo = a.emp_codigo and b.est_codigo = a.est_codigo and "
                        "b.ped_numero = a.ped_numero and b.ped_compl = a.ped_compl left join") +
         FuncoesDiv::NomeTabela(QStringLiteral("colaboradores")) +
         QStringLiteral("c on c.emp_codigo = a.emp_codigo and c.col_codigo = a.col_codigo inner join") +
         FuncoesDiv::NomeTabela(QStringLiteral("clifor")) + QStringLiteral("d on d.cf_docto = b.cf_docto inner join") +
         FuncoesDiv::NomeTabela(QStringLiteral("colaboradores")) +
         QStringLiteral("e on e.emp_codigo = b.emp_codigo and e.col_codigo = b.col_codigo");
  if (completa)
    sql += QStringLiteral(" left join") + FuncoesDiv::NomeTabela(QStringLiteral("cond_pagto")) +
           QStringLiteral("f on f.emp_codigo = b.emp_codigo and f.cpr_num = b.cpr_num left join") +
           FuncoesDiv::NomeTabela(QStringLiteral("conveniadas")) + QStringLiteral("g on g.con_codigo = d.con_codigo");
  return sql + QStringLiteral(" where a.emp_codigo = ?") + condicoes +
         QStringLiteral(" order by a.ent_data, a.ped_numero");
}

bool PreencheColaboradores(QComboBox* lista, QLineEdit* codigo, const QString& status) {
  db::Recordset rs;
  if (!FuncoesDiv::abretabela(rs,
                              QStringLiteral("select col_codigo, col_nome from") +
                                  FuncoesDiv::NomeTabela(QStringLiteral("colaboradores")) +
                                  QStringLiteral("where emp_codigo = ? and col_status = ? and col_desabilitado = 'N' "
                                                 "order by col_nome"),
                              cnnBanco, 1, {int(intEmpresa), status}))
    return false;
  lista->clear();
  codigo->setText(QStringLiteral("0"));
  for (; !rs.Eof(); rs.MoveNext())
    lista->addItem(FuncoesDiv::NuloTexto(rs.value(QStringLiteral("col_nome"))), rs.value(QStringLiteral("col_codigo")));
  lista->setCurrentIndex(-1);
  return true;
}

}  // namespace entregas
