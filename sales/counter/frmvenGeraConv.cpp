#include "sales/counter/frmvenGeraConv.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/widgets/CaixaData.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace FuncoesDiv;

frmvenGeraConv::frmvenGeraConv(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmvenGeraConv"));
  setWindowTitle(QStringLiteral("Envio de Convênio"));
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
  auto* g = new QGridLayout(this);
  g->addWidget(new QLabel(QStringLiteral("Convênio")), 0, 0);
  cmbConvenio = new QComboBox(this);
  cmbConvenio->setObjectName(QStringLiteral("cmbConvenio"));
  cmbConvenio->setToolTip(QStringLiteral("vendedor"));
  cmbConvenio->setEnabled(false);
  g->addWidget(cmbConvenio, 0, 1, 1, 2);
  auto* periodo = new QGroupBox(QStringLiteral("Período"), this);
  auto* gp = new QGridLayout(periodo);
  gp->addWidget(new QLabel(QStringLiteral("Data Inicial")), 0, 0);
  gp->addWidget(tdbDataIni = new CaixaData(periodo), 0, 1);
  tdbDataIni->setObjectName(QStringLiteral("tdbDataIni"));
  gp->addWidget(new QLabel(QStringLiteral("Data Final")), 0, 2);
  gp->addWidget(tdbDataFim = new CaixaData(periodo), 0, 3);
  tdbDataFim->setObjectName(QStringLiteral("tdbDataFim"));
  g->addWidget(periodo, 1, 0, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("Caminho do arquivo a ser gerado")), 2, 0, 1, 3);
  tdbScript = new QLineEdit(this);
  tdbScript->setObjectName(QStringLiteral("tdbScript"));
  g->addWidget(tdbScript, 3, 0, 1, 2);
  cmdScript = new QPushButton(QStringLiteral("..."), this);
  cmdScript->setObjectName(QStringLiteral("cmdScript"));
  g->addWidget(cmdScript, 3, 2);
  cmdGera = new QPushButton(QStringLiteral("Gera Arquivo"), this);
  cmdGera->setObjectName(QStringLiteral("cmdGera"));
  g->addWidget(cmdGera, 4, 0, 1, 3);
  connect(cmdGera, &QPushButton::clicked, this, [this] { cmdGera_Click(); });
}

bool frmvenGeraConv::cmdGera_Click() {
  auto recusa = [](const QString& texto, QWidget* campo) {
    strMensagem = texto;
    strBotoes = QStringLiteral("64");
    strTitulo = QStringLiteral("Geração de Arquivo para Convênio");
    Mensagem();
    if (campo->isEnabled()) campo->setFocus();
    return false;
  };
  if (cmbConvenio->currentIndex() < 0) return recusa(QStringLiteral("Selecione o convênio a ser utilizado!"), cmbConvenio);
  const auto ini = tdbDataIni->data(), fim = tdbDataFim->data();
  if (!ini) return recusa(QStringLiteral("Informe a data inicial para envio!"), tdbDataIni);
  if (!fim) return recusa(QStringLiteral("Informe a data final para envio!"), tdbDataFim);
  if (*fim < *ini) return recusa(QStringLiteral("A data final deve ser posterior à data inicial!"), tdbDataFim);
  strSql = QStringLiteral("select conv_docto from ") + NomeTabela("convenios") +
           QStringLiteral(" where emp_codigo = ? and conv_nome = ?");
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {intEmpresa, cmbConvenio->currentText()})) return false;
  const QVariant docto = adoRSAux.Eof() ? QVariant() : adoRSAux.value("conv_docto");
  strSql = QStringLiteral("select p.*, f.* from ") + NomeTabela("pedidos") + QStringLiteral(" p, ") +
           NomeTabela("clifor_fat") +
           QStringLiteral(" f where p.emp_codigo = ? and f.conv_docto = ? and p.cf_docto = f.cf_docto");
  return abretabela(adoPedidos, strSql, cnnBanco, 1, {intEmpresa, docto});
}
