#pragma once
// The current row of a statement while its rows are read one at a time, read in place: a load converts each column
// it keeps once, straight into its own storage, and never pays for the columns it leaves.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <string_view>
#include <vector>

struct sqlite3_stmt;
struct sqlite3_value;

class DBRow
{
public:
    // How the statement declares a column; a computed column that reads as a date counts as a date.
    enum class Kind : unsigned char { Any, Date, Boolean, Integer, Double, Text };
    // How SQLite holds the value of a column in the current row.
    enum class Storage : unsigned char { Integer, Float, Text, Blob, Null };

    // The most characters a text read from a memo field holds, and from every column that is no table's text field
    // (a computed one): another program may write any length into a field, and a text of millions of characters
    // took the memory of the window that showed it.
    static constexpr qsizetype longestMemo = 1000000;
    // What a text cut to its field's length ends with, within that length.
    static QString cutMark() { return QStringLiteral("…[gekürzt]"); }

    int columnCount() const { return int(m_kinds.size()); }
    const QStringList &names() const { return m_names; }
    // The first column of that name without regard to case (as Jet finds it); -1 when the statement has none.
    int indexOf(const QString &name) const { return m_index.value(name.toCaseFolded(), -1); }
    Kind kind(int column) const { return m_kinds[size_t(column)]; }
    // Rows of one shape have the same columns with the same names and kinds, so what a reader works out from the
    // columns once holds for every read of that shape; 0 when the shape is not known.
    quint64 shape() const { return m_shape; }

    // One column of the current row, fetched from the statement once and then read as often as needed: each read
    // through the row asks the statement for the column again. Valid until the row moves on.
    class Field
    {
    public:
        Storage storage() const;
        qint64 integer() const;
        double number() const;
        // The text, held to the length its field may have (the declared length of a text field, longestMemo for a
        // memo or a computed column); a longer one is cut and ends with cutMark().
        QString text() const;
        // A text value's UTF-8 bytes as stored, whatever their length, valid until the row moves on.
        std::string_view utf8() const;
        // The most characters text() gives.
        qsizetype textLimit() const { return m_textLimit; }

    private:
        friend class DBRow;
        Field(sqlite3_value *value, qsizetype textLimit) : m_value(value), m_textLimit(textLimit) {}
        sqlite3_value *m_value;
        qsizetype m_textLimit;
    };
    Field field(int column) const;

    Storage storage(int column) const { return field(column).storage(); }
    bool isNull(int column) const { return storage(column) == Storage::Null; }
    qint64 integer(int column) const { return field(column).integer(); }
    double number(int column) const { return field(column).number(); }
    QString text(int column) const { return field(column).text(); }
    // The value typed by the column's kind, as record sets hold it: a NULL gives a null QVariant, a date column
    // a QDateTime, a truth value a bool, a whole number within 32 bits an int, a text as Field::text gives it; bytes
    // stored in a text field as bytes, no more of them than the field holds characters.
    QVariant value(int column) const;
    // The same value made in `slot`, for loops that keep many rows.
    void placeValue(int column, QVariant &slot) const;

private:
    friend class SqliteDatabase;
    sqlite3_stmt *m_stmt = nullptr;
    QStringList m_names;
    QHash<QString, int> m_index; // case-folded name -> first position
    std::vector<Kind> m_kinds;
    std::vector<qsizetype> m_textLimits; // per column, the most characters of a text read from it
    quint64 m_shape = 0;
};
