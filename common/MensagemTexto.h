#pragma once
// Mensagem for a text, style and title given: they go into strMensagem, strBotoes and
// strTitulo, and the answer code into strResposta, as Mensagem() does.

#include <QString>

namespace FuncoesDiv {

void Mensagem(const QString& texto, const char* botoes, const QString& titulo);

}  // namespace FuncoesDiv
