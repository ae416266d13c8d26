#pragma once
// A letter printed as the user prints it: opened in the editor, the pane switched to the members' data (as a user
// does before printing a letter to one member), "Drucken" with every member's letter, on the PDF printer of every
// printout; the PDF read back page by page with poppler. And the fields of the dictionary a new club ships, put
// into a template as the field picker puts them. Declared apart from the editor's classes, whose namespace the
// club fixture's helper `texts` would hide.

#include <QString>
#include <QStringList>
#include <QTextCursor>

#include <memory>

class clsTXDOKUMENTEItem;

namespace richtext {
class Document;
}

namespace editorprintout {

// How the pane's switch stands when the user prints: as the letter opened, or switched by the user.
enum class Shown { AsOpened, Contents, FieldNames };

// The pages of the letter printed from the editor, every member's letter (the question answered "Ja") or, with
// `allRows` false, the one shown ("Nein"). Failures are reported to GoogleTest.
QStringList printedPages(const std::shared_ptr<clsTXDOKUMENTEItem> &letter, Shown shown = Shown::Contents,
                         bool allRows = true);

// Inserts the field of the club's dictionary entry offered for letters under that caption, as the field picker
// does: the entry's key as the field's data, its mask as its text.
void insertDictionaryField(richtext::Document &document, QTextCursor &cursor, const QString &caption);

} // namespace editorprintout
