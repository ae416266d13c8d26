/*
 * Flattens rows of cells into one string and splits it again, with a backslash before a separator
 * or backslash that belongs to a cell's text.
 */
#include "tavoro/texts/PackedList.h"

namespace textlib {

namespace {

constexpr QChar rowSeparator = QLatin1Char('|');
constexpr QChar cellSeparator = QLatin1Char('~');
constexpr QChar escape = QLatin1Char('\\');

} // namespace

// The rows {"a|b", "c"} and {"d"} become a\|b~c|d.
QString packRows(const std::vector<QStringList> &rows)
{
    QString packed;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (r > 0)
            packed += rowSeparator;
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            if (c > 0)
                packed += cellSeparator;
            for (const QChar ch : rows[r][c]) {
                if (ch == rowSeparator || ch == cellSeparator || ch == escape)
                    packed += escape;
                packed += ch;
            }
        }
    }
    return packed;
}

std::vector<QStringList> unpackRows(const QString &packed)
{
    std::vector<QStringList> rows;
    // No rows and a single row with one empty cell both pack to an empty text; both come back as
    // no rows.
    if (packed.isEmpty())
        return rows;
    QStringList row;
    QString cell;
    for (qsizetype i = 0; i < packed.size(); ++i) {
        const QChar ch = packed[i];
        // A backslash at the very end has nothing to protect and is kept as text.
        if (ch == escape && i + 1 < packed.size()) {
            cell += packed[++i];
        } else if (ch == cellSeparator) {
            row << cell;
            cell.clear();
        } else if (ch == rowSeparator) {
            row << cell;
            rows.push_back(row);
            row.clear();
            cell.clear();
        } else {
            cell += ch;
        }
    }
    // No separator follows the last row, so it is closed here.
    row << cell;
    rows.push_back(row);
    return rows;
}

} // namespace textlib
