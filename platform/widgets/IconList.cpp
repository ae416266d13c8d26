/*
 * Fills an icon list from a row source, one entry for each row, with caption, icon and tool tip
 * taken from three named fields. setSource turns the names into field numbers once, and fill then
 * reads the rows through them. setImages and Refetch rebuild the list by the same fill, which
 * drops the old entries and with them the selection.
 */
#include "platform/IconList.h"

#include "DataGridMapFaults.h"
#include "platform/BasicConversions.h"
#include "platform/PlainText.h"

namespace platform {

IconList::IconList(QWidget *parent) : QListWidget(parent)
{
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setWordWrap(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void IconList::setImages(const QList<QIcon> &images)
{
    m_images = images;
    fill();
}

QIcon IconList::Image(int number) const
{
    return number >= 1 && number <= m_images.size() ? m_images.at(number - 1) : QIcon();
}

bool IconList::setSource(std::shared_ptr<RowSource> source, const Fields &fields, CallSite where)
{
    m_source = std::move(source);
    m_fields.clear();
    QStringList unresolved;
    for (const QString &name : {fields.caption, fields.icon, fields.toolTip}) {
        const int field = m_source && !name.isEmpty() ? m_source->FieldIndex(name) : -1;
        if (field < 0 && !name.isEmpty() && m_source)
            unresolved << QStringLiteral("die Liste zeigt das Feld \"%1\", das die Quelle nicht hat").arg(name);
        // The order caption, icon, tool tip is fixed, since fill reads them as values 0, 1 and 2.
        // A name that is empty or not found still takes its place, as -1.
        m_fields.push_back(field);
    }
    reportMapFaults(where, this, unresolved);
    fill();
    return unresolved.isEmpty();
}

void IconList::Refetch()
{
    if (m_source)
        m_source->Reread();
    fill();
}

// The few entries of such a list are made at once: a list widget holds its entries itself.
void IconList::fill()
{
    clear();
    if (!m_source)
        return;
    const int rows = m_source->RowCount();
    std::vector<QVariant> values(m_fields.size());
    for (int row = 1; row <= rows; ++row) {
        m_source->ReadRow(row, m_fields, values.data());
        auto *entry = new QListWidgetItem(Image(conv::CLng(values[1])), conv::CStr(values[0]), this);
        entry->setToolTip(plainToolTip(conv::CStr(values[2])));
    }
    fitGridToCaptions();
}

// Captions wrap between words: each cell is as wide as the longest word of any caption, so that no word is cut.
void IconList::fitGridToCaptions()
{
    int widest = 0;
    for (int row = 0; row < count(); ++row)
        for (const QString &word : item(row)->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            widest = qMax(widest, fontMetrics().horizontalAdvance(word));
    // With a longest word of 120 the cell is 136 wide; with 70 it stays at 100. The height adds up
    // the icon, three text lines and 12 pixels more.
    const int width = qMax(100, widest + 16);
    setGridSize(QSize(width, iconSize().height() + 3 * fontMetrics().lineSpacing() + 12));
}

} // namespace platform
