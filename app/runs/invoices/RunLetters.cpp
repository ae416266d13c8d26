/*
 * Turns the protocol lines of a run, or a single invoice, into letters in the editor. Each write
 * function checks the templates, builds the kinds of letter and the rows that point at them by
 * index, closes the dialogs it was called from and passes both lists to writeRunLetters. That
 * function makes the documents, merges the rows and opens the windows. Wherever kinds come in
 * pairs, the collective letter stands before the one of a single department, and the indexes in
 * the rows depend on that order.
 */
#include "runs/invoices/RunLetters.h"

#include "platform/MessageBoxes.h"
#include "platform/WaitIndicator.h"
#include "shell/WindowArrangement.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE_LOG.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGEItem.h"
#include "tavoro/collection/clsRECHNUNGEN.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/members/clsADRESSENItem.h"
#include "tavoro/texts/clsTXDOKUMENTE.h"
#include "tavoro/texts/clsTXDOKUMENTEItem.h"
#include "texts/screens/LetterRecipe.h"
#include "texts/screens/TextScreenServices.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>

namespace runs::invoices {

namespace {

// Shows the message and gives the false that the calling check returns.
bool letterChecksRefuse(const char *text)
{
    platform::MsgBox(QString::fromUtf8(text), platform::vbInformation, platform::noticeTitle);
    return false;
}

std::shared_ptr<clsEINSTELLUNGENItem> letterSettings(clsApplication &root)
{
    // Null when there is no settings record; callers that skip the null test must have passed a
    // template check first.
    const auto settings = root.Einstellungen();
    return settings && settings->CountAll() > 0 ? settings->Item(1) : nullptr;
}

// The invoice letters: the collective one first, then the one of a single department (where an invoice without
// departments goes too); write-protected as the run dialog makes them.
std::vector<LetterKind> invoiceKinds(clsApplication &root, bool readOnly)
{
    // The order is fixed by invoiceKindOf: index 0 is the collective letter, index 1 the one of a
    // single department. Without settings both template numbers are 0, which means none.
    const auto settings = letterSettings(root);
    const QString title = textscreens::newLetterTitle();
    return {{settings ? qint32(settings->RECHNUNGSVORLAGE_GESAMT()) : 0, title, readOnly},
            {settings ? settings->RECHNUNGSVORLAGE() : 0, title, readOnly}};
}

std::size_t invoiceKindOf(qint16 departments)
{
    // Three departments give 0, the collective letter; one department or none gives 1.
    return departments > 1 ? 0 : 1;
}

// The invoice that holds the line's position, when it is still open (or in any state).
qint32 invoiceOfLine(const clsBEITRAGSEINZUEGE_LOGItem &line, bool openOnly)
{
    // A position number of 0 or below points to no position, so the answer is 0 without a query.
    if (line.ID_RECHNUNGENPOS() <= 0)
        return 0;
    const auto invoices = invoicesOfPosition(line, line.ID_RECHNUNGENPOS(), openOnly);
    return invoices->CountAll() > 0 ? invoices->Item(1)->ID() : 0;
}

// The frame's other windows are minimised and the letters laid one above the other inside the frame, so that all of
// them can be seen at once.
void arrangeLetterWindows(const std::vector<QWidget *> &windows)
{
    QMdiArea *area = nullptr;
    QList<QMdiSubWindow *> letters;
    for (QWidget *window : windows) {
        // Climbs from the letter's widget to the nearest sub-window around it, since the widget
        // need not be the sub-window itself. A widget outside such a window adds nothing to the
        // list.
        for (QWidget *up = window; up; up = up->parentWidget()) {
            if (auto *sub = qobject_cast<QMdiSubWindow *>(up)) {
                letters.push_back(sub);
                area = sub->mdiArea();
                break;
            }
        }
    }
    // With no letter window found the other windows stay as they are.
    if (area)
        shell::showAloneTiled(*area, letters);
}

} // namespace

std::shared_ptr<clsRECHNUNGEN> invoicesOfPosition(const pattern::ItemBase &context, qint32 positionId, bool openOnly)
{
    auto invoices = std::make_shared<clsRECHNUNGEN>();
    // The cast is needed because setParent takes a non-const pointer, while callers such as
    // invoiceOfLine hold the line as const.
    invoices->setParent(const_cast<pattern::ItemBase *>(&context));
    invoices->OpenCollection(QStringLiteral("SELECT RECHNUNGEN.* FROM RECHNUNGEN, RECHNUNGEN_POS WHERE RECHNUNGEN.ID = "
                                            "RECHNUNGEN_POS.ID_RECHNUNG AND RECHNUNGEN_POS.ID = ?") +
                                 (openOnly ? QStringLiteral(" AND RECHNUNGEN.KZBEZAHLT = FALSE") : QString()),
                             QVariantList{positionId});
    return invoices;
}

bool invoiceLetterTemplatesSet(clsApplication &root)
{
    if (!textscreens::hasLetterTemplates(root))
        return false;
    const auto settings = letterSettings(root);
    // Both templates are required, even when a single invoice will use only one of them.
    if (settings && settings->RECHNUNGSVORLAGE() > 0 && settings->RECHNUNGSVORLAGE_GESAMT() > 0)
        return true;
    return letterChecksRefuse("Diese Aktion kann nicht durchgeführt werden, da nicht alle Rechnungsvorlagen in den "
                              "Grundeinstellungen hinterlegt wurden.");
}

bool dunningLetterTemplatesSet(clsApplication &root)
{
    if (!textscreens::hasLetterTemplates(root))
        return false;
    const auto settings = letterSettings(root);
    // All three levels are required, even if the run or invoice reaches only one of them.
    if (settings && settings->VORLAGEMAHNSTUFE1() > 0 && settings->VORLAGEMAHNSTUFE2() > 0 &&
        settings->VORLAGEMAHNSTUFE3() > 0)
        return true;
    return letterChecksRefuse("Diese Aktion kann nicht durchgeführt werden, da keine Vorlagen für Mahnstufe #1, "
                              "Mahnstufe #2 oder Mahnstufe #3 in den Grundeinstellungen hinterlegt wurden.");
}

int writeRunLetters(const std::vector<LetterKind> &kinds, const std::vector<LetterLine> &lines, QWidget *parent)
{
    clsApplication *root = textscreens::textRoot();
    if (!root)
        return 0;
    // Runs parallel to kinds, so the kind of a row indexes both lists. A kind that no row uses
    // keeps an empty document, and the loops below pass over it.
    std::vector<textscreens::NewLetter> letters(kinds.size());
    bool any = false;
    for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
        if (std::none_of(lines.begin(), lines.end(), [kind](const LetterLine &line) { return line.kind == kind; }))
            continue;
        letters[kind] =
            textscreens::newLetter(*root, kinds[kind].templateId, docBrief, kinds[kind].title, 0, kinds[kind].readOnly);
        if (!letters[kind].document)
            return 0; // no folder to file them in: the notice said so
        any = true;
    }
    // Ends before the questions to the user when there is nothing to write.
    if (!any)
        return 0;
    // Asked after the documents are made, so that a missing folder ends the work before the user
    // has answered anything. The answers hold for all rows.
    const textscreens::MergeChoices choices = textscreens::askMergeChoices(parent);
    platform::ShowBitteWarten();
    for (const LetterLine &line : lines)
        if (line.payer && line.kind < letters.size() && letters[line.kind].document)
            letters[line.kind].document->LoadDataSource(line.payer.get(), choices.addressKind, line.department,
                                                        choices.from, choices.to, line.invoiceId, nullptr, 0);
    platform::HideBitteWarten();
    std::vector<QWidget *> windows;
    for (const textscreens::NewLetter &letter : letters)
        if (letter.document)
            if (QWidget *window = textscreens::openInEditor(letter.document, QString(), true, letter.list))
                windows.push_back(window);
    arrangeLetterWindows(windows);
    return int(windows.size());
}

int writeDunningLetters(clsApplication &root, clsBEITRAGSEINZUEGEItem &run, QWidget *parent)
{
    if (!dunningLetterTemplatesSet(root))
        return 0;
    // The check above passes only with a settings record, which is why settings is used here
    // without a null test. Read before that check, it could be null.
    const auto settings = letterSettings(root);
    const qint32 single[] = {settings->VORLAGEMAHNSTUFE1(), settings->VORLAGEMAHNSTUFE2(),
                             settings->VORLAGEMAHNSTUFE3()};
    const qint32 collective[] = {settings->VORLAGEMAHNSTUFE1_GESAMT(), settings->VORLAGEMAHNSTUFE2_GESAMT(),
                                 settings->VORLAGEMAHNSTUFE3_GESAMT()};
    // Two kinds per level give the indexes 0 to 5: level 1 collective is 0, level 1 department is
    // 1, and so on up to level 3 department at 5. The formula in the loop below must follow any
    // change of this order.
    std::vector<LetterKind> kinds;
    for (int level = 1; level <= 3; ++level) {
        kinds.push_back({collective[level - 1], QStringLiteral("Mahnstufe %1 Gesamt").arg(level)});
        kinds.push_back({single[level - 1], QStringLiteral("Mahnstufe %1 Abteilung").arg(level)});
    }
    std::vector<LetterLine> lines;
    if (const auto protocol = run.Protokoll()) {
        for (qint32 i = 1; i <= protocol->CountAll(); ++i) {
            const auto line = protocol->Item(int(i));
            // A missing line counts as level 0 and is left out before it is used. The range test
            // also keeps the index within the six kinds: level 2 with three departments gives (2 -
            // 1) * 2 + 0 = 2, the collective letter, and with one department 3.
            const qint32 level = line ? line->MAHNSTUFE_NEU() : 0;
            if (level < 1 || level > 3)
                continue;
            // An invoice without departments is dunned in the letter of one department.
            const std::size_t kind = std::size_t(level - 1) * 2 + invoiceKindOf(line->AbteilungsCountMahnung());
            lines.push_back({line->Person(), line->Abteilung(), line->ID_RECHNUNG_MAHN(), kind});
        }
    }
    // The dialogs are closed while the arguments are built, so the protocol has been read by then
    // and the questions that follow have the frame as their parent.
    return writeRunLetters(kinds, lines, closeDialogChain(parent));
}

int writeRunInvoiceLetters(clsApplication &root, clsBEITRAGSEINZUEGEItem &run, QWidget *parent)
{
    if (!invoiceLetterTemplatesSet(root))
        return 0;
    std::vector<LetterLine> lines;
    // Holds the address numbers of members that already have a row.
    QSet<qint32> handled;
    if (const auto protocol = run.Protokoll()) {
        for (qint32 i = 1; i <= protocol->CountAll(); ++i) {
            const auto line = protocol->Item(int(i));
            // Paid invoices give 0 here. If a member's lines lead to 0, 12 and 15, the first is
            // passed over, 12 gets the letter and 15 is dropped as handled. A missing line also
            // gives 0, so the test below stops before using it.
            const qint32 invoice = line ? invoiceOfLine(*line, true) : 0;
            if (invoice <= 0 || handled.contains(line->ADRINR()))
                continue;
            const auto payer = line->Person();
            // Left before the member is marked as handled, so a later line with a payer can still
            // get the letter.
            if (!payer)
                continue;
            // A member gets one letter, for the invoice of its first line.
            handled.insert(line->ADRINR());
            lines.push_back({payer, line->Abteilung(), invoice, invoiceKindOf(line->AbteilungsCount())});
        }
    }
    return writeRunLetters(invoiceKinds(root, true), lines, closeDialogChain(parent));
}

int writeLineInvoiceLetters(clsApplication &root,
                            const std::vector<std::shared_ptr<clsBEITRAGSEINZUEGE_LOGItem>> &lines, QWidget *parent)
{
    if (!invoiceLetterTemplatesSet(root))
        return 0;
    std::vector<LetterLine> rows;
    for (const auto &line : lines) {
        if (!line || line->ADRINR() <= 0)
            continue;
        // Unlike the letters of a whole run, two lines of one member give two rows, and paid
        // invoices are taken too. A line without an invoice goes in with the number 0.
        if (const auto payer = line->Person())
            rows.push_back(
                {payer, line->Abteilung(), invoiceOfLine(*line, false), invoiceKindOf(line->AbteilungsCount())});
    }
    return writeRunLetters(invoiceKinds(root, false), rows, closeDialogChain(parent));
}

int writeInvoiceLetter(clsApplication &root, clsRECHNUNGENItem &invoice, QWidget *parent)
{
    if (!invoiceLetterTemplatesSet(root))
        return 0;
    const std::vector<LetterKind> kinds = invoiceKinds(root, false);
    const std::size_t kind = invoiceKindOf(invoice.AbteilungsCount());
    // Only the fitting kind is handed on, so the row's index is 0 whichever of the two was chosen.
    return writeRunLetters({kinds[kind]}, {{invoice.Person(), 0, invoice.ID(), 0}}, closeDialogChain(parent));
}

int writeDunningLetter(clsApplication &root, clsRECHNUNGENItem &invoice, QWidget *parent)
{
    if (!dunningLetterTemplatesSet(root))
        return 0;
    const auto settings = letterSettings(root);
    const qint32 level = invoice.MAHNSTUFE();
    QWidget *frame = closeDialogChain(parent);
    // Only levels 1 to 3 have a template; the test keeps the index below between 0 and 2.
    if (level < 1 || level > 3)
        return 0;
    const qint32 templates[] = {settings->VORLAGEMAHNSTUFE1(), settings->VORLAGEMAHNSTUFE2(),
                                settings->VORLAGEMAHNSTUFE3()};
    // With two or more departments no single one fits, so the row carries -1, the default of
    // LetterLine.
    const qint32 department = invoice.AbteilungsCount() < 2 ? invoice.Abt_NR() : -1;
    return writeRunLetters({{templates[level - 1], textscreens::newLetterTitle()}},
                           {{invoice.Person(), department, invoice.ID(), 0}}, frame);
}

QWidget *closeDialogChain(QWidget *dialog)
{
    QWidget *window = dialog;
    while (auto *open = qobject_cast<QDialog *>(window)) {
        // The parent is read before the dialog is rejected, so the walk does not depend on the
        // dialog once it is closed. A dialog opened from another dialog in the frame closes both
        // and answers the frame; the walk stops at the first window that is not a dialog, or at
        // null.
        window = open->parentWidget();
        open->reject();
    }
    return window;
}

} // namespace runs::invoices
