#include "sales/dialogos/frmConfImage.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "sales/dialogos/Dialogos.h"
#include "sales/dialogos/Promocional.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

frmConfImage::frmConfImage(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmConfImage"));
  setWindowTitle(QStringLiteral("Configuração de Imagens"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::Tool);

  tdbCaminho = new QLineEdit(this);
  tdbCaminho->setObjectName(QStringLiteral("tdbCaminho"));
  cmdLocaliza = new QPushButton(QStringLiteral("..."), this);
  cmdLocaliza->setObjectName(QStringLiteral("cmdLocaliza"));
  sldVel = new QSlider(Qt::Horizontal, this);
  sldVel->setObjectName(QStringLiteral("sldVel"));
  sldVel->setRange(1, 10000);
  sldVel->setSingleStep(20);
  sldVel->setPageStep(5);
  sldVel->setTickInterval(1000);
  sldVel->setTickPosition(QSlider::TicksBelow);
  cmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
  cmdCancelar->setToolTip(QStringLiteral("Clique para cancelar"));
  cmdSenha = new QPushButton(QStringLiteral("OK"), this);
  cmdSenha->setObjectName(QStringLiteral("cmdSenha"));
  cmdSenha->setToolTip(QStringLiteral("Clique para confirma a senha"));

  auto* g = new QGridLayout(this);
  g->addWidget(new QLabel(QStringLiteral("Caminho Das Imagens"), this), 0, 0, 1, 3);
  auto* linhaPasta = new QHBoxLayout;
  linhaPasta->addWidget(tdbCaminho, 1);
  linhaPasta->addWidget(cmdLocaliza);
  g->addLayout(linhaPasta, 1, 0, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("-"), this), 2, 0);
  g->addWidget(sldVel, 2, 1);
  g->addWidget(new QLabel(QStringLiteral("+"), this), 2, 2);
  g->addWidget(new QLabel(QStringLiteral("Obs a imagens devem ter o      tamanho de 300X255"), this), 3, 0, 1, 3);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(cmdSenha);
  botoes->addWidget(cmdCancelar);
  g->addLayout(botoes, 4, 0, 1, 3);
  resize(420, sizeHint().height());
  setFixedSize(size());

  connect(cmdLocaliza, &QPushButton::clicked, this, &frmConfImage::cmdLocaliza_Click);
  connect(cmdSenha, &QPushButton::clicked, this, &frmConfImage::cmdSenha_Click);
  connect(cmdCancelar, &QPushButton::clicked, this, &frmConfImage::cmdCancelar_Click);

  Dialogos::PosicionaDialogo(this);
  tdbCaminho->setText(Promocional::Le(QStringLiteral("tdbCaminho"), Promocional::kCaminhoPadrao));
  sldVel->setValue(Promocional::LeNumero(QStringLiteral("sldVelImag"), QStringLiteral("10")));
}

void frmConfImage::cmdLocaliza_Click() {
  FuncoesDiv::MensagemStatus(QStringLiteral("Abrindo Pasta de imagens ..."));
  cdConfig_impres.DialogTitle = QStringLiteral("Image");
  cdConfig_impres.InitDir = tdbCaminho->text();
  if (cdConfig_impres.ShowFolder()) {
    QString pasta = cdConfig_impres.FileName;
    if (!pasta.endsWith(u'/') && !pasta.endsWith(u'\\')) pasta += QDir::separator();
    tdbCaminho->setText(pasta);
  }
  FuncoesDiv::MensagemStatus(QString());
}

void frmConfImage::cmdSenha_Click() {
  Promocional::Grava(QStringLiteral("tdbCaminho"), tdbCaminho->text());
  Promocional::Grava(QStringLiteral("sldVelImag"), QString::number(sldVel->value()));
  strVelFotos = QString::number(sldVel->value());
  Promocional::ListaFotos(tdbCaminho->text());
  accept();
}

void frmConfImage::cmdCancelar_Click() { reject(); }
