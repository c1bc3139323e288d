#pragma once
// "Motorista/Transportadora": the driver or carrier of a sale that is not in the register. It
// edits the calling window's (objFormAtivo) texts Mot_Nome, Mot_Docto, Mot_InsEst, Mot_Ender,
// Mot_Cidade and Mot_Estado; every way out writes them back and puts the name into that
// window's cmbMotorista as free text. Nothing is read from or written to the database.

#include <QDialog>

class QComboBox;
class QLineEdit;

class frmvenMotoristas : public QDialog {
  Q_OBJECT
 public:
  explicit frmvenMotoristas(QWidget* parent = nullptr);

  QLineEdit *tdbNome, *tdbCPF, *tdbIE, *tdbEnder, *tdbCidade;
  QComboBox* cmbUF;

  void Form_Activate();

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void done(int r) override;
};
