#pragma once
// A new letter to one or several addresses, as the address list and the correspondence list write it: the template
// it is based on, the address kind, the department and the account period are asked, one merge row is made per
// address, and the letter goes to the editor. Nothing is stored before the user saves it there.

#include <memory>
#include <QString>
#include <vector>

#include <QDateTime>

class clsADRESSENItem;
class clsApplication;
class clsTXDOKUMENTE;
class clsTXDOKUMENTEItem;
class QWidget;

namespace textscreens {

// Dokumententyp of the new letter: 1 a letter to one address, 2 a serial letter to chosen addresses, 3 to all.
struct NewLetter
{
    std::shared_ptr<clsTXDOKUMENTEItem> document;
    std::shared_ptr<clsTXDOKUMENTE> list; // the collection the document was added to, which its save needs
};

// The title every new letter has until the user names it at its save.
QString newLetterTitle();

// Whether the club has letter templates; without any, the notice that letters need them first.
bool hasLetterTemplates(clsApplication &root);

// A new letter of the logged-in user from the template, filed into folderId (0: the first standard folder), showing
// its fields' values, without merge rows yet. An empty letter, after the notice, when the club has no standard
// folder for letters.
// A template the settings hold as not chosen (a negative number) gives none; readOnly protects the letter.
NewLetter newLetter(clsApplication &root, qint32 templateId, qint16 documentType,
                    const QString &title = newLetterTitle(), qint32 folderId = 0, bool readOnly = false);

// The letter with its merge rows, not yet in the editor; an empty document when the club has no letter template
// (after the notice) or the user chose none. folderId 0 files it into the first standard folder.
NewLetter prepareLetter(const std::vector<std::shared_ptr<clsADRESSENItem>> &addresses, qint16 documentType,
                        qint32 folderId = 0, QWidget *parent = nullptr);

// The same, handed to the editor; false when no letter was made or the editor could not be opened.
bool writeLetter(const std::vector<std::shared_ptr<clsADRESSENItem>> &addresses, qint16 documentType,
                 qint32 folderId = 0, QWidget *parent = nullptr, bool activate = true);

// What every merge row of a letter takes from the user: the address kind and the account period (both invalid when
// the period was cancelled), the period remembered for the next letter.
struct MergeChoices
{
    qint16 addressKind = 0;
    QDateTime from;
    QDateTime to;
};
MergeChoices askMergeChoices(QWidget *parent);

} // namespace textscreens
