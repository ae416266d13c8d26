/*
 * Puts an edit that fills the window without margins on a letter document the window owns, and
 * reads files into that document, replacing its text or inserting at the edit's cursor.
 */
#include "texts/commands/TextControlWindow.h"

#include "tavoro/core/basAllgemein.h"
#include "texts/BodyFiles.h"

#include <QVBoxLayout>

namespace texts {

fTextcontrol::fTextcontrol(QWidget *parent) : QWidget(parent)
{
    // OpenFile gives this name to the error handler together with its own.
    setObjectName(QStringLiteral("fTextcontrol"));
    setWindowTitle(QStringLiteral("Textcontrol"));
    m_document.page = richtext::PageSetup{};
    m_edit = new richtext::RichTextEdit(m_document, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit);
}

bool fTextcontrol::OpenFile(const QString &fileName, int fileType, bool append)
{
    const BodyFormat format = fileType == 3   ? BodyFormat::Own
                              : fileType == 4 ? BodyFormat::Html
                                              : BodyFormat::PlainText;
    QTextCursor cursor = m_edit->textCursor();
    QString error;
    // The label sheets composed here hold more than a letter: each file is held to the limits alone.
    const bool read = append ? insertBodyFile(m_document, cursor, fileName, format, false, &error)
                             : readBodyFile(m_document, fileName, format, &error);
    if (!read) {
        basAllgemein::ErrorHandling(53, error, objectName(), QStringLiteral("OpenFile"));
        return false;
    }
    // textCursor() handed out a copy; setting it back makes the place where the insertion left it
    // the edit's input position, from which the next append goes on. After a failed read this is
    // not reached.
    if (append)
        m_edit->setTextCursor(cursor);
    return true;
}

} // namespace texts
