#pragma once
// The card data cipher of the card web service: Blowfish ECB under the installation's key
// (instalacao.ini, "Seguranca"/"ChaveCartao", 16 hexadecimal digits), one key schedule for
// the whole program run. Criptografa and Descriptografa set the key up on first use, so no
// caller depends on another having loaded it.

#include <QString>

// (Re)builds the key schedule from the installation's key. Raises vb::Error when the key
// setting is missing or OpenSSL has no Blowfish.
void CarregaChaveCripto();
// Upper-case hexadecimal cipher text of the text (Windows-1252 bytes, padded to whole blocks).
QString Criptografa(const QString& texto);
// The plain text of hexadecimal cipher text. Raises vb::Error for the empty text.
QString Descriptografa(const QString& hex);
