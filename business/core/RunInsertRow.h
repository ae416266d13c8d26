#pragma once
// The values of new rows that a run writes by statement, without an item per row.

#include "dblayer/DBStatement.h"
#include "dblayer/clsDbLayer.h"
#include "pattern/DataContext.h"
#include "pattern/HistoryWriter.h"
#include "pattern/ItemBase.h"
#include "pattern/TableLayout.h"
#include "platform/Clock.h"

#include <QStringList>
#include <QVariantList>
#include <algorithm>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

namespace tavoro {

// The values of new rows of a table class in the order of its INSERT, as the item's own insert writes them: every
// column at its initial value but those a row sets.
class RunInsertRow
{
public:
    explicit RunInsertRow(const pattern::TableLayout &layout) : m_layout(layout)
    {
        for (size_t c = 0; c < layout.columns.size(); ++c) {
            m_position.push_back(layout.columns[c].flags & pattern::NotInserted ? -1 : int(m_initial.size()));
            if (m_position.back() >= 0)
                m_initial << layout.initialValues[c];
        }
    }

    // The one of the table class Item, made on first use: a run that writes many rows builds its initial values once.
    template <class Item>
    static const RunInsertRow &of()
    {
        static const RunInsertRow row(Item::tableLayout());
        return row;
    }

    const DBStatement &statement() const { return m_layout.insertSql; }
    // "INSERT INTO table (columns) SELECT ..." for rows made by a statement: `given` names the SQL expression of a
    // column (over the FROM that the caller appends), every other column takes its initial value, bound as a value
    // appended to `values`.
    QString insertSelect(std::initializer_list<std::pair<int, QString>> given, QVariantList &values) const
    {
        QStringList columns;
        QStringList selected;
        for (size_t c = 0; c < m_position.size(); ++c) {
            if (m_position[c] < 0)
                continue;
            columns << QLatin1Char('"') + QString::fromLatin1(m_layout.columns[c].column) + QLatin1Char('"');
            const auto expression = std::find_if(given.begin(), given.end(),
                                                 [c](const std::pair<int, QString> &g) { return size_t(g.first) == c; });
            if (expression != given.end()) {
                selected << expression->second;
            } else {
                values << m_initial[m_position[c]];
                selected << QStringLiteral("?%1").arg(values.size());
            }
        }
        return QStringLiteral("INSERT INTO \"%1\" (%2) SELECT %3")
            .arg(m_layout.table, columns.join(QStringLiteral(", ")), selected.join(QStringLiteral(", ")));
    }
    QVariantList values(std::initializer_list<std::pair<int, QVariant>> given) const
    {
        QVariantList row = m_initial;
        for (const auto &[column, value] : given)
            set(row, column, value);
        return row;
    }
    // The value as the item holds it (a time in whole seconds, a number of the column's type); one that is none is
    // written as given.
    void set(QVariantList &row, int column, const QVariant &value) const
    {
        bool ok = false;
        QVariant held = pattern::ItemBase::coerced(m_layout, column, value, &ok);
        row[m_position[size_t(column)]] = ok ? std::move(held) : value;
    }
    // Writes the row as the item's save does: with a new ID and the writer's stamps, not inside an operation that has
    // failed, judged by its own errors alone. The row's ID; 0 when it was not written.
    qint32 insert(pattern::DataContext &context, QVariantList &row) const
    {
        const QString routine = QStringLiteral("XX_Insert");
        clsDbLayer *layer = context.DBLayer();
        if (!layer || (context.InOperation() && context.HasErrors()))
            return 0;
        const pattern::ErrorScope write(context);
        const QString &objekt = m_layout.itemClass;
        const qint32 id = layer->GetNewId(m_layout.table, QStringLiteral("ID"), objekt, routine);
        if (id < 1)
            return 0;
        set(row, m_layout.idColumn, id);
        set(row, m_layout.laenderungColumn, platform::now());
        // Where the last writer is a number (the program registry) there is no login to write into it.
        if (m_layout.columns[size_t(m_layout.luserColumn)].type == pattern::ColType::Text)
            set(row, m_layout.luserColumn, context.CurrentUser());
        return layer->ExecuteNative(m_layout.insertSql, row, objekt, routine) && !write.failed() ? id : 0;
    }
    // What a new row holds in an inserted column it does not set.
    const QVariant &initial(int column) const { return m_initial[m_position[size_t(column)]]; }
    // The change history of a new row as the item's insert records it: a change for each column of `audited` that
    // the row sets to other than its initial value. `change` brings the user, the row's ID and its address.
    void recordHistory(pattern::HistoryWriter &writer, const QVariantList &row, std::span<const int> audited,
                       pattern::HistoryChange change) const
    {
        change.TABELLE = m_layout.table;
        for (const int column : audited) {
            const int position = m_position[size_t(column)];
            if (position < 0 || row[position] == m_initial[position])
                continue;
            change.Feld = QString::fromLatin1(m_layout.columns[size_t(column)].column);
            change.WERTALT = m_initial[position];
            change.WERTNEU = row[position];
            writer.AddChange(change);
        }
    }

private:
    const pattern::TableLayout &m_layout;
    std::vector<int> m_position;
    QVariantList m_initial;
};

} // namespace tavoro
