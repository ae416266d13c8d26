#pragma once
// The hidden text window ("Textcontrol"): a letter document and its edit of their own, on which printouts compose
// a document without showing it in the editor, read from files.

#include "platform/RichTextDocument.h"
#include "platform/RichTextEdit.h"

#include <QWidget>

namespace texts {

class fTextcontrol : public QWidget
{
    Q_OBJECT
public:
    explicit fTextcontrol(QWidget *parent = nullptr);

    richtext::Document &document() { return m_document; }
    richtext::RichTextEdit &edit() { return *m_edit; }

    // Reads the file into the text: `fileType` 3 the own format, 4 HTML, any other plain text; with `append` at the
    // input position, else in place of the text. Failures go to the error handler.
    bool OpenFile(const QString &fileName, int fileType, bool append);

private:
    richtext::Document m_document;
    richtext::RichTextEdit *m_edit = nullptr;
};

} // namespace texts
