#pragma once
// What the merge of a merge row needs of the text it writes into, so that the library links no widgets: the letter
// editor implements it on its rich-text document, tests on a plain model. And the tables that the merge puts in
// front of a table field, built from a row's packed lists.

#include <optional>
#include <QString>
#include <QStringList>
#include <vector>

class clsTXDOKUMENTE_DATASOURCEItem;

namespace textlib {

// A field of the text: its identifier, its field data (the key of a field dictionary entry, or "LISTE" and
// "/LISTE" around a list block) and the positions where it starts and ends.
struct MergeField
{
    qint32 id = 0;
    QString data;
    qint32 start = 0;
    qint32 end = 0;
};

// A table put in front of a field: the heading row, the data rows, the widths of the columns in twips (none: the
// text's own), the columns (1-based) whose cells are right-aligned, and the line typed after the table. A list
// without rows where the table would say nothing gets `instead` typed in front of the field and no table.
struct MergeTable
{
    QStringList header;
    std::vector<QStringList> rows;
    std::vector<int> widths;
    std::vector<int> rightAligned;
    QString closingLine;
    QString instead;
};

class MergeTarget
{
public:
    virtual ~MergeTarget() = default;
    // Every field of the text, in the text's order.
    virtual std::vector<MergeField> Fields() const = 0;
    // Replaces the text the field shows; the field stays a field.
    virtual void SetFieldText(qint32 field, const QString &text) = 0;
    // Puts the table (or its `instead` text) in front of the field; false when the text could not take it.
    virtual bool InsertTableBefore(qint32 field, const MergeTable &table) = 0;
    // Copies the text from position `from` up to `to` (fields included) to position `at`.
    virtual bool CopyFragment(qint32 from, qint32 to, qint32 at) = 0;
    // Removes the text from position `from` up to `to`, fields included.
    virtual bool RemoveFragment(qint32 from, qint32 to) = 0;
    // Puts a field with that data and no visible text at position `at`; its identifier.
    virtual qint32 InsertMark(qint32 at, const QString &data) = 0;
};

// The table a table mask shows for a row ("<<KONTOAUSZUG>>", "<<KONTOAUSZUG2>>", "<<RECPOSITIONEN>>",
// "<<MAHNUNGSPOSITIONEN>>", "<<ZAHLUNGSEINGAENGE>>", "<<SPENDENLISTE>>"), from `packed`, the value of the field's
// key; none for any other mask.
std::optional<MergeTable> mergeTableFor(const QString &mask, const QString &packed,
                                        const clsTXDOKUMENTE_DATASOURCEItem &row);

} // namespace textlib
