// The two carrier dialogs of the sale: driver or carrier, and vehicle.

#include "sales/counter/frmvenMotoristas.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/janelas/RetornoFormAtivo.h"
#include "platform/widgets/KitJanela.h"
#include "sales/counter/frmvenVeiculos.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

QComboBox* transporteUF(QWidget* pai) {
  auto* c = new QComboBox(pai);
  c->setObjectName(QStringLiteral("cmbUF"));
  c->addItems(FuncoesDiv::UFs());
  c->setCurrentIndex(-1);
  return c;
}

// The calling window's free-text combo takes the text, no register entry chosen.
void transporteCombo(const char* nome, const QString& texto) {
  auto* c = qobject_cast<QComboBox*>(RetornoFormAtivo::Controle(objFormAtivo, QString::fromLatin1(nome)));
  if (!c) return;
  c->setCurrentIndex(-1);
  if (c->isEditable()) c->setEditText(texto);
}

void transporteDialogo(QDialog* d, const QString& titulo) {
  d->setWindowTitle(titulo);
  d->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
}

// Enter in the state list goes back to the first field.
bool transporteEnterUF(QObject* o, QEvent* e, QComboBox* uf, QWidget* primeiro) {
  if (o != uf || e->type() != QEvent::KeyPress) return false;
  const int k = static_cast<QKeyEvent*>(e)->key();
  if (k != Qt::Key_Return && k != Qt::Key_Enter) return false;
  primeiro->setFocus();
  return true;
}

}  // namespace

frmvenMotoristas::frmvenMotoristas(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmvenMotoristas"));
  transporteDialogo(this, QStringLiteral("Motorista/Transportadora"));
  auto* g = new QGridLayout(this);
  g->addWidget(new QLabel(QStringLiteral("Nome")), 0, 0);
  g->addWidget(tdbNome = widgets::Novo<QLineEdit>("tdbNome", this), 0, 1, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("CPF/CNPJ")), 1, 0);
  g->addWidget(tdbCPF = widgets::Novo<QLineEdit>("tdbCPF", this), 1, 1);
  g->addWidget(new QLabel(QStringLiteral("Insc. Est.")), 1, 2);
  g->addWidget(tdbIE = widgets::Novo<QLineEdit>("tdbIE", this), 1, 3);
  g->addWidget(new QLabel(QStringLiteral("Endereço")), 2, 0);
  g->addWidget(tdbEnder = widgets::Novo<QLineEdit>("tdbEnder", this), 2, 1, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("Cidade")), 3, 0);
  g->addWidget(tdbCidade = widgets::Novo<QLineEdit>("tdbCidade", this), 3, 1);
  g->addWidget(new QLabel(QStringLiteral("UF")), 3, 2);
  g->addWidget(cmbUF = transporteUF(this), 3, 3);
  cmbUF->installEventFilter(this);
}

bool frmvenMotoristas::event(QEvent* e) {
  if (e->type() == QEvent::Show) Form_Activate();
  return QDialog::event(e);
}

void frmvenMotoristas::Form_Activate() {
  tdbNome->setText(RetornoFormAtivo::LeTexto(objFormAtivo, QStringLiteral("Mot_Nome")));
  tdbCPF->setText(RetornoFormAtivo::LeTexto(objFormAtivo, QStringLiteral("Mot_Docto")));
  tdbEnder->setText(RetornoFormAtivo::LeTexto(objFormAtivo, QStringLiteral("Mot_Ender")));
  tdbCidade->setText(RetornoFormAtivo::LeTexto(objFormAtivo, QStringLiteral("Mot_Cidade")));
  cmbUF->setCurrentIndex(FuncoesDiv::IndiceUF(RetornoFormAtivo::LeTexto(objFormAtivo, QStringLiteral("Mot_Estado"))));
  tdbIE->setText(RetornoFormAtivo::LeTexto(objFormAtivo, QStringLiteral("Mot_InsEst")));
  tdbNome->setFocus();
}

bool frmvenMotoristas::eventFilter(QObject* o, QEvent* e) {
  return transporteEnterUF(o, e, cmbUF, tdbNome) || QDialog::eventFilter(o, e);
}

void frmvenMotoristas::done(int r) {
  // Every way out writes the texts back.
  RetornoFormAtivo::Escreve(objFormAtivo, QStringLiteral("Mot_Nome"), tdbNome->text());
  RetornoFormAtivo::Escreve(objFormAtivo, QStringLiteral("Mot_Docto"), tdbCPF->text());
  RetornoFormAtivo::Escreve(objFormAtivo, QStringLiteral("Mot_Ender"), tdbEnder->text());
  RetornoFormAtivo::Escreve(objFormAtivo, QStringLiteral("Mot_Cidade"), tdbCidade->text());
  RetornoFormAtivo::Escreve(objFormAtivo, QStringLiteral("Mot_Estado"), cmbUF->currentText());
  RetornoFormAtivo::Escreve(objFormAtivo, QStringLiteral("Mot_InsEst"), tdbIE->text());
  transporteCombo("cmbMotorista", tdbNome->text());
  QDialog::done(r);
}

// ---- The vehicle

frmvenVeiculos::frmvenVeiculos(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmvenVeiculos"));
  transporteDialogo(this, QStringLiteral("Veículo"));
  auto* g = new QGridLayout(this);
  g->addWidget(new QLabel(QStringLiteral("Placa")), 0, 0);
  g->addWidget(tdbPlaca = widgets::Novo<QLineEdit>("tdbPlaca", this), 0, 1);
  g->addWidget(new QLabel(QStringLiteral("UF")), 0, 2);
  g->addWidget(cmbUF = transporteUF(this), 0, 3);
  cmbUF->installEventFilter(this);
}

bool frmvenVeiculos::event(QEvent* e) {
  if (e->type() == QEvent::Show) Form_Activate();
  return QDialog::event(e);
}

void frmvenVeiculos::Form_Activate() {
  tdbPlaca->setText(RetornoFormAtivo::LeTexto(objFormAtivo, QStringLiteral("Vei_Placa")));
  cmbUF->setCurrentIndex(FuncoesDiv::IndiceUF(RetornoFormAtivo::LeTexto(objFormAtivo, QStringLiteral("Vei_Estado"))));
  tdbPlaca->setFocus();
}

bool frmvenVeiculos::eventFilter(QObject* o, QEvent* e) {
  return transporteEnterUF(o, e, cmbUF, tdbPlaca) || QDialog::eventFilter(o, e);
}

void frmvenVeiculos::done(int r) {
  RetornoFormAtivo::Escreve(objFormAtivo, QStringLiteral("Vei_Placa"), tdbPlaca->text());
  RetornoFormAtivo::Escreve(objFormAtivo, QStringLiteral("Vei_Estado"), cmbUF->currentText());
  transporteCombo("cmbVeiculo", tdbPlaca->text());
  QDialog::done(r);
}
