#pragma once
// A new installation: the ini files of the install root and the sample database
// (one company, one establishment, a supervisor login).

#include <QString>

namespace db { class Connection; }

namespace Amostra {

struct Resultado {
  bool supervisorCriado = false;
  QString login;
  QString senha;  // the generated password, only when the login was created now
};

// Writes vesk.ini (SQLite beside it unless a connection text is given) and
// instalacao.ini in the root when they are missing, copies the default print layouts
// that are missing into its folder "dados", and lays out what the change history opens
// (Atualiza.dat, atualizacoes/Alteracao.txt) and the report logo logorel.bmp, each only
// when missing. Returns the connection text.
QString PreparaRaiz(const QString& raiz, const QString& conexao = {});
// Adds the sample rows that are missing; a new supervisor gets a random password.
Resultado CarregaAmostra(db::Connection& cn, bool novaSenha = false);

}  // namespace Amostra
