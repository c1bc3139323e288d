#pragma once
// The secrets of an installation that the suite ships with default values (instalacao.ini:
// the cipher key text, the hashes of the administrator, new-login and sale-release
// passwords), set to new values by veskdb; and the login passwords of a database carried
// over from an older installation, still stored in the clear.

#include <QString>

namespace db { class Connection; }

namespace Segredos {

// A new random administrator password (the one the user register asks for), stored as
// the hash of its upper-case form, as the check compares it. Returns the password.
QString NovaSenhaAdministrador(const QString& raiz);
// A new random password for new logins left without one. Returns the password.
QString NovaSenhaPadrao(const QString& raiz);
// A new six-digit sale-release password: the installation's initial value and, when the
// database already holds parameter 6/"77", its value too. Returns the password.
QString NovaSenhaLiberacao(db::Connection& cn, const QString& raiz);
// A new cipher key text. The terminal passwords stored under the old key are re-ciphered
// under the new one in the same step; a stored value that the old key cannot read stops
// the change (raises vb::Error) and nothing is changed. Returns how many were re-ciphered.
int NovaChaveCripto(db::Connection& cn, const QString& raiz);
// The private key the fiscal file is signed with ([ArquivoFiscal] ChavePrivada of
// instalacao.ini). An installation that names none gets a 1024-bit RSA key of its own,
// readable by its owner only, in the install root (chave-arquivo-fiscal.pem), named there:
// a key of this installation, which no tax authority knows, until the developer's key is
// named instead. Returns the key's path and whether it was made now.
struct ChaveFiscal {
  QString caminho;
  bool criada = false;
};
ChaveFiscal ChaveArquivoFiscal(const QString& raiz);
// Replaces every login password stored in the clear (usuario_system.senha that is not a
// password hash) by its hash, in one transaction. Returns how many rows were converted.
int ProtegeSenhasLogin(db::Connection& cn);

}  // namespace Segredos
