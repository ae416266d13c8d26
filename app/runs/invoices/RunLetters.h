#pragma once
// The invoice and dunning letters of the runs and of the invoice dialog: the templates the club settings name,
// one letter per kind that some line goes into, one merge row per line, handed to the letter editor where the user
// reviews and prints them. Nothing is stored before the user saves a letter there.

#include <memory>
#include <vector>

#include <QString>

class clsADRESSENItem;
class clsApplication;
class clsBEITRAGSEINZUEGEItem;
class clsBEITRAGSEINZUEGE_LOGItem;
class clsRECHNUNGENItem;
class clsRECHNUNGEN;
class QWidget;

namespace pattern {
class ItemBase;
}

namespace runs::invoices {

// The invoice that holds an invoice position (only while it is unpaid, with openOnly), read under `context`.
std::shared_ptr<clsRECHNUNGEN> invoicesOfPosition(const pattern::ItemBase &context, qint32 positionId, bool openOnly);

// Each check shows its refusal ("Hinweis") and answers false when something is missing.
bool invoiceLetterTemplatesSet(clsApplication &root);
bool dunningLetterTemplatesSet(clsApplication &root);

// One kind of letter: its template (0: none), title and write protection.
struct LetterKind
{
    qint32 templateId = 0;
    QString title;
    bool readOnly = false;
};

// One merge row: the payer, the department shown, the invoice (0: none) and the kind of letter it goes into.
struct LetterLine
{
    std::shared_ptr<clsADRESSENItem> payer;
    qint32 department = -1;
    qint32 invoiceId = 0;
    std::size_t kind = 0;
};

// Opens one letter per kind that some line goes into, in the order of the kinds, asks the address kind and the
// account period once and fills the rows; the frame's other windows are then minimised and the letter windows laid
// one above the other inside the frame. Returns the number of letters handed to the editor.
int writeRunLetters(const std::vector<LetterKind> &kinds, const std::vector<LetterLine> &lines, QWidget *parent);

// The six dunning letters of a dunning run (both kinds of each level), from its protocol.
int writeDunningLetters(clsApplication &root, clsBEITRAGSEINZUEGEItem &run, QWidget *parent);
// The invoice letters of an invoice run, one per member for the first unpaid invoice of its lines.
int writeRunInvoiceLetters(clsApplication &root, clsBEITRAGSEINZUEGEItem &run, QWidget *parent);
// The invoice letters of chosen lines of an invoice run, one per line.
int writeLineInvoiceLetters(clsApplication &root,
                            const std::vector<std::shared_ptr<clsBEITRAGSEINZUEGE_LOGItem>> &lines, QWidget *parent);
// The invoice letter, or the dunning letter of its current level, of one invoice.
int writeInvoiceLetter(clsApplication &root, clsRECHNUNGENItem &invoice, QWidget *parent);
int writeDunningLetter(clsApplication &root, clsRECHNUNGENItem &invoice, QWidget *parent);

// Closes the dialog and the dialogs it was opened from, as a letter made from them does so that the letter windows
// can be used; answers the window beyond them (the frame), the parent of what follows.
QWidget *closeDialogChain(QWidget *dialog);

} // namespace runs::invoices
