#pragma once
// The editing commands of the text editor, called by name from its menus and toolbars: clipboard, undo and redo,
// selecting all, page breaks, tables, headers and footers, export and the print preview.

#include "platform/RichTextEdit.h"

#include <QString>

namespace texts {

class TextEditorCommands
{
public:
    explicit TextEditorCommands(richtext::RichTextEdit &edit) : m_edit(edit) {}

    // Runs the command of that name; false for a name the editor does not know.
    bool run(const QString &command, const QString &argument = QString());

    bool isDirty() const;
    void setClean();

    // The header or footer part being edited: 1 header, 2 first-page header, 4 footer, 8 first-page footer.
    int bandKind() const { return m_bandKind; }

private:
    void exportBody(const QString &format);
    void showHeaderFooter();
    void activate(int kind);
    template <class PageDialog> void showPageDialog();

    richtext::RichTextEdit &m_edit;
    int m_bandKind = 0;
};

} // namespace texts
