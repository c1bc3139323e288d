#pragma once
// The start dialog of a run ("Rezeza - Controle de Entregas - Iniciar"): the run number, the
// courier and the control number. Its results stay in its public members.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmvenEntregas2 : public QDialog {
  Q_OBJECT
 public:
  explicit frmvenEntregas2(QWidget* pai = nullptr);

  QLabel* lblROMANEIO;
  QLineEdit* tdbENTREGADOR;
  QComboBox* cmbENTREGADOR;
  QLineEdit* tdbENT_NUM_ENT;
  QPushButton* cmdConfirmar;
  QPushButton* cmdCancelar;

  // Results: confirmed, the courier, the control number ("0" when blank, else as typed).
  bool bIniciaEntrega = false;
  short iEntregador = 0;
  QString sNum_Entrega;

  void SetRomaneio(double romaneio);
  void cmdConfirmar_Click();
  void cmdCancelar_Click();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
};
