#pragma once
// One value of an ADO-style connection text "key=value;key=value;...": the text after "key=" up to
// the next ";". The key is matched whole and with its case (at the start of the text or after a
// ";", so "Password" is not found inside "OldPassword"). A missing key, or a value not closed by
// ";", raises error 5 (the caller's handler reports it).

#include <QString>

namespace FuncoesDiv {

QString ValorConexao(const QString& conexao, const QString& chave);

}  // namespace FuncoesDiv
