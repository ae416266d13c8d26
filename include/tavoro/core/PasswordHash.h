#pragma once
// Passwords of the users are kept as salted Argon2id hashes in the self-describing form of libsodium
// ("$argon2id$v=19$m=...,t=...,p=...$salt$hash"), which tells a hash from a plain password of older data.

#include <QString>

namespace PasswordHash {

// The hash of a typed password; "" when hashing failed (no memory for the work area).
QString hash(const QString &password);
// New hashes take libsodium's interactive limits (64 MiB and a fraction of a second), unless a test asks for the
// least work libsodium allows: the tests create users and log them in by the hundred, and the interactive limits
// took a fifth of the whole suite's time. A hash names its own limits, so either kind is verified alike.
void hashWithLeastWork(bool least);
// Whether a stored value is such a hash rather than a password kept in the clear by older data.
bool isHash(const QString &stored);
// Whether a typed password matches the stored value: a hash is verified, a plain password of older data is
// compared in constant time, and an empty stored value matches the empty password only.
bool matches(const QString &typed, const QString &stored);

} // namespace PasswordHash
