#pragma once
// The business code speaks Jet SQL; the databases are SQLite. translate() rewrites one Jet statement into SQLite
// SQL of the same meaning. It works on tokens (strings, [names], #dates#, words, parenthesised groups), so text
// inside string literals is never touched.
//
// What it rewrites:
//   #12/31/2026#, #12-31-2026 8:05#, #2026-12-31#  -> the date's serial number (days since 30.12.1899)
//   #46387.5#  (a serial, as SQLDate writes dates)  -> 46387.5
//   True / False                                   -> -1 / 0
//   "text"                                         -> 'text'
//   a & b & c                                      -> JET_CONCAT(a, b, c)
//   Left(, Mid(, Format(, IIf(, Nz(, DateDiff( ...  -> JET_LEFT(, JET_MID(, ... (registered by registerFunctions)
//   Now, Date (without parentheses, as operands)   -> JET_NOW(), JET_DATE()
//   SELECT [DISTINCT] TOP n ...                    -> SELECT [DISTINCT] ... LIMIT n
//   SELECT TOP n ... ORDER BY k                    -> ... ORDER BY k LIMIT (the count of rows ranked <= n)
//   SELECT DISTINCTROW (one table)                 -> SELECT
//   SELECT DISTINCTROW (a join)                    -> SELECT DISTINCT
//   DELETE * FROM t, DELETE t.* FROM t             -> DELETE FROM t
//   a Mod b                                        -> a % b
//   Left(A, 1) = 'm', 'a' IN (...), ? < 'x'        -> (Left(A, 1)) COLLATE JET_DE = 'm', ...
// Everything else passes through unchanged; LIKE patterns keep Jet's wildcards (see registerFunctions).
//
// A statement nested deeper than kMaxNesting parentheses, or one whose TOP expansions would grow it beyond reason,
// is not translated: its sql fails with the reason (see Translation::refusal) when it runs, so the layer reports it
// as it reports any failed statement.
//
// Known limits: TOP n PERCENT is not supported (the result names JET_TOP_PERCENT_NOT_SUPPORTED, so preparing it
// fails with "no such function"); a TOP in the first SELECT of a UNION limits the whole union and takes no ties;
// Mod binds like * and /.

#include <QString>

#include <vector>

namespace jet {

// Real statements nest a handful of levels; this is far above them and keeps the translator's walks over the groups
// (and SQLite's parser after them) well within their stacks.
inline constexpr int kMaxNesting = 200;

// A result column that computes a date (DATUM + 7, Max(DATUM), DateAdd(...), Now()). SQLite declares no type for
// it, so the record set learns from here that it reads as a date, as Jet's would.
struct DateResult
{
    int position = 0; // counted from the first column, or from the last one when fromEnd ('*' before it)
    bool fromEnd = false;
    int dates = 0;            // operands that are dates whatever the tables hold: date functions, #date# literals
    std::vector<int> columns; // operands that are dates when their column is declared so: columns of probeSql
    // Jet's rule: date plus or minus numbers is a date, date minus date a number.
    bool isDate(int datedColumns) const { return dates + datedColumns == 1; }
};

struct Translation
{
    QString sql;
    std::vector<DateResult> dateResults; // only for a SELECT that computes dates
    // "SELECT <the columns the date results use> FROM <the statement's FROM clause>": prepared (never run), it
    // gives those columns' declared types, resolved by SQLite exactly as in the statement. Empty when not needed.
    QString probeSql;
    // Why the statement is not run (too deep, or grown too long); empty when it was translated. sql then calls
    // JET_REFUSED with this message and as many parameters as the statement had, so that binding its values
    // succeeds and running it fails with the message.
    QString refusal;
};

// Pure and thread-safe; cache the results in the caller.
Translation translateStatement(const QString &jetSql);
QString translate(const QString &jetSql);

// The serial number of a Jet date literal's inner text ("12/31/2026", "12-31-2026 8:05", "2026-12-31",
// "8:05:30 PM", or a serial such as "46387.5"), month before day as Jet reads it. False when the text is no valid
// date.
bool parseJetDateLiteral(const QString &text, double *serial);

} // namespace jet
