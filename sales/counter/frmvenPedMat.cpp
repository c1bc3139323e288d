// The order lookup and the item-description window of the service documents.

#include "sales/counter/frmvenPedMat.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/janelas/RetornoFormAtivo.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaNumero.h"
#include "sales/counter/frmvenOrcOSItem.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace FuncoesDiv;

frmvenPedMat::frmvenPedMat(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmvenPedMat"));
  setWindowTitle(QStringLiteral("Consulta do nº. do  pedido"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
  auto* v = new QVBoxLayout(this);
  auto* quadro = new QGroupBox(QStringLiteral("Consulta por "), this);
  auto* g = new QGridLayout(quadro);
  g->addWidget(new QLabel(QStringLiteral("Número Nota Fiscal")), 0, 0);
  g->addWidget(tdbnotaFiscal = new CaixaNumero(quadro, QStringLiteral("0")), 0, 1);
  tdbnotaFiscal->setObjectName(QStringLiteral("tdbnotaFiscal"));
  g->addWidget(new QLabel(QStringLiteral("Número do Pedido Auxiliar")), 1, 0);
  g->addWidget(tdbPedAuxiliar = new CaixaNumero(quadro, QStringLiteral("0")), 1, 1);
  tdbPedAuxiliar->setObjectName(QStringLiteral("tdbPedAuxiliar"));
  v->addWidget(quadro);
  cmdPesq = new QPushButton(QStringLiteral("&Pesquisar"), this);
  cmdPesq->setObjectName(QStringLiteral("cmdPesq"));
  v->addWidget(cmdPesq, 0, Qt::AlignRight);
  connect(cmdPesq, &QPushButton::clicked, this, &frmvenPedMat::cmdPesq_Click);
}

void frmvenPedMat::cmdPesq_Click() {
  const qint64 nota = tdbnotaFiscal->valorOuZero().round(0).raw() / 10000;
  const qint64 auxiliar = tdbPedAuxiliar->valorOuZero().round(0).raw() / 10000;
  strBotoes = QStringLiteral("64");
  strTitulo = QStringLiteral("Pedidos manutenção");
  if (nota == 0 && auxiliar == 0) {
    strMensagem = QStringLiteral("você deve escolher umas das formas de consulta!");
    Mensagem();
    accept();
    return;
  }
  QStringList condicoes;
  QVariantList valores;
  if (nota != 0) {
    condicoes << QStringLiteral("ped_nf = ?");
    valores << nota;
  }
  if (auxiliar != 0) {
    condicoes << QStringLiteral("ped_auxiliar = ?");
    valores << auxiliar;
  }
  strSql = QStringLiteral("select * from ") + NomeTabela("pedidos") + QStringLiteral(" where ") +
           condicoes.join(QStringLiteral(" and "));
  if (!abretabela(adoPedido_, strSql, cnnBanco, 1, valores)) return;
  if (adoPedido_.Eof()) {
    strBotoes = QStringLiteral("64");
    strTitulo = QStringLiteral("Pedidos manutenção");
    strMensagem = QStringLiteral("Não há nenhum registro para esta condição!");
    Mensagem();
  } else {
    const QVariant numero = adoPedido_.value("ped_numero"), complemento = adoPedido_.value("ped_compl");
    RetornoFormAtivo::Escreve(objFormAtivo, QStringLiteral("tdbPedido"), numero.isNull() ? QVariant(0) : numero);
    RetornoFormAtivo::Escreve(objFormAtivo, QStringLiteral("tdbCompl"), complemento.isNull() ? QVariant(QStringLiteral("0")) : complemento);
  }
  accept();
}

frmvenOrcOSItem::frmvenOrcOSItem(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmvenOrcOSItem"));
  setWindowTitle(QStringLiteral("Descrição do Item"));
  auto* v = new QVBoxLayout(this);
  tdbDescItem = new QPlainTextEdit(this);
  tdbDescItem->setObjectName(QStringLiteral("tdbDescItem"));
  v->addWidget(tdbDescItem);
  lblNumGrid = new QLabel(this);
  lblNumGrid->setObjectName(QStringLiteral("lblNumGrid"));
  lblNumGrid->hide();
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  v->addWidget(cmdOK, 0, Qt::AlignRight);
  connect(cmdOK, &QPushButton::clicked, this, &frmvenOrcOSItem::cmdOK_Click);
}

void frmvenOrcOSItem::cmdOK_Click() {
  auto* grade = qobject_cast<widgets::ArrayGrid*>(RetornoFormAtivo::Controle(objFormAtivo, QStringLiteral("grdItens")));
  xarray::XArray* a = grade ? grade->array() : nullptr;
  const int l = grade ? grade->Linha() : 0;
  if (a && l >= a->LowerBound(1) && l <= a->UpperBound(1) && a->UpperBound(2) >= 7) {
    (*a)(l, 7) = tdbDescItem->toPlainText();
    grade->ReBind();
  }
  accept();
}
