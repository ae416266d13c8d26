// The member library's table classes held against the member database of the dictionary the build made. The list
// of layouts must name every table class of the sources, or the check passes by not looking.

#include "TableLayoutCheck.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>
#include <QSet>
#include <set>

namespace {

using namespace layoutcheck;

// The databases of the dictionary in which the tables are looked up. Here it is the club's
// database alone; the last test passes two.
const QStringList memberDatabase = {QStringLiteral("MITGLIEDER")};

TEST(TableLayouts, EveryColumnIsAFieldOfItsTableWithAFittingType)
{
    // Both lists are asserted before the loop. Without layouts the loop would find nothing to
    // object to and the test would pass unnoticed; without a dictionary each table would be
    // reported as lacking, hiding the real cause.
    const Dictionary dictionary = builtDictionary();
    ASSERT_FALSE(dictionary.tables.empty()) << "DDC.mdb of the program folder could not be read";
    const std::vector<const pattern::TableLayout *> layouts = pattern::registeredLayouts();
    ASSERT_FALSE(layouts.empty());
    // The findings of all layouts are gathered before the one expectation, so that a single run
    // names every column that needs attention instead of stopping at the first.
    QStringList found;
    for (const pattern::TableLayout *layout : layouts)
        found << mismatches(*layout, dictionary, memberDatabase);
    EXPECT_TRUE(found.isEmpty()) << found.size() << " column(s) do not fit the dictionary:\n"
                                 << found.join(QLatin1Char('\n')).toStdString();
}

TEST(TableLayouts, TheListHoldsEveryTableClassOfTheLibraries)
{
    // The class names are taken from the source text under the two folders, independently of what
    // the program registers at run time. The folder comes from the build, so the test needs the
    // sources at the place where they were built.
    QStringList declared;
    for (const char *folder : {"/include/tavoro", "/business"})
        declared << classesDeclaringLayouts(QStringLiteral(KALVERA_SOURCE_DIR) + QLatin1String(folder));
    // A scan that finds nothing points to a wrong folder. Without this line it would show up only
    // as a long list of registered classes that no source declares.
    ASSERT_FALSE(declared.isEmpty()) << "no table class found under " << KALVERA_SOURCE_DIR;

    QStringList registered;
    for (const pattern::TableLayout *layout : pattern::registeredLayouts())
        registered << layout->itemClass;
    // A set keeps each name once: three registered names with one of them doubled give a set of
    // two, and the sizes differ.
    const QSet<QString> registeredSet(registered.begin(), registered.end());
    EXPECT_EQ(registeredSet.size(), registered.size()) << "registered twice: " << registered.join(u' ').toStdString();

    const QSet<QString> declaredSet(declared.begin(), declared.end());
    // The difference is taken in both directions: a class declared but not registered would escape
    // the column check above, and a registered one the scan does not see means the scan is
    // incomplete. The results are sorted because a QSet has no fixed order and the message should
    // read the same on each run.
    QStringList missing = (declaredSet - registeredSet).values();
    QStringList unknown = (registeredSet - declaredSet).values();
    missing.sort();
    unknown.sort();
    EXPECT_TRUE(missing.isEmpty()) << "declared, not registered (define tableLayout() with PATTERN_TABLE_LAYOUT): "
                                   << missing.join(u' ').toStdString();
    EXPECT_TRUE(unknown.isEmpty()) << "registered, not declared in the sources: " << unknown.join(u' ').toStdString();
}

// Runs through every pair of the seven column types and the eleven field types, 77 in all, so that
// wrongly accepted pairs fail as well as wrongly refused ones. Int32, for example, must accept
// jetLong and refuse jetInteger. A new type has to be entered in these tables to be covered.
TEST(TableLayouts, ColumnTypesFitTheirFieldTypes)
{
    const std::vector<int> jetTypes = {jetBoolean, jetByte, jetInteger, jetLong, jetCurrency, jetSingle,
                                       jetDouble,  jetDate, jetText,    jetMemo, jetBigInt};
    const std::map<ColType, std::set<int>> fitting = {
        {ColType::Text, {jetText, jetMemo}},
        {ColType::Int16, {jetInteger, jetByte}},
        {ColType::Int32, {jetLong}},
        {ColType::Int64, {jetBigInt}},
        {ColType::Double, {jetDouble, jetSingle, jetCurrency}},
        {ColType::Date, {jetDate}},
        {ColType::Bool, {jetBoolean}},
    };
    for (const auto &[type, fields] : fitting) {
        for (int jetType : jetTypes)
            EXPECT_EQ(fits(type, jetType), fields.count(jetType) == 1)
                << typeName(type) << " and " << ddc::DictionaryText::nameOfType(jetType).toStdString();
    }
    // A text written as its number goes into every number field and into no other; the flag makes no other
    // type fit a number field.
    const std::set<int> numbers = {jetByte, jetInteger, jetLong, jetCurrency, jetSingle, jetDouble, jetBigInt};
    // With the flag set, only Text may fit, and only the seven number fields. Int32 with jetLong,
    // a match in the loop above, must be refused here.
    for (const ColType type : {ColType::Text, ColType::Int32, ColType::Int64, ColType::Double}) {
        const pattern::ColumnLayout column{"NR", "NR", type, false, pattern::NumberInTable};
        for (int jetType : jetTypes)
            EXPECT_EQ(fits(column, jetType), type == ColType::Text && numbers.count(jetType) == 1)
                << typeName(type) << " as number and " << ddc::DictionaryText::nameOfType(jetType).toStdString();
    }
}

TEST(TableLayouts, TheCheckNamesEveryColumnThatDoesNotFit)
{
    // A small dictionary put together by hand, so that the expected messages do not depend on the
    // dictionary of the build.
    Dictionary dictionary;
    // "Name" is deliberately spelled in mixed case: the first case below asks for "NAME" in table
    // "posten" and must find both.
    for (const auto &[field, type] : std::vector<std::pair<const char *, int>>{{"ID", jetLong},
                                                                               {"Name", jetText},
                                                                               {"MENGE", jetInteger},
                                                                               {"BETRAG", jetCurrency},
                                                                               {"KZAKTIV", jetBoolean},
                                                                               {"LUSER", jetText},
                                                                               {"LAENDERUNG", jetDate}})
        dictionary.add(QStringLiteral("MITGLIEDER"), QStringLiteral("POSTEN"), QLatin1String(field), type);
    // The same table in two databases, once with a text key.
    dictionary.add(QStringLiteral("FIBU"), QStringLiteral("ZWEI"), QStringLiteral("NR"), jetText);
    // NR is a number here and a text in FIBU, so an Int32 column fits only one of the two and the
    // message has to say which database it failed in.
    dictionary.add(QStringLiteral("MITGLIEDER"), QStringLiteral("ZWEI"), QStringLiteral("NR"), jetLong);

    using pattern::ColumnLayout;
    // A computed column carries all three flags together: it has no field in the table, so neither
    // INSERT nor UPDATE may name it. A case below leaves out NotUpdated and expects a complaint.
    const unsigned computed = pattern::NotStored | pattern::NotInserted | pattern::NotUpdated;
    struct Case
    {
        const char *what;
        const char *table;
        std::vector<ColumnLayout> columns;
        // Compared as a whole list: number, order and exact wording of the messages count, and an
        // empty list means that all columns fit.
        QStringList expected;
    };
    // In each column the second string is the name looked up in the table and shown in the
    // message: {"Preis", "PREIS"} is reported as POSTEN.PREIS. Names are compared without regard
    // to case, types by the rules of the test above.
    const std::vector<Case> cases = {
        {"fitting columns, names in another case",
         "posten",
         {{"ID", "id", ColType::Int32},
          {"NAME", "NAME", ColType::Text},
          {"MENGE", "Menge", ColType::Int16},
          {"BETRAG", "BETRAG", ColType::Double},
          {"KZAKTIV", "KZAKTIV", ColType::Bool}},
         {}},
        {"a table the dictionary lacks", "FEHLT", {{"ID", "ID", ColType::Int32}}, {"FEHLT (clsTest): no such table"}},
        {"a column the table lacks",
         "POSTEN",
         {{"ID", "ID", ColType::Int32}, {"Preis", "PREIS", ColType::Double}},
         {"POSTEN.PREIS: Double in clsTest, no such field in MITGLIEDER"}},
        {"types that do not fit",
         "POSTEN",
         {{"ID", "ID", ColType::Int16}, {"LAENDERUNG", "LAENDERUNG", ColType::Text}},
         {"POSTEN.ID: Int16 in clsTest, LONG in MITGLIEDER",
          "POSTEN.LAENDERUNG: Text in clsTest, DATETIME in MITGLIEDER"}},
        {"a computed column is not looked for", "POSTEN", {{"Summe", "SUMME", ColType::Double, false, computed}}, {}},
        {"a computed column that statements would write",
         "POSTEN",
         {{"Summe", "SUMME", ColType::Double, false, pattern::NotStored | pattern::NotInserted}},
         {"POSTEN.SUMME: not stored, but written by INSERT or UPDATE"}},
        {"a stored column flagged as computed",
         "POSTEN",
         {{"MENGE", "MENGE", ColType::Int16, false, computed}},
         {"POSTEN.MENGE: flagged as not stored, but MITGLIEDER has the field (INTEGER)"}},
        {"a text written as its number into number fields",
         "POSTEN",
         {{"ID", "ID", ColType::Text, false, pattern::NumberInTable},
          {"BETRAG", "BETRAG", ColType::Text, false, pattern::WholeNumber | pattern::NumberInTable}},
         {}},
        {"a text kept as text in a number field, or written as its number into a text field",
         "POSTEN",
         {{"ID", "ID", ColType::Text}, {"NAME", "NAME", ColType::Text, false, pattern::NumberInTable}},
         {"POSTEN.ID: Text in clsTest, LONG in MITGLIEDER",
          "POSTEN.NAME: Text as number in clsTest, TEXT in MITGLIEDER"}},
        {"a number column flagged as written as its number",
         "POSTEN",
         {{"MENGE", "MENGE", ColType::Int16, false, pattern::NumberInTable}},
         {"POSTEN.MENGE: Int16 as number in clsTest, INTEGER in MITGLIEDER"}},
        {"a table of two databases fits each",
         "ZWEI",
         {{"NR", "NR", ColType::Int32}},
         {"ZWEI.NR: Int32 in clsTest, TEXT in FIBU"}},
    };
    for (const Case &c : cases) {
        pattern::TableLayout layout;
        layout.table = QLatin1String(c.table);
        layout.itemClass = QStringLiteral("clsTest");
        layout.columns = c.columns;
        // Both databases are passed for each case. POSTEN exists only in MITGLIEDER, and its
        // absence from FIBU is no finding; "no such table" is reported, once, when neither has the
        // table.
        EXPECT_EQ(mismatches(layout, dictionary, {QStringLiteral("MITGLIEDER"), QStringLiteral("FIBU")}), c.expected)
            << c.what;
    }
}

} // namespace
