#pragma once
// The find and replace dialog of the text editor ("Suchen", "Ersetzen"): the text to find, in the replace form the
// text to put in its place, and whether case and whole words count. It works on the editor's body while it is
// open; replacing leaves the fields alone.

#include "platform/RichTextEdit.h"
#include "texts/commands/TextSearch.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace texts {

class FindReplaceDialog : public QDialog
{
    Q_OBJECT
public:
    FindReplaceDialog(richtext::RichTextEdit &edit, bool replace, QWidget *parent = nullptr);

    // "Weitersuchen": selects the next place; a notice when there is none.
    bool findNext();
    // "Ersetzen": replaces the selected place when it is the text looked for, then looks for the next.
    void replaceOne();
    // "Alle ersetzen": replaces every place and says how many.
    int replaceEvery();

private:
    SearchOptions options() const;

    richtext::RichTextEdit &m_edit;
    QLineEdit *m_find = nullptr;
    QLineEdit *m_with = nullptr;
    QCheckBox *m_matchCase = nullptr;
    QCheckBox *m_wholeWords = nullptr;
};

} // namespace texts
