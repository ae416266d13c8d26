#pragma once
// A list's rows from a statement (Jet SQL, values bound to "?"): a field is a column of the statement's result. The
// rows are read a page at a time when the list first needs one, each page by a run of the statement limited to it,
// and kept until Reread; the count by a count over the statement. It sorts by running the statement with another
// ORDER BY, so a list of many rows is sorted without reading them all. A row another user changed between two pages
// shows as the page read it; Reread reads afresh. Failures are reported by the database layer under the object and
// routine given, once per statement run; the rows it could not read stay empty.

#include "platform/RowSource.h"

#include <map>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

class clsDbLayer;

namespace lists {

class StatementSource : public platform::RowSource
{
public:
    StatementSource(clsDbLayer *layer, const QString &sql, const QVariantList &values = {},
                    const QString &objekt = QString(), const QString &routine = QString());

    // Rows per page (100 until set); reading starts afresh.
    void setPageSize(int rows);
    int pageSize() const { return m_pageSize; }
    // How many rows the source read from the database since it was made: what a list costs.
    qint64 RowsRead() const { return m_rowsRead; }

    int RowCount() const override;
    int FieldIndex(const QString &name) const override;
    QVariant Value(int row, int field) const override;
    void ReadRow(int row, const std::vector<int> &fields, QVariant *values) const override;
    void ReadAhead(int first, int last) const override;
    bool SortRows(const std::vector<platform::RowSourceSortKey> &keys) override;
    void Reread() override;

private:
    // Reads the pages first..last (0-based) in one run of the statement; those read already are read again.
    void readPages(int first, int last) const;
    const QVariant *rowValues(int row) const;

    clsDbLayer *m_layer;
    QString m_base;    // the statement as given, in a form that takes an ORDER BY and a LIMIT of ours
    QString m_ordered; // the statement in the order the list asked for (m_base when none)
    QVariantList m_values;
    QString m_objekt;
    QString m_routine;
    int m_pageSize = 100;

    mutable int m_count = -1;     // -1: not counted yet
    mutable bool m_named = false; // the result's columns are known
    mutable QStringList m_names;
    mutable std::map<int, std::vector<QVariant>> m_pages; // page -> its rows' values, row after row
    mutable qint64 m_rowsRead = 0;
};

} // namespace lists
