#pragma once
// German text order for the databases: the collation JET_DE that every text column is declared with.
// Case does not count, accents do: "MÜLLER" = "müller", "Müller" <> "Muller". Umlauts sort with their base letter
// (Äpfel right after Apfel, before Birne) and ß with ss (Straße right after Strasse), but like umlauts they stay
// letters of their own for =. This makes =, ORDER BY, GROUP BY, DISTINCT and unique indexes ignore case.
// Apostrophes and hyphens count only between texts that are equal without them, as Windows sorts names:
// "Müller-Lüdenscheidt" sorts as "MüllerLüdenscheidt", "O'Neill" next to "ONeill", but neither equals the other.

#include <QString>
#include <string_view>

struct sqlite3;
struct UCollator;

namespace jet {

// The name text columns are declared with: NAME1 TEXT(50) COLLATE JET_DE.
inline constexpr const char *kGermanCollationName = "JET_DE";

// One ICU collator for German at secondary strength. Not thread-safe: each connection owns its own.
class GermanCollator
{
public:
    GermanCollator();
    ~GermanCollator();
    GermanCollator(const GermanCollator &) = delete;
    GermanCollator &operator=(const GermanCollator &) = delete;

    // False when ICU could not open the German rules (missing ICU data).
    bool isValid() const { return m_collator != nullptr; }

    // -1, 0 or 1. Texts are UTF-8 of the given lengths and need no terminating zero.
    int compareUtf8(std::string_view a, std::string_view b) const;
    int compare(const QString &a, const QString &b) const;
    int compare(const char16_t *a, int aLength, const char16_t *b, int bLength) const;

private:
    friend QString germanCollationVersion();
    UCollator *m_collator = nullptr;
};

// The order JET_DE stands for: our rules and ICU's version of the German collation. Indexes built under another
// order must be built again (REINDEX JET_DE) before they are searched.
QString germanCollationVersion();

// Registers JET_DE on the connection. The collator lives as long as the connection (or until JET_DE is
// registered again) and is freed by SQLite.
bool registerGermanCollation(sqlite3 *db);

} // namespace jet
