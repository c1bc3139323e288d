#pragma once
// "Veículo": the vehicle of a sale that is not in the register. It edits the calling window's
// (objFormAtivo) texts Vei_Placa and Vei_Estado; every way out writes them back and puts the
// plate into that window's cmbVeiculo as free text. Nothing is read from or written to the
// database.

#include <QDialog>

class QComboBox;
class QLineEdit;

class frmvenVeiculos : public QDialog {
  Q_OBJECT
 public:
  explicit frmvenVeiculos(QWidget* parent = nullptr);

  QLineEdit* tdbPlaca;
  QComboBox* cmbUF;

  void Form_Activate();

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void done(int r) override;
};
