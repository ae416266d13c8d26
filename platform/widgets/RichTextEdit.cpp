#include "platform/RichTextEdit.h"

#include "platform/MessageBoxes.h"
#include "platform/RichTextIntake.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextTable>

namespace richtext {

namespace {

const QString FieldRefused = QStringLiteral(
    "Sie haben derzeit im Dokument ein Formularfeld markiert. In einem Formularfeld können keine weiteren Felder "
    "eingefügt werden. Bitte positionieren Sie den Textcursor an einer anderen Position und probieren es erneut.");

bool movesOnly(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll);
    }
}

} // namespace

RichTextEdit::RichTextEdit(Document &document, QWidget *parent) : SealedTextEdit(parent), m_document(document)
{
    setObjectName(QStringLiteral("txtBody"));
    // The text is laid out once, at its page's width: every change of the width lays out the whole text again, each
    // table at once, and the edit's own text is still empty here.
    fitPageWidth();
    document.body().setTextWidth(lineWrapColumnOrWidth());
    setDocument(&document.body());
    setAcceptRichText(true);
}

void RichTextEdit::fitPageWidth()
{
    // Twips at 96 dots per inch.
    const PageSetup &page = m_document.page;
    const int width = (page.width - page.marginLeft - page.marginRight) / 15;
    if (lineWrapMode() != QTextEdit::FixedPixelWidth)
        setLineWrapMode(QTextEdit::FixedPixelWidth);
    if (lineWrapColumnOrWidth() != width)
        setLineWrapColumnOrWidth(width);
}

std::optional<Field> RichTextEdit::fieldAtCursor() const
{
    const QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        // A selection that reaches into a field takes the field as a whole or not at all.
        for (const Field &f : m_document.fields())
            if (cursor.selectionStart() < f.end && cursor.selectionEnd() > f.start &&
                (cursor.selectionStart() > f.start || cursor.selectionEnd() < f.end))
                return f;
        return std::nullopt;
    }
    return m_document.fieldAt(cursor.position());
}

void RichTextEdit::typeAsPlainText()
{
    // Text typed right behind a field would take the field's format and become part of it.
    const QTextCharFormat format = textCursor().charFormat();
    if (fieldIdOf(format) != 0)
        setCurrentCharFormat(withoutField(format));
}

void RichTextEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Insert && !(event->modifiers() & Qt::ShiftModifier)) {
        setOverwriteMode(!overwriteMode());
        return;
    }
    if (movesOnly(event)) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    const QTextCursor cursor = textCursor();
    if (const std::optional<Field> inField = fieldAtCursor()) {
        if (event->key() == Qt::Key_Delete && !cursor.hasSelection())
            m_document.removeField(inField->id);
        return; // nothing else changes a field's text from the keyboard
    }
    if (!cursor.hasSelection()) {
        // Backspace behind a field and Delete in front of it remove the field whole.
        const int position = cursor.position();
        for (const Field &f : m_document.fields()) {
            if ((event->key() == Qt::Key_Backspace && position == f.end) ||
                (event->key() == Qt::Key_Delete && position == f.start)) {
                m_document.removeField(f.id);
                return;
            }
        }
    }
    typeAsPlainText();
    QTextEdit::keyPressEvent(event);
}

void RichTextEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (fieldAtCursor())
        return;
    typeAsPlainText();
    QTextEdit::inputMethodEvent(event);
}

void RichTextEdit::insertFromMimeData(const QMimeData *source)
{
    if (!source || fieldAtCursor())
        return;
    typeAsPlainText();
    // What a paste or drop brings is read as a letter takes it (pictures or style sheets its HTML names are never
    // fetched) and weighed with the letter before it goes in.
    QTextCursor cursor = textCursor();
    if (!pasteInto(m_document, cursor, *source, acceptRichText()))
        return;
    setTextCursor(cursor);
    ensureCursorVisible();
}

qint32 RichTextEdit::insertMergeField(const QString &key, const QString &mask)
{
    if (refusedInField())
        return 0;
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    const qint32 id = m_document.insertField(cursor, key, mask);
    cursor.insertText(QStringLiteral(" "));
    cursor.endEditBlock();
    setTextCursor(cursor);
    return id;
}

bool RichTextEdit::refusedInField() const
{
    if (!m_document.fieldAt(textCursor().position()))
        return false;
    platform::MsgBox(FieldRefused, platform::vbInformation, platform::noticeTitle);
    return true;
}

void RichTextEdit::insertPageBreak()
{
    QTextCursor cursor = textCursor();
    QTextBlockFormat format = cursor.blockFormat();
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.insertBlock(format);
    setTextCursor(cursor);
}

void RichTextEdit::insertTable(int rows, int columns)
{
    QTextCursor cursor = textCursor();
    setTextCursor(insertEditorTable(cursor, rows, columns)->cellAt(0, 0).firstCursorPosition());
}

} // namespace richtext
