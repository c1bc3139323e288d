#pragma once
// Asks for the sale authorisation password (the release password, kept as a hash) and leaves the answer in
// blnVendaLiberada: true after the right password, false on cancel or the third wrong one.
// Wrong tries also count for the station and login beyond this window (Param::FalhaSenhaLiberacao):
// during the pause that follows them a typed password is not checked.
// The caller shows it through ui::modals(). The sale-release window (frmvenSenha) is this
// window under its own name, with a step of its own on a refusal (Recusada).

#include <QDialog>

class QLineEdit;
class QPushButton;

class frmvenSenhaAlt : public QDialog {
  Q_OBJECT
 public:
  explicit frmvenSenhaAlt(QWidget* parent = nullptr);

  QLineEdit* tdbSenha;
  QPushButton* cmdSenha;
  QPushButton* cmdCancelar;

 public slots:
  void cmdSenha_Click();
  void cmdCancelar_Click();
  // Escape and every other way out but the right password leave the sale locked.
  void reject() override;

 protected:
  frmvenSenhaAlt(QWidget* parent, const QString& nome, const QString& titulo);
  // Runs on every refusal, after blnVendaLiberada is set false and before the window closes.
  virtual void Recusada() {}

 private:
  short falhas_ = 0;
};
