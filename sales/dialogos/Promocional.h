#pragma once
// The order-slip sale's promotional message and slideshow: their per-user settings
// (application "Rezeza", section = the current company code) and the picture list that the
// settings window and the slip sale's load build alike.

#include <QString>

namespace Promocional {

// The settings' section: intEmpresa as text.
QString Secao();
QString Le(const QString& chave, const QString& padrao);
void Grava(const QString& chave, const QString& valor);
// A setting read as a whole number (the runtime's Val); a text beyond the range reads 0.
int LeNumero(const QString& chave, const QString& padrao);

// The defaults the settings windows show (the slip sale has its own for the speeds).
inline const QString kMensagemPadrao = QStringLiteral("M E N S A G E M    P R O M O C I O N A L");
inline const QString kCaminhoPadrao = QStringLiteral("C:\\");

// Rebuilds xaFotos and intFotoAtual from the folder: one row per entry whose name has at
// least five characters and ends in ".jpg" or ".bmp" (lower case), its name in column 1, by
// name. The text is taken as it is: without its final separator it names the folder itself,
// not its contents, and nothing is listed; a folder that cannot be listed gives no pictures.
void ListaFotos(const QString& pasta);

}  // namespace Promocional
