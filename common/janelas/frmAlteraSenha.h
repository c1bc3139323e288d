#pragma once
// The logged-in user changes their own password. usuario_system.senha keeps a salted hash
// (platform/crypto/PasswordHash.h); on Oracle the database user's password changes too.
// The shell makes it take part in the toolbar protocol without key preview.

#include <QWidget>

class QLineEdit;
class QPushButton;

class frmAlteraSenha : public QWidget {
  Q_OBJECT
 public:
  explicit frmAlteraSenha(QWidget* parent = nullptr);

  Q_INVOKABLE void Limpar();

  QLineEdit* tdbSenhaAtual;
  QLineEdit* tdbNovaSenha;
  QLineEdit* tdbConfirma;
  QPushButton* cmdAltera;

 public slots:
  void cmdAltera_Click();

 private:
  void aviso(const QString& texto, const QString& estilo, const QString& titulo, QLineEdit* foco);
};
