#pragma once
// Asks for the supervisor password before the user register opens. The check and the
// opening of the register are the shell's (installation setting, window dispatch), handed
// in through the two hooks; without a check nothing is accepted.

#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;

class frmLoginSupervisor : public QWidget {
  Q_OBJECT
 public:
  explicit frmLoginSupervisor(QWidget* parent = nullptr);

  static void setConfere(std::function<bool(const QString&)> confere);
  static void setAbreCadastro(std::function<void()> abre);

  QLineEdit* tdbSenha;
  QPushButton* cmdSenha;
  QPushButton* cmdCancelar;

 public slots:
  void cmdSenha_Click();
  void cmdCancelar_Click();

 protected:
  bool event(QEvent* e) override;
};
