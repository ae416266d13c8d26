#pragma once
// The open amounts the address rows carry, held against the journal by the sqlite3 shell: OFFEN is what the
// address's own account owes, OFFEN_ZAHLER what its payer's account owes (its own where it names no other payer),
// the debits less the credits of the bookings of kinds 1, 3 and 4, to the cent.

#include "SqliteShell.h"

namespace openamounts {

namespace detail {

// The balance of each account, and the address rows with their own and their payer's.
inline QString owed()
{
    return QStringLiteral(
        "WITH O AS (SELECT ADR_INR AS A, ROUND(TOTAL(SOLL) - TOTAL(HABEN), 2) AS OWED FROM BJOURNAL WHERE ART COLLATE "
        "BINARY IN ('1', '3', '4') GROUP BY ADR_INR) SELECT CAST(R.ADR_INR AS INTEGER) || '|' || IFNULL(R.OFFEN, "
        "'leer') || '|' || IFNULL(R.OFFEN_ZAHLER, 'leer') || '|' || IFNULL(S.OWED, 0.0) || '|' || IFNULL(P.OWED, "
        "0.0) FROM ADRESSEN AS R LEFT JOIN O AS S ON S.A = R.ADR_INR LEFT JOIN O AS P ON P.A = CASE WHEN "
        "R.ZAHL_ADINR > 0 THEN R.ZAHL_ADINR ELSE R.ADR_INR END ");
}

} // namespace detail

// "address|OFFEN|OFFEN_ZAHLER|own account owes|payer's account owes" of every address whose stored amounts are not
// what the journals hold; empty when every one agrees.
inline QStringList disagreeing(const QString &file)
{
    return sqliteshell::rows(file, detail::owed() +
                                       QStringLiteral("WHERE ROUND(R.OFFEN, 2) IS NOT IFNULL(S.OWED, 0.0) OR "
                                                      "ROUND(R.OFFEN_ZAHLER, 2) IS NOT IFNULL(P.OWED, 0.0) ORDER BY "
                                                      "R.ADR_INR"));
}

// The same line of every address: what it stores and what its journals hold.
inline QStringList all(const QString &file)
{
    return sqliteshell::rows(file, detail::owed() + QStringLiteral("ORDER BY R.ADR_INR"));
}

// The statement that makes every address hold what its journals hold, for a fixture that wrote bookings by hand.
inline QString agreeStatement()
{
    return QStringLiteral(
        "UPDATE ADRESSEN SET OFFEN = (SELECT ROUND(TOTAL(SOLL) - TOTAL(HABEN), 2) FROM BJOURNAL WHERE BJOURNAL.ADR_INR "
        "= ADRESSEN.ADR_INR AND ART IN ('1', '3', '4')), OFFEN_ZAHLER = (SELECT ROUND(TOTAL(SOLL) - TOTAL(HABEN), 2) "
        "FROM BJOURNAL WHERE BJOURNAL.ADR_INR = CASE WHEN ADRESSEN.ZAHL_ADINR > 0 THEN ADRESSEN.ZAHL_ADINR ELSE "
        "ADRESSEN.ADR_INR END AND ART IN ('1', '3', '4'))");
}

} // namespace openamounts
