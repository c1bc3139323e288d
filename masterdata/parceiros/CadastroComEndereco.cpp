#include "masterdata/parceiros/CadastroComEndereco.h"

#include "common/FuncoesDiv.h"
#include "masterdata/parceiros/EnderecoCadastro.h"
#include "platform/widgets/CaixaMascara.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

void CadastroComEndereco::PoeEndereco() {
  QGridLayout* g = areaCampos();
  tdbEnder = caixaTexto(QStringLiteral("tdbEnder"), QStringLiteral("Logradouro"), 40);
  tdbBairro = caixaTexto(QStringLiteral("tdbBairro"), QStringLiteral("Bairro"), 20);
  TdbCEP = campo(QStringLiteral("CEP"), new CaixaMascara(this));
  TdbCEP->setObjectName(QStringLiteral("TdbCEP"));
  TdbCEP->setMascara(QStringLiteral("99999\\-999"));
  cmdBuscaCep = new QPushButton(this);
  cmdBuscaCep->setObjectName(QStringLiteral("cmdBuscaCep"));
  cmdBuscaCep->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  cmdBuscaCep->setToolTip(QStringLiteral("Pesquisa de cep na web (F1)"));
  cmdBuscaCep->setFocusPolicy(Qt::NoFocus);
  g->addWidget(cmdBuscaCep, g->rowCount() - 1, 2);
  tdbCidade = caixaTexto(QStringLiteral("tdbCidade"), QStringLiteral("Cidade"), 30);
  cmbUF = campo(QStringLiteral("UF"), EnderecoCadastro::ComboUF(this));
  connect(cmdBuscaCep, &QPushButton::clicked, this, [this] { cmdBuscaCep_Click(); });
}

void CadastroComEndereco::cmdBuscaCep_Click() {
  EnderecoCadastro::BuscaCep(tdbCidade, tdbEnder, tdbBairro, TdbCEP, cmbUF);
}

void CadastroComEndereco::MostraUF(const QString& uf) {
  const QSignalBlocker b(cmbUF);
  cmbUF->setCurrentIndex(FuncoesDiv::IndiceUF(uf));
  cmbUF->setEditText(uf);
}

void CadastroComEndereco::CondicoesEndereco(QStringList& condicoes, QVariantList& valores, const QString& prefixo) const {
  EnderecoCadastro::CondicoesEndereco(condicoes, valores, prefixo, tdbEnder, tdbBairro, TdbCEP, tdbCidade, cmbUF);
}

void CadastroComEndereco::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    cmdBuscaCep_Click();
    return;
  }
  CadastroPadrao::keyPressEvent(e);
}
