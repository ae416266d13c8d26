#include "texts/LetterMerge.h"

#include "platform/Amount.h"
#include "tavoro/selection/clsFELDER.h"
#include "tavoro/selection/clsFELDERItem.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCEItem.h"

#include <QTextCursor>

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
    const QString text = !value.isValid() && !entry.dbField.isEmpty() ? textOf(row, entry.dbField) : value.toString();
    // An address that is no member has the member number 0, which its letter leaves empty rather than print it as
    // a number; the row keeps the 0, which labels and lists read.
    if (entry.dbField.compare(QLatin1String("MITGL_NR"), Qt::CaseInsensitive) == 0 && text == QLatin1String("0"))
        return QString();
    return text;
}

// The copies an earlier merge put behind the list block's own text start at this mark; a merge takes them away
// before it makes its own, so the block is copied once per row whatever was merged before.
const QString ListCopiesMark = QStringLiteral("LISTE:KOPIEN");

// Whether the field inside a list block stands for the entry: it carries the entry's key, as the field picker
// inserts it, or its database field.
bool listFieldOf(const textlib::MergeField &f, const MergeEntry &entry)
{
    return f.data == entry.key || (!entry.dbField.isEmpty() && f.data == entry.dbField);
}

// Takes away what earlier merges copied behind the block's own text; the block as it is afterwards.
ListBlock withoutCopies(textlib::MergeTarget &target, ListBlock block)
{
    for (const textlib::MergeField &f : target.Fields()) {
        if (f.data == ListCopiesMark && inside(f, block)) {
            target.RemoveFragment(f.start, block.end);
            return listBlockOf(target.Fields());
        }
    }
    return block;
}

// Fills the fields of the block's part from `from` on with the row's values, or in the mask view with each entry's
// database field.
void fillListPart(const clsTXDOKUMENTE_DATASOURCEItem &row, const std::vector<MergeEntry> &entries, qint16 fieldView,
                  qint32 from, textlib::MergeTarget &target)
{
    const std::vector<textlib::MergeField> fields = target.Fields();
    const ListBlock block = listBlockOf(fields);
    for (const textlib::MergeField &f : fields) {
        if (!inside(f, block) || f.start < from)
            continue;
        for (const MergeEntry &entry : entries) {
            if (!listFieldOf(f, entry))
                continue;
            const QString masked = entry.dbField.isEmpty() ? entry.mask : entry.dbField;
            target.SetFieldText(f.id, fieldView == 1 ? masked : valueOf(row, entry));
            break;
        }
    }
}

// Fills the list block once per row: the block's own text for the first row, a copy of it right behind the copy
// before for each further row. The mask view shows the block once, as it was written.
// Without rows of a collection the block shows the one row merged.
void fillListBlock(const clsTXDOKUMENTE_DATASOURCEItem &row, const std::vector<clsTXDOKUMENTE_DATASOURCEItem *> &rows,
                   const std::vector<MergeEntry> &entries, qint16 fieldView, textlib::MergeTarget &target)
{
    ListBlock block = listBlockOf(target.Fields());
    if (block.start <= 0)
        return;
    block = withoutCopies(target, block);
    fillListPart(rows.empty() ? row : *rows.front(), entries, fieldView, block.start, target);
    if (fieldView == 1 || rows.size() < 2)
        return;
    block = listBlockOf(target.Fields());
    const qint32 ownEnd = block.end;
    if (target.InsertMark(ownEnd, ListCopiesMark) == 0)
        return;
    block = listBlockOf(target.Fields());
    qint32 copyFrom = block.start;
    qint32 copyTo = ownEnd;
    for (size_t r = 1; r < rows.size(); ++r) {
        const qint32 copyStart = block.end;
        if (!target.CopyFragment(copyFrom, copyTo, copyStart))
            return;
        block = listBlockOf(target.Fields());
        fillListPart(*rows[r], entries, fieldView, copyStart, target);
        block = listBlockOf(target.Fields());
        copyFrom = copyStart;
        copyTo = block.end;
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

bool DocumentMergeTarget::RemoveFragment(qint32 from, qint32 to)
{
    return m_document.removeRange(from, to);
}

qint32 DocumentMergeTarget::InsertMark(qint32 at, const QString &data)
{
    if (at < 0 || at >= m_document.body().characterCount())
        return 0;
    QTextCursor cursor(&m_document.body());
    cursor.setPosition(at);
    return m_document.insertField(cursor, data, QString());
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
    if (block.start > 0)
        fillListBlock(row, rows, entries, fieldView, target);
}

std::vector<clsTXDOKUMENTE_DATASOURCEItem *> rowsOf(clsTXDOKUMENTE_DATASOURCE *rows)
{
    std::vector<clsTXDOKUMENTE_DATASOURCEItem *> all;
    for (qint32 i = 1; rows && i <= rows->CountAll(); ++i)
        if (const auto item = rows->Item(int(i)))
            all.push_back(item.get());
    return all;
}

void applyDatasource(clsTXDOKUMENTE_DATASOURCE &rows, const clsTXDOKUMENTE_DATASOURCEItem &row,
                     textlib::MergeTarget &target)
{
    const std::shared_ptr<clsFELDER> dictionary = rows.Felder();
    applyDatasource(row, rowsOf(&rows), dictionary ? mergeEntriesOf(*dictionary) : std::vector<MergeEntry>{},
                    rows.FieldView(), target);
}

} // namespace texts
