#include "texts/LetterMerge.h"

#include "platform/Amount.h"
#include "tavoro/selection/clsFELDER.h"
#include "tavoro/selection/clsFELDERItem.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCEItem.h"

#include <map>

namespace texts {

namespace {

const QString ListStart = QStringLiteral("LISTE");
const QString ListEnd = QStringLiteral("/LISTE");

// The list block: from the end of the first "LISTE" field to the start of the first "/LISTE" field; start 0 when
// the text has none.
struct ListBlock
{
    qint32 start = 0;
    qint32 end = 0;
};

ListBlock listBlockOf(const std::vector<textlib::MergeField> &fields)
{
    ListBlock block;
    bool startFound = false, endFound = false;
    for (const textlib::MergeField &f : fields) {
        if (!startFound && f.data == ListStart) {
            block.start = f.end;
            startFound = true;
        } else if (!endFound && f.data == ListEnd) {
            block.end = f.start;
            endFound = true;
        }
    }
    if (!startFound || !endFound || block.end < block.start)
        return {};
    return block;
}

bool inside(const textlib::MergeField &f, const ListBlock &block)
{
    return f.start >= block.start && f.end <= block.end;
}

std::vector<qint32> fieldsWithData(const textlib::MergeTarget &target, const QString &data)
{
    std::vector<qint32> ids;
    for (const textlib::MergeField &f : target.Fields())
        if (f.data == data)
            ids.push_back(f.id);
    return ids;
}

std::optional<textlib::MergeField> fieldById(const textlib::MergeTarget &target, qint32 id)
{
    for (const textlib::MergeField &f : target.Fields())
        if (f.id == id)
            return f;
    return std::nullopt;
}

QString twoDecimals(const QString &value)
{
    const std::optional<money::Amount> amount = money::Amount::fromText(value);
    return amount ? amount->format(QStringLiteral("0.00")) : value;
}

QString textOf(const clsTXDOKUMENTE_DATASOURCEItem &row, const QString &property)
{
    return row.GetValue(property).toString();
}

// The row's value of the entry: the row's property named like the key, or, where the row has none of that name,
// the one of the entry's database field (the dictionary's "NAME" is the row's "NAME1").
QString valueOf(const clsTXDOKUMENTE_DATASOURCEItem &row, const MergeEntry &entry)
{
    const QVariant value = row.GetValue(entry.key);
    if (!value.isValid() && !entry.dbField.isEmpty())
        return textOf(row, entry.dbField);
    return value.toString();
}

// Fills the list block once per row: the first row fills the block itself, each further row a copy of the block
// put right behind the copy before it, so that every row has exactly one filled copy.
void fillListBlock(const std::vector<const clsTXDOKUMENTE_DATASOURCEItem *> &rows,
                   const std::vector<MergeEntry> &entries, qint16 fieldView, textlib::MergeTarget &target)
{
    ListBlock block = listBlockOf(target.Fields());
    if (block.start <= 0)
        return;
    qint32 copyStart = block.start;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (r > 0) {
            if (!target.CopyFragment(copyStart, block.end, block.end))
                return;
            copyStart = block.end;
            block = listBlockOf(target.Fields());
        }
        for (const MergeEntry &entry : entries) {
            if (entry.dbField.isEmpty())
                continue;
            for (const qint32 id : fieldsWithData(target, entry.dbField)) {
                const std::optional<textlib::MergeField> f = fieldById(target, id);
                if (!f || !inside(*f, block) || f->start < copyStart)
                    continue;
                target.SetFieldText(id, fieldView == 1 ? entry.dbField : textOf(*rows[r], entry.dbField));
                block = listBlockOf(target.Fields());
            }
        }
    }
}

} // namespace

std::vector<MergeEntry> mergeEntriesOf(clsFELDER &dictionary)
{
    std::vector<MergeEntry> entries;
    for (qint32 i = 1; i <= dictionary.CountAll(); ++i) {
        const auto entry = dictionary.Item(int(i));
        if (entry)
            entries.push_back({entry->KEY(), entry->MASKE(), entry->DBFELD(), entry->DATENTYP()});
    }
    return entries;
}

std::vector<textlib::MergeField> DocumentMergeTarget::Fields() const
{
    std::vector<textlib::MergeField> out;
    for (const richtext::Field &f : m_document.fields())
        out.push_back({f.id, f.data, f.start, f.end});
    return out;
}

void DocumentMergeTarget::SetFieldText(qint32 field, const QString &text)
{
    m_document.setFieldText(field, text);
}

bool DocumentMergeTarget::InsertTableBefore(qint32 field, const textlib::MergeTable &table)
{
    richtext::TableInFront content;
    content.header = table.header;
    content.rows = table.rows;
    content.widths = table.widths;
    content.rightAligned = table.rightAligned;
    content.after = table.closingLine;
    content.instead = table.instead;
    return m_document.putInFront(field, content);
}

bool DocumentMergeTarget::CopyFragment(qint32 from, qint32 to, qint32 at)
{
    return m_document.copyRange(from, to, at);
}

void applyDatasource(const clsTXDOKUMENTE_DATASOURCEItem &row, const std::vector<clsTXDOKUMENTE_DATASOURCEItem *> &rows,
                     const std::vector<MergeEntry> &entries, qint16 fieldView, textlib::MergeTarget &target)
{
    // The text's fields are read once: filling one field never moves another into or out of the list block, and
    // the target finds each field by its id however the text before it changed.
    const std::vector<textlib::MergeField> fields = target.Fields();
    const ListBlock block = listBlockOf(fields);
    std::map<QString, const MergeEntry *> entryOf;
    for (const MergeEntry &entry : entries)
        entryOf.emplace(entry.key, &entry);
    for (const textlib::MergeField &f : fields) {
        const auto found = entryOf.find(f.data);
        if (found == entryOf.end())
            continue;
        const MergeEntry &entry = *found->second;
        const QString value = valueOf(row, entry);
        if (block.start > 0) {
            // Inside the block the list pass fills the fields; outside it values stand unformatted.
            if (!inside(f, block))
                target.SetFieldText(f.id, fieldView == 1 ? entry.mask : value);
            continue;
        }
        if (fieldView == 1) {
            // The mask view shows no member's table, not even one an earlier merge put there.
            target.InsertTableBefore(f.id, textlib::MergeTable{});
            target.SetFieldText(f.id, entry.mask);
        } else if (const std::optional<textlib::MergeTable> table = textlib::mergeTableFor(entry.mask, value, row)) {
            target.SetFieldText(f.id, QStringLiteral(" "));
            target.InsertTableBefore(f.id, *table);
        } else {
            target.SetFieldText(f.id, entry.dataType == 2 ? twoDecimals(value) : value);
        }
    }
    if (block.start > 0) {
        std::vector<const clsTXDOKUMENTE_DATASOURCEItem *> all(rows.begin(), rows.end());
        if (all.empty())
            all.push_back(&row);
        fillListBlock(all, entries, fieldView, target);
    }
}

void applyDatasource(clsTXDOKUMENTE_DATASOURCE &rows, const clsTXDOKUMENTE_DATASOURCEItem &row,
                     textlib::MergeTarget &target)
{
    std::vector<clsTXDOKUMENTE_DATASOURCEItem *> all;
    for (qint32 i = 1; i <= rows.CountAll(); ++i)
        if (const auto item = rows.Item(int(i)))
            all.push_back(item.get());
    const std::shared_ptr<clsFELDER> dictionary = rows.Felder();
    applyDatasource(row, all, dictionary ? mergeEntriesOf(*dictionary) : std::vector<MergeEntry>{}, rows.FieldView(),
                    target);
}

} // namespace texts
