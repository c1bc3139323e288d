#pragma once
// Stored passwords: a salted PBKDF2-HMAC-SHA256 hash, never the password itself.
// Form: "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>".

#include <QString>

namespace crypto {

// Iterations of new hashes (600,000 by default). Stored hashes below kMinIterations or
// above kMaxIterations match nothing; those below the current count are re-hashed by
// the callers at the next successful check (NeedsRehash).
inline constexpr int kDefaultIterations = 600000;
inline constexpr int kMinIterations = 10000;
inline constexpr int kMaxIterations = 10000000;
int Iterations();
// Test suites hash at a lower count to stay fast; clamped to [kMinIterations, kMaxIterations].
void setIterations(int iterations);

// Raises std::runtime_error when the system's random source fails (no hash with a weak salt).
QString HashPassword(const QString& password);
// True when the password gives the stored hash. A stored text that is not a hash, or whose
// iteration count is out of bounds, matches nothing.
bool VerifyPassword(const QString& password, const QString& stored);
bool IsPasswordHash(const QString& stored);
// True for a valid hash made with fewer iterations than new hashes get.
bool NeedsRehash(const QString& stored);
// A random password of letters and digits, for new installations. Raises std::runtime_error when
// the random source fails.
QString RandomPassword(int length = 12);

}  // namespace crypto
