#pragma once
// "Atualizar Dados do Cliente": records a new telephone and mobile number of the sale's
// customer straight into its clifor row. The caller fills the document and the name.

#include <QDialog>

class QLineEdit;
class QPushButton;

class frmCadCelTel : public QDialog {
  Q_OBJECT
 public:
  explicit frmCadCelTel(QWidget* pai = nullptr);

  void btn_gravar_Click();

  QLineEdit* tdbcodigo;
  QLineEdit* tdbnome;
  QLineEdit* TDBNumber1;  // mobile
  QLineEdit* TDBNumber2;  // telephone
  QPushButton* btn_gravar;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
};
