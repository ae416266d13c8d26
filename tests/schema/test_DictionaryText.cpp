#include "SchemaFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace schematest;

namespace {

const ddc::DictionaryArea *areaNamed(const ddc::DictionaryText &dictionary, const char *name)
{
    for (const ddc::DictionaryArea &area : dictionary.areas()) {
        if (area.name == QLatin1String(name))
            return &area;
    }
    return nullptr;
}

const TableDef *tableNamed(const ddc::DictionaryArea &area, const QString &name)
{
    for (const TableDef &table : area.tables) {
        if (table.name == name)
            return &table;
    }
    return nullptr;
}

QStringList tableNames(const ddc::DictionaryArea &area)
{
    QStringList names;
    for (const TableDef &table : area.tables)
        names << table.name;
    return names;
}

class RealDictionary : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dictionary = new ddc::DictionaryText;
        s_loaded = s_dictionary->load(realDictionaryFolder(), &s_failure);
    }
    static void TearDownTestSuite()
    {
        delete s_dictionary;
        s_dictionary = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_loaded) << str(s_failure); }

    static ddc::DictionaryText *s_dictionary;
    static bool s_loaded;
    static QString s_failure;
};
ddc::DictionaryText *RealDictionary::s_dictionary = nullptr;
bool RealDictionary::s_loaded = false;
QString RealDictionary::s_failure;

} // namespace

TEST_F(RealDictionary, HasTheVersionOfItsVersionFileAndThreeAreas)
{
    QFile versionFile(QDir(realDictionaryFolder()).filePath(QStringLiteral("VERSION")));
    ASSERT_TRUE(versionFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(s_dictionary->version(), QString::fromUtf8(versionFile.readAll()).trimmed());

    ASSERT_EQ(s_dictionary->areas().size(), 3u);
    EXPECT_EQ(s_dictionary->areas()[0].name, QStringLiteral("MITGLIEDER"));
    EXPECT_EQ(s_dictionary->areas()[1].name, QStringLiteral("FIBU"));
    EXPECT_EQ(s_dictionary->areas()[2].name, QStringLiteral("MANDANTEN"));
}

TEST_F(RealDictionary, MemberAreaDescribesEveryTableFileAndThirteenViewsInFileOrder)
{
    const ddc::DictionaryArea *members = areaNamed(*s_dictionary, "MITGLIEDER");
    ASSERT_TRUE(members);
    const QStringList files = QDir(realDictionaryFolder() + QStringLiteral("/MITGLIEDER/tables"))
                                  .entryList({QStringLiteral("*.table")}, QDir::Files);
    EXPECT_EQ(members->tables.size(), size_t(files.size()));
    EXPECT_GE(members->tables.size(), 28u);
    for (const char *name : {"ADRESSEN", "PROGRAMME", "EINSTELLUNGEN", "RECHTE", "STAMM1", "STAMM2", "BJOURNAL",
                             "KOMMUNIKATION", "PARAMETER", "SATZZAEHLER"})
        EXPECT_TRUE(tableNamed(*members, QLatin1String(name))) << name;

    ASSERT_EQ(members->views.size(), 13u);
    EXPECT_EQ(members->views.front().name, QStringLiteral("EHRUNGENMITNAME"));
    EXPECT_EQ(members->views.back().name, QStringLiteral("WOHNGEBIETEALLEADRESSEN"));
    // The dues-key view over all addresses reads the one with the key names, so that one must come first.
    const auto position = [&](const char *name) {
        return std::find_if(members->views.begin(), members->views.end(),
                            [&](const ddc::ViewDef &view) { return view.name == QLatin1String(name); }) -
               members->views.begin();
    };
    EXPECT_LT(position("BEITRAGSSCHLUESSELMITNAME"), position("BEITRAGSSCHLUESSELALLEADRESSEN"));
    for (const ddc::ViewDef &view : members->views)
        EXPECT_TRUE(view.sql.startsWith(QStringLiteral("SELECT "))) << str(view.name);
}

TEST_F(RealDictionary, AccountingAreasHoldTheMasterAndTheFiscalYearTables)
{
    const std::pair<const char *, QStringList> expected[] = {
        {"FIBU",
         {"BUCHUNGSJAHR", "DATENSICHERUNG", "KOMMUNIKATION", "MANDANTEN", "PARAMETER", "SATZZAEHLER", "STAMMDATEN"}},
        {"MANDANTEN",
         {"ANLAGEN", "ANLAGENZUABGAENGE", "AUSWERTUNGEN", "AUSWERTUNGSGRUPPEN", "BUCHUNGEN", "BUCHUNGSVORLAGEN",
          "KONTEN", "KONTENGRUPPEN", "KOSTENGRUPPEN", "PARAMETER", "PLANBETRAEGE", "SATZZAEHLER", "STAPEL",
          "STEUERFESTKONTEN", "STEUERSAETZE"}}};
    for (const auto &[name, tables] : expected) {
        const ddc::DictionaryArea *area = areaNamed(*s_dictionary, name);
        ASSERT_TRUE(area) << name;
        QStringList names = tableNames(*area);
        names.sort();
        EXPECT_EQ(names, tables) << name;
        EXPECT_TRUE(area->views.empty()) << name;
    }
    // Every fiscal year starts with its opening-balance account, that account as fixed account and the top rubric
    // of each evaluation tree; the master database has no required rows.
    EXPECT_TRUE(areaNamed(*s_dictionary, "FIBU")->rows.empty());
    QStringList required;
    for (const ddc::RequiredRow &row : areaNamed(*s_dictionary, "MANDANTEN")->rows)
        required << row.table;
    EXPECT_EQ(required.count(QStringLiteral("AUSWERTUNGSGRUPPEN")), 4);
    EXPECT_EQ(required.count(QStringLiteral("KONTEN")), 1);
    EXPECT_EQ(required.count(QStringLiteral("STEUERFESTKONTEN")), 1);
    // Two years of one client would share one file, and two clients of one number one folder.
    const ddc::DictionaryArea *master = areaNamed(*s_dictionary, "FIBU");
    const IndexDef *years = tableNamed(*master, QStringLiteral("BUCHUNGSJAHR"))->index(QStringLiteral("MANDANT_JAHR"));
    ASSERT_TRUE(years);
    EXPECT_TRUE(years->unique);
    EXPECT_EQ(years->fields, QStringList({QStringLiteral("ID_MANDANT"), QStringLiteral("JAHR")}));
    EXPECT_TRUE(tableNamed(*master, QStringLiteral("MANDANTEN"))->index(QStringLiteral("NR"))->unique);
}

TEST_F(RealDictionary, EveryTableIsKeyedOnIdAndItsIndexesCoverItsOwnFields)
{
    for (const ddc::DictionaryArea &area : s_dictionary->areas()) {
        for (const TableDef &table : area.tables) {
            const IndexDef *key = table.index(QStringLiteral("PrimaryKey"));
            ASSERT_TRUE(key) << str(area.name) << "." << str(table.name);
            EXPECT_TRUE(key->primary && key->unique);
            EXPECT_EQ(key->fields, QStringList{QStringLiteral("ID")}) << str(table.name);
            ASSERT_TRUE(table.field(QStringLiteral("ID")));
            EXPECT_EQ(table.field(QStringLiteral("ID"))->type, int(jetLong)) << str(table.name);
            for (const FieldDef &field : table.fields) {
                if (field.type == jetText) {
                    EXPECT_TRUE(field.size >= 1 && field.size <= 255) << str(table.name) << "." << str(field.name);
                }
            }
        }
    }
}

// What several users saving at once must never duplicate is kept unique by the database itself.
TEST_F(RealDictionary, LoginsCatalogueAndMemberNumbersHaveUniqueIndexes)
{
    const ddc::DictionaryArea *members = areaNamed(*s_dictionary, "MITGLIEDER");
    ASSERT_TRUE(members);
    const struct
    {
        const char *table;
        const char *index;
        QStringList fields;
        const char *condition;
    } wanted[] = {
        {"USER", "LOGIN", {QStringLiteral("LOGIN")}, ""},
        {"STAMM1", "ART_NR", {QStringLiteral("ART"), QStringLiteral("NR")}, ""},
        {"STAMM2", "ART_NR", {QStringLiteral("ART"), QStringLiteral("NR")}, ""},
        {"ADRESSEN", "MITGL_NR_AKTIV", {QStringLiteral("MITGL_NR")}, "\"MITGL_NR\" > 0 AND \"KZEHEMALIG\" = 0"},
    };
    for (const auto &w : wanted) {
        const TableDef *table = tableNamed(*members, QLatin1String(w.table));
        ASSERT_TRUE(table) << w.table;
        const IndexDef *index = table->index(QLatin1String(w.index));
        ASSERT_TRUE(index) << w.table << "." << w.index;
        EXPECT_TRUE(index->unique) << w.table << "." << w.index;
        EXPECT_EQ(index->fields, w.fields) << w.table << "." << w.index;
        EXPECT_EQ(index->condition, QLatin1String(w.condition)) << w.table << "." << w.index;
    }
}

// A required row that names a missing table or column, or whose key is empty or a new number, would make every
// upgrade of every club fail or insert the row again and again.
TEST_F(RealDictionary, RequiredRowsNameExistingColumnsWithTheirTypesAndUsableKeys)
{
    const ddc::DictionaryArea *members = areaNamed(*s_dictionary, "MITGLIEDER");
    ASSERT_TRUE(members);
    ASSERT_FALSE(members->rows.empty());
    for (const ddc::RequiredRow &row : members->rows) {
        const TableDef *table = tableNamed(*members, row.table);
        ASSERT_TRUE(table) << str(row.table);
        bool hasKey = false;
        for (size_t c = 0; c < row.columns.size(); ++c) {
            const ddc::RequiredColumn &column = row.columns[c];
            const FieldDef *field = table->field(column.name);
            ASSERT_TRUE(field) << str(row.table) << "." << str(column.name);
            EXPECT_EQ(column.type, field->type) << str(row.table) << "." << str(column.name);
            const QString value = row.values.at(qsizetype(c));
            if (column.key) {
                hasKey = true;
                EXPECT_FALSE(value.isEmpty()) << str(row.table) << "." << str(column.name);
                EXPECT_NE(value, QStringLiteral("{NEWID}")) << str(row.table) << "." << str(column.name);
            }
        }
        EXPECT_TRUE(hasKey) << str(row.table);
    }
}

// ---------------------------------------------------------------------------------------------------------------

namespace {

struct BadFile
{
    const char *name;
    const char *file; // relative to the dictionary folder
    const char *text;
    int line;
    const char *reason; // part of the message
};

// Line numbers count comments and blank lines, so the author finds the line in the editor.
const BadFile badFiles[] = {
    {"UnknownType", "MITGLIEDER/tables/PERSONEN.table",
     "# Adressen\nTABLE PERSONEN\nFIELD ID LONG\nFIELD NAME1 STRING\n", 4, "Feldtyp STRING"},
    {"TextWithoutLength", "MITGLIEDER/tables/PERSONEN.table", "TABLE PERSONEN\nFIELD ID LONG\n\nFIELD NAME1 TEXT\n", 4,
     "Länge"},
    {"TextTooLong", "MITGLIEDER/tables/PERSONEN.table", "TABLE PERSONEN\nFIELD NAME1 TEXT 256\n", 2, "Länge"},
    {"IndexOverUnknownField", "MITGLIEDER/tables/PERSONEN.table",
     "TABLE PERSONEN\nFIELD ID LONG\nFIELD NAME1 TEXT 50\nINDEX PrimaryKey PRIMARY ID\nINDEX ORT ORT\n", 5, "ORT"},
    {"DuplicateField", "MITGLIEDER/tables/PERSONEN.table", "TABLE PERSONEN\nFIELD ID LONG\nFIELD id LONG\n", 3, "ID"},
    {"RowWithTooFewValues", "MITGLIEDER/rows/PERSONEN.rows",
     "ROWS PERSONEN KEY NAME1\nCOLUMNS ID:LONG | NAME1:TEXT | ORT:TEXT\n{NEWID} | Verein | Hausen\n{NEWID} | Kasse\n",
     4, "2 Werte statt 3"},
    {"RowWithTooManyValues", "MITGLIEDER/rows/PERSONEN.rows",
     "ROWS PERSONEN KEY NAME1\n# Spalten\nCOLUMNS ID:LONG | NAME1:TEXT\n{NEWID} | Verein | Hausen\n", 4,
     "3 Werte statt 2"},
    {"KeyColumnMissingFromColumns", "MITGLIEDER/rows/PERSONEN.rows",
     "ROWS PERSONEN KEY NAME1\nCOLUMNS ID:LONG | ORT:TEXT\n{NEWID} | Hausen\n", 2, "NAME1"},
    {"ColumnWithUnknownType", "MITGLIEDER/rows/PERSONEN.rows",
     "ROWS PERSONEN KEY NAME1\nCOLUMNS ID:NUMBER | NAME1:TEXT\n", 2, "ID:NUMBER"},
    {"RowBeforeColumns", "MITGLIEDER/rows/PERSONEN.rows", "ROWS PERSONEN KEY NAME1\n1 | Verein\n", 2, "COLUMNS"},
    // A column the club keeps is one of the row's columns, and no key: a key that changed would find no row.
    {"KeepWithoutColumns", "MITGLIEDER/rows/PERSONEN.rows", "ROWS PERSONEN KEY NAME1 KEEP\n", 1, "KEEP"},
    {"KeptColumnMissingFromColumns", "MITGLIEDER/rows/PERSONEN.rows",
     "ROWS PERSONEN KEY NAME1 KEEP ORT\nCOLUMNS ID:LONG | NAME1:TEXT\n", 2, "ORT"},
    {"KeptKeyColumn", "MITGLIEDER/rows/PERSONEN.rows",
     "ROWS PERSONEN KEY NAME1 KEEP NAME1\nCOLUMNS ID:LONG | NAME1:TEXT\n", 2, "NAME1 steht auch unter KEEP"},
    {"ViewWithoutName", "MITGLIEDER/views/01_X.view", "SELECT * FROM PERSONEN\n", 1, "VIEW"},
    // An index condition compares fields of the table with numbers, joined by AND, and nothing else.
    {"ConditionOverUnknownField", "MITGLIEDER/tables/PERSONEN.table",
     "TABLE PERSONEN\nFIELD ID LONG\nFIELD NR LONG\nINDEX NR UNIQUE NR WHERE ALTER > 0\n", 4, "Bedingung"},
    {"ConditionWithText", "MITGLIEDER/tables/PERSONEN.table",
     "TABLE PERSONEN\nFIELD ID LONG\nFIELD NR LONG\nINDEX NR UNIQUE NR WHERE NR = 'x'\n", 4, "Bedingung"},
    {"ConditionWithOtherSql", "MITGLIEDER/tables/PERSONEN.table",
     "TABLE PERSONEN\nFIELD ID LONG\nFIELD NR LONG\nINDEX NR UNIQUE NR WHERE NR > 0 OR 1 = 1\n", 4, "Bedingung"},
    {"ConditionEndingInAnd", "MITGLIEDER/tables/PERSONEN.table",
     "TABLE PERSONEN\nFIELD ID LONG\nFIELD NR LONG\nINDEX NR UNIQUE NR WHERE NR > 0 AND\n", 4, "Bedingung"},
    {"EmptyCondition", "MITGLIEDER/tables/PERSONEN.table",
     "TABLE PERSONEN\nFIELD ID LONG\nFIELD NR LONG\nINDEX NR UNIQUE NR WHERE\n", 4, "Bedingung"},
    // A key that is new on every insert, or empty, can never find its row again.
    {"KeyAskingForNewNumber", "MITGLIEDER/rows/PERSONEN.rows",
     "ROWS PERSONEN KEY ID\nCOLUMNS ID:LONG | NAME1:TEXT\n{NEWID} | Verein\n", 3, "ID"},
    {"EmptyKeyValue", "MITGLIEDER/rows/PERSONEN.rows",
     "ROWS PERSONEN KEY NAME1 ORT\nCOLUMNS ID:LONG | NAME1:TEXT | ORT:TEXT\n"
     "{NEWID} | Verein | Hausen\n{NEWID} | Kasse |\n",
     4, "ORT"},
};

class MalformedDictionary : public ::testing::TestWithParam<BadFile>
{
};

} // namespace

TEST_P(MalformedDictionary, IsRefusedWithFileAndLine)
{
    const BadFile &bad = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto write = [&](const QString &relative, const QByteArray &text) {
        const QString file = QDir(dir.path()).filePath(relative);
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    };
    write(QStringLiteral("VERSION"), "3\n");
    write(QStringLiteral("MITGLIEDER/tables/PERSONEN.table"), personTable);
    write(QStringLiteral("MITGLIEDER/tables/PARAMETER.table"), parameterTable);
    write(QLatin1String(bad.file), bad.text);

    ddc::DictionaryText dictionary;
    QString failure;
    EXPECT_FALSE(dictionary.load(dir.path(), &failure));
    EXPECT_TRUE(failure.contains(QFileInfo(QLatin1String(bad.file)).fileName())) << str(failure);
    EXPECT_TRUE(failure.contains(QStringLiteral("Zeile %1").arg(bad.line))) << str(failure);
    EXPECT_TRUE(failure.contains(QString::fromUtf8(bad.reason))) << str(failure);
}

INSTANTIATE_TEST_SUITE_P(Cases, MalformedDictionary, ::testing::ValuesIn(badFiles),
                         [](const ::testing::TestParamInfo<BadFile> &info) { return std::string(info.param.name); });

TEST(DictionaryTextLoad, RefusesAMissingOrNonNumericVersion)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ddc::DictionaryText dictionary;
    QString failure;
    EXPECT_FALSE(dictionary.load(dir.path(), &failure));
    EXPECT_TRUE(failure.contains(QStringLiteral("VERSION"))) << str(failure);

    QFile version(QDir(dir.path()).filePath(QStringLiteral("VERSION")));
    ASSERT_TRUE(version.open(QIODevice::WriteOnly));
    version.write("1.2\n");
    version.close();
    EXPECT_FALSE(dictionary.load(dir.path(), &failure));
    EXPECT_TRUE(failure.contains(QStringLiteral("ganze Zahl"))) << str(failure);
}

TEST(DictionaryTextLoad, ReadsValuesWithEscapedBarsAndTrimsBlanks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto write = [&](const QString &relative, const QByteArray &text) {
        const QString file = QDir(dir.path()).filePath(relative);
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    };
    write(QStringLiteral("VERSION"), " 7 \n");
    write(QStringLiteral("MITGLIEDER/tables/PERSONEN.table"), personTable);
    write(QStringLiteral("MITGLIEDER/rows/PERSONEN.rows"),
          "ROWS PERSONEN KEY name1\nCOLUMNS ID:LONG | NAME1:TEXT | ORT:TEXT\n{NEWID} |  A \\| B  | O'Hausen \n");

    ddc::DictionaryText dictionary;
    QString failure;
    ASSERT_TRUE(dictionary.load(dir.path(), &failure)) << str(failure);
    EXPECT_EQ(dictionary.version(), QStringLiteral("7"));
    const ddc::DictionaryArea *members = areaNamed(dictionary, "MITGLIEDER");
    ASSERT_TRUE(members);
    ASSERT_EQ(members->rows.size(), 1u);
    const ddc::RequiredRow &row = members->rows.front();
    EXPECT_EQ(row.table, QStringLiteral("PERSONEN"));
    EXPECT_EQ(row.values,
              QStringList({QStringLiteral("{NEWID}"), QStringLiteral("A | B"), QStringLiteral("O'Hausen")}));
    ASSERT_EQ(row.columns.size(), 3u);
    EXPECT_FALSE(row.columns[0].key);
    EXPECT_TRUE(row.columns[1].key); // key names are matched without regard to case
    EXPECT_EQ(row.columns[2].type, int(jetText));
    // Areas without a folder are there, empty; the upgrade refuses them rather than the loader.
    const ddc::DictionaryArea *fibu = areaNamed(dictionary, "FIBU");
    ASSERT_TRUE(fibu);
    EXPECT_TRUE(fibu->tables.empty());
}

// The dictionary's names of Jet's field types and the columns the database layer declares for them come from one
// table: each type reads back from its name (in any case) and from its declaration, with Jet's size.
TEST(JetTypeNames, EachTypeReadsBackFromItsDictionaryNameAndItsDeclaration)
{
    const struct
    {
        int type;
        const char *name;
        const char *declaration; // of a field of Jet's default size
        int size;
    } types[] = {
        {jetBoolean, "BOOLEAN", "BIT NOT NULL DEFAULT 0", 1},
        {jetByte, "BYTE", "BYTE", 1},
        {jetInteger, "INTEGER", "SHORT", 2},
        {jetLong, "LONG", "LONG", 4},
        {jetBigInt, "BIGINT", "BIGINT", 8},
        {jetCurrency, "CURRENCY", "CURRENCY", 8},
        {jetSingle, "SINGLE", "SINGLE", 4},
        {jetDouble, "DOUBLE", "DOUBLE", 8},
        {jetDate, "DATETIME", "DATETIME", 8},
        {jetText, "TEXT", "TEXT(255) COLLATE JET_DE", 255},
        {jetMemo, "MEMO", "LONGTEXT COLLATE JET_DE", 0},
    };
    ASSERT_EQ(jetTypeNames().size(), std::size(types));
    for (const auto &t : types) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(ddc::DictionaryText::nameOfType(t.type), QLatin1String(t.name));
        bool ok = false;
        EXPECT_EQ(ddc::DictionaryText::typeFromName(QString::fromLatin1(t.name).toLower(), &ok), t.type);
        EXPECT_TRUE(ok);
        EXPECT_EQ(TableDefs::defaultSize(t.type), t.size);
        EXPECT_EQ(TableDefs::declaration(FieldDef{QStringLiteral("F"), t.type, t.size}), QLatin1String(t.declaration));
        const FieldDef read = TableDefs::fieldFromDeclaration(QStringLiteral("F"), QLatin1String(t.declaration));
        EXPECT_EQ(read.type, t.type);
        EXPECT_EQ(read.size, t.size);
    }
    // A text keeps its length; a code or name Jet does not have is no type.
    EXPECT_EQ(TableDefs::declaration(FieldDef{QStringLiteral("F"), jetText, 50}),
              QLatin1String("TEXT(50) COLLATE JET_DE"));
    EXPECT_EQ(ddc::DictionaryText::nameOfType(9), QLatin1String("9"));
    EXPECT_EQ(jetTypeName(9), nullptr);
    bool ok = true;
    EXPECT_EQ(ddc::DictionaryText::typeFromName(QStringLiteral("VARCHAR"), &ok), 0);
    EXPECT_FALSE(ok);
}
