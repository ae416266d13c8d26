#pragma once
// Jet's built-in functions, its LIKE and its text order on an SQLite connection.
//
// registerFunctions() adds, on one connection:
//   - the JET_<NAME> functions that translate() (JetTranslator.h) calls in place of Left(, Mid(, Format(, IIf(,
//     Nz(, DateDiff( and the other Jet functions, and JET_CONCAT for the '&' operator;
//   - like(pattern, value[, escape]), which SQLite calls for the LIKE operator, with Jet's wildcards:
//     * any run, ? one character, # one digit, [abc], [a-z], [!abc]; [*] [?] [#] [[] match the character itself.
//     Case does not count (Unicode case folding: 'ä' LIKE 'Ä', but not 'a' LIKE 'ä'); ranges follow the German
//     order, so [a-z] also takes ä, ö, ü and ß. NULL on either side gives NULL; a match gives 1, as = does.
//     PRAGMA case_sensitive_like would put SQLite's own LIKE back: do not use it;
//   - the collation JET_DE (GermanCollation.h).
//
// Values follow Jet's rules: dates are serial numbers (days since 30.12.1899, the time as fraction) or German date
// texts; results are REAL serials for dates, UTF-8 texts, -1/0 for Booleans. A NULL argument gives NULL, except
// for Nz, IIf, IsNull, IsNumeric, IsDate and the '&' operator. A value that cannot be converted fails the statement
// with Jet's message (kTypeMismatchMessage).

struct sqlite3;

namespace jet {

// Jet's messages for a failed conversion, a bad argument, a number too large and a broken LIKE pattern.
inline constexpr const char *kTypeMismatchMessage = "Datentypen in Kriterienausdruck unverträglich.";
inline constexpr const char *kInvalidArgumentMessage = "Ungültiger Prozeduraufruf oder ungültiges Argument.";
inline constexpr const char *kOverflowMessage = "Überlauf.";
inline constexpr const char *kInvalidPatternMessage = "Ungültige Musterzeichenfolge.";

// Registers everything above. False when one registration failed (the connection may then hold some of them).
bool registerFunctions(sqlite3 *db);

} // namespace jet
