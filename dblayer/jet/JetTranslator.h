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
//   SELECT [DISTINCT] TOP n ...                    -> SELECT [DISTINCT] ... LIMIT n
//   DISTINCTROW                                    -> DISTINCT
//   DELETE * FROM t, DELETE t.* FROM t             -> DELETE FROM t
//   a Mod b                                        -> a % b
// Everything else passes through unchanged; LIKE patterns keep Jet's wildcards (see registerFunctions).
//
// Known limits: TOP n PERCENT is not supported (the result names JET_TOP_PERCENT_NOT_SUPPORTED, so preparing it
// fails with "no such function"); a TOP in the first SELECT of a UNION limits the whole union; Mod binds like * and /.

#include <QString>

namespace jet {

// Pure and thread-safe; cache the results in the caller.
QString translate(const QString &jetSql);

// The serial number of a Jet date literal's inner text ("12/31/2026", "12-31-2026 8:05", "2026-12-31",
// "8:05:30 PM", or a serial such as "46387.5"), month before day as Jet reads it. False when the text is no valid
// date.
bool parseJetDateLiteral(const QString &text, double *serial);

} // namespace jet
