#include "common/janelas/frmImpressoras.h"

#include "platform/print/RawPrinter.h"
#include "platform/ui/Modals.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmImpressoras::frmImpressoras(QWidget* parent) : QDialog(parent) {
  monta(print::defaultPrinter(), print::installedPrinters());
}

frmImpressoras::frmImpressoras(const QString& padrao, const QStringList& instaladas, QWidget* parent) : QDialog(parent) {
  monta(padrao, instaladas);
}

void frmImpressoras::monta(const QString& padrao, const QStringList& instaladas) {
  setObjectName(QStringLiteral("frmImpressoras"));
  setWindowTitle(QStringLiteral("Configuração de Impressora"));
  setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint));
  strImpressoraEscolhida.clear();
  auto* lbldescr = new QLabel(QStringLiteral("Selecione o nome da impressora matricial"), this);
  lbldescr->setObjectName(QStringLiteral("lbldescr"));
  lbldescr->setStyleSheet(QStringLiteral("font-weight: bold; color: blue;"));
  cboEscolhe = new QComboBox(this);
  cboEscolhe->setObjectName(QStringLiteral("cboEscolhe"));
  cboEscolhe->setEditable(true);
  cboEscolhe->setInsertPolicy(QComboBox::NoInsert);
  cboEscolhe->setMinimumWidth(360);
  cmdImprimir = new QPushButton(QStringLiteral("&OK"), this);
  cmdImprimir->setObjectName(QStringLiteral("cmdImprimir"));
  cmdImprimir->setDefault(true);  // Enter moves from the list to OK, and Enter there confirms
  cmdCancela = new QPushButton(QStringLiteral("&Cancela"), this);
  cmdCancela->setObjectName(QStringLiteral("cmdCancela"));
  cmdCancela->setAutoDefault(false);
  auto* g = new QGridLayout(this);
  g->addWidget(lbldescr, 0, 0);
  g->addWidget(cboEscolhe, 1, 0);
  g->addWidget(cmdImprimir, 0, 1);
  g->addWidget(cmdCancela, 1, 1);
  cboEscolhe->clear();
  cboEscolhe->addItems(instaladas);
  cboEscolhe->setEditText(padrao);
  cboEscolhe->installEventFilter(this);
  if (cboEscolhe->lineEdit()) cboEscolhe->lineEdit()->installEventFilter(this);
  connect(cmdImprimir, &QPushButton::clicked, this, &frmImpressoras::cmdImprimir_Click);
  connect(cmdCancela, &QPushButton::clicked, this, &frmImpressoras::cmdCancela_Click);
  // The close box gives up as Cancela does.
  connect(this, &QDialog::rejected, this, [] { strImpressoraEscolhida.clear(); });
}

void frmImpressoras::cmdImprimir_Click() {
  const QString escolhida = cboEscolhe->currentText();
  accept();
  strImpressoraEscolhida = escolhida;
}

void frmImpressoras::cmdCancela_Click() {
  strImpressoraEscolhida.clear();
  reject();
}

bool frmImpressoras::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress && (o == cboEscolhe || o == cboEscolhe->lineEdit())) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      cmdImprimir->setFocus();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

QString EscolhaPorJanela::escolhe() {
  frmImpressoras janela;
  ui::modals().exec(janela);
  return strImpressoraEscolhida;
}
