/*
 * Serves a list's rows page by page from one SQL statement. The constructor brings the statement
 * into a form that other clauses can wrap or follow, RowCount counts over it, and readPages
 * fetches blocks of rows into a map that Value, ReadRow and ReadAhead share. Pages, count and
 * column names are mutable caches filled by const calls, so even a plain read can run a query.
 * SortRows changes only the statement text and drops the cached pages and count; the next read
 * then runs the new text.
 */
#include "lists/StatementSource.h"

#include "dblayer/clsDbLayer.h"
#include "platform/BasicConversions.h"

#include <algorithm>
#include <QRegularExpression>

namespace lists {

namespace {

// The first SELECT takes a TOP: its LIMIT would collide with a page's, so the statement is read as a table of its own.
bool hasTop(const QString &sql)
{
    static const QRegularExpression top(QStringLiteral(R"(^\s*SELECT\s+(?:(?:DISTINCT|DISTINCTROW|ALL)\s+)?TOP\s)"),
                                        QRegularExpression::CaseInsensitiveOption);
    return top.match(sql).hasMatch();
}

// Where the statement's own ORDER BY begins, outside parentheses, texts and bracketed names; -1 when it has none.
qsizetype orderByPosition(const QString &sql)
{
    static const QRegularExpression orderBy(QStringLiteral(R"(ORDER\s+BY\b)"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Text inside quotes or brackets is skipped up to its closing character, so an ORDER BY in a
    // literal is not taken for the clause. A doubled quote closes and reopens the text at once,
    // which gives the same result. Parentheses raise the depth, so the ORDER BY of a subquery is
    // passed over too.
    int depth = 0;
    QChar closing;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!closing.isNull()) {
            if (c == closing)
                closing = QChar();
        } else if (c == u'\'' || c == u'"') {
            closing = c;
        } else if (c == u'[') {
            closing = u']';
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            // The preceding character is checked so that a longer word ending in "order" does not
            // match, and the pattern is anchored at i so that it cannot run ahead to a later
            // clause.
            --depth;
        } else if (depth == 0 && (c == u'O' || c == u'o') && (i == 0 || !sql.at(i - 1).isLetterOrNumber()) &&
                   orderBy.match(sql, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption)
                       .hasMatch()) {
            return i;
        }
    }
    return -1;
}

} // namespace

StatementSource::StatementSource(clsDbLayer *layer, const QString &sql, const QVariantList &values,
                                 const QString &objekt, const QString &routine)
    : m_layer(layer), m_values(values), m_objekt(objekt), m_routine(routine)
{
    // Trailing semicolons must go, because the text is put inside parentheses for the count and
    // gets ORDER BY, LIMIT and OFFSET appended.
    QString statement = sql.trimmed();
    while (statement.endsWith(u';'))
        statement = statement.chopped(1).trimmed();
    // The ORDER BY of a wrapped TOP statement ends up inside the parentheses. SortRows therefore
    // leaves it alone, and it still decides which rows TOP picks.
    m_base = hasTop(statement) ? QStringLiteral("SELECT * FROM (%1)").arg(statement) : statement;
    m_ordered = m_base;
}

void StatementSource::setPageSize(int rows)
{
    m_pageSize = qMax(1, rows);
    // Page numbers depend on the page size: row 150 is on page 1 with 100 rows a page, but on page
    // 2 with 50.
    m_pages.clear();
}

int StatementSource::RowCount() const
{
    if (m_count < 0) {
        // Set before the query, so a count that fails stands as 0 rows and is not tried again
        // until Reread.
        m_count = 0;
        const DBRecordsetPtr rows =
            m_layer ? m_layer->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(m_base), m_values,
                                             m_objekt, m_routine)
                    : nullptr;
        if (rows && !rows->Eof())
            m_count = qMax(0, conv::CLng(rows->Value(0)));
    }
    return m_count;
}

int StatementSource::FieldIndex(const QString &name) const
{
    // The names come with the result, so asking for a field may read page 0, which is then kept
    // for the first rows.
    if (!m_named)
        readPages(0, 0);
    for (int field = 0; field < m_names.size(); ++field) {
        if (m_names.at(field).compare(name, Qt::CaseInsensitive) == 0)
            return field;
    }
    return -1;
}

void StatementSource::readPages(int first, int last) const
{
    QVariantList values = m_values;
    // Bound after the statement's own values, since the placeholders are filled in order. Pages 2
    // to 3 of 100 rows give LIMIT 200 OFFSET 200.
    values << (last - first + 1) * m_pageSize << first * m_pageSize;
    const DBRecordsetPtr rows =
        m_layer ? m_layer->OpenRecordset(m_ordered + QStringLiteral(" LIMIT ? OFFSET ?"), values, m_objekt, m_routine)
                : nullptr;
    if (!m_named) {
        // Asked once: a statement that fails is not run again for every field the grid looks for.
        m_named = true;
        for (int field = 0; rows && field < rows->FieldCount(); ++field)
            m_names << rows->FieldName(field);
    }
    // A page that could not be read counts as read, so that a failure is reported once and not for every row.
    for (int page = first; page <= last; ++page)
        m_pages[page].clear();
    if (!rows)
        return;
    const int fields = rows->FieldCount();
    qint64 read = 0;
    for (; !rows->Eof(); rows->MoveNext(), ++read) {
        // With 100 rows a page and first = 2, the row at read = 150 goes to page 3.
        std::vector<QVariant> &page = m_pages[first + int(read / m_pageSize)];
        for (int field = 0; field < fields; ++field)
            page.push_back(rows->TakeValue(field));
    }
    m_rowsRead += read;
}

const QVariant *StatementSource::rowValues(int row) const
{
    // Rows count from 1, pages from 0. With 100 rows a page and 5 fields, row 205 is on page 2 and
    // its values start at index 4 * 5 = 20. The pointer leads into the cached page and holds only
    // until that page is cleared or read again.
    if (row < 1 || row > RowCount())
        return nullptr;
    const int page = (row - 1) / m_pageSize;
    auto it = m_pages.find(page);
    if (it == m_pages.end()) {
        readPages(page, page);
        it = m_pages.find(page);
    }
    const size_t start = size_t((row - 1) % m_pageSize) * size_t(m_names.size());
    // A page can hold fewer rows than the count promised, after a failed read or when rows have
    // gone since the count; such a row has no values.
    return m_names.isEmpty() || start >= it->second.size() ? nullptr : &it->second[start];
}

QVariant StatementSource::Value(int row, int field) const
{
    const QVariant *values = rowValues(row);
    return values && field >= 0 && field < m_names.size() ? values[field] : QVariant();
}

void StatementSource::ReadRow(int row, const std::vector<int> &fields, QVariant *values) const
{
    // The row is looked up once for all fields; a missing row or an unknown field yields an empty
    // QVariant in its place.
    const QVariant *read = rowValues(row);
    for (size_t i = 0; i < fields.size(); ++i)
        values[i] = read && fields[i] >= 0 && fields[i] < m_names.size() ? read[fields[i]] : QVariant();
}

void StatementSource::ReadAhead(int first, int last) const
{
    first = qMax(1, first);
    last = qMin(last, RowCount());
    if (first > last)
        return;
    int from = (first - 1) / m_pageSize;
    int to = (last - 1) / m_pageSize;
    // Pages already held are cut off at both ends only, so that one run covers the rest. For rows
    // 150 to 420 at 100 a page the span is 1 to 4; with page 1 held, pages 2 to 4 are read, and a
    // held page 3 is read again.
    while (from <= to && m_pages.count(from))
        ++from;
    while (to >= from && m_pages.count(to))
        --to;
    if (from <= to)
        readPages(from, to);
}

bool StatementSource::SortRows(const std::vector<platform::RowSourceSortKey> &keys)
{
    if (!m_named)
        readPages(0, 0);
    QStringList terms;
    for (const platform::RowSourceSortKey &key : keys) {
        // Refused before m_ordered is touched, so the list keeps its present order and pages.
        if (key.field < 0 || key.field >= m_names.size())
            return false;
        terms << QLatin1Char('[') + m_names.at(key.field) + QLatin1Char(']') +
                     (key.order == Qt::DescendingOrder ? QStringLiteral(" DESC") : QString());
    }
    if (terms.isEmpty()) {
        m_ordered = m_base;
    } else {
        // The statement's own ORDER BY is cut off, as the list's order replaces it. Without sort
        // keys m_base brings it back.
        const qsizetype own = orderByPosition(m_base);
        m_ordered = (own < 0 ? m_base : m_base.left(own).trimmed()) + QStringLiteral(" ORDER BY ") +
                    terms.join(QStringLiteral(", "));
    }
    Reread();
    return true;
}

void StatementSource::Reread()
{
    m_pages.clear();
    m_count = -1;
    // Known names stay valid, as sorting does not change the columns. If none were found, for
    // instance after a failed run, they are asked for again.
    m_named = !m_names.isEmpty();
}

} // namespace lists
