#pragma once
// The merge of a merge row into a letter: every merge field shows the row's value (or its mask), the packed lists
// become tables in front of their fields, and a list block is repeated once per row of the collection.

#include "platform/RichTextDocument.h"
#include "tavoro/texts/MergeTarget.h"

#include <vector>

class clsFELDER;
class clsTXDOKUMENTE_DATASOURCE;
class clsTXDOKUMENTE_DATASOURCEItem;

namespace texts {

// One entry of the field dictionary offered for letters.
struct MergeEntry
{
    QString key;
    QString mask;
    QString dbField;     // the field data and value used inside a list block
    qint32 dataType = 0; // 2: a number shown with two decimals
};

std::vector<MergeEntry> mergeEntriesOf(clsFELDER &dictionary);

// The rows of the collection in their order, for one merge or print run; none without a collection. The collection
// keeps them: whoever holds on to them past the run holds rows the letter may drop.
std::vector<clsTXDOKUMENTE_DATASOURCEItem *> rowsOf(clsTXDOKUMENTE_DATASOURCE *rows);

// The letter document as the merge's text target.
class DocumentMergeTarget final : public textlib::MergeTarget
{
public:
    explicit DocumentMergeTarget(richtext::Document &document) : m_document(document) {}

    std::vector<textlib::MergeField> Fields() const override;
    void SetFieldText(qint32 field, const QString &text) override;
    bool InsertTableBefore(qint32 field, const textlib::MergeTable &table) override;
    bool CopyFragment(qint32 from, qint32 to, qint32 at) override;
    bool RemoveFragment(qint32 from, qint32 to) override;
    qint32 InsertMark(qint32 at, const QString &data) override;

private:
    richtext::Document &m_document;
};

// Merges `row` into `target`. `rows` (the row's collection) fills a list block, one copy per row; `fieldView` 1
// shows each field's mask instead of the values.
void applyDatasource(const clsTXDOKUMENTE_DATASOURCEItem &row, const std::vector<clsTXDOKUMENTE_DATASOURCEItem *> &rows,
                     const std::vector<MergeEntry> &entries, qint16 fieldView, textlib::MergeTarget &target);

// The same for a row of its collection, with the collection's dictionary and view.
void applyDatasource(clsTXDOKUMENTE_DATASOURCE &rows, const clsTXDOKUMENTE_DATASOURCEItem &row,
                     textlib::MergeTarget &target);

} // namespace texts
