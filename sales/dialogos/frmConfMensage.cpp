#include "sales/dialogos/frmConfMensage.h"

#include "common/Sessao.h"
#include "sales/dialogos/DialogoBase.h"
#include "platform/widgets/KitJanela.h"
#include "sales/dialogos/Promocional.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

frmConfMensage::frmConfMensage(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmConfMensage"));
  setWindowTitle(QStringLiteral("Configuração de Mensagem"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::Tool);

  tdbMensag = new QLineEdit(this);
  tdbMensag->setObjectName(QStringLiteral("tdbMensag"));
  sldVel = Dialogos::Velocidade(this, 1, 100, 1, 10);
  lblCor = new QLabel(this);
  lblCor->setObjectName(QStringLiteral("lblCor"));
  lblCor->setAutoFillBackground(true);
  lblCor->setFrameShape(QFrame::Box);
  lblCor->setMinimumSize(60, 24);
  lblCor->installEventFilter(this);
  cmdCancelar = widgets::Botao("cmdCancelar", QStringLiteral("Cancelar"), this, QStringLiteral("Clique para cancelar"));
  cmdSenha = widgets::Botao("cmdSenha", QStringLiteral("OK"), this, QStringLiteral("Clique para confirma a senha"));

  auto* g = new QGridLayout(this);
  g->addWidget(new QLabel(QStringLiteral("Mensagem"), this), 0, 0, 1, 3);
  g->addWidget(tdbMensag, 1, 0, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("Velocidade"), this), 2, 0, 1, 3);
  Dialogos::LinhaVelocidade(g, 3, sldVel, this);
  g->addWidget(new QLabel(QStringLiteral("Selecione a Cor"), this), 4, 0, 1, 3);
  g->addWidget(lblCor, 5, 0, 1, 3);
  g->addLayout(widgets::LinhaBotoes({cmdSenha, cmdCancelar}), 6, 0, 1, 3);
  resize(420, sizeHint().height());
  setFixedSize(size());

  connect(tdbMensag, &QLineEdit::editingFinished, this, &frmConfMensage::tdbMensag_Validate);
  connect(cmdSenha, &QPushButton::clicked, this, &frmConfMensage::cmdSenha_Click);
  connect(cmdCancelar, &QPushButton::clicked, this, &frmConfMensage::cmdCancelar_Click);

  Dialogos::PosicionaDialogo(this);
  tdbMensag->setText(Promocional::Le(QStringLiteral("tdbMensag"), Promocional::kMensagemPadrao));
  sldVel->setValue(Promocional::LeNumero(QStringLiteral("sldVel"), QStringLiteral("10")));
  setCor(Promocional::LeNumero(QStringLiteral("lblCor"), QStringLiteral("0")));
}

void frmConfMensage::setCor(int cor) {
  cor_ = cor;
  QPalette p = lblCor->palette();
  p.setColor(QPalette::Window, relatorio::CommonDialog::CorNumero(cor));
  lblCor->setPalette(p);
}

void frmConfMensage::tdbMensag_Validate() { tdbMensag->setText(tdbMensag->text().toUpper()); }

void frmConfMensage::lblCor_DblClick() {
  cdConfig_impres.Color = cor_;
  if (cdConfig_impres.ShowColor()) setCor(cdConfig_impres.Color);
}

void frmConfMensage::cmdSenha_Click() {
  // The box may not have been left before the click: the message is stored in capitals.
  tdbMensag_Validate();
  Promocional::Grava(QStringLiteral("tdbMensag"), tdbMensag->text());
  Promocional::Grava(QStringLiteral("sldVel"), QString::number(sldVel->value()));
  Promocional::Grava(QStringLiteral("lblCor"), QString::number(cor_));
  strMsgPromocional = tdbMensag->text();
  lngCorMsgPromocional = cor_;
  lngVelMsgPromocional = sldVel->value();
  accept();
}

void frmConfMensage::cmdCancelar_Click() { reject(); }

bool frmConfMensage::eventFilter(QObject* alvo, QEvent* e) {
  if (alvo == lblCor && e->type() == QEvent::MouseButtonDblClick) {
    lblCor_DblClick();
    return true;
  }
  return QDialog::eventFilter(alvo, e);
}
