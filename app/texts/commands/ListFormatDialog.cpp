/*
 * Offers the list styles of a fixed table and applies the chosen one to the paragraphs a cursor
 * covers. The style travels as item data from the table through the dialog to chosen(), and
 * applyListStyle() then either takes paragraphs out of their lists, restyles a whole list or
 * creates a new one.
 */
#include "texts/commands/ListFormatDialog.h"

#include "texts/commands/DialogParts.h"

#include <QListWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QVBoxLayout>

#include <array>

namespace texts {

namespace {

const std::array<std::pair<QTextListFormat::Style, const char *>, 9> ListStyles = {{
    {QTextListFormat::ListStyleUndefined, "Keine"},
    {QTextListFormat::ListDisc, "• Punkt"},
    {QTextListFormat::ListCircle, "○ Kreis"},
    {QTextListFormat::ListSquare, "■ Quadrat"},
    {QTextListFormat::ListDecimal, "1. 2. 3."},
    {QTextListFormat::ListLowerAlpha, "a. b. c."},
    {QTextListFormat::ListUpperAlpha, "A. B. C."},
    {QTextListFormat::ListLowerRoman, "i. ii. iii."},
    {QTextListFormat::ListUpperRoman, "I. II. III."},
}};

} // namespace

ListFormatDialog::ListFormatDialog(QTextListFormat::Style current, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fTXNummerierung"));
    setWindowTitle(QStringLiteral("Nummerierung und Aufzählungszeichen"));
    m_kinds = new QListWidget(this);
    m_kinds->setObjectName(QStringLiteral("lstArt"));
    for (const auto &[style, caption] : ListStyles) {
        auto *item = new QListWidgetItem(QString::fromUtf8(caption), m_kinds);
        item->setData(Qt::UserRole, int(style));
        if (style == current)
            m_kinds->setCurrentItem(item);
    }
    // A style missing from the table selects "Keine". chosen() relies on there being a current
    // item.
    if (!m_kinds->currentItem())
        m_kinds->setCurrentRow(0);
    connect(m_kinds, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto *fields = new QVBoxLayout;
    fields->addWidget(m_kinds);
    layOutAboveOkCancel(*this, fields);
}

QTextListFormat::Style ListFormatDialog::chosen() const
{
    return QTextListFormat::Style(m_kinds->currentItem()->data(Qt::UserRole).toInt());
}

void applyListStyle(QTextCursor &cursor, QTextListFormat::Style style)
{
    // One edit block makes the whole change a single undo step.
    cursor.beginEditBlock();
    if (style == QTextListFormat::ListStyleUndefined) {
        QTextBlock block = cursor.document()->findBlock(cursor.selectionStart());
        const QTextBlock last = cursor.document()->findBlock(cursor.selectionEnd());
        // The end is tested after the work, so the last paragraph is handled too; without a
        // selection, first and last are the same block.
        for (;; block = block.next()) {
            if (QTextList *list = block.textList()) {
                list->remove(block);
                QTextCursor inBlock(block);
                // Read after remove(), which adds the list's indent to the paragraph's own and
                // cuts its tie to the list. Setting a format read earlier would put the paragraph
                // back into the list.
                QTextBlockFormat plain = block.blockFormat();
                plain.setIndent(0);
                inBlock.setBlockFormat(plain);
            }
            if (!block.isValid() || block == last)
                break;
        }
    } else if (QTextList *list = cursor.currentList(); list && !cursor.hasSelection()) {
        // With only an input position in a list, all items of that list change style, not just
        // this paragraph.
        QTextListFormat format = list->format();
        format.setStyle(style);
        list->setFormat(format);
    } else {
        cursor.createList(style);
    }
    cursor.endEditBlock();
}

} // namespace texts
