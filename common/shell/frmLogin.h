#pragma once
// frmLogin: the modal window in which a user of the suite logs on (shown at start-up when
// nobody is logged on, and by the log-off tool). Its load checks the program's regional
// formats; its OK connects with what was typed, finds the login in usuario_system, checks
// the password against the stored hash and writes the logged-on session.

#include "platform/db/Recordset.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class frmLogin : public QDialog {
  Q_OBJECT
 public:
  explicit frmLogin(QWidget* parent = nullptr);

  // The load: caption, position, server name, dialect, regional check. False when the
  // user refused the regional formats (the program then ends).
  bool Form_Load();
  // True once a login succeeded (the session has been written).
  bool logado() const { return !naoLogado_; }

  QLineEdit* TDBUserName;
  QLineEdit* TDBPassword;
  QLineEdit* TDBDsn;
  QLabel* lblUsuario;
  QLabel* lblPassword;
  QLabel* lblDsn;
  QPushButton* cmdOk_login;
  QPushButton* cmdCanc_login;
  QLabel* AnimLogin;

 public slots:
  void cmdOk_login_Click();
  void cmdCanc_login_Click();

 public:
  void done(int r) override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  db::Recordset rs_;
  bool naoLogado_ = true;
};

namespace Login {

// The program's date and number formats read "05/03/2005" and "11,11".
bool FormatosRegionaisOk();
// Sets the Brazilian formats for this program (its default locale).
void MudaFormatos();
// Whether this user once agreed to the Brazilian formats (kept in his settings): from then on
// every start of either program sets them without asking, as on a machine whose regional
// settings were changed. GuardaAceite keeps the agreement.
bool FormatosAceitos();
void GuardaAceite();
// Sets the formats when the user agreed before; true when they now stand.
bool AplicaFormatosAceitos();
// The table name as NomeTabela gives it.
QString BDTabela(const QString& tabela);

}  // namespace Login
