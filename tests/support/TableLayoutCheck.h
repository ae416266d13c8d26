#pragma once
// Every table class's columns held against the dictionary the build made: a column that is no field of its table,
// or whose values do not fit the field's type, otherwise shows only when a club database is opened or a value is
// saved. Each library's tests hold its registered layouts against the databases it works on.

#include "dblayer/clsDbLayer.h"
#include "dblayer/TableDefs.h"
#include "ddc/DictionaryText.h"
#include "pattern/TableLayout.h"
#include "platform/FileVersion.h"

#include <map>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace layoutcheck {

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

inline Dictionary builtDictionary()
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

inline const char *typeName(ColType type)
{
    switch (type) {
    case ColType::Text:
        return "Text";
    case ColType::Int16:
        return "Int16";
    case ColType::Int32:
        return "Int32";
    case ColType::Int64:
        return "Int64";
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
inline bool fits(ColType type, int jetType)
{
    switch (type) {
    case ColType::Text:
        return jetType == jetText || jetType == jetMemo;
    case ColType::Int16:
        return jetType == jetInteger || jetType == jetByte;
    case ColType::Int32:
        return jetType == jetLong; // counters are LONG fields with a number source
    case ColType::Int64:
        return jetType == jetBigInt;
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
inline bool fits(const pattern::ColumnLayout &column, int jetType)
{
    if (!(column.flags & pattern::NumberInTable))
        return fits(column.type, jetType);
    return column.type == ColType::Text && (fits(ColType::Int16, jetType) || fits(ColType::Int32, jetType) ||
                                            fits(ColType::Int64, jetType) || fits(ColType::Double, jetType));
}

inline QString columnTypeName(const pattern::ColumnLayout &column)
{
    const QString name = QLatin1String(typeName(column.type));
    return column.flags & pattern::NumberInTable ? name + QStringLiteral(" as number") : name;
}

// One line per fault. `areas` are the databases the library's classes are opened on: a table the dictionary
// defines in several of them must fit each, since the class may be opened on any; a table of the same name in
// another library's database (the accounting's KOMMUNIKATION) is another table.
inline QStringList mismatches(const pattern::TableLayout &layout, const Dictionary &dictionary,
                              const QStringList &areas)
{
    QStringList found;
    const auto table = dictionary.tables.find(layout.table.toUpper());
    bool inAnArea = false;
    if (table != dictionary.tables.end()) {
        for (const auto &entry : table->second)
            inAnArea = inAnArea || areas.contains(entry.first);
    }
    if (!inAnArea)
        return {QStringLiteral("%1 (%2): no such table").arg(layout.table, layout.itemClass)};
    for (const auto &[area, fields] : table->second) {
        if (!areas.contains(area))
            continue;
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

// The class that declares tableLayout() in the sources: the last class opened before the declaration.
inline QStringList classesDeclaringLayouts(const QString &folder)
{
    static const QRegularExpression declaration(
        QStringLiteral(R"(static\s+const\s+pattern::TableLayout\s*&\s*tableLayout\s*\(\s*\))"));
    // The nested `struct Prop` of a table class's property constants is no class of its own.
    static const QRegularExpression classHead(
        QStringLiteral(R"(\b(?:class|struct)\s+(?!Prop\b)(\w+)\s*(?:final\s*)?[:{])"));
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

} // namespace layoutcheck
