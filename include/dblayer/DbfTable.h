#pragma once
// A dBASE III or IV table (.dbf) with its memo file (.dbt), read whole: the header, the field descriptors, the
// records without those marked deleted, and the memo texts. Texts are decoded by the code page the header names
// (its language driver byte: 437, 850 or 1252; DOS 437 when it names none). A file that is no such table, or whose
// header, records or memo references do not fit the file, is refused with the reason.

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <vector>

struct DbfField
{
    QString name;
    char type = 'C'; // C text, N and F number, D date, L logical, M memo
    int length = 0;
    int decimals = 0;
    int offset = 0; // within the record, after its deleted flag
};

class DbfTable
{
public:
    // False, with a German reason, when the file cannot be read or is no intact dBASE table.
    bool open(const QString &path, QString *error);

    const std::vector<DbfField> &fields() const { return m_fields; }
    qsizetype rowCount() const { return qsizetype(m_rows.size()); }
    // The field's position, -1 when the table has none of that name (compared without regard to case).
    int fieldIndex(const QString &name) const;
    // A value of a row: text (trailing blanks dropped) for C and M, a double for N and F, a QDate for D, a bool for
    // L; null when the field is empty, holds no such value, or the table has no such field.
    QVariant value(qsizetype row, int field) const;
    QVariant value(qsizetype row, const QString &field) const { return value(row, fieldIndex(field)); }

    // The file of that name in the folder, found without regard to case (the older data come from a system that
    // did not tell MANDANT.DBF from mandant.dbf); "" when there is none.
    static QString findFile(const QString &folder, const QString &name);

private:
    QString text(const char *data, qsizetype size) const;
    bool readMemos(const QString &path, QString *error);

    std::vector<DbfField> m_fields;
    std::vector<qsizetype> m_rows; // offsets of the live records in m_data
    QByteArray m_data;
    const char16_t *m_codePage = nullptr; // the upper half; null for plain ASCII
    QByteArray m_memo;
    int m_memoBlock = 512;
    bool m_memoIV = false;
};
