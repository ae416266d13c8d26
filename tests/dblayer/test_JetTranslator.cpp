// Jet SQL to SQLite SQL, as pure text: each case is a statement the business code writes and the text SQLite gets.
#include "jet/JetTranslator.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// One row of a table below. The fields point at string literals, so a row owns nothing and copies
// freely into GoogleTest's parameter list.
struct TranslationCase
{
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique within its table. GoogleTest aborts at registration
    // otherwise.
    const char *name;
    // Read as UTF-8, which matters for the rows with umlauts.
    const char *jet;
    // The whole expected text, blanks included: the translator keeps the spacing of what it does
    // not rewrite, down to the two blanks after the semicolon in TopBeforeSemicolon.
    const char *sqlite;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TranslationCase. Without it a failure would show the struct as raw bytes, here three pointers.
std::ostream &operator<<(std::ostream &out, const TranslationCase &c)
{
    return out << c.name;
}

// Carries no state; it exists to bind the parameter type. The tables below share its one test
// body, each under its own prefix, as in DateLiterals/JetTranslation.ProducesSqlite/UsSlashes. The
// prefix also keeps them apart from the plain TESTs further down that use the suite name
// JetTranslation without this fixture.
class JetTranslation : public ::testing::TestWithParam<TranslationCase>
{
};

TEST_P(JetTranslation, ProducesSqlite)
{
    const TranslationCase &c = GetParam();
    // Both sides are compared as std::string so that GoogleTest prints them as readable text, and
    // the Jet statement is added because the output alone does not show what was asked for.
    EXPECT_EQ(jet::translate(QString::fromUtf8(c.jet)).toStdString(), std::string(c.sqlite)) << c.jet;
}

// Passed to each INSTANTIATE_TEST_SUITE_P below. Without it the tests would be numbered, and
// inserting a row would rename those after it.
std::string caseName(const ::testing::TestParamInfo<TranslationCase> &info)
{
    return info.param.name;
}

// ---------------------------------------------------------------------------------------------------------------

const TranslationCase kDateLiterals[] = {
    {"UsSlashes", "SELECT * FROM ADRESSEN WHERE GEBTAG = #12/31/2026#", "SELECT * FROM ADRESSEN WHERE GEBTAG = 46387"},
    {"UsDashesAsTheLayerWritesThem", "SELECT * FROM T WHERE D=#5-20-1970#", "SELECT * FROM T WHERE D=25708"},
    {"WithHoursAndMinutes", "SELECT * FROM T WHERE D=#1-9-2004 8:05#", "SELECT * FROM T WHERE D=37995.336805555555"},
    {"WithSeconds", "SELECT #12/31/2026 08:05:00#", "SELECT 46387.336805555555"},
    {"TwelveHourClock", "SELECT #10/1/2004 8:05:30 PM#", "SELECT 38261.83715277778"},
    {"Iso", "SELECT * FROM T WHERE D >= #2026-01-01#", "SELECT * FROM T WHERE D >= 46023"},
    {"TimeOnly", "SELECT #8:05#", "SELECT 0.3368055555555556"},
    {"TwoDigitYear", "SELECT #1/1/26#, #1/1/30#", "SELECT 46023, 10959"},
    // No month 13: Jet reads the day first then.
    {"DayFirstWhenMonthImpossible", "SELECT #13/12/2026#", "SELECT 46369"},
    {"Between", "WHERE D BETWEEN #1/1/2026# AND #12/31/2026#", "WHERE D BETWEEN 46023 AND 46387"},
    // A negative serial behind a minus sign must not become the comment "--".
    {"NegativeSerialParenthesised", "SELECT D -#1/1/1800# FROM T", "SELECT D -(-36522) FROM T"},
    // SQLDate writes a date as its serial; the business code puts it between # signs.
    {"SerialAsSQLDateWritesIt", "WHERE D = #46387# OR D = #46387.336805555555# OR D = #-1.25#",
     "WHERE D = 46387 OR D = 46387.336805555555 OR D = (-1.25)"},
    {"SerialWithExponent", "SELECT #1.1574074074074073e-05#", "SELECT 0.000011574074074074073"},
    {"InvalidDateStays", "SELECT #2/30/2026#", "SELECT #2/30/2026#"},
    {"LoneHashStays", "SELECT 3 # 4", "SELECT 3 # 4"},
};
// A date becomes its count of days from 30 December 1899, a time its part of a day: #1/1/2026# is
// 46023, 364 days later #12/31/2026# is 46387, and 8:05 is 485 of 1440 minutes, 0.3368. Two-digit
// years split between 26 and 30, giving 2026 and 1930. Negative serials get parentheses after "="
// as well as after a minus, exponents are written out as plain decimals, and a literal that names
// no real day passes through with its # signs.
INSTANTIATE_TEST_SUITE_P(DateLiterals, JetTranslation, ::testing::ValuesIn(kDateLiterals), caseName);

// Jet's True is -1, so after a minus sign it needs a blank: "X --1" would start a comment in
// SQLite, and "A--1" is split for the same reason. Double quotes enclose names in SQLite, so such
// texts move into apostrophes: doubled quotes inside become single ones and a bare apostrophe is
// doubled. Inside a text nothing else changes, and so LIKE patterns still hold Jet's wildcards
// when they reach SQLite.
const TranslationCase kLiteralsAndKeywords[] = {
    {"FalseInWhere", "Select * from SOLLSTELLUNG_LOG WHERE KZFEHLER=FALSE",
     "Select * from SOLLSTELLUNG_LOG WHERE KZFEHLER=0"},
    {"TrueAnyCase", "UPDATE T SET A = True, B = tRUE, C = false", "UPDATE T SET A = -1, B = -1, C = 0"},
    {"TrueAfterMinus", "SELECT X -True FROM T", "SELECT X - -1 FROM T"},
    {"QualifiedTrueIsAColumn", "SELECT T.True, T.False FROM T", "SELECT T.True, T.False FROM T"},
    {"BracketedTrueIsAColumn", "SELECT [True] FROM T", "SELECT [True] FROM T"},
    {"DoubleQuotedString", "WHERE NAME1 = \"Müller\"", "WHERE NAME1 = 'Müller'"},
    {"DoubleQuotedWithApostrophe", "WHERE NAME1 = \"O'Brien\"", "WHERE NAME1 = 'O''Brien'"},
    {"DoubleQuotedWithDoubledQuote", "SELECT \"sagt \"\"hallo\"\"\"", "SELECT 'sagt \"hallo\"'"},
    {"ApostropheStringKeepsDoubledApostrophe", "WHERE NAME1 = 'O''Brien'", "WHERE NAME1 = 'O''Brien'"},
    {"StringsAreNeverTouched", "SELECT 'a # b & True * #1/1/2026# Left( TOP 5 Mod' FROM T",
     "SELECT 'a # b & True * #1/1/2026# Left( TOP 5 Mod' FROM T"},
    {"DoubleQuotedStringsAreNeverTouched", "SELECT \"x & True #1/1/2026#\"", "SELECT 'x & True #1/1/2026#'"},
    {"LikePatternKeepsJetWildcards", "WHERE NAME1 LIKE '*müll?r#[!a]*'", "WHERE NAME1 LIKE '*müll?r#[!a]*'"},
    {"Mod", "SELECT * FROM T WHERE ID Mod 2 = 0", "SELECT * FROM T WHERE ID % 2 = 0"},
    // DISTINCTROW drops repeated underlying rows: none over one table, so it goes; over a join DISTINCT stays.
    {"DistinctRowOneTable", "SELECT DISTINCTROW NAME1 FROM ADRESSEN", "SELECT NAME1 FROM ADRESSEN"},
    {"DistinctRowSubquery", "SELECT DISTINCTROW X FROM (SELECT A AS X FROM T, U)",
     "SELECT X FROM (SELECT A AS X FROM T, U)"},
    {"DistinctRowJoin", "SELECT DISTINCTROW A.X FROM A INNER JOIN B ON A.ID = B.ID",
     "SELECT DISTINCT A.X FROM A INNER JOIN B ON A.ID = B.ID"},
    {"DistinctRowCommaJoin", "SELECT DISTINCTROW A.X FROM A, B WHERE A.ID = B.ID",
     "SELECT DISTINCT A.X FROM A, B WHERE A.ID = B.ID"},
    {"DistinctRowParenthesisedJoin", "SELECT DISTINCTROW A.X FROM (A INNER JOIN B ON A.ID = B.ID) WHERE 1",
     "SELECT DISTINCT A.X FROM (A INNER JOIN B ON A.ID = B.ID) WHERE 1"},
    {"ParametersStay", "SELECT * FROM T WHERE A = ? AND B LIKE ?", "SELECT * FROM T WHERE A = ? AND B LIKE ?"},
    {"BracketedNamesStay", "SELECT [Order Details].[Unit Price] FROM [Order Details]",
     "SELECT [Order Details].[Unit Price] FROM [Order Details]"},
    {"TwoMinusSignsStayApart", "SELECT A--1 FROM T", "SELECT A- -1 FROM T"},
    {"UnterminatedStringPassesThrough", "SELECT 'abc", "SELECT 'abc"},
    {"UnclosedParenthesisStaysOpen", "SELECT (A & B", "SELECT (JET_CONCAT(A, B)"},
    {"StrayClosingParenthesisPassesThrough", "SELECT A) FROM T", "SELECT A) FROM T"},
    {"Empty", "", ""},
};
// Whether DISTINCTROW goes or becomes DISTINCT depends on the FROM of its own SELECT. The comma in
// "(SELECT A AS X FROM T, U)" belongs to the subquery and does not count, while a join merely
// wrapped in parentheses does. Malformed input is no error here: an open text, an open parenthesis
// or a stray closing one comes out as it went in, with the parts around it still translated.
INSTANTIATE_TEST_SUITE_P(LiteralsAndKeywords, JetTranslation, ::testing::ValuesIn(kLiteralsAndKeywords), caseName);

// A function name is rewritten when an opening parenthesis follows it directly, which separates
// Left(A, 1) from LEFT JOIN and Asc(X) from ORDER BY X ASC; the $ of Left$ is dropped. Now and
// Date also work without parentheses, so for them the position decides: after a dot or AS, before
// a dot, in brackets or as a table in FROM they are names. Functions outside the translator's
// list, such as Replace or SUM, keep their spelling.
const TranslationCase kFunctions[] = {
    {"LeftCallVersusLeftJoin", "SELECT Left(A.NAME1, 1) FROM A LEFT JOIN B ON A.ID = B.ID RIGHT JOIN C ON B.ID = C.ID",
     "SELECT JET_LEFT(A.NAME1, 1) FROM A LEFT JOIN B ON A.ID = B.ID RIGHT JOIN C ON B.ID = C.ID"},
    {"LeftJoinBeforeParenthesis", "SELECT * FROM A LEFT JOIN (B INNER JOIN C ON B.X = C.X) ON A.ID = B.ID",
     "SELECT * FROM A LEFT JOIN (B INNER JOIN C ON B.X = C.X) ON A.ID = B.ID"},
    {"AscCallVersusAscOrder", "SELECT Asc(NAME1) FROM T ORDER BY NAME1 ASC",
     "SELECT JET_ASC(NAME1) FROM T ORDER BY NAME1 ASC"},
    {"DollarVariants", "SELECT Left$(A, 2), Mid$(A, 2), Format$(D, 'yyyy') FROM T",
     "SELECT JET_LEFT(A, 2), JET_MID(A, 2), JET_FORMAT(D, 'yyyy') FROM T"},
    {"NestedCalls", "UPDATE ADRESSEN SET GEBURTSTAG_MM = VAL(MID(GEBTAG,4,2)) WHERE ADR_INR=5",
     "UPDATE ADRESSEN SET GEBURTSTAG_MM = JET_VAL(JET_MID(GEBTAG,4,2)) WHERE ADR_INR=5"},
    {"DateAndNowWithoutArguments", "SELECT * FROM T WHERE D <= Date() AND E < Now() AND Year(Date()) = 2026",
     "SELECT * FROM T WHERE D <= JET_DATE() AND E < JET_NOW() AND JET_YEAR(JET_DATE()) = 2026"},
    {"NowAndDateWithoutParentheses", "SELECT Now, Date FROM T WHERE D < Now AND E BETWEEN Date - 7 AND Now",
     "SELECT JET_NOW(), JET_DATE() FROM T WHERE D < JET_NOW() AND E BETWEEN JET_DATE() - 7 AND JET_NOW()"},
    {"NowInsideACall", "SELECT Year(Now), DateAdd('d', 1, Date)",
     "SELECT JET_YEAR(JET_NOW()), JET_DATEADD('d', 1, JET_DATE())"},
    // Names that only look like the functions stay names.
    {"NamesLikeNowStay", "SELECT NOW_X, [Now], T.Now, Now.X, D AS Now FROM Now, T WHERE [Date] = DATE_Y",
     "SELECT NOW_X, [Now], T.Now, Now.X, D AS Now FROM Now, T WHERE [Date] = DATE_Y"},
    {"TypeNameDateStays", "SELECT CAST(X AS DATE) FROM T", "SELECT CAST(X AS DATE) FROM T"},
    {"NowInStringStays", "SELECT 'Now' FROM T", "SELECT 'Now' FROM T"},
    {"AggregatesAndAbsStay", "SELECT SUM(X), Count(*), MIN(Y), MAX(Y), AVG(Z), ABS(W) FROM T",
     "SELECT SUM(X), Count(*), MIN(Y), MAX(Y), AVG(Z), ABS(W) FROM T"},
    {"UnknownFunctionsStay", "SELECT Replace(A, 'x', 'y'), Coalesce(B, 1) FROM T",
     "SELECT Replace(A, 'x', 'y'), Coalesce(B, 1) FROM T"},
    {"NameWithoutParenthesisIsNoCall", "SELECT Year, Format FROM T", "SELECT Year, Format FROM T"},
    {"QualifiedNameIsNoCall", "SELECT T.Left FROM T", "SELECT T.Left FROM T"},
    {"AgeAtCutOffDate",
     "IIF(Format(ADRESSEN.GEBTAG, 'mmdd') > Format(#12-31-2026#, 'mmdd'), "
     "DateDiff('yyyy',ADRESSEN.GEBTAG,#12-31-2026#)-1, "
     "DateDiff('yyyy',ADRESSEN.GEBTAG,#12-31-2026#)) ",
     "JET_IIF((JET_FORMAT(ADRESSEN.GEBTAG, 'mmdd')) COLLATE JET_DE > JET_FORMAT(46387, 'mmdd'), "
     "JET_DATEDIFF('yyyy',ADRESSEN.GEBTAG,46387)-1, JET_DATEDIFF('yyyy',ADRESSEN.GEBTAG,46387)) "},
    {"AllRenamedConversions",
     "SELECT CDate(A), CBool(A), CInt(A), CLng(A), CDbl(A), CStr(A), CCur(A), Nz(A), IsNull(A)",
     "SELECT JET_CDATE(A), JET_CBOOL(A), JET_CINT(A), JET_CLNG(A), JET_CDBL(A), JET_CSTR(A), JET_CCUR(A), JET_NZ(A), "
     "JET_ISNULL(A)"},
};
// AgeAtCutOffDate runs several rules through one expression: the date literal becomes 46387 in
// three places, calls are renamed at two levels of nesting, and the comparison of two Format
// results gets JET_DE because neither side is a plain column.
INSTANTIATE_TEST_SUITE_P(Functions, JetTranslation, ::testing::ValuesIn(kFunctions), caseName);

// SQLite reads & as a bitwise AND, and its own || gives Null as soon as one operand is Null, so a
// chain becomes one JET_CONCAT call with the operands as arguments: A&B&C gives JET_CONCAT(A, B,
// C). An operand reaches as far as arithmetic does and ends at a comparison, comma, keyword or
// closing parenthesis. Thus A + 1 & B * 2 - C has two operands, A + 1 and B * 2 - C.
const TranslationCase kConcatenation[] = {
    {"InParentheses", "SELECT (NAME1 & ', ' & VORNAME) FROM ADRESSEN",
     "SELECT (JET_CONCAT(NAME1, ', ', VORNAME)) FROM ADRESSEN"},
    {"WholeSelectItemUpToAs", "SELECT VORNAME & ' ' & NAME1 AS VOLLNAME, ORT FROM ADRESSEN",
     "SELECT JET_CONCAT(VORNAME, ' ', NAME1) AS VOLLNAME, ORT FROM ADRESSEN"},
    {"ArithmeticBindsTighter", "SELECT A + 1 & B * 2 - C FROM T", "SELECT JET_CONCAT(A + 1, B * 2 - C) FROM T"},
    {"ComparisonBindsLooser", "WHERE A & B = 'xy' AND C & D <> E",
     "WHERE (JET_CONCAT(A, B)) COLLATE JET_DE = 'xy' AND JET_CONCAT(C, D) <> E"},
    {"LikePatternBuiltFromParameter", "WHERE NAME1 LIKE '*' & ? & '*' ORDER BY NAME1",
     "WHERE NAME1 LIKE JET_CONCAT('*', ?, '*') ORDER BY NAME1"},
    {"FunctionCallsAreOperands", "SELECT Left(A & B, 3) & Format(D, 'yyyy') FROM T",
     "SELECT JET_CONCAT(JET_LEFT(JET_CONCAT(A, B), 3), JET_FORMAT(D, 'yyyy')) FROM T"},
    {"NestedGroups", "SELECT A & (B & (C & D)) FROM T",
     "SELECT JET_CONCAT(A, (JET_CONCAT(B, (JET_CONCAT(C, D))))) FROM T"},
    {"InsideIIf", "SELECT IIF(A > 0, 'X' & A, '') FROM T", "SELECT JET_IIF(A > 0, JET_CONCAT('X', A), '') FROM T"},
    {"UpdateSet", "UPDATE T SET X = A & B, Y = 1 WHERE ID = 1",
     "UPDATE T SET X = JET_CONCAT(A, B), Y = 1 WHERE ID = 1"},
    {"InsertValues", "INSERT INTO T (A) VALUES ('a' & 'b')", "INSERT INTO T (A) VALUES (JET_CONCAT('a', 'b'))"},
    {"AfterDistinct", "SELECT DISTINCT A & B FROM T", "SELECT DISTINCT JET_CONCAT(A, B) FROM T"},
    {"OrderBy", "SELECT * FROM T ORDER BY A & B DESC", "SELECT * FROM T ORDER BY JET_CONCAT(A, B) DESC"},
    {"QualifiedNames", "SELECT T.A & [U].[B c] FROM T, U", "SELECT JET_CONCAT(T.A, [U].[B c]) FROM T, U"},
    {"WithoutBlanks", "SELECT A&B&C FROM T", "SELECT JET_CONCAT(A, B, C) FROM T"},
    {"NullOperand", "SELECT A & Null FROM T", "SELECT JET_CONCAT(A, Null) FROM T"},
    {"DoubleQuotedOperands", "SELECT \"Herr \" & NAME1 FROM T", "SELECT JET_CONCAT('Herr ', NAME1) FROM T"},
    {"BrokenChainStays", "SELECT & A FROM T", "SELECT & A FROM T"},
};
// Parentheses start a chain of their own and are kept, so A & (B & C) nests two calls instead of
// merging into one. A chain that lacks its first operand is left as written.
INSTANTIATE_TEST_SUITE_P(Concatenation, JetTranslation, ::testing::ValuesIn(kConcatenation), caseName);

// How TOP with ties works: the inner query repeats FROM, WHERE and GROUP BY but selects the sort
// keys as JET_K1, JET_K2 and so on, RANK() numbers its rows, and the count of ranks up to n
// becomes the limit. With TOP 2 over the keys 5, 4, 4, 3 the ranks are 1, 2, 2, 4, so the limit is
// 3. Keys given by alias or position are replaced by the expressions they stand for, and DISTINCT
// keeps the selected columns beside the key so that the same rows are counted.
const TranslationCase kStatements[] = {
    // Without ORDER BY, TOP is a plain limit; with one, the limit counts the rows ranked within n, ties included.
    {"TopWithoutOrder", "Select TOP 10 ID from ADRESSEN_RECENT WHERE X = 1",
     "Select ID from ADRESSEN_RECENT WHERE X = 1 LIMIT 10"},
    {"Top", "Select TOP 10 ID from ADRESSEN_RECENT order by ID DESC",
     "Select ID from ADRESSEN_RECENT order by ID DESC LIMIT (SELECT count(*) FROM (SELECT RANK() OVER (ORDER BY "
     "JET_K1 DESC) AS JET_R FROM (SELECT ID AS JET_K1 from ADRESSEN_RECENT)) WHERE JET_R <= 10)"},
    {"TopBeforeSemicolon", "SELECT DISTINCT TOP 5 NAME1 FROM ADRESSEN ORDER BY NAME1;  ",
     "SELECT DISTINCT NAME1 FROM ADRESSEN ORDER BY NAME1 LIMIT (SELECT count(*) FROM (SELECT RANK() OVER (ORDER BY "
     "JET_K1) AS JET_R FROM (SELECT DISTINCT NAME1, NAME1 AS JET_K1 FROM ADRESSEN)) WHERE JET_R <= 5);  "},
    {"TopKeysByAliasAndPosition",
     "SELECT TOP 3 A.NAME1 AS N, Year(D) AS J FROM A WHERE X = 1 GROUP BY A.NAME1 ORDER BY J DESC, 1, [N]",
     "SELECT A.NAME1 AS N, JET_YEAR(D) AS J FROM A WHERE X = 1 GROUP BY A.NAME1 ORDER BY J DESC, 1, [N] LIMIT "
     "(SELECT count(*) FROM (SELECT RANK() OVER (ORDER BY JET_K1 DESC, JET_K2, JET_K3) AS JET_R FROM (SELECT "
     "JET_YEAR(D) AS JET_K1, A.NAME1 AS JET_K2, A.NAME1 AS JET_K3 FROM A WHERE X = 1 GROUP BY A.NAME1)) WHERE "
     "JET_R <= 3)"},
    {"TopInSubquery", "SELECT * FROM A WHERE ID IN (SELECT TOP 3 ID FROM B ORDER BY X) AND Y = 1",
     "SELECT * FROM A WHERE ID IN (SELECT ID FROM B ORDER BY X LIMIT (SELECT count(*) FROM (SELECT RANK() OVER "
     "(ORDER BY JET_K1) AS JET_R FROM (SELECT X AS JET_K1 FROM B)) WHERE JET_R <= 3)) AND Y = 1"},
    {"TopInBothLevels", "SELECT TOP 1 * FROM (SELECT TOP 2 * FROM T) ORDER BY B",
     "SELECT * FROM (SELECT * FROM T LIMIT 2) ORDER BY B LIMIT (SELECT count(*) FROM (SELECT RANK() OVER (ORDER BY "
     "JET_K1) AS JET_R FROM (SELECT B AS JET_K1 FROM (SELECT * FROM T LIMIT 2))) WHERE JET_R <= 1)"},
    {"TopOfUnionTakesNoTies", "SELECT TOP 2 A FROM T UNION SELECT B FROM U ORDER BY 1",
     "SELECT A FROM T UNION SELECT B FROM U ORDER BY 1 LIMIT 2"},
    {"TopPercentFailsClearly", "SELECT TOP 10 PERCENT ID FROM T",
     "SELECT ID FROM T LIMIT JET_TOP_PERCENT_NOT_SUPPORTED(10)"},
    {"ColumnNamedTopStays", "SELECT T.TOP FROM T", "SELECT T.TOP FROM T"},
    {"DeleteStar", "DELETE * FROM ADRESSEN WHERE ID=1", "DELETE FROM ADRESSEN WHERE ID=1"},
    {"DeleteTableStar", "DELETE ADRESSEN.* FROM ADRESSEN WHERE ID=1", "DELETE FROM ADRESSEN WHERE ID=1"},
    {"DeleteDistinctRowTableStar", "DELETE DISTINCTROW [T].* FROM T", "DELETE FROM T"},
    {"PlainDeleteStays", "DELETE FROM T WHERE A = 1", "DELETE FROM T WHERE A = 1"},
    {"SelectStarStays", "SELECT * FROM T", "SELECT * FROM T"},
    {"MultiplicationStays", "SELECT A * B FROM T", "SELECT A * B FROM T"},
};
// Nested TOPs are resolved inside first: the outer ranking query copies a FROM that already ends
// in LIMIT 2. Over a UNION the limit goes to the end and covers the whole result. PERCENT puts its
// number into a call whose name states the reason, so that 10 percent is not mistaken for 10 rows.
// SQLite's DELETE takes no column list, hence the star disappears.
INSTANTIATE_TEST_SUITE_P(Statements, JetTranslation, ::testing::ValuesIn(kStatements), caseName);

// Texts compare without regard to case: comparisons where no column sets the collation get JET_DE.
const TranslationCase kComparisons[] = {
    {"Literals", "SELECT 'a' = 'A', 'a' <> 'A', 'a' < 'B', 'a' >= 'B'",
     "SELECT ('a') COLLATE JET_DE = 'A', ('a') COLLATE JET_DE <> 'A', ('a') COLLATE JET_DE < 'B', ('a') COLLATE "
     "JET_DE >= 'B'"},
    {"FunctionAndParameter", "WHERE UCase(N) = ? AND ? > Left(N, 1)",
     "WHERE (JET_UCASE(N)) COLLATE JET_DE = ? AND (?) COLLATE JET_DE > JET_LEFT(N, 1)"},
    {"InAndBetween",
     "WHERE Left(N, 1) IN ('a', 'b') OR Mid(N, 2) NOT BETWEEN 'a' AND 'c' OR ? NOT IN (SELECT X FROM U)",
     "WHERE (JET_LEFT(N, 1)) COLLATE JET_DE IN ('a', 'b') OR (JET_MID(N, 2)) COLLATE JET_DE NOT BETWEEN 'a' AND 'c' "
     "OR (?) COLLATE JET_DE NOT IN (SELECT X FROM U)"},
    {"InsideGroupsAndConditions", "SELECT IIf(Trim(N) = 'x', 1, 0) FROM T WHERE NOT (? = 'y')",
     "SELECT JET_IIF((JET_TRIM(N)) COLLATE JET_DE = 'x', 1, 0) FROM T WHERE NOT ((?) COLLATE JET_DE = 'y')"},
    // A column decides by its own collation, and keeps its index usable.
    {"ColumnsKeepTheirCollation",
     "WHERE ID = ? AND A.ID = B.ID AND [NAME 1] = 'x' AND 'x' = T.NAME AND UCase(N) = T.N AND N IN ('a') AND "
     "N BETWEEN 'a' AND 'b'",
     "WHERE ID = ? AND A.ID = B.ID AND [NAME 1] = 'x' AND 'x' = T.NAME AND JET_UCASE(N) = T.N AND N IN ('a') AND "
     "N BETWEEN 'a' AND 'b'"},
    {"NumbersNeedNone", "WHERE Year(D) = 2026 AND 5 < Len(N) AND ID % 2 = 0 AND D >= #1/1/2026#",
     "WHERE JET_YEAR(D) = 2026 AND 5 < JET_LEN(N) AND ID % 2 = 0 AND D >= 46023"},
    {"ExplicitCollationStays", "WHERE ? COLLATE BINARY = 'A'", "WHERE ? COLLATE BINARY = 'A'"},
    {"NotEqualSpelledTwoWays", "WHERE ? != 'a' AND ? == 'b'",
     "WHERE (?) COLLATE JET_DE != 'a' AND (?) COLLATE JET_DE == 'b'"},
};
// One COLLATE on the left operand settles a comparison in SQLite, so the right side stays bare,
// also for IN and BETWEEN. A function of a column is no column here: UCase(N) = ? gets the
// collation, UCase(N) = T.N does not. Numbers and an explicit COLLATE rule it out too.
INSTANTIATE_TEST_SUITE_P(Comparisons, JetTranslation, ::testing::ValuesIn(kComparisons), caseName);

// Which result columns compute dates, and the statement that asks SQLite for the types of their columns.
TEST(JetTranslation, FindsTheResultColumnsThatComputeDates)
{
    // One result column whose value may be a date although no declared type says so.
    struct Expected
    {
        // Counted from 0, from the left unless fromEnd is set.
        int position;
        // Set when a star stands before the column: the star's width is unknown, so in "SELECT *,
        // D + 1" the column is found as number 0 from the right.
        bool fromEnd;
        // Dates that the statement's text alone establishes: 1 for Date(), Now, CDate(X) or a
        // literal plus a number, 0 where it depends on the types of columns.
        int dates;
        // Indexes into the select list of the probe statement, naming the columns whose types
        // decide.
        std::vector<int> columns;
    };
    struct Case
    {
        const char *jet;
        std::vector<Expected> results;
        // Keeps the FROM with its joins and drops WHERE, GROUP BY, ORDER BY and TOP, since only
        // types are asked for. Empty when no column needs looking up.
        const char *probe;
    };
    // In the first case DATUM + 7 and Max(DATUM) share index 0 of the probe, while T.DATUM,
    // spelled differently, gets index 1; likewise B and [B] are listed separately in the third. A
    // column between two stars has a fixed distance from neither end and is therefore not
    // reported.
    const Case cases[] = {
        {"SELECT ID, DATUM + 7 AS Ende, Max(DATUM), Min(T.DATUM) - 1 FROM T WHERE X = 1 ORDER BY ID",
         {{1, false, 0, {0}}, {2, false, 0, {0}}, {3, false, 0, {1}}},
         "SELECT DATUM, T.DATUM FROM T"},
        {"SELECT Date(), Now, DateAdd('d', 1, D), DateSerial(2026, 1, 1), #1/1/2026# + 1, CDate(X), Nz(Now, 0)",
         {{0, false, 1, {}},
          {1, false, 1, {}},
          {2, false, 1, {}},
          {3, false, 1, {}},
          {4, false, 1, {}},
          {5, false, 1, {}},
          {6, false, 1, {}}},
         ""},
        {"SELECT A - B, (A - 1) + [B] FROM T AS X INNER JOIN U ON X.ID = U.ID GROUP BY A",
         {{0, false, 0, {0, 1}}, {1, false, 0, {0, 2}}},
         "SELECT A, B, [B] FROM T AS X INNER JOIN U ON X.ID = U.ID"},
        {"SELECT *, D + 1 FROM T", {{0, true, 0, {0}}}, "SELECT D FROM T"},
        {"SELECT D + 1, T.* FROM T", {{0, false, 0, {0}}}, "SELECT D FROM T"},
        {"SELECT TOP 3 D + 1 FROM T ORDER BY D", {{0, false, 0, {0}}}, "SELECT D FROM T"},
        // No date: plain columns (their declared type tells), numbers, conditions, texts, two date literals.
        {"SELECT D, T.D, [D], Year(D), D * 2, D > 1, D & 'x', #1/2/2026# - #1/1/2026#, 'a', Count(*) FROM T", {}, ""},
        {"SELECT *, D + 1 AS X, * FROM T", {}, ""},
        {"UPDATE T SET D = D + 1", {}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.jet);
        const jet::Translation translation = jet::translateStatement(QString::fromUtf8(c.jet));
        // Must be an ASSERT: the loop below indexes both lists with the same r, and a shorter one
        // would be read past its end. It leaves the whole test, so the remaining cases do not run
        // after a mismatch.
        ASSERT_EQ(translation.dateResults.size(), c.results.size());
        for (size_t r = 0; r < c.results.size(); ++r) {
            // Adds the number of the result to a failure, as a statement may have several.
            SCOPED_TRACE(r);
            EXPECT_EQ(translation.dateResults[r].position, c.results[r].position);
            EXPECT_EQ(translation.dateResults[r].fromEnd, c.results[r].fromEnd);
            EXPECT_EQ(translation.dateResults[r].dates, c.results[r].dates);
            EXPECT_EQ(translation.dateResults[r].columns, c.results[r].columns);
        }
        EXPECT_EQ(translation.probeSql.toStdString(), std::string(c.probe));
    }
}

// ---------------------------------------------------------------------------------------------------------------

TEST(JetDateLiteral, ReadsJetsFormatsAndRefusesTheRest)
{
    // Takes the text between the # signs, without them.
    struct Case
    {
        const char *text;
        bool valid;
        // Not looked at when valid is false; the zeros there are filler.
        double serial;
    };
    // The literal may be a date, a time, both, or a bare serial, with blanks around it allowed.
    // Before day 0 the time moves away from zero: 29 December 1899 is -1 and 6:00 is a quarter,
    // which gives -1.25, not -0.75. In the twelve-hour clock 12:00 AM adds nothing and 12:00 PM
    // half a day. Refused are days that do not exist, a date without a year, trailing characters,
    // and numbers too large for a date: 3000000 days lead past the year 9999.
    const Case cases[] = {
        {"12/31/2026", true, 46387},
        {" 12/31/2026 ", true, 46387},
        {"2026-12-31", true, 46387},
        {"31.12.2026", true, 46387},
        {"2/29/2024", true, 45351},
        {"12/31/2026 0:00", true, 46387},
        {"12/31/2026 12:00 AM", true, 46387},
        {"12/31/2026 12:00 PM", true, 46387.5},
        {"12:00", true, 0.5},
        {"3/29/2026 2:30", true, 46110 + 2.5 / 24}, // the hour that summer time skips
        {"12/29/1899 6:00", true, -1.25},
        {"2/29/2026", false, 0},
        {"13/13/2026", false, 0},
        {"12/31", false, 0},
        {"12/31/2026 25:00", false, 0},
        {"12/31/2026 8:60", false, 0},
        {"12/31/2026 13:00 PM", false, 0},
        {"12/31/2026x", false, 0},
        {"46387.5", true, 46387.5},
        {"3000000", false, 0},
        {"1e999", false, 0},
        {"", false, 0},
        {"abc", false, 0},
    };
    for (const Case &c : cases) {
        // A value that no valid row expects, so a parser that returns true without writing the
        // serial is noticed.
        double serial = -1;
        EXPECT_EQ(jet::parseJetDateLiteral(QString::fromUtf8(c.text), &serial), c.valid) << c.text;
        if (c.valid) {
            // Allows for rounding in the last binary digits, as sums like 46110 + 2.5 / 24 have no
            // exact double.
            EXPECT_DOUBLE_EQ(serial, c.serial) << c.text;
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------

// Statements far beyond what the program writes: each is translated in one pass over its text, or refused when it
// nests deeper than the translator descends. At these sizes a walk over the whole statement per clause would not
// finish, and one level of recursion per parenthesis would overflow the stack.
TEST(JetTranslation, HugeStatementsAreTranslatedOrRefused)
{
    // Puts the separator between the copies but not after the last: three times "A" with " & "
    // gives "A & A & A".
    const auto times = [](const char *text, int count, const char *separator = "") {
        QStringList parts;
        for (int i = 0; i < count; ++i)
            parts << QString::fromUtf8(text);
        return parts.join(QString::fromUtf8(separator));
    };
    // Has to match the translator's wording exactly. It spells out 200 while the cases take their
    // sizes from jet::kMaxNesting, so both must be changed together.
    const QString tooDeep = QStringLiteral(
        "Die Anweisung ist zu tief verschachtelt (mehr als 200 Klammerebenen) und wird nicht ausgeführt.");
    // Neither reason contains an apostrophe, which lets the check below find it unaltered inside
    // an SQL text.
    const QString tooLong = QStringLiteral("Die Anweisung würde übersetzt zu lang (zu viele ineinander geschachtelte "
                                           "Abfragen mit TOP und ORDER BY) und wird nicht ausgeführt.");
    // Far beyond the nesting limit; the subselects use a tenth of it because their text per level
    // is longer.
    constexpr int deep = 100000;
    // For statements that are long but flat, which have to be translated however many parts they
    // have.
    constexpr int many = 10000;
    const int limit = jet::kMaxNesting;
    QStringList numbers;
    for (int i = 1; i <= 5 * many; ++i)
        numbers << QString::number(i);
    // The names D1, D2 and so on all differ, so no column can reuse the probe entry of an earlier
    // one and the list of columns grows with every result.
    QStringList dateColumns;
    for (int i = 1; i <= many; ++i)
        dateColumns << QStringLiteral("D%1 + 1").arg(i);
    // Each level ranks the rows of the next one: TOP with ties copies its WHERE, so the text doubles per level.
    QString nestedTops = QStringLiteral("1");
    // Forty levels stay well under the nesting limit, so the refusal has to come from the length:
    // doubling forty times would make about a million million copies of the innermost text.
    for (int i = 0; i < 40; ++i)
        nestedTops = QStringLiteral("SELECT TOP 1 A FROM T WHERE A IN (%1) ORDER BY A").arg(nestedTops);

    struct Case
    {
        // Shown in failures in place of the statement, which can run to hundreds of thousands of
        // characters.
        const char *name;
        QString jet;
        QString sqlite;  // the translation; empty when refused
        QString refusal; // the reason given instead
    };
    // The limit is inclusive: kMaxNesting levels are translated and one more is refused, and the
    // parentheses of function calls count like plain ones. An opening parenthesis that is never
    // closed counts as well. The flat cases show the opposite side, that neither length nor the
    // number of subselects, unions or comparisons leads to a refusal by itself.
    const Case cases[] = {
        {"DeepParentheses", u"SELECT " + times("(", deep) + u'1' + times(")", deep), {}, tooDeep},
        {"UnclosedParentheses", u"SELECT " + times("(", deep), {}, tooDeep},
        {"DeepFunctions", u"SELECT " + times("Left(", deep) + u"'x'" + times(", 1)", deep), {}, tooDeep},
        {"DeepSubselects",
         u"SELECT A FROM T WHERE A IN " + times("(SELECT A FROM T WHERE A IN ", deep / 10) + u"(1)" +
             times(")", deep / 10),
         {},
         tooDeep},
        {"ParenthesesAtTheLimit",
         u"SELECT " + times("(", limit) + u'1' + times(")", limit),
         u"SELECT " + times("(", limit) + u'1' + times(")", limit),
         {}},
        {"FunctionsAtTheLimit",
         u"SELECT " + times("Left(", limit) + u"'x'" + times(", 1)", limit),
         u"SELECT " + times("JET_LEFT(", limit) + u"'x'" + times(", 1)", limit),
         {}},
        {"ParenthesesJustBeyondTheLimit",
         u"SELECT " + times("(", limit + 1) + u'1' + times(")", limit + 1),
         {},
         tooDeep},
        {"NestedTopsWithTies", nestedTops, {}, tooLong},
        {"ManyTopSubselects",
         u"SELECT A FROM T WHERE " + times("A IN (SELECT TOP 1 A FROM T ORDER BY A)", many, " OR "),
         u"SELECT A FROM T WHERE " +
             times("A IN (SELECT A FROM T ORDER BY A LIMIT (SELECT count(*) FROM (SELECT RANK() OVER (ORDER BY "
                   "JET_K1) AS JET_R FROM (SELECT A AS JET_K1 FROM T)) WHERE JET_R <= 1))",
                   many, " OR "),
         {}},
        {"LongUnionUnderATop",
         u"SELECT TOP 1 A FROM T UNION " + times("SELECT A FROM T", many, " UNION ") + u" ORDER BY 1",
         u"SELECT A FROM T UNION " + times("SELECT A FROM T", many, " UNION ") + u" ORDER BY 1 LIMIT 1",
         {}},
        {"LongInList",
         u"SELECT * FROM T WHERE A IN (" + numbers.join(QStringLiteral(", ")) + u')',
         u"SELECT * FROM T WHERE A IN (" + numbers.join(QStringLiteral(", ")) + u')',
         {}},
        {"LongTextInList",
         u"SELECT * FROM T WHERE ? IN (" + times("\"a\"", 5 * many, ", ") + u')',
         u"SELECT * FROM T WHERE (?) COLLATE JET_DE IN (" + times("'a'", 5 * many, ", ") + u')',
         {}},
        {"ManyComparisonsGetTheCollation",
         u"SELECT * FROM T WHERE " + times("Left(N, 1) = 'a'", many, " OR "),
         u"SELECT * FROM T WHERE " + times("(JET_LEFT(N, 1)) COLLATE JET_DE = 'a'", many, " OR "),
         {}},
        {"ManyBareDates",
         u"SELECT " + times("Date", many, ", ") + u" FROM T",
         u"SELECT " + times("JET_DATE()", many, ", ") + u" FROM T",
         {}},
        {"ManyDistinctRowUnions",
         times("SELECT DISTINCTROW A FROM T", many, " UNION "),
         times("SELECT A FROM T", many, " UNION "),
         {}},
        {"ManyDeleteStars", times("DELETE * FROM T", many, " "), times("DELETE FROM T", many, " "), {}},
        {"LongConcatenation",
         u"SELECT " + times("A", many, " & ") + u" FROM T",
         u"SELECT JET_CONCAT(" + times("A", many, ", ") + u") FROM T",
         {}},
        {"ManyComputedDates",
         u"SELECT " + dateColumns.join(QStringLiteral(", ")) + u" FROM T",
         u"SELECT " + dateColumns.join(QStringLiteral(", ")) + u" FROM T",
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const jet::Translation translation = jet::translateStatement(c.jet);
        // Also compared for statements that should pass, where both are empty; an unexpected
        // refusal then shows its reason.
        EXPECT_EQ(translation.refusal.toStdString(), c.refusal.toStdString());
        if (!c.refusal.isEmpty()) {
            // A refused statement is replaced by a SELECT that hands the reason to JET_REFUSED as
            // its first argument. The closing quote is left out of the comparison because
            // parameters may follow. Failure output is cut to 300 characters.
            EXPECT_TRUE(translation.sql.startsWith(QStringLiteral("SELECT JET_REFUSED('") + c.refusal))
                << translation.sql.left(300).toStdString();
            // The expected translation is empty in these rows, so the comparison below does not
            // apply.
            continue;
        }
        // Compared whole, shown only where they part.
        qsizetype differs = 0;
        // Both lengths are tested before the characters are read. If one text is the beginning of
        // the other, the loop stops at the shorter one's end and the message shows an empty rest
        // for it.
        while (differs < translation.sql.size() && differs < c.sqlite.size() &&
               translation.sql[differs] == c.sqlite[differs])
            ++differs;
        EXPECT_TRUE(translation.sql == c.sqlite)
            << "from character " << differs << ": " << translation.sql.mid(differs, 200).toStdString()
            << "\n      expected: " << c.sqlite.mid(differs, 200).toStdString();
    }
}

// A refused statement takes the values of the one it replaces, so that it fails with its reason, not over a count
// of values.
TEST(JetTranslation, ARefusedStatementTakesTheParametersOfTheOriginal)
{
    // One level too many, and never closed, which is enough for a refusal.
    const QString deep = QStringLiteral("(").repeated(jet::kMaxNesting + 1);
    const struct
    {
        QString jet;
        // The expected end of the replacement statement. Of the question marks in the second case,
        // the one within the text '?' is no parameter, but the one after the parentheses is, so
        // counting has to go on beyond the point of refusal. That makes two, and SQLite takes ?2
        // as a statement with two parameters, so both values can be bound.
        const char *parameters;
    } cases[] = {
        {QStringLiteral("SELECT ") + deep, ")"},
        {QStringLiteral("UPDATE T SET A = ?, B = '?' WHERE C = ") + deep + QStringLiteral("?"), ", ?2)"},
    };
    for (const auto &c : cases) {
        const jet::Translation translation = jet::translateStatement(c.jet);
        EXPECT_FALSE(translation.refusal.isEmpty());
        EXPECT_TRUE(translation.sql.endsWith(QString::fromUtf8(c.parameters))) << translation.sql.toStdString();
        // A refused statement has no result columns to convert and no types to ask for.
        EXPECT_TRUE(translation.dateResults.empty());
        EXPECT_TRUE(translation.probeSql.isEmpty());
    }
}

// Translating twice gives the same text: the output holds nothing that the translator would rewrite again,
// except '&', which SQLite never receives.
TEST(JetTranslation, IsStableOnItsOwnOutput)
{
    // Chosen so that the output contains what a second pass might touch: the LIMIT made from TOP,
    // a ranking subquery with its own ORDER BY, JET_ calls, JET_NOW() with parentheses, and
    // comparisons that already carry COLLATE JET_DE.
    const char *statements[] = {
        "SELECT TOP 3 VORNAME & ' ' & NAME1, Left(NAME1, 2) FROM ADRESSEN WHERE GEBTAG < #1/1/2000# AND KZ = True",
        "DELETE * FROM T WHERE Year(D) = 2026",
        "SELECT DISTINCTROW TOP 2 N, Now FROM T WHERE Left(N, 1) = 'a' AND ? IN ('b') ORDER BY N DESC",
    };
    for (const char *statement : statements) {
        const QString once = jet::translate(QString::fromUtf8(statement));
        // The first result is fed back in and must come out unchanged; whether it is the right
        // translation is left to the tables above.
        EXPECT_EQ(jet::translate(once).toStdString(), once.toStdString()) << statement;
    }
}

} // namespace
