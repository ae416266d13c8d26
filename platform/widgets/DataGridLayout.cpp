// The stored layout of a data grid: which columns stand where, how wide and whether shown, and by what the rows
// are sorted and grouped. Columns and keys are named by their keys, so a layout outlives added columns.
#include "platform/DataGridModel.h"

#include <algorithm>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace platform {

namespace {

QJsonArray keysToJson(const std::vector<DataGridSortKey> &keys)
{
    QJsonArray array;
    for (const DataGridSortKey &key : keys) {
        array.append(QJsonObject{{QStringLiteral("key"), key.key},
                                 {QStringLiteral("order"),
                                  key.order == Qt::AscendingOrder ? QStringLiteral("asc") : QStringLiteral("desc")}});
    }
    return array;
}

// Lenient on purpose of reading: a value that is no array gives no keys, and an order other than
// "desc", or none, reads as ascending.
std::vector<DataGridSortKey> keysFromJson(const QJsonValue &value)
{
    std::vector<DataGridSortKey> keys;
    for (const QJsonValue &entry : value.toArray()) {
        const QJsonObject object = entry.toObject();
        keys.push_back({object.value(QStringLiteral("key")).toString(),
                        object.value(QStringLiteral("order")).toString() == QStringLiteral("desc")
                            ? Qt::DescendingOrder
                            : Qt::AscendingOrder});
    }
    return keys;
}

} // namespace

QByteArray DataGridModel::SaveLayout() const
{
    QJsonArray columns;
    // The place of a column is not stored as a number; the order of the array is the display
    // order, which LoadLayout relies on.
    for (const DataGridColumn *column : ColumnsInDisplayOrder()) {
        columns.append(QJsonObject{{QStringLiteral("key"), column->Key()},
                                   {QStringLiteral("width"), column->Width()},
                                   {QStringLiteral("visible"), column->Visible()}});
    }
    const QJsonObject layout{{QStringLiteral("columns"), columns},
                             {QStringLiteral("sort"), keysToJson(m_sortKeys)},
                             {QStringLiteral("groups"), keysToJson(m_groupKeys)}};
    return QJsonDocument(layout).toJson(QJsonDocument::Compact);
}

bool DataGridModel::LoadLayout(const QByteArray &layout)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(layout, &error);
    // Bytes that are not a JSON object are refused before anything is changed, so the grid keeps
    // its present layout.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject object = document.object();

    // The stored columns in their stored order; a column the layout does not name keeps its place among them.
    std::vector<int> order;
    for (const QJsonValue &entry : object.value(QStringLiteral("columns")).toArray()) {
        const QJsonObject stored = entry.toObject();
        DataGridColumn *column = Column(stored.value(QStringLiteral("key")).toString());
        // Entries whose key no column has are passed over, and of entries repeating a key the
        // first counts; a column must stand in the order only once.
        if (!column || std::find(order.begin(), order.end(), column->Index() - 1) != order.end())
            continue;
        order.push_back(column->Index() - 1);
        // A missing width or visibility leaves the column as it is.
        column->setWidth(stored.value(QStringLiteral("width")).toInt(column->Width()));
        column->setVisible(stored.value(QStringLiteral("visible")).toBool(column->Visible()));
    }
    // Unnamed columns go in at their present place, or at the end if the list is shorter. With A,
    // B, C, D on display and C, A stored, B goes in at place 1, giving C, B, A, and D at place 3,
    // giving C, B, A, D.
    for (size_t position = 0; position < m_displayOrder.size(); ++position) {
        const int column = m_displayOrder[position];
        if (std::find(order.begin(), order.end(), column) == order.end())
            order.insert(order.begin() + std::min(position, order.size()), column);
    }
    setDisplayOrder(order);

    const std::vector<DataGridSortKey> groups = known(keysFromJson(object.value(QStringLiteral("groups"))));
    const std::vector<DataGridSortKey> sortKeys = known(keysFromJson(object.value(QStringLiteral("sort"))));
    // Both key lists are set before the one rebuild, so the rows are never arranged by new groups
    // and old sort keys. As setSortKeys is bypassed, sortKeysChanged is emitted here for the
    // header's arrow.
    if (groups != m_groupKeys) {
        m_groupKeys = groups;
        m_sortKeys = sortKeys;
        rebuild(true);
        Q_EMIT sortKeysChanged();
    } else if (sortKeys != m_sortKeys) {
        setSortKeys(sortKeys);
    }
    return true;
}

} // namespace platform
