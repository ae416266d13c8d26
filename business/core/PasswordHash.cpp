/*
 * Hashes passwords with libsodium for storage and checks a typed password against what is stored.
 * hash() gives an Argon2id text, and matches() chooses its path by that text's prefix: with it the
 * library verifies, without it the stored text is compared as a plain password. Both go through
 * ready() before they call the library, and its static result runs sodium_init once for the
 * process.
 */
#include "tavoro/core/PasswordHash.h"

#include <sodium.h>

#include <array>
#include <atomic>
#include <QByteArray>

namespace PasswordHash {

namespace {
std::atomic_bool leastWork = false;

bool ready()
{
    // sodium_init may be called more than once; it returns -1 only when the library cannot work at all.
    static const bool initialised = sodium_init() >= 0;
    return initialised;
}

// A fixed-length digest, so that comparing two plain passwords takes the same time whatever their lengths.
std::array<unsigned char, crypto_generichash_BYTES> digest(const QByteArray &text)
{
    std::array<unsigned char, crypto_generichash_BYTES> out{};
    crypto_generichash(out.data(), out.size(), reinterpret_cast<const unsigned char *>(text.constData()),
                       static_cast<unsigned long long>(text.size()), nullptr, 0);
    return out;
}
} // namespace

void hashWithLeastWork(bool least)
{
    leastWork = least;
}

QString hash(const QString &password)
{
    if (!ready())
        return QString();
    QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // Read once, so that both limits come from the same setting even if another thread changes it
    // in between.
    const bool least = leastWork;
    const int result = crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                                         least ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                         least ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE);
    sodium_memzero(utf8.data(), size_t(utf8.size()));
    // Empty means failure, such as too little memory for the hash. It must not be stored, since
    // matches() accepts empty input for an empty stored value.
    return result == 0 ? QString::fromLatin1(out) : QString();
}

bool isHash(const QString &stored)
{
    return stored.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX));
}

bool matches(const QString &typed, const QString &stored)
{
    // Decided before ready(), so an empty stored value matches only empty input whether or not the
    // library works.
    if (stored.isEmpty())
        return typed.isEmpty();
    if (!ready())
        return false;
    QByteArray utf8 = typed.toUtf8();
    bool same = false;
    if (isHash(stored)) {
        const QByteArray hashText = stored.toLatin1();
        same = crypto_pwhash_str_verify(hashText.constData(), utf8.constData(),
                                        static_cast<unsigned long long>(utf8.size())) == 0;
    } else {
        const auto a = digest(utf8);
        const auto b = digest(stored.toUtf8());
        same = sodium_memcmp(a.data(), b.data(), a.size()) == 0;
    }
    sodium_memzero(utf8.data(), size_t(utf8.size()));
    return same;
}

} // namespace PasswordHash
