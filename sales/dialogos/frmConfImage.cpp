#include "sales/dialogos/frmConfImage.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "sales/dialogos/DialogoBase.h"
#include "platform/widgets/KitJanela.h"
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
  sldVel = Dialogos::Velocidade(this, 1, 10000, 20, 1000);
  cmdCancelar = widgets::Botao("cmdCancelar", QStringLiteral("Cancelar"), this, QStringLiteral("Clique para cancelar"));
  cmdSenha = widgets::Botao("cmdSenha", QStringLiteral("OK"), this, QStringLiteral("Clique para confirma a senha"));

  auto* g = new QGridLayout(this);
  g->addWidget(new QLabel(QStringLiteral("Caminho Das Imagens"), this), 0, 0, 1, 3);
  auto* linhaPasta = new QHBoxLayout;
  linhaPasta->addWidget(tdbCaminho, 1);
  linhaPasta->addWidget(cmdLocaliza);
  g->addLayout(linhaPasta, 1, 0, 1, 3);
  Dialogos::LinhaVelocidade(g, 2, sldVel, this);
  g->addWidget(new QLabel(QStringLiteral("Obs a imagens devem ter o      tamanho de 300X255"), this), 3, 0, 1, 3);
  g->addLayout(widgets::LinhaBotoes({cmdSenha, cmdCancelar}), 4, 0, 1, 3);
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
