#include "sales/slip/frmVenConsUltProd.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/shell/Janelas.h"
#include "platform/ui/Clock.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/ListGrid.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

using namespace FuncoesDiv;

frmVenConsUltProd::frmVenConsUltProd(QWidget* pai) : QDialog(pai) {
  setObjectName(QStringLiteral("frmVenConsUltProd"));
  setWindowTitle(QStringLiteral("Ultimos Produtos Comprados por Cliente"));
  auto* g = new QGridLayout(this);
  auto* periodo = new QGroupBox(QStringLiteral("Período"), this);
  auto* p = new QGridLayout(periodo);
  p->addWidget(new QLabel(QStringLiteral("Inicial:")), 0, 0);
  p->addWidget(tdbPeriodoIni = new CaixaData(periodo), 0, 1);
  tdbPeriodoIni->setObjectName(QStringLiteral("tdbPeriodoIni"));
  p->addWidget(new QLabel(QStringLiteral("Final:")), 0, 2);
  p->addWidget(tdbPeriodoFin = new CaixaData(periodo), 0, 3);
  tdbPeriodoFin->setObjectName(QStringLiteral("tdbPeriodoFin"));
  g->addWidget(periodo, 0, 0);
  cmdAtualizar = new QPushButton(QStringLiteral("&Filtrar"), this);
  cmdAtualizar->setObjectName(QStringLiteral("cmdAtualizar"));
  cmdAtualizar->setToolTip(QStringLiteral("Filtar Produtos (F7)"));
  cmdVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
  cmdVoltar->setObjectName(QStringLiteral("cmdVoltar"));
  cmdVoltar->setToolTip(QStringLiteral("Fechar tela se atualizar (ESC)"));
  g->addWidget(cmdAtualizar, 0, 1);
  g->addWidget(cmdVoltar, 0, 2);
  grdProdutos = new widgets::ListGrid(this);
  grdProdutos->setObjectName(QStringLiteral("grdProdutos"));
  grdProdutos->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->addWidget(grdProdutos, 1, 0, 1, 3);
  connect(cmdAtualizar, &QPushButton::clicked, this, &frmVenConsUltProd::cmdAtualizar_Click);
  connect(cmdVoltar, &QPushButton::clicked, this, &QDialog::accept);
}

void frmVenConsUltProd::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (carregada_) return;
  carregada_ = true;
  Janelas::AjustaTela(this);
  if (const QScreen* s = screen()) move(x(), s->geometry().top() + 2000 / 15);
  const QDate hoje = ui::clock().today();
  tdbPeriodoIni->setData(hoje.addDays(-90));
  tdbPeriodoFin->setData(hoje);
  CarregaGrid();
}

void frmVenConsUltProd::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F7) return cmdAtualizar_Click();
  QDialog::keyPressEvent(e);
}

void frmVenConsUltProd::CarregaGrid() {
  // The customer: this window's document under the slip sale, else the active window's selector.
  QString docto = documento;
  if (objFormAtivo && objFormAtivo->objectName() != QLatin1String("frmvenVendasComanda"))
    if (QObject* s = objFormAtivo->findChild<QObject*>(QStringLiteral("ucsCliFor"))) docto = s->property("Docto").toString();
  const QString c = ConcatSQL();
  strSql = QStringLiteral("select a.ped_numero ") + c + QStringLiteral(" '/' ") + c +
           QStringLiteral(" a.ped_compl as NUM_VENDA, a.ped_emissao as PED_EMISSAO, b.prod_codigo as PROD_CODIGO, "
                          "p.prod_descr as PROD_DESCR, b.item_qtde as ITEM_QTDE, b.item_vlunit as ITEM_VLUNIT from ") +
           NomeTabela("pedidos") + QStringLiteral(" a inner join ") + NomeTabela("pedidos_itens") +
           QStringLiteral(" b on b.emp_codigo = a.emp_codigo and b.est_codigo = a.est_codigo and b.ped_numero = "
                          "a.ped_numero and b.ped_compl = a.ped_compl inner join ") +
           NomeTabela("produtos") +
           QStringLiteral(" p on p.prod_codigo = b.prod_codigo where a.emp_codigo = ? and a.est_codigo = ? and "
                          "a.cf_docto = ? and a.ped_emissao >= ? and a.ped_emissao < ? order by a.ped_emissao");
  if (!abretabela(rsProdutos, strSql, cnnBanco, 1,
                  {intEmpresa, intEstab, docto, tdbPeriodoIni->data().value_or(QDate()),
                   tdbPeriodoFin->data().value_or(QDate()).addDays(1)}))
    return;
  grdProdutos->Vincula(&rsProdutos);
}

void frmVenConsUltProd::cmdAtualizar_Click() {
  const auto ini = tdbPeriodoIni->data(), fin = tdbPeriodoFin->data();
  QString falha;
  if (ini && fin && *ini > *fin) falha = QStringLiteral("A data final deve ser maior que a data inicial.");
  else if (!ini) falha = QStringLiteral("A data inicial não pode estar em branco!");
  else if (!fin) falha = QStringLiteral("A data final não pode estar em branco!");
  if (!falha.isEmpty()) {
    strMensagem = falha;
    strBotoes = QStringLiteral("64");
    strTitulo = QStringLiteral("Rezeza Comanda");
    Mensagem();
    return;
  }
  CarregaGrid();
}
