#pragma once
// The session's connection: built from the ini file and the logged-on session.

#include <QString>

namespace db { class Connection; }

namespace Conexao {

// (Re)opens cnnBanco from the ini pieces and the session settings and sets the session
// globals. Raises the connection's error to the caller.
void ConectaBanco();
// What the session's connection tells the person: in the status bar, that a connection the
// server dropped was opened again; in a question, which station holds what a recording waits
// for, to wait more or give up. The programs install them at start-up.
// A wait for another station's key also runs as a long work of the window in hand (it paints,
// its Cancelar ends the wait), and the question names the record in a clerk's words.
void InstalaAvisos();
// The record a key lock guards (LockKey's name and text) in a clerk's words ("produto P2 -
// DIPIRONA", "numeração dos pedidos da empresa 1/1"); empty for a key of no known kind.
QString DescreveChave(db::Connection& cn, const QString& nome, const QString& texto);
// Installs DescreveChave on the connections (InstalaAvisos does it; the sales' keys too).
void InstalaDescricaoChaves();
// The station and user the connection names to the stations that wait for it.
QString IdentificacaoEstacao();

// The password typed at this process's login, kept in memory for the connection texts that
// carry it (Oracle); never written anywhere. Empty in a process that took a session over.
void GuardaSenhaLogin(const QString& senha);

// The computer name, empty when it cannot be read.
QString NomeComputador();
// The text up to its first NUL character.
QString TiraNulo(const QString& texto);

// The installation's cipher key text (a protected setting of the installation).
QString ChaveCriptoInstalacao();
// The associate-card web key of the installation (a protected setting of the installation);
// the per-user setting "ChaveWeb" overrides it.
QString ChaveWebInstalacao();
// The Blowfish key text (16 hexadecimal digits) of the card web service's enciphered data.
QString ChaveCartaoInstalacao();
// The installation's settings file, beside vesk.ini.
QString ArquivoInstalacao();

// The staff-agreement data centre (a MySQL server) of the installation. The password is kept
// enciphered with the installation's cipher key and comes back readable here only.
struct DataCenterInstalacao {
  QString servidor, usuario, senha, banco, soquete;
  int porta = 3306;
};
DataCenterInstalacao DataCenter();
// The city a card holder registered from a card authoriser gets when the reply names none.
QString CidadePadraoInstalacao();
// A text of the installation by its section and key ("Funcional"/"FarmaciaAmbulatorial").
QString TextoInstalacao(const QString& secao, const QString& chave);

}  // namespace Conexao
