#pragma once
// The values of new rows that a run writes by statement, without an item per row.

#include "dblayer/DBStatement.h"
#include "pattern/TableLayout.h"

#include <QVariantList>
#include <initializer_list>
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

    const DBStatement &statement() const { return m_layout.insertSql; }
    QVariantList values(std::initializer_list<std::pair<int, QVariant>> given) const
    {
        QVariantList row = m_initial;
        for (const auto &[column, value] : given)
            row[m_position[size_t(column)]] = value;
        return row;
    }

private:
    const pattern::TableLayout &m_layout;
    std::vector<int> m_position;
    QVariantList m_initial;
};

} // namespace tavoro
