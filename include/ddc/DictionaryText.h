#pragma once
// The schema dictionary as it is kept in the repository: one text file per table, required rows and saved
// queries per area (see docs/schema-dictionary.md). The build turns it into DDC.mdb.

#include "dblayer/TableDefs.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace ddc {

struct RequiredColumn
{
    QString name;
    int type = jetText;
    bool key = false;
    // The club's own to change (a catalogue entry's name): written when the row is inserted, never by an upgrade.
    bool kept = false;
};

// One required row: the key columns find it, the others are set (the kept ones only on insert).
struct RequiredRow
{
    QString table;
    std::vector<RequiredColumn> columns;
    QStringList values; // parallel to columns; "{NEWID}" asks for a new key
};

struct ViewDef
{
    QString name;
    QString sql;
};

struct DictionaryArea
{
    QString name; // "MITGLIEDER", "FIBU", "MANDANTEN"
    std::vector<TableDef> tables;
    std::vector<RequiredRow> rows;
    std::vector<ViewDef> views;
};

class DictionaryText
{
public:
    // Reads every area below the folder; false with a German message naming file and line on a fault.
    bool load(const QString &folder, QString *failure);

    QString version() const { return m_version; }
    const std::vector<DictionaryArea> &areas() const { return m_areas; }

    // Type names of the text form ("LONG", "TEXT") and their Jet codes.
    static int typeFromName(const QString &name, bool *ok);
    static QString nameOfType(int type);

private:
    bool loadArea(const QString &folder, DictionaryArea &area, QString *failure);
    bool parseTable(const QString &file, TableDef &table, QString *failure);
    bool parseRows(const QString &file, std::vector<RequiredRow> &rows, QString *failure);
    bool parseView(const QString &file, ViewDef &view, QString *failure);

    QString m_version;
    std::vector<DictionaryArea> m_areas;
};

} // namespace ddc
