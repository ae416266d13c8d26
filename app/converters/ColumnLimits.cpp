/*
 * Finds the first value of an item that does not fit the database column it is meant for, and
 * words the column's limit in German. excess gets the table's definition from table, which keeps
 * what it has read, then walks the item's stored columns: text is held against the field's length,
 * a number against the range rangeOf gives for the field's type. The numbers listed in
 * isCountedNumber are held to the LONG range instead.
 */
#include "ColumnLimits.h"

#include "pattern/ItemBase.h"
#include "platform/BasicConversions.h"

#include <cmath>
#include <limits>

namespace converters {

namespace {

// The number columns whose numbers the database layer counts (see largestWholeNumber).
bool isCountedNumber(const QString &table, const QString &column)
{
    static const QStringList counted = {QStringLiteral("ADRESSEN.MITGL_NR"), QStringLiteral("ADRESSEN.FAM_NR"),
                                        QStringLiteral("STAMM1.NR")};
    return counted.contains(table + QLatin1Char('.') + column, Qt::CaseInsensitive);
}

// The range of a number field of the type, as Jet holds it; nothing for a type that holds no number.
std::optional<std::pair<double, double>> rangeOf(int type)
{
    switch (type) {
    case jetByte:
        return std::pair{0.0, 255.0};
    case jetInteger:
        return std::pair{-32768.0, 32767.0};
    case jetLong:
        return std::pair{-largestWholeNumber - 1, largestWholeNumber};
    case jetBigInt:
        return std::pair{double(std::numeric_limits<qint64>::min()), double(std::numeric_limits<qint64>::max())};
    case jetCurrency:
        return std::pair{-922337203685477.0, 922337203685477.0};
    case jetSingle:
        return std::pair{double(-std::numeric_limits<float>::max()), double(std::numeric_limits<float>::max())};
    case jetDouble:
        return std::pair{-std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    default:
        return std::nullopt;
    }
}

} // namespace

bool inWholeNumberRange(double value)
{
    return std::isfinite(value) && std::abs(value) <= largestWholeNumber;
}

const TableDef *ColumnLimits::table(const QString &name)
{
    const QString key = name.toUpper();
    auto found = m_tables.find(key);
    // A table that is not found, or a missing database layer, is stored as nothing and so is
    // looked up once as well. The returned pointer stays valid, since map entries do not move and
    // none is erased here.
    if (found == m_tables.end())
        found = m_tables.emplace(key, m_layer ? TableDefs(*m_layer).table(name) : std::nullopt).first;
    return found->second ? &*found->second : nullptr;
}

std::optional<ColumnExcess> ColumnLimits::excess(const pattern::ItemBase &item)
{
    const pattern::TableLayout &layout = item.layout();
    const TableDef *definition = table(layout.table);
    if (!definition)
        return std::nullopt;
    for (int c = 0; c < int(layout.columns.size()); ++c) {
        const pattern::ColumnLayout &column = layout.columns[size_t(c)];
        if (column.flags & pattern::NotStored)
            continue;
        const FieldDef *field = definition->field(QString::fromLatin1(column.column));
        if (!field)
            continue;
        const QVariant value = item.get(c);
        if (field->type == jetText) {
            const QString text = value.toString();
            // A text of exactly the field's size fits: with size 50, 50 characters pass and 51 are
            // reported.
            if (text.size() > field->size)
                return ColumnExcess{field->name, text, QStringLiteral("höchstens %1 Zeichen").arg(field->size)};
            continue;
        }
        if (column.type == pattern::ColType::Text || column.type == pattern::ColType::Date ||
            column.type == pattern::ColType::Bool)
            continue;
        std::optional<std::pair<double, double>> range = rangeOf(field->type);
        // Replaces the range of the column's own type: a MITGL_NR of 3000000000 would fit a double
        // column, but lies above 2147483647 and is reported.
        if (isCountedNumber(definition->name, field->name))
            range = rangeOf(jetLong);
        const double number = value.toDouble();
        // NaN compares false with both bounds, hence the isfinite test. A value that does not
        // convert to a number becomes 0, which lies within each range of rangeOf.
        if (range && (!std::isfinite(number) || number < range->first || number > range->second))
            return ColumnExcess{
                field->name, conv::CStr(value),
                QStringLiteral("von %1 bis %2").arg(conv::CStr(range->first), conv::CStr(range->second))};
    }
    return std::nullopt;
}

} // namespace converters
