// Every table class's columns held against the dictionary the build made: a column that is no field of its
// table, or whose values do not fit the field's type, otherwise shows only when a club database is opened or a
// value is saved. The list of layouts must name every table class of the sources, or the check passes by not
// looking.

#include "dblayer/clsDbLayer.h"
#include "dblayer/TableDefs.h"
#include "ddc/DictionaryText.h"
#include "pattern/TableLayout.h"
#include "platform/FileVersion.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>
#include <map>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <set>

namespace {

using pattern::ColType;

// Field types by area, table and field; names in upper case, so that look-ups are blind to case.
struct Dictionary
{
    std::map<QString, std::map<QString, std::map<QString, int>>> tables; // table -> area -> field -> Jet type

    void add(const QString &area, const QString &table, const QString &field, int type)
    {
        tables[table.toUpper()][area][field.toUpper()] = type;
    }
};

Dictionary builtDictionary()
{
    Dictionary dictionary;
    clsDbLayer db;
    const QString path = QDir(platform::programFolder()).filePath(QStringLiteral("DDC.mdb"));
    if (!db.OpenIt(path, true, true))
        return dictionary;
    // Index rows name fields too, but carry no type.
    db.ReadRows(QStringLiteral("SELECT BEREICH, TABELLENNAME, FELDNAME, FELDTYP FROM DDC WHERE INDEXNAME IS NULL"), {},
                QStringLiteral("Test"), QStringLiteral("builtDictionary"), [&](DBRecordset &row) {
                    dictionary.add(row.Value(0).toString(), row.Value(1).toString(), row.Value(2).toString(),
                                   row.Value(3).toInt());
                    return true;
                });
    db.CloseIt();
    return dictionary;
}

const char *typeName(ColType type)
{
    switch (type) {
    case ColType::Text:
        return "Text";
    case ColType::Int16:
        return "Int16";
    case ColType::Int32:
        return "Int32";
    case ColType::Double:
        return "Double";
    case ColType::Date:
        return "Date";
    case ColType::Bool:
        return "Bool";
    }
    return "?";
}

// Whether the values the pattern keeps for a column type go into a field of a Jet type and come back unchanged.
bool fits(ColType type, int jetType)
{
    switch (type) {
    case ColType::Text:
        return jetType == jetText || jetType == jetMemo;
    case ColType::Int16:
        return jetType == jetInteger || jetType == jetByte;
    case ColType::Int32:
        return jetType == jetLong; // counters are LONG fields with a number source
    case ColType::Double:
        return jetType == jetDouble || jetType == jetSingle || jetType == jetCurrency;
    case ColType::Date:
        return jetType == jetDate;
    case ColType::Bool:
        return jetType == jetBoolean;
    }
    return false;
}

// A text the item writes as its number (a catalogue number typed and shown as text) needs a number field; any
// other column the field its type fits.
bool fits(const pattern::ColumnLayout &column, int jetType)
{
    if (!(column.flags & pattern::NumberInTable))
        return fits(column.type, jetType);
    return column.type == ColType::Text &&
           (fits(ColType::Int16, jetType) || fits(ColType::Int32, jetType) || fits(ColType::Double, jetType));
}

QString columnTypeName(const pattern::ColumnLayout &column)
{
    const QString name = QLatin1String(typeName(column.type));
    return column.flags & pattern::NumberInTable ? name + QStringLiteral(" as number") : name;
}

// One line per fault. A table the dictionary defines in several databases must fit each of them, since the class
// may be opened on any.
QStringList mismatches(const pattern::TableLayout &layout, const Dictionary &dictionary)
{
    QStringList found;
    const auto table = dictionary.tables.find(layout.table.toUpper());
    if (table == dictionary.tables.end())
        return {QStringLiteral("%1 (%2): no such table").arg(layout.table, layout.itemClass)};
    for (const auto &[area, fields] : table->second) {
        for (const pattern::ColumnLayout &column : layout.columns) {
            const QString name = layout.table + QLatin1Char('.') + QLatin1String(column.column);
            const auto field = fields.find(QString::fromLatin1(column.column).toUpper());
            if (column.flags & pattern::NotStored) {
                if ((column.flags & (pattern::NotInserted | pattern::NotUpdated)) !=
                    (pattern::NotInserted | pattern::NotUpdated))
                    found << QStringLiteral("%1: not stored, but written by INSERT or UPDATE").arg(name);
                if (field != fields.end())
                    found << QStringLiteral("%1: flagged as not stored, but %2 has the field (%3)")
                                 .arg(name, area, ddc::DictionaryText::nameOfType(field->second));
                continue;
            }
            if (field == fields.end())
                found << QStringLiteral("%1: %2 in %3, no such field in %4")
                             .arg(name, columnTypeName(column), layout.itemClass, area);
            else if (!fits(column, field->second))
                found << QStringLiteral("%1: %2 in %3, %4 in %5")
                             .arg(name, columnTypeName(column), layout.itemClass,
                                  ddc::DictionaryText::nameOfType(field->second), area);
        }
    }
    return found;
}

TEST(TableLayouts, EveryColumnIsAFieldOfItsTableWithAFittingType)
{
    const Dictionary dictionary = builtDictionary();
    ASSERT_FALSE(dictionary.tables.empty()) << "DDC.mdb of the program folder could not be read";
    const std::vector<const pattern::TableLayout *> layouts = pattern::registeredLayouts();
    ASSERT_FALSE(layouts.empty());
    QStringList found;
    for (const pattern::TableLayout *layout : layouts)
        found << mismatches(*layout, dictionary);
    EXPECT_TRUE(found.isEmpty()) << found.size() << " column(s) do not fit the dictionary:\n"
                                 << found.join(QLatin1Char('\n')).toStdString();
}

// The class that declares tableLayout() in the sources: the last class opened before the declaration.
QStringList classesDeclaringLayouts(const QString &folder)
{
    static const QRegularExpression declaration(
        QStringLiteral(R"(static\s+const\s+pattern::TableLayout\s*&\s*tableLayout\s*\(\s*\))"));
    static const QRegularExpression classHead(QStringLiteral(R"(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?[:{])"));
    QStringList classes;
    QDirIterator files(folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = declaration.globalMatch(text); match.hasNext();) {
            const qsizetype at = match.next().capturedStart();
            QString owner = QStringLiteral("? in ") + file.fileName();
            for (auto head = classHead.globalMatch(text); head.hasNext();) {
                const QRegularExpressionMatch found = head.next();
                if (found.capturedStart() > at)
                    break;
                owner = found.captured(1);
            }
            classes << owner;
        }
    }
    return classes;
}

TEST(TableLayouts, TheListHoldsEveryTableClassOfTheLibraries)
{
    QStringList declared;
    for (const char *folder : {"/include/tavoro", "/business"})
        declared << classesDeclaringLayouts(QStringLiteral(KALVERA_SOURCE_DIR) + QLatin1String(folder));
    ASSERT_FALSE(declared.isEmpty()) << "no table class found under " << KALVERA_SOURCE_DIR;

    QStringList registered;
    for (const pattern::TableLayout *layout : pattern::registeredLayouts())
        registered << layout->itemClass;
    const QSet<QString> registeredSet(registered.begin(), registered.end());
    EXPECT_EQ(registeredSet.size(), registered.size()) << "registered twice: " << registered.join(u' ').toStdString();

    const QSet<QString> declaredSet(declared.begin(), declared.end());
    QStringList missing = (declaredSet - registeredSet).values();
    QStringList unknown = (registeredSet - declaredSet).values();
    missing.sort();
    unknown.sort();
    EXPECT_TRUE(missing.isEmpty()) << "declared, not registered (define tableLayout() with PATTERN_TABLE_LAYOUT): "
                                   << missing.join(u' ').toStdString();
    EXPECT_TRUE(unknown.isEmpty()) << "registered, not declared in the sources: " << unknown.join(u' ').toStdString();
}

TEST(TableLayouts, ColumnTypesFitTheirFieldTypes)
{
    const std::vector<int> jetTypes = {jetBoolean, jetByte,   jetInteger, jetLong, jetCurrency,
                                       jetSingle,  jetDouble, jetDate,    jetText, jetMemo};
    const std::map<ColType, std::set<int>> fitting = {
        {ColType::Text, {jetText, jetMemo}}, {ColType::Int16, {jetInteger, jetByte}},
        {ColType::Int32, {jetLong}},         {ColType::Double, {jetDouble, jetSingle, jetCurrency}},
        {ColType::Date, {jetDate}},          {ColType::Bool, {jetBoolean}},
    };
    for (const auto &[type, fields] : fitting) {
        for (int jetType : jetTypes)
            EXPECT_EQ(fits(type, jetType), fields.count(jetType) == 1)
                << typeName(type) << " and " << ddc::DictionaryText::nameOfType(jetType).toStdString();
    }
    // A text written as its number goes into every number field and into no other; the flag makes no other
    // type fit a number field.
    const std::set<int> numbers = {jetByte, jetInteger, jetLong, jetCurrency, jetSingle, jetDouble};
    for (const ColType type : {ColType::Text, ColType::Int32, ColType::Double}) {
        const pattern::ColumnLayout column{"NR", "NR", type, false, pattern::NumberInTable};
        for (int jetType : jetTypes)
            EXPECT_EQ(fits(column, jetType), type == ColType::Text && numbers.count(jetType) == 1)
                << typeName(type) << " as number and " << ddc::DictionaryText::nameOfType(jetType).toStdString();
    }
}

TEST(TableLayouts, TheCheckNamesEveryColumnThatDoesNotFit)
{
    Dictionary dictionary;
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
    dictionary.add(QStringLiteral("MITGLIEDER"), QStringLiteral("ZWEI"), QStringLiteral("NR"), jetLong);

    using pattern::ColumnLayout;
    const unsigned computed = pattern::NotStored | pattern::NotInserted | pattern::NotUpdated;
    struct Case
    {
        const char *what;
        const char *table;
        std::vector<ColumnLayout> columns;
        QStringList expected;
    };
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
        EXPECT_EQ(mismatches(layout, dictionary), c.expected) << c.what;
    }
}

} // namespace
