#pragma once
// A dBASE III or IV table (.dbf) with its memo file (.dbt), read whole: the header, the field descriptors, the
// records without those marked deleted, and the memo texts. Texts are decoded by the code page the header names
// (its language driver byte: 437, 850 or 1252; DOS 437 when it names none). A file that is no such table, or whose
// header, records or memo references do not fit the file, is refused with the reason, the file's name and, for a
// record, its number: every count, offset and length read from the files is checked before it is used.
//
// A memo is held to the length the database's texts have (DBRow::longestMemo): a longer one, or one without its end
// mark that runs on to the end of a large memo file, is cut and ends with DBRow::cutMark(). Records may share a memo
// block; what they reference together is counted for each of them, and a table whose records reference more notes
// than a table's notes can be (mostMemoBytes) is refused, found within that many bytes of the memo file.

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>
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
    // The same on the bytes of a table and of its memo file (none: the table has no memo file); `name` names the
    // table in the reason.
    bool read(const QString &name, QByteArray table, std::optional<QByteArray> memo, QString *error);

    const std::vector<DbfField> &fields() const { return m_fields; }
    qsizetype rowCount() const { return qsizetype(m_rows.size()); }
    // The field's position, -1 when the table has none of that name (compared without regard to case).
    int fieldIndex(const QString &name) const;
    // A value of a row: text (trailing blanks dropped) for C and M, a double for N and F, a QDate for D, a bool for
    // L; null when the field is empty, holds no such value, or the table has no such field.
    QVariant value(qsizetype row, int field) const;
    QVariant value(qsizetype row, const QString &field) const { return value(row, fieldIndex(field)); }
    // The bytes of the table's file.
    qint64 tableBytes() const { return m_data.size(); }
    // The bytes of notes the records reference together, each memo counted for every record that names it (as the
    // database will hold it), each no longer than DBRow::longestMemo.
    qint64 memoBytesReferenced() const { return m_memoReferenced; }
    // The most notes the records of one table reference together.
    static constexpr qint64 mostMemoBytes = 256LL * 1024 * 1024;
    // The number of a row's record in the file, from 1 (records marked deleted count), for messages.
    qint64 recordNumber(qsizetype row) const { return m_rows[size_t(row)].number; }

    // The file of that name in the folder, found without regard to case (the older data come from a system that
    // did not tell MANDANT.DBF from mandant.dbf); "" when there is none.
    static QString findFile(const QString &folder, const QString &name);

private:
    struct Row
    {
        qsizetype offset; // in m_data
        qint64 number;    // the record's number in the file, from 1
    };
    // Where a memo lies in m_memo: begin -1 when the record names none; a size beyond DBRow::longestMemo for one
    // that is longer (it is cut).
    struct Span
    {
        qsizetype begin = -1;
        qsizetype size = 0;
    };
    // The block a record's memo field names: 0 when it names none.
    qint64 memoBlock(qsizetype row, const DbfField &field) const;
    // The memo beginning at that block; none when it lies outside the memo file.
    std::optional<Span> memoAt(qint64 block) const;
    QString text(const char *data, qsizetype size) const;

    std::vector<DbfField> m_fields;
    std::vector<Row> m_rows; // the live records
    QByteArray m_data;
    const char16_t *m_codePage = nullptr; // the upper half; null for plain ASCII
    QByteArray m_memo;
    int m_memoBlock = 512;
    bool m_memoIV = false;
    // Each record's memos, field by field in the order of the memo fields; the position of a field's among them.
    std::vector<Span> m_memoSpans;
    std::vector<int> m_memoSlot;
    int m_memoFields = 0;
    qint64 m_memoReferenced = 0;
};
