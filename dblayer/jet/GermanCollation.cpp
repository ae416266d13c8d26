#include "jet/GermanCollation.h"

#include <sqlite3.h>
#include <unicode/ucol.h>
#include <unicode/uversion.h>

#include <QString>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

namespace jet {
namespace {

int sign(UCollationResult result)
{
    switch (result) {
    case UCOL_LESS:
        return -1;
    case UCOL_GREATER:
        return 1;
    default:
        return 0;
    }
}

// SQLite hands lengths as int; ICU takes int32_t. Texts beyond 2 GB do not occur in a column.
int32_t icuLength(size_t length)
{
    return static_cast<int32_t>(std::min<size_t>(length, std::numeric_limits<int32_t>::max()));
}

int binaryCompare(std::string_view a, std::string_view b)
{
    const int result = a.compare(b);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

// Windows sorts names as words: apostrophes and hyphens count only where the texts are otherwise equal. ICU's
// "shifted" handling would do the same for blanks and every other punctuation mark, and then needs the
// quaternary level, which brings case back; so the marks are taken out for the first comparison instead.
bool isWordMark(char32_t c)
{
    return c == U'\'' || c == U'-' || c == U'\u2019' || c == U'\u2010' || c == U'\u2011';
}

bool holdsWordMarkUtf8(std::string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\'' || c == '-')
            return true;
        // U+2010, U+2011, U+2019 are E2 80 90, E2 80 91, E2 80 99.
        if (c == '\xE2' && i + 2 < text.size() && text[i + 1] == '\x80' &&
            (text[i + 2] == '\x90' || text[i + 2] == '\x91' || text[i + 2] == '\x99'))
            return true;
    }
    return false;
}

std::u16string withoutWordMarks(std::u16string_view text)
{
    std::u16string result;
    result.reserve(text.size());
    for (char16_t c : text) {
        if (!isWordMark(c))
            result.push_back(c);
    }
    return result;
}

std::u16string utf16Of(std::string_view utf8)
{
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    return std::u16string(reinterpret_cast<const char16_t *>(text.utf16()), static_cast<size_t>(text.size()));
}

int collationCallback(void *context, int aLength, const void *a, int bLength, const void *b)
{
    const auto *collator = static_cast<const GermanCollator *>(context);
    return collator->compareUtf8(std::string_view(static_cast<const char *>(a), static_cast<size_t>(aLength)),
                                 std::string_view(static_cast<const char *>(b), static_cast<size_t>(bLength)));
}

void destroyCollator(void *context)
{
    delete static_cast<GermanCollator *>(context);
}

} // namespace

GermanCollator::GermanCollator()
{
    UErrorCode status = U_ZERO_ERROR;
    UCollator *collator = ucol_open("de_DE", &status);
    if (U_FAILURE(status)) {
        if (collator)
            ucol_close(collator);
        return;
    }
    // Secondary strength: base letters and accents count, case does not.
    ucol_setStrength(collator, UCOL_SECONDARY);
    // Names come in any normalisation form (pasted texts, imports); without this "ü" and "u+◌̈" would differ.
    ucol_setAttribute(collator, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    m_collator = collator;
}

GermanCollator::~GermanCollator()
{
    if (m_collator)
        ucol_close(m_collator);
}

int GermanCollator::compareUtf8(std::string_view a, std::string_view b) const
{
    // Equal bytes are equal texts in every order; SQLite asks this of many a column that holds one of a few codes
    // (the journal's kinds of booking, in its index and its sums).
    if (a == b)
        return 0;
    if (!m_collator)
        return binaryCompare(a, b);
    if (holdsWordMarkUtf8(a) || holdsWordMarkUtf8(b)) {
        const std::u16string wideA = utf16Of(a);
        const std::u16string wideB = utf16Of(b);
        return compare(wideA.data(), static_cast<int>(wideA.size()), wideB.data(), static_cast<int>(wideB.size()));
    }
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result =
        ucol_strcollUTF8(m_collator, a.data(), icuLength(a.size()), b.data(), icuLength(b.size()), &status);
    // Invalid UTF-8 is the only realistic failure; a byte order is still a consistent order.
    if (U_FAILURE(status))
        return binaryCompare(a, b);
    return sign(result);
}

int GermanCollator::compare(const char16_t *a, int aLength, const char16_t *b, int bLength) const
{
    if (!m_collator) {
        const int result = std::u16string_view(a, aLength).compare(std::u16string_view(b, bLength));
        return result < 0 ? -1 : (result > 0 ? 1 : 0);
    }
    const std::u16string_view viewA(a, static_cast<size_t>(aLength));
    const std::u16string_view viewB(b, static_cast<size_t>(bLength));
    const auto hasMark = [](std::u16string_view text) {
        return std::any_of(text.begin(), text.end(), [](char16_t c) { return isWordMark(c); });
    };
    if (hasMark(viewA) || hasMark(viewB)) {
        const std::u16string strippedA = withoutWordMarks(viewA);
        const std::u16string strippedB = withoutWordMarks(viewB);
        const int first = sign(ucol_strcoll(
            m_collator, reinterpret_cast<const UChar *>(strippedA.data()), static_cast<int32_t>(strippedA.size()),
            reinterpret_cast<const UChar *>(strippedB.data()), static_cast<int32_t>(strippedB.size())));
        if (first != 0)
            return first;
    }
    return sign(ucol_strcoll(m_collator, reinterpret_cast<const UChar *>(a), aLength,
                             reinterpret_cast<const UChar *>(b), bLength));
}

int GermanCollator::compare(const QString &a, const QString &b) const
{
    return compare(reinterpret_cast<const char16_t *>(a.utf16()), static_cast<int>(a.size()),
                   reinterpret_cast<const char16_t *>(b.utf16()), static_cast<int>(b.size()));
}

QString germanCollationVersion()
{
    // Raise the first number whenever our own rules change the order.
    QString version = QStringLiteral("2");
    GermanCollator collator;
    if (collator.m_collator) {
        UVersionInfo info;
        ucol_getVersion(collator.m_collator, info);
        char text[U_MAX_VERSION_STRING_LENGTH] = {};
        u_versionToString(info, text);
        version += u'/' + QString::fromLatin1(text);
    }
    return version;
}

bool registerGermanCollation(sqlite3 *db)
{
    auto collator = std::make_unique<GermanCollator>();
    if (!collator->isValid())
        return false;
    // SQLite frees the collator when the connection closes; when the registration itself fails, it does not.
    const int rc = sqlite3_create_collation_v2(db, kGermanCollationName, SQLITE_UTF8, collator.get(), collationCallback,
                                               destroyCollator);
    if (rc != SQLITE_OK)
        return false;
    static_cast<void>(collator.release()); // SQLite owns it now
    return true;
}

} // namespace jet
