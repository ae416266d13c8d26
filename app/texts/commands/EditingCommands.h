#pragma once
// The editing commands of the text editor that open dialogs, read files or work on tables and fields: find and
// replace, the character, paragraph, tab, list and table dialogs, page numbers, pictures, inserting and importing
// text, new tables and selecting in them, the grid lines, text blocks and functions; and what the editor's menus
// ask of the body (can copy, paste, undo, redo, the table menu's states).

#include "platform/RichTextEdit.h"
#include "texts/commands/TableTools.h"

#include <QString>

#include <functional>

namespace texts {

class UndoKinds;

class EditingCommands
{
public:
    // `showBands` shows the header and footer parts and answers the kind being edited (1, 2, 4 or 8).
    EditingCommands(richtext::RichTextEdit &edit, std::function<int()> showBands);

    // Runs the command of that name; false for a name it does not know.
    bool run(const QString &command, const QString &argument = QString());
    // Runs a command of the editor's own under the action code of its name, for the undo and redo captions.
    void runCounted(const QString &command, const std::function<void()> &action);

    bool canCopy() const;
    bool canPaste() const;
    // The action codes of the undo and redo menu items (UndoKinds.h); 0 when there is nothing to undo or redo.
    int canUndo() const;
    int canRedo() const;
    TableMenuStates tableMenuStates() const;
    bool gridLinesShown() const { return m_gridLines->shown(); }

    // The last field whose key is `key`; 0 when there is none.
    qint32 findField(const QString &key) const;
    // A text block or function from the side pane at the input position; refused when it may stand only once and
    // is there already, or when the input position lies in a field.
    bool insertBlock(const QString &key, const QString &mask, bool multiple, bool function);
    // A page number (kind 3) at the input position, or with `intoHeaderOrFooter` at the end of the header or footer
    // part being edited; its id, 0 when refused.
    qint32 insertSpecialField(int kind, bool intoHeaderOrFooter);

private:
    void findOrReplace(bool replace);
    void characterFormat();
    void paragraphFormat();
    void tabStops();
    void listFormat();
    void tableProperties();
    void insertImage();
    void insertText();
    void importBody();
    void insertTable();
    bool dialogShown(QDialog &dialog, int action);

    richtext::RichTextEdit &m_edit;
    std::function<int()> m_showBands;
    UndoKinds *m_kinds = nullptr;
    TableGridLines *m_gridLines = nullptr;
};

} // namespace texts
