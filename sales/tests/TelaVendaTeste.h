#pragma once
// Stand-ins for the sale screens and a single-instance window, as the dispatcher sees them.

#include <QLineEdit>
#include <QSpinBox>
#include <QWidget>

class TelaVendaTeste : public QWidget {
  Q_OBJECT
 public:
  explicit TelaVendaTeste(const QString& nome) {
    setObjectName(nome);
    serie = new QLineEdit(this);
    serie->setObjectName("tdbSerieNF");
    numero = new QSpinBox(this);
    numero->setObjectName("tdbNF");
    numero->setMaximum(999999);
  }
  QLineEdit* serie;
  QSpinBox* numero;
};
