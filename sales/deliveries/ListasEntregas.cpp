#include "sales/deliveries/ListasEntregas.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/shell/Janelas.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Convert.h"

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
