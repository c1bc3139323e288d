#pragma once
// Secrets that must be read back (a protected setting, a terminal's access password): AES-256-
// GCM under a 32-byte key, stored as "v1:" + base64(iv, tag, cipher text). A text that was
// changed, or read with another key, gives nothing back.

#include <QByteArray>
#include <QString>

namespace crypto {

QString Cifra(const QString& plain, const QByteArray& key);
// The plain text; empty when the stored text is not ours, was changed or the key differs.
QString Decifra(const QString& stored, const QByteArray& key);
bool EhCifrado(const QString& stored);

// The key of the installation's secrets, from its key text (the cipher key setting).
QByteArray ChaveDeTexto(const QString& texto);

}  // namespace crypto
