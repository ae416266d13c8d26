/*
 * Selects parts of a table, works out the table menu's states from the cursor, and draws dotted
 * grid lines over the text. The lines are painted by a transparent widget lying on the editor's
 * viewport, not by the document, so they never become part of the text. The widget follows the
 * viewport's size through an event filter and its scrolling through the scroll bars, and reads the
 * tables from the document at each painting.
 */
#include "texts/commands/TableTools.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextTable>

namespace texts {

namespace {

// Descends into every frame, tables included, so nested tables are found; an outer table comes
// before those inside it.
void collectTables(QTextFrame *frame, std::vector<QTextTable *> &out)
{
    for (QTextFrame *child : frame->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child))
            out.push_back(table);
        collectTables(child, out);
    }
}

} // namespace

bool selectTablePart(QTextEdit &edit, TablePart part)
{
    QTextCursor cursor = edit.textCursor();
    QTextTable *table = cursor.currentTable();
    if (!table)
        return false;
    const QTextTableCell current = table->cellAt(cursor);
    // Both ends start as the current cell, so a part that is neither the table nor the row selects
    // just that cell.
    QTextTableCell first = current, last = current;
    if (part == TablePart::Table) {
        first = table->cellAt(0, 0);
        last = table->cellAt(table->rows() - 1, table->columns() - 1);
    } else if (part == TablePart::Row) {
        first = table->cellAt(current.row(), 0);
        last = table->cellAt(current.row(), table->columns() - 1);
    }
    // Sets the anchor at the start of the first cell; KeepAnchor then stretches the selection to
    // the end of the last.
    cursor.setPosition(first.firstPosition());
    cursor.setPosition(last.lastPosition(), QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
    return true;
}

TableMenuStates tableMenuStates(const QTextCursor &cursor, bool inField)
{
    TableMenuStates states;
    const bool inTable = cursor.currentTable() != nullptr;
    // Depends only on the field, so a table may also be inserted inside another one.
    states.insertTable = !inField;
    states.insertColumns = inTable;
    states.insertRows = inTable;
    states.inTable = inTable;
    states.deleteRows = inTable;
    states.deleteColumns = inTable;
    return states;
}

TableGridLines::TableGridLines(QTextEdit &edit) : QWidget(edit.viewport()), m_edit(edit)
{
    setObjectName(QStringLiteral("TableGridLines"));
    // Clicks must reach the text beneath, and no background may cover it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    edit.viewport()->installEventFilter(this);
    resize(edit.viewport()->size());
    // Scrolling the text moves the viewport's children with it; the lines stay over the whole viewport.
    for (QScrollBar *bar : {edit.horizontalScrollBar(), edit.verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            move(0, 0);
            update();
        });
    show();
}

void TableGridLines::setShown(bool shown)
{
    // The widget itself stays visible; this flag alone decides whether paintEvent() draws.
    m_shown = shown;
    update();
}

bool TableGridLines::eventFilter(QObject *watched, QEvent *event)
{
    const QTextEdit *edit = m_edit.get();
    if (edit && watched == edit->viewport() && event->type() == QEvent::Resize)
        resize(edit->viewport()->size());
    // Never consumes the event, so the viewport still handles its own resizing.
    return false;
}

void TableGridLines::paintEvent(QPaintEvent *)
{
    const QTextEdit *edit = m_edit.get();
    if (!m_shown || !edit)
        return;
    QTextDocument *document = edit->document();
    QAbstractTextDocumentLayout *layout = document->documentLayout();
    std::vector<QTextTable *> tables;
    collectTables(document->rootFrame(), tables);
    QPainter painter(this);
    painter.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 0, Qt::DotLine));
    // The layout gives document positions. Scrolled down by 300, a table at 320 is drawn at 20.
    painter.translate(-edit->horizontalScrollBar()->value(), -edit->verticalScrollBar()->value());
    for (QTextTable *table : tables) {
        const QRectF frame = layout->frameBoundingRect(table);
        painter.drawRect(frame);
        const double padding = table->format().cellPadding();
        // A line in front of every column but the first and above every row but the first, where its cells begin.
        for (int c = 1; c < table->columns(); ++c) {
            // Starts at the right edge and takes the leftmost first paragraph of the column's
            // cells. The padding is then taken off: text at 104 with padding 4 puts the line at
            // 100. Rows work the same way from the bottom edge.
            double x = frame.right();
            for (int r = 0; r < table->rows(); ++r)
                x = std::min(x, layout->blockBoundingRect(table->cellAt(r, c).firstCursorPosition().block()).left());
            painter.drawLine(QPointF(x - padding, frame.top()), QPointF(x - padding, frame.bottom()));
        }
        for (int r = 1; r < table->rows(); ++r) {
            double y = frame.bottom();
            for (int c = 0; c < table->columns(); ++c)
                y = std::min(y, layout->blockBoundingRect(table->cellAt(r, c).firstCursorPosition().block()).top());
            painter.drawLine(QPointF(frame.left(), y - padding), QPointF(frame.right(), y - padding));
        }
    }
}

} // namespace texts
