#pragma once
// What the club database's columns hold: the length of a text column and the range of a number column, as the
// database's structure (made from the schema dictionary) declares them. A converter holds every value of a file
// against them before it saves it, since the database itself stores whatever it is given.

#include "dblayer/TableDefs.h"

#include <map>
#include <optional>
#include <QString>

class clsDbLayer;
namespace pattern {
class ItemBase;
} // namespace pattern

namespace converters {

// The whole numbers the club's number columns hold: the database layer counts member, family and catalogue
// numbers in a LONG column, whatever type the number's own column has.
constexpr double largestWholeNumber = 2147483647.0;
bool inWholeNumberRange(double value);

// A value of an item that its column cannot hold.
struct ColumnExcess
{
    QString column; // the database column
    QString value;  // the value as text
    QString limit;  // what the column holds, in German ("höchstens 50 Zeichen")
};

// The lengths and ranges of the club database's columns, read once per table.
class ColumnLimits
{
public:
    explicit ColumnLimits(clsDbLayer *layer) : m_layer(layer) {}

    // The first value the item's save would write that its column cannot hold; nothing when every value fits.
    std::optional<ColumnExcess> excess(const pattern::ItemBase &item);

private:
    const TableDef *table(const QString &name);

    clsDbLayer *m_layer;
    std::map<QString, std::optional<TableDef>> m_tables; // read once per table
};

} // namespace converters
