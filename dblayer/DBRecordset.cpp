#include "dblayer/DBRecordset.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/TableDefs.h"

void DBRecordset::MoveNext()
{
    if (m_current < m_rowCount)
        ++m_current;
}

void DBRecordset::MovePrevious()
{
    if (m_current >= 0)
        --m_current;
}

void DBRecordset::MoveFirst()
{
    m_current = 0;
}

void DBRecordset::MoveLast()
{
    m_current = m_rowCount > 0 ? m_rowCount - 1 : 0;
}

void DBRecordset::CloseIt()
{
    m_values.clear();
    m_rowCount = 0;
    m_current = 0;
}

int DBRecordset::FieldIndex(const QString &name) const
{
    return m_index.value(name.toCaseFolded(), -1);
}

QVariant DBRecordset::Value(int index) const
{
    if (index < 0 || index >= m_names.size() || m_current < 0 || m_current >= m_rowCount)
        return QVariant();
    return m_values[size_t(m_current * m_names.size() + index)];
}

QVariant DBRecordset::TakeValue(int index)
{
    if (index < 0 || index >= m_names.size() || m_current < 0 || m_current >= m_rowCount)
        return QVariant();
    return std::move(m_values[size_t(m_current * m_names.size() + index)]);
}

QVariant DBRecordset::FieldValue(const QString &name, bool emptyForNull) const
{
    const QVariant value = Value(FieldIndex(name));
    if (value.isNull() && emptyForNull)
        return QString();
    return value;
}

QVector<QVector<QVariant>> DBRecordset::GetRows(int rows)
{
    QVector<QVector<QVariant>> result;
    while (!Eof() && (rows < 0 || result.size() < rows)) {
        QVector<QVariant> row;
        row.reserve(m_names.size());
        for (int c = 0; c < m_names.size(); ++c)
            row << Value(c);
        result << row;
        MoveNext();
    }
    return result;
}

void DBRecordset::AddNew()
{
    m_adding = true;
    m_newRow.clear();
}

void DBRecordset::SetFieldValue(const QString &name, const QVariant &value)
{
    for (auto &entry : m_newRow) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0) {
            entry.second = value;
            return;
        }
    }
    m_newRow.append({name, value});
}

bool DBRecordset::Update()
{
    if (!m_adding || !m_layer || m_table.isEmpty()) {
        if (m_layer)
            m_layer->reportError(3020, QStringLiteral("Aktualisieren ohne AddNew oder ohne Tabelle."), m_objekt,
                                 m_routine);
        return false;
    }
    m_adding = false;
    if (m_newRow.isEmpty())
        return true;
    QStringList columns;
    QStringList marks;
    QVariantList values;
    for (const auto &entry : std::as_const(m_newRow)) {
        // Column names come from the caller's code, never from users; still, only names the table knows pass.
        if (FieldIndex(entry.first) < 0) {
            m_layer->reportError(3265, QStringLiteral("Das Feld %1 gehört nicht zur Abfrage.").arg(entry.first),
                                 m_objekt, m_routine);
            return false;
        }
        columns << TableDefs::quoted(m_names.at(FieldIndex(entry.first)));
        marks << QStringLiteral("?");
        values << entry.second;
    }
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(TableDefs::quoted(m_table), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    return m_layer->ExecuteNative(sql, values, m_objekt, m_routine);
}
