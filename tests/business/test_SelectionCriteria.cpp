// The criteria of a selection, one by one on the small club: for each data type, operator, "oder leer", variable
// and cut-off date the formula the users read (as it always read) and the members the selection finds, which the
// engine finds from the criterion's parts with its value bound, former members left out.

#include "SelectionFixture.h"

#include "tavoro/selection/clsFELDERItem.h"

namespace {

struct CriterionCase
{
    int feld;
    const char *operand;
    const char *wert;
    bool oderLeer;
    const char *variable;    // the value asked for the variable in WERT1; nullptr when there is none
    QDate stichtag;          // invalid: today
    const char *formatted;   // Formel with the values in place
    const char *unformatted; // nullptr: the same as formatted
    Keys found;
};

const CriterionCase criterionCases[] = {
    // Text.
    {felder::ORT, "=", "Berlin", false, nullptr, {}, "(ADRESSEN.ORT = 'Berlin')", nullptr, {1, 3, 10}},
    {felder::ORT, "<>", "Berlin", false, nullptr, {}, "(ADRESSEN.ORT <> 'Berlin')", nullptr, {2, 4, 5, 7}},
    {felder::ORT,
     "<>",
     "Berlin",
     true,
     nullptr,
     {},
     "(ADRESSEN.ORT <> 'Berlin' OR ADRESSEN.ORT IS NULL OR ADRESSEN.ORT ='')",
     nullptr,
     {2, 4, 5, 6, 7}},
    {felder::ORT, "LIKE", "erl", false, nullptr, {}, "(ADRESSEN.ORT LIKE '*erl*')", nullptr, {1, 3, 10}},
    {felder::ORT, "NOT LIKE", "erl", false, nullptr, {}, "(ADRESSEN.ORT NOT LIKE '*erl*')", nullptr, {2, 4, 5, 7}},
    {felder::NAME1, ">=", "Meier", false, nullptr, {}, "(ADRESSEN.NAME1 >= 'Meier')", nullptr, {1, 2, 3, 4, 10}},
    {felder::NAME1, "<", "Koch", false, nullptr, {}, "(ADRESSEN.NAME1 < 'Koch')", nullptr, {5, 6}},
    {felder::NAME1,
     "IN",
     "Koch;Wolf;Niemand",
     false,
     nullptr,
     {},
     "(ADRESSEN.NAME1 IN 'Koch;Wolf;Niemand')",
     nullptr,
     {7, 10}},
    {felder::ORT, "=", "{Ort}", false, "Hamburg", {}, "(ADRESSEN.ORT = 'Hamburg')", "(ADRESSEN.ORT = '{Ort}')", {2}},
    // What a user types is a value, never a part of the statement, and holds no pattern characters.
    {felder::ORT, "=", "Berlin' OR 'a'='a", false, nullptr, {}, "(ADRESSEN.ORT = 'Berlin' OR 'a'='a')", nullptr, {}},
    {felder::ORT, "LIKE", "*", false, nullptr, {}, "(ADRESSEN.ORT LIKE '***')", nullptr, {}},
    // Whole numbers.
    {felder::MITGL_NR, ">", "105", false, nullptr, {}, "(ADRESSEN.MITGL_NR > 105)", nullptr, {6, 7, 10}},
    {felder::MITGL_NR,
     "=",
     "0",
     true,
     nullptr,
     {},
     "(ADRESSEN.MITGL_NR = 0 OR ADRESSEN.MITGL_NR IS NULL OR ADRESSEN.MITGL_NR =0)",
     nullptr,
     {5}},
    {felder::MITGL_NR, "IN", "101;103", false, nullptr, {}, "(ADRESSEN.MITGL_NR IN 101;103)", nullptr, {1, 3}},
    {felder::MITGL_NR, "LIKE", "102", false, nullptr, {}, "(ADRESSEN.MITGL_NR LIKE 102)", nullptr, {2}},
    {felder::MITGL_NR,
     "<=",
     "{Nummer}",
     false,
     "102",
     {},
     "(ADRESSEN.MITGL_NR <= 102)",
     "(ADRESSEN.MITGL_NR <= {Nummer})",
     {1, 2, 5}},
    // Decimal numbers, typed with the decimal comma.
    {felder::ARBD_SOLL, ">=", "2,5", false, nullptr, {}, "(ADRESSEN.ARBD_SOLL >= 2.5)", nullptr, {1, 3, 6}},
    {felder::ARBD_SOLL,
     "<",
     "1",
     true,
     nullptr,
     {},
     "(ADRESSEN.ARBD_SOLL < 1 OR ADRESSEN.ARBD_SOLL IS NULL OR ADRESSEN.ARBD_SOLL =0)",
     nullptr,
     {2, 4, 7, 10}},
    {felder::ARBD_SOLL,
     ">",
     "{Stunden}",
     false,
     "1,5",
     {},
     "(ADRESSEN.ARBD_SOLL > 1.5)",
     "(ADRESSEN.ARBD_SOLL > {Stunden})",
     {1, 3, 6}},
    // Dates.
    {felder::GEBTAG,
     "<",
     "01.01.1980",
     false,
     nullptr,
     {},
     "(ADRESSEN.GEBTAG < #29221#)",
     "(ADRESSEN.GEBTAG < #01.01.1980#)",
     {2, 6}},
    {felder::GEBTAG,
     ">=",
     "{STICHTAG}",
     false,
     nullptr,
     QDate(2010, 12, 13),
     "(ADRESSEN.GEBTAG >= #40525#)",
     "(ADRESSEN.GEBTAG >= #{STICHTAG}#)",
     {3}},
    {felder::GEBTAG,
     "=",
     "01.01.1990",
     true,
     nullptr,
     {},
     "(ADRESSEN.GEBTAG = #32874# OR ADRESSEN.GEBTAG IS NULL OR ADRESSEN.GEBTAG =0)",
     "(ADRESSEN.GEBTAG = #01.01.1990# OR ADRESSEN.GEBTAG IS NULL OR ADRESSEN.GEBTAG =0)",
     {4, 5}},
    {felder::GEBTAG,
     "=",
     "{Geburtstag}",
     false,
     "24.12.1975",
     {},
     "(ADRESSEN.GEBTAG = #27752#)",
     "(ADRESSEN.GEBTAG = #{Geburtstag}#)",
     {2}},
    {felder::ABT_EINTRITT,
     "<",
     "01.01.2000",
     false,
     nullptr,
     {},
     "(ABTEILUNGEN.EINTRITT < #36526#)",
     "(ABTEILUNGEN.EINTRITT < #01.01.2000#)",
     {2, 6}},
    // Yes/no.
    {felder::KZMAHNSPERRE, "=", "J", false, nullptr, {}, "(ADRESSEN.KZMAHNSPERRE = True)", nullptr, {1, 6}},
    {felder::KZMAHNSPERRE,
     "=",
     "N",
     false,
     nullptr,
     {},
     "(ADRESSEN.KZMAHNSPERRE = False)",
     nullptr,
     {2, 3, 4, 5, 7, 10}},
    // Computed at the cut-off date: the age (a birthday tomorrow and a leap day), the main club's membership (an
    // exit of 0 is none, an entry tomorrow not yet one), the years of membership.
    {felder::ALTER,
     "<",
     "18",
     false,
     nullptr,
     {},
     "(IIF(Format(ADRESSEN.GEBTAG, 'mmdd') > Format(#46369#, 'mmdd'), DateDiff('yyyy',ADRESSEN.GEBTAG,#46369#)-1, "
     "DateDiff('yyyy',ADRESSEN.GEBTAG,#46369#)) < 18)",
     "(DATEDIFF('yyyy',ADRESSEN.GEBTAG,{STICHTAG}) < 18)",
     {3}},
    {felder::ALTER, "=", "26", false, nullptr, {}, nullptr, nullptr, {7, 10}},
    {felder::ALTER, ">", "38", true, nullptr, QDate(2000, 1, 1), nullptr, nullptr, {4, 6, 10}},
    {felder::MITGL_LEBEND,
     "=",
     "J",
     false,
     nullptr,
     {},
     "(CBOOL((HAUPTABT.EINTRITT IS NULL OR HAUPTABT.EINTRITT <= #46369#) AND  (HAUPTABT.AUSTRITT IS NULL OR "
     "HAUPTABT.AUSTRITT = 0 OR HAUPTABT.AUSTRITT >= #46369#))  = True)",
     "(CBOOL((HAUPTABT.EINTRITT IS NULL OR HAUPTABT.EINTRITT <= {STICHTAG}) AND  (HAUPTABT.AUSTRITT IS NULL OR "
     "HAUPTABT.AUSTRITT = 0 OR HAUPTABT.AUSTRITT >= {STICHTAG}))  = True)",
     {1, 3, 6, 10}},
    {felder::MITGL_LEBEND, "=", "N", false, nullptr, {}, nullptr, nullptr, {2, 4}},
    {felder::MITGL_INJAHREN,
     ">=",
     "30",
     false,
     nullptr,
     {},
     nullptr,
     "(DATEDIFF('yyyy',ABTEILUNGEN.EINTRITT,{STICHTAG}) >= 30)",
     {2, 6}},
    // A department row: any of the member's rows may meet it; a member without rows has one empty row.
    {felder::ABTEILUNG, "=", "1", false, nullptr, {}, "(ABTEILUNGEN.NR_ABTEILUNG = 1)", nullptr, {1, 3, 10}},
    {felder::ABTEILUNG,
     "<>",
     "1",
     false,
     nullptr,
     {},
     "(ABTEILUNGEN.NR_ABTEILUNG <> 1)",
     nullptr,
     {1, 2, 3, 4, 6, 7, 10}},
    {felder::ABTEILUNG, "<>", "1", true, nullptr, {}, nullptr, nullptr, {1, 2, 3, 4, 5, 6, 7, 10}},
    // All of the member's rows: "=" and "LIKE" ask whether one holds the value, "NOT LIKE" whether none does;
    // "oder leer" whether the member has none at all.
    {felder::IN_ABTEILUNG,
     "=",
     "2",
     false,
     nullptr,
     {},
     "( exists (SELECT * FROM ABTEILUNGENALLEADRESSEN AS ABTEILUNGEN WHERE ADRESSEN.ADR_INR = ABTEILUNGEN.ADR_INR "
     "AND ABTEILUNGEN.NR_ABTEILUNG = 2))",
     nullptr,
     {2, 3, 7}},
    {felder::IN_ABTEILUNG,
     "NOT LIKE",
     "2",
     false,
     nullptr,
     {},
     "( not exists (SELECT * FROM ABTEILUNGENALLEADRESSEN AS ABTEILUNGEN WHERE ADRESSEN.ADR_INR = ABTEILUNGEN.ADR_INR "
     "AND ABTEILUNGEN.NR_ABTEILUNG = 2))",
     nullptr,
     {1, 4, 5, 6, 10}},
    {felder::IN_ABTEILUNG, "LIKE", "2", true, nullptr, {}, nullptr, nullptr, {2, 3, 5, 7}},
};

class SelectionCriteria : public SelectionFixture
{
};

TEST_F(SelectionCriteria, FormulaAndMembersOfEachKindOfCriterion)
{
    for (const CriterionCase &c : criterionCases) {
        const QString label = QStringLiteral("%1 %2 %3%4")
                                  .arg(c.feld)
                                  .arg(QLatin1String(c.operand), QString::fromUtf8(c.wert),
                                       c.oderLeer ? QStringLiteral(" oder leer") : QString());
        SCOPED_TRACE(label.toStdString());
        const auto selection = newSelection();
        if (c.stichtag.isValid())
            selection->setStichtag(conv::dateTime(c.stichtag));
        const auto level = addLevel(*selection);
        const auto criterion = addCriterion(*level, c.feld, QLatin1String(c.operand), QString::fromUtf8(c.wert),
                                            QStringLiteral("AND"), c.oderLeer);
        if (c.variable)
            criterion->VariablenWert = QString::fromUtf8(c.variable);
        if (c.formatted) {
            EXPECT_EQ(criterion->Formel(selection->Stichtag(), true).toStdString(), std::string(c.formatted));
            EXPECT_EQ(criterion->FormelUnformatted().toStdString(),
                      std::string(c.unformatted ? c.unformatted : c.formatted));
        }
        EXPECT_EQ(text(keys(selection->ADR_INRListe())), text(c.found));
        EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
        errors.Clear();
    }
}

TEST_F(SelectionCriteria, GermanSentenceAndConnectors)
{
    const auto selection = newSelection();
    const auto level = addLevel(*selection);
    const auto name =
        addCriterion(*level, felder::NAME1, QStringLiteral(">="), QStringLiteral("Meier"), QStringLiteral("OR"), true);
    EXPECT_EQ(name->FormelDeutsch(), QStringLiteral("NAME IST GROESSER ODER GENAU Meier ODER IST LEER"));
    EXPECT_EQ(name->OPERANDNACHHER_FORMAT(), QStringLiteral("[ODER]"));
    const auto list = addCriterion(*level, felder::NAME1, QStringLiteral("IN"), QStringLiteral("Koch"));
    EXPECT_EQ(list->FormelDeutsch(), QString());
    EXPECT_EQ(list->OPERANDNACHHER_FORMAT(), QStringLiteral("[UND]"));
    list->setOPERAND2(QStringLiteral("AND NOT"));
    EXPECT_EQ(list->OPERANDNACHHER_FORMAT(), QString());
    const auto none = addCriterion(*level, 0, QStringLiteral("="), QStringLiteral("x"));
    none->setFELD1(QString());
    EXPECT_EQ(none->Formel(QDateTime(), true), QStringLiteral("()"));
    EXPECT_EQ(none->FormelDeutsch(), QString());
    EXPECT_EQ(none->TABELLE(), QString());

    const auto lebend = addCriterion(*level, felder::MITGL_LEBEND, QStringLiteral("="), QStringLiteral("J"));
    EXPECT_EQ(lebend->TABELLE(), QStringLiteral("ABTEILUNGEN AS HAUPTABT"));
    EXPECT_EQ(lebend->TABELLE2(), QStringLiteral("HAUPTABT"));
    EXPECT_EQ(lebend->Join(), QStringLiteral("HAUPTABT.ADR_INR = ADRESSEN.ADR_INR AND HAUPTABT.NR_ABTEILUNG = 0"));
    EXPECT_EQ(name->TABELLE2(), QStringLiteral("ADRESSEN"));
    const auto abteilung = addCriterion(*level, felder::ABTEILUNG, QStringLiteral("="), QStringLiteral("1"));
    EXPECT_EQ(abteilung->Join(), QStringLiteral("ABTEILUNGEN.ADR_INR = ADRESSEN.ADR_INR"));
}

// The yearly dues: the yearly amounts of the member's dues keys that count today, in the departments the member
// belongs to today; an exit or an end of 0 is none.
TEST_F(SelectionCriteria, YearlyDuesOfTheKeysThatCountToday)
{
    execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, JB) VALUES (9011, 'B', 11, 'Erwachsene', 120), "
                           "(9012, 'B', 12, 'Jugend', 60)"));
    execute(QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ADR_INR, NR_ABTEILUNG, NR_BS, DATUM2) VALUES "
                           "(1, 1, 1, 11, NULL), (2, 1, 0, 12, NULL), (3, 2, 2, 11, NULL), (4, 2, 0, 12, NULL), "
                           "(5, 3, 1, 12, ?), (6, 3, 2, 12, 0), (7, 6, 0, 11, NULL)"),
            {QDate(2025, 1, 1)});
    struct Case
    {
        const char *operand;
        const char *wert;
        bool oderLeer;
        Keys found;
    };
    // Anna 120 + 60; Bernd 120 (his main club's key ended with his exit); Clara 60 (one key ended, one ends at 0);
    // Frank 120 (an exit of 0); the others have no key that counts.
    for (const Case &c : {Case{">=", "120", false, {1, 2, 6}}, Case{"=", "180", false, {1}},
                          Case{"=", "60", false, {3}}, Case{"<", "100", true, {3, 4, 5, 7, 10}}}) {
        const auto selection = newSelection();
        addCriterion(*addLevel(*selection), felder::JAHRESBEITRAG, QLatin1String(c.operand), QLatin1String(c.wert),
                     QStringLiteral("AND"), c.oderLeer);
        EXPECT_EQ(text(keys(selection->ADR_INRListe())), text(c.found)) << c.operand << c.wert;
    }
    EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
}

// Values that do not fit their field, variables left empty and fields the engine cannot run are refused with a
// German message: the selection then finds nobody, never more than was asked.
TEST_F(SelectionCriteria, RefusedCriteriaFindNobody)
{
    struct Refusal
    {
        int feld;
        const char *operand;
        const char *wert;
        const char *message; // a part of the message
    };
    const Refusal refusals[] = {
        {felder::MITGL_NR, "=", "10x", "\"10x\" ist keine ganze Zahl"},
        {felder::MITGL_NR, "=", "1,5", "\"1,5\" ist keine ganze Zahl"},
        {felder::MITGL_NR, "=", "1 OR 1=1", "ist keine ganze Zahl"},
        {felder::ARBD_SOLL, ">", "viel", "\"viel\" ist keine Zahl"},
        {felder::GEBTAG, "<", "gestern", "\"gestern\" ist kein Datum"},
        {felder::GEBTAG, "<", "{stichtag}", "ist kein Datum"},
        {felder::ORT, "=", "{Ort}", "Für die Variable {Ort}"},
        {felder::NAME1, "ENTHÄLT", "x", "Die Bedingung \"ENTHÄLT\""},
        {felder::KZMAHNSPERRE, ">", "J", "nur mit \"=\" oder \"<>\""},
        {4711, "=", "1", "Das Feld 4711 eines Kriteriums steht nicht im Felderverzeichnis."},
    };
    for (const Refusal &r : refusals) {
        SCOPED_TRACE(r.wert);
        const auto selection = newSelection();
        addCriterion(*addLevel(*selection), r.feld, QString::fromUtf8(r.operand), QString::fromUtf8(r.wert));
        pick(*selection, 1);
        EXPECT_EQ(selection->ADR_INRListe(), QString());
        ASSERT_EQ(errors.Count(), 1);
        EXPECT_TRUE(errors.Item(1)->DescriptionOriginal.contains(QString::fromUtf8(r.message)))
            << errors.Item(1)->DescriptionOriginal.toStdString();
        EXPECT_EQ(errors.Item(1)->Objekt, QStringLiteral("clsSELEKTIONENItem"));
        EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("ADR_INRListe (Get)"));
        errors.Clear();
        EXPECT_EQ(selection->Formel2(), QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR = -1"));
        errors.Clear();
    }
}

// A dictionary entry that names a table or column the database lacks, or an expression, never reaches a
// statement.
TEST_F(SelectionCriteria, OnlyTablesAndColumnsOfTheDatabase)
{
    struct Entry
    {
        const char *tabelle;
        const char *dbfeld;
        const char *message;
    };
    const Entry entries[] = {
        {"ADRESSEN", "NAME1 = NAME1 OR 1", "keine Spalte"},
        {"ADRESSEN", "KEINESPALTE", "die die Tabelle \"ADRESSEN\" nicht hat"},
        {"ADRESSEN; DROP TABLE ADRESSEN", "NAME1", "die es in der Datenbank nicht gibt"},
        {"KEINETABELLE", "NAME1", "die es in der Datenbank nicht gibt"},
        {"STAMM2 AS STAMM2EH", "NAME", "hat keine Adressnummer"},
        {"ABTEILUNGENALLEADRESSEN AS ABTEILUNGEN", "ADRESSEN.NAME1 AS X", "keine Spalte"},
        {"ABTEILUNGENALLEADRESSEN AS ABTEILUNGEN", "SUM(ABTEILUNGEN.ARBD_SOLL) AS S", "keine Spalte"},
        {"DUMMY", "UNBEKANNT", "berechneter Wert"},
    };
    int id = 9000;
    for (const Entry &e : entries) {
        SCOPED_TRACE(e.dbfeld);
        execute(
            QStringLiteral("INSERT INTO FELDER (ID, CAPTION, TABELLE, DBFELD, DATENTYP) VALUES (?, 'Test', ?, ?, 0)"),
            {++id, QString::fromLatin1(e.tabelle), QString::fromLatin1(e.dbfeld)});
        const auto selection = newSelection();
        addCriterion(*addLevel(*selection), id, QStringLiteral("="), QStringLiteral("x"));
        EXPECT_EQ(selection->ADR_INRListe(), QString());
        ASSERT_EQ(errors.Count(), 1);
        EXPECT_TRUE(errors.Item(1)->DescriptionOriginal.contains(QString::fromLatin1(e.message)))
            << errors.Item(1)->DescriptionOriginal.toStdString();
        errors.Clear();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN")).toInt(), 10);
}

// Every selectable field of the dictionary as every club has it runs, with a value of its type.
TEST_F(SelectionCriteria, EveryDictionaryFieldCanBeSelected)
{
    const DBRecordsetPtr rows = db().OpenRecordset(
        QStringLiteral("SELECT ID, DATENTYP, CAPTION FROM FELDER WHERE KZSELEKTIERBAR = TRUE ORDER BY ID"), {},
        QStringLiteral("Test"), QStringLiteral("fields"));
    ASSERT_TRUE(rows);
    int fields = 0;
    for (; !rows->Eof(); rows->MoveNext()) {
        const int type = rows->FieldValue(QStringLiteral("DATENTYP")).toInt();
        const QString value = type == 3                ? QStringLiteral("01.01.2000")
                              : type == 5              ? QStringLiteral("J")
                              : type == 0 || type == 4 ? QStringLiteral("a")
                                                       : QStringLiteral("1");
        SCOPED_TRACE(rows->FieldValue(QStringLiteral("CAPTION")).toString().toStdString());
        for (const char *operand : {"=", "<>"}) {
            const auto selection = newSelection();
            addCriterion(*addLevel(*selection), rows->FieldValue(QStringLiteral("ID")).toInt(), QLatin1String(operand),
                         value, QStringLiteral("AND"), true);
            ASSERT_TRUE(selection->OpenAsRecordset()) << errorText().toStdString();
            EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
        }
        ++fields;
    }
    EXPECT_GT(fields, 50);
}

} // namespace
