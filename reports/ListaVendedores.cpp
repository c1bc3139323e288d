#include "reports/ListaVendedores.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "reports/sales/JanelasVendas.h"

namespace relatorios {

ListaVendedores::ListaVendedores(QWidget* pai, bool editavel) : QObject(pai) {
  quadro_ = new QGroupBox(QStringLiteral("Vendedor"), pai);
  quadro_->setObjectName(QStringLiteral("fraVendedor"));
  lista_ = new QComboBox(quadro_);
  lista_->setObjectName(QStringLiteral("cmbVendedor"));
  lista_->setToolTip(QStringLiteral("selecione um vendedor ou todos"));
  if (editavel) {
    lista_->setEditable(true);
    lista_->setInsertPolicy(QComboBox::NoInsert);
    lista_->installEventFilter(this);
    if (lista_->lineEdit()) lista_->lineEdit()->installEventFilter(this);
  }
  (new QVBoxLayout(quadro_))->addWidget(lista_);
}

bool ListaVendedores::Preenche() { return RelatoriosVendas::PreencheVendedores(*lista_); }

bool ListaVendedores::Selecionado() const {
  if (lista_->currentIndex() < 0) return false;
  return !lista_->isEditable() || lista_->itemText(lista_->currentIndex()) == lista_->currentText();
}

bool ListaVendedores::Todos() const { return Selecionado() && lista_->currentIndex() == 0; }

int ListaVendedores::Codigo() const { return Selecionado() ? lista_->currentData().toInt() : 0; }

bool ListaVendedores::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusOut && (o == lista_ || o == lista_->lineEdit())) {
    const QString texto = lista_->currentText();
    if (!texto.trimmed().isEmpty() && lista_->findText(texto) < 0) {
      lista_->setFocus();
      return true;
    }
    if (lista_->findText(texto) >= 0) lista_->setCurrentIndex(lista_->findText(texto));
  }
  return QObject::eventFilter(o, e);
}

}  // namespace relatorios
