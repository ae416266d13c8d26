#pragma once
// The rows of one query. All rows are read when the record set is opened, so that no read lock is held on the
// shared database while callers walk the rows at their own pace.

#include <memory>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <vector>

// Record-set kinds as the business code asks for them.
enum DBRecordsetType { dbOpenTable = 1, dbOpenDynaset = 2, dbOpenSnapshot = 4, dbOpenForwardOnly = 8 };

class DBRecordset
{
public:
    DBRecordset() = default;

    // Basic's EOF (a C macro) and BOF: no current row.
    bool Eof() const { return m_current >= m_rowCount; }
    bool Bof() const { return m_current < 0 || m_rowCount == 0; }
    void MoveNext();
    void MovePrevious();
    void MoveFirst();
    void MoveLast();
    qint32 RecordCount() const { return qint32(m_rowCount); }
    qint32 State() const { return 0; }
    void CloseIt();

    // The value of a column of the current row, found by name without regard to case. A NULL column gives a
    // null QVariant, or an empty text when emptyForNull is set; a missing column or row gives a null QVariant.
    QVariant FieldValue(const QString &name, bool emptyForNull = false) const;
    QVariant operator()(const QString &name, bool emptyForNull = false) const { return FieldValue(name, emptyForNull); }

    int FieldCount() const { return m_names.size(); }
    QString FieldName(int index) const { return m_names.value(index); }
    int FieldIndex(const QString &name) const; // -1 when the query has no such column
    QVariant Value(int index) const;           // by position, for loaders that resolved the names once
    QVariant TakeValue(int index);             // moves the value out; for loaders that read each value once
    bool IsNull(int index) const { return Value(index).isNull(); }

    // Up to `rows` rows from the current one on (all when rows < 0), as rows of values; moves past them.
    QVector<QVector<QVariant>> GetRows(int rows = -1);

private:
    friend class SqliteDatabase;
    QStringList m_names;
    QHash<QString, int> m_index;    // case-folded name -> position
    std::vector<QVariant> m_values; // row after row
    qsizetype m_rowCount = 0;
    qsizetype m_current = 0;
};

using DBRecordsetPtr = std::shared_ptr<DBRecordset>;
