#pragma once
// The editing widget of letters: the letter document's body in a text edit, with its fields as units (a field is
// deleted whole, typing inside it does nothing, text typed next to it stays plain text) and the editing commands
// that work on the document itself.

#include "platform/RichTextDocument.h"
#include "platform/SealedTextEdit.h"

namespace richtext {

class RichTextEdit : public SealedTextEdit
{
public:
    explicit RichTextEdit(Document &document, QWidget *parent = nullptr);

    Document &document() { return m_document; }

    // Wraps the text at its page's width (between the margins), as it is printed.
    void fitPageWidth();

    // Inserts a merge field at the input position, with a blank behind it; refused with a notice while the input
    // position lies in a field. The new field's id, or 0.
    qint32 insertMergeField(const QString &key, const QString &mask);
    // Starts a new page at the input position.
    void insertPageBreak();
    // Inserts a table of the given size (each at least 1) at the input position.
    void insertTable(int rows, int columns);
    // True, after a notice, when the input position lies in a field: no field goes inside another.
    bool refusedInField() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    std::optional<Field> fieldAtCursor() const;
    void typeAsPlainText();

    Document &m_document;
};

} // namespace richtext
