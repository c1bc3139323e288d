// The start and reason dialogs of the delivery desk.

#include "sales/deliveries/ListasEntregas.h"
#include "sales/deliveries/frmvenEntregas2.h"
#include "sales/deliveries/frmvenEntregas3.h"

#include "common/FuncoesDiv.h"
#include "platform/ui/Messages.h"
#include "platform/vb/Format.h"
#include "platform/widgets/KitJanela.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmvenEntregas2::frmvenEntregas2(QWidget* pai) : QDialog(pai) {
  setObjectName(QStringLiteral("frmvenEntregas2"));
  setWindowTitle(QStringLiteral("Rezeza - Controle de Entregas - Iniciar"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
  auto* v = new QVBoxLayout(this);
  auto* fr = new QGroupBox(QStringLiteral(" Número do Romaneio "), this);
  auto* fv = new QVBoxLayout(fr);
  lblROMANEIO = new QLabel(QStringLiteral("000000"), fr);
  lblROMANEIO->setObjectName(QStringLiteral("lblROMANEIO"));
  lblROMANEIO->setAlignment(Qt::AlignCenter);
  QFont f = lblROMANEIO->font();
  f.setPointSize(20);
  f.setBold(true);
  lblROMANEIO->setFont(f);
  fv->addWidget(lblROMANEIO);
  v->addWidget(fr);
  auto* g = new QGridLayout;
  v->addLayout(g);
  tdbENTREGADOR = new QLineEdit(this);
  tdbENTREGADOR->setObjectName(QStringLiteral("tdbENTREGADOR"));
  tdbENTREGADOR->setMaximumWidth(60);
  cmbENTREGADOR = new QComboBox(this);
  cmbENTREGADOR->setObjectName(QStringLiteral("cmbENTREGADOR"));
  tdbENT_NUM_ENT = new QLineEdit(this);
  tdbENT_NUM_ENT->setObjectName(QStringLiteral("tdbENT_NUM_ENT"));
  tdbENT_NUM_ENT->setMaxLength(20);
  g->addWidget(new QLabel(QStringLiteral("Entregador : "), this), 0, 0);
  g->addWidget(tdbENTREGADOR, 0, 1);
  g->addWidget(cmbENTREGADOR, 0, 2);
  g->addWidget(new QLabel(QStringLiteral("N.° Controle : "), this), 1, 0);
  g->addWidget(tdbENT_NUM_ENT, 1, 1, 1, 2);
  cmdConfirmar = widgets::BotaoSemPadrao("cmdConfirmar", QStringLiteral("&Confirmar"), this);
  cmdCancelar = widgets::BotaoSemPadrao("cmdCancelar", QStringLiteral("C&ancelar"), this);
  v->addLayout(widgets::LinhaBotoes({cmdConfirmar, cmdCancelar}));
  connect(cmdConfirmar, &QPushButton::clicked, this, &frmvenEntregas2::cmdConfirmar_Click);
  connect(cmdCancelar, &QPushButton::clicked, this, &frmvenEntregas2::cmdCancelar_Click);
  entregas::LigaCodigoLista(tdbENTREGADOR, cmbENTREGADOR);
  for (QWidget* w : {static_cast<QWidget*>(tdbENTREGADOR), static_cast<QWidget*>(cmbENTREGADOR),
                     static_cast<QWidget*>(tdbENT_NUM_ENT)})
    w->installEventFilter(this);
  FuncoesDiv::MensagemStatus(QStringLiteral("Preenchendo entregadores..."));
  entregas::PreencheColaboradores(cmbENTREGADOR, tdbENTREGADOR, QStringLiteral("T"));
  FuncoesDiv::MensagemStatus(QString());
}

void frmvenEntregas2::SetRomaneio(double romaneio) {
  lblROMANEIO->setText(vb::Format(romaneio, QStringLiteral("000000")));
}

void frmvenEntregas2::cmdConfirmar_Click() {
  if (cmbENTREGADOR->currentIndex() < 0) {
    ui::MsgBox(QStringLiteral("Informe o Entregador válido para prosseguir."), ui::Information,
               entregas::kTituloDialogos);
    tdbENTREGADOR->setFocus();
    return;
  }
  bIniciaEntrega = true;
  iEntregador = short(cmbENTREGADOR->currentData().toInt());
  sNum_Entrega = tdbENT_NUM_ENT->text().trimmed().isEmpty() ? QStringLiteral("0") : tdbENT_NUM_ENT->text();
  accept();
}

void frmvenEntregas2::cmdCancelar_Click() {
  bIniciaEntrega = false;
  reject();
}

bool frmvenEntregas2::eventFilter(QObject* o, QEvent* e) {
  if (widgets::EnterAvanca(this, e)) return true;
  return QDialog::eventFilter(o, e);
}

frmvenEntregas3::frmvenEntregas3(QWidget* pai) : QDialog(pai) {
  setObjectName(QStringLiteral("frmvenEntregas3"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
  auto* v = new QVBoxLayout(this);
  lblENT_ST_OBSERVACAO = new QLabel(this);
  lblENT_ST_OBSERVACAO->setObjectName(QStringLiteral("lblENT_ST_OBSERVACAO"));
  tdbENT_ST_OBSERVACAO = new QPlainTextEdit(this);
  tdbENT_ST_OBSERVACAO->setObjectName(QStringLiteral("tdbENT_ST_OBSERVACAO"));
  tdbENT_ST_OBSERVACAO->setTabChangesFocus(true);
  v->addWidget(lblENT_ST_OBSERVACAO);
  v->addWidget(tdbENT_ST_OBSERVACAO);
  cmdConfirmar = widgets::BotaoSemPadrao("cmdConfirmar", QStringLiteral("&Confirmar"), this);
  cmdCancelar = widgets::BotaoSemPadrao("cmdCancelar", QStringLiteral("C&ancelar"), this);
  v->addLayout(widgets::LinhaBotoes({cmdConfirmar, cmdCancelar}));
  connect(cmdConfirmar, &QPushButton::clicked, this, &frmvenEntregas3::cmdConfirmar_Click);
  connect(cmdCancelar, &QPushButton::clicked, this, &frmvenEntregas3::cmdCancelar_Click);
  resize(420, 200);
}

void frmvenEntregas3::SetOperacao(double operacao) {
  iOperacao = int(operacao);
  if (iOperacao == 1) {
    setWindowTitle(QStringLiteral("Rezeza - Controle de Entregas - Retornar"));
    lblENT_ST_OBSERVACAO->setText(QStringLiteral("Informe o motivo para o retorno : "));
  } else if (iOperacao == 2) {
    setWindowTitle(QStringLiteral("Rezeza - Controle de Entregas - Cancelar"));
    lblENT_ST_OBSERVACAO->setText(QStringLiteral("Informe o motivo para o cancelamento : "));
  }
}

void frmvenEntregas3::cmdConfirmar_Click() {
  const QString motivo = tdbENT_ST_OBSERVACAO->toPlainText();
  if (motivo.trimmed().isEmpty()) {
    ui::MsgBox(QStringLiteral("Informe o motivo da operação antes para prosseguir."), ui::Information,
               entregas::kTituloDialogos);
    tdbENT_ST_OBSERVACAO->setFocus();
    return;
  }
  (iOperacao == 1 ? bRetornaEntrega : bCancelaEntrega) = iOperacao == 1 || iOperacao == 2;
  sObservacao = motivo.toUpper();
  accept();
}

void frmvenEntregas3::cmdCancelar_Click() {
  bRetornaEntrega = bCancelaEntrega = false;
  reject();
}
