#pragma once
// Stored passwords: a salted PBKDF2-HMAC-SHA256 hash, never the password itself.
// Form: "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>".

#include <QString>

namespace crypto {

QString HashPassword(const QString& password);
// True when the password gives the stored hash. A stored text that is not a hash
// matches nothing.
bool VerifyPassword(const QString& password, const QString& stored);
bool IsPasswordHash(const QString& stored);
// A random password of letters and digits, for new installations.
QString RandomPassword(int length = 12);

}  // namespace crypto
