/*
 * Shows a list of invoices in a grid and runs the commands on it. showInvoices reads an address's
 * open invoices and hands them to setParentObj, which wraps them in a source with computed text
 * fields. The commands take the current row's position, check that the address still exists, do
 * their work and end in reload, so the grid shows stored data again. Deleting and adding also
 * require the right to change addresses. m_invoices is the shared state: its items are the rows,
 * and its Parent is the address a new invoice belongs to.
 */
#include "runs/invoices/fRechnungen.h"

#include "controls/DialogButtons.h"
#include "forms/GoneRow.h"
#include "forms/Layout.h"
#include "forms/RowGrid.h"
#include "lists/CollectionSource.h"
#include "members/MemberRights.h"
#include "platform/Amount.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/DataGrid.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "runs/debitpositions/RunButton.h"
#include "runs/invoices/fNeueRechnung.h"
#include "runs/invoices/fRechnung.h"
#include "tavoro/collection/clsRECHNUNGEN.h"
#include "tavoro/collection/clsRECHNUNGENItem.h"
#include "tavoro/members/clsADRESSENItem.h"

#include <QPushButton>
#include <QTabWidget>

namespace runs::invoices {

namespace {

using Invoice = clsRECHNUNGENItem;

QString fRechnungenAmount(const money::Amount &amount)
{
    return amount.format(QStringLiteral("0.00"));
}

Invoice &fRechnungenEditable(const Invoice &invoice)
{
    // The sums and the payer are read on first use and kept: reading them changes no stored value.
    return const_cast<Invoice &>(invoice);
}

} // namespace

fRechnungen::fRechnungen(QWidget *parent) : QDialog(parent), m_grid(forms::newRowGrid(this))
{
    setObjectName(QStringLiteral("fRechnungen"));
    // A list of invoices and its commands: Enter has no one button to press.
    keepEnter(this);
    setWindowTitle(QStringLiteral("Rechnungen"));
    resize(720, 420);
    // The keys must match those bound in setParentObj. "Mahnstufe" sorts as text because its cells
    // can hold "MB" beside digits.
    const struct
    {
        const char *key;
        const char *caption;
        platform::DataGridSortType sort;
    } columns[] = {
        {"MITGL_NR", "Mitgl-Nr", platform::DataGridSortType::Numeric},
        {"Mitglied", "Mitglied", platform::DataGridSortType::Text},
        {"recDatum", "Datum", platform::DataGridSortType::Date},
        {"Betrag", "Betrag", platform::DataGridSortType::Numeric},
        {"recBezahlt", "Bezahlt", platform::DataGridSortType::Numeric},
        {"recMahnstufe", "Mahnstufe", platform::DataGridSortType::Text},
    };
    for (const auto &column : columns)
        m_grid->AddColumn(QLatin1String(column.key), QString::fromUtf8(column.caption)).setSortType(column.sort);
    m_grid->Column(QStringLiteral("recDatum"))->setFormat(QStringLiteral("dd.mm.yyyy"));
    for (const char *amount : {"Betrag", "recBezahlt"})
        m_grid->Column(QLatin1String(amount))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("C1Tab"));
    auto *open = new QWidget(tabs);
    forms::column(open, {forms::wide(m_grid)});
    tabs->addTab(open, QStringLiteral("Offen"));
    QPushButton *details = runButton(this, "cmdDetails", "Details zur markierten Rechnung");
    QPushButton *remove = runButton(this, "cmdRecLoeschen", "Markierte Rechnung löschen");
    QPushButton *add = runButton(this, "cmdNeueRechnung", "Neue Rechnung");
    QPushButton *ok = runButton(this, "cmdOK", "Schließen");
    forms::column(this, {forms::wide(tabs), forms::row({details, remove, add, forms::stretch, ok})});
    connect(details, &QPushButton::clicked, this, &fRechnungen::cmdDetails_Click);
    connect(remove, &QPushButton::clicked, this, &fRechnungen::cmdRecLoeschen_Click);
    connect(add, &QPushButton::clicked, this, &fRechnungen::cmdNeueRechnung_Click);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // A double click on no invoice opens nothing.
    forms::onRowDoubleClick(*m_grid, [this] {
        // The position is tested directly instead of through invoiceChosen, which would answer a
        // double click beside the rows with a message box.
        if (CurrentColIndex() > 0 && !addressGone())
            openInvoice(CurrentColIndex());
    });
    // Binds the columns to an empty source, so the grid is in a defined state before a list is
    // set.
    setParentObj(nullptr);
}

void fRechnungen::setParentObj(const std::shared_ptr<clsRECHNUNGEN> &invoices)
{
    m_invoices = invoices;
    // Stays null when there is no list; the column bindings below are the same in both cases.
    std::shared_ptr<lists::CollectionSource> source;
    if (invoices) {
        source = std::make_shared<lists::CollectionSource>(invoices);
        source->addField<Invoice>(QStringLiteral("MitglNr"), [](const Invoice &invoice) {
            const auto payer = fRechnungenEditable(invoice).Person();
            // An invoice without a payer gives an empty value, so the cell stays blank instead of
            // showing a member number 0.
            return payer ? QVariant(payer->MITGL_NR()) : QVariant();
        });
        source->addField<Invoice>(QStringLiteral("Name"), [](const Invoice &invoice) {
            const auto payer = fRechnungenEditable(invoice).Person();
            return payer ? payer->FullName() : QString();
        });
        source->addField<Invoice>(QStringLiteral("BetragText"), [](const Invoice &invoice) {
            Invoice &held = fRechnungenEditable(invoice);
            // One cell holds the invoice sum and, in brackets, what is still open: 50 with 30 paid
            // reads as 50 (20), each with two decimals.
            return QStringLiteral("%1 (%2)").arg(fRechnungenAmount(held.Summe()), fRechnungenAmount(held.SummeOffen()));
        });
        source->addField<Invoice>(QStringLiteral("Bezahlt"), [](const Invoice &invoice) {
            return fRechnungenAmount(fRechnungenEditable(invoice).SummeZahlungseingang());
        });
        // Level 4 is the court dunning order ("Mahnbescheid").
        source->addField<Invoice>(QStringLiteral("Mahnstufe"), [](const Invoice &invoice) {
            // Level 2 is shown as "2", level 4 as "MB".
            return invoice.MAHNSTUFE() == 4 ? QStringLiteral("MB") : QString::number(invoice.MAHNSTUFE());
        });
    }
    // On the left stand the column keys from the constructor, on the right the fields of the
    // source. The date is bound to the property itself, not to a text, so the column's date format
    // and date sorting have a real date to work on.
    m_grid->setSource(source, {{QStringLiteral("MITGL_NR"), QStringLiteral("MitglNr")},
                               {QStringLiteral("Mitglied"), QStringLiteral("Name")},
                               {QStringLiteral("recDatum"), clsRECHNUNGENItem::Prop::Datum},
                               {QStringLiteral("Betrag"), QStringLiteral("BetragText")},
                               {QStringLiteral("recBezahlt"), QStringLiteral("Bezahlt")},
                               {QStringLiteral("recMahnstufe"), QStringLiteral("Mahnstufe")}});
}

int fRechnungen::CurrentColIndex() const
{
    return forms::currentPosition(*m_grid);
}

// Positions count from 1, so 0 means that no row is current. The user is told here, and callers
// simply stop on false.
bool fRechnungen::invoiceChosen() const
{
    if (m_invoices && CurrentColIndex() > 0)
        return true;
    platform::MsgBox(QStringLiteral("Bitte markieren Sie zuerst eine Rechnung, dessen Details Sie anschauen möchten."),
                     platform::vbInformation, platform::noticeTitle);
    return false;
}

// On true the dialog is already rejected, so the caller must stop at once. A list without a
// parent, or whose parent is no address, counts as not gone, and the command goes on.
bool fRechnungen::addressGone()
{
    const auto *address = m_invoices ? dynamic_cast<clsADRESSENItem *>(m_invoices->Parent()) : nullptr;
    if (!address || !forms::tellWhenGone(*address, this))
        return false;
    reject();
    return true;
}

// The choice is checked first: without a chosen row the user sees that one message, and the
// address is not looked up.
void fRechnungen::cmdDetails_Click()
{
    if (invoiceChosen() && !addressGone())
        openInvoice(CurrentColIndex());
}

// The local shared pointer keeps the invoice alive while its window is open. The list is read
// again however that window was closed, because a payment may have been recorded in it before.
void fRechnungen::openInvoice(int position)
{
    const auto invoice = m_invoices ? m_invoices->Item(position) : nullptr;
    if (!invoice)
        return;
    fRechnung dialog(this);
    dialog.setParentObj(invoice);
    platform::ShowModal(dialog);
    reload();
}

void fRechnungen::cmdRecLoeschen_Click()
{
    if (!invoiceChosen() || addressGone())
        return;
    // "No" is the preselected button, so pressing Enter by reflex deletes nothing. The right to
    // change addresses is asked after a "Yes", so whoever declines is not bothered with it.
    const int answer = platform::MsgBox(QString::fromUtf8("Möchten Sie die markierte Rechnung wirklich löschen? "
                                                          "Eventuelle Zahlungseingänge zu dieser Rechnung werden mit "
                                                          "entfernt."),
                                        platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                                        QStringLiteral("Frage"));
    if (answer != platform::vbYes || !members::mayChange(members::RechtAdresseAendern))
        return;
    const int position = CurrentColIndex();
    if (const auto invoice = m_invoices->Item(position))
        invoice->deleteWithUndo();
    // Read again whether it went or not: the list shows what is stored.
    reload();
}

// The address comes from the list's Parent; without one the command ends silently. It is needed
// below for the new invoice's ADR_INR.
void fRechnungen::cmdNeueRechnung_Click()
{
    auto *address = m_invoices ? dynamic_cast<clsADRESSENItem *>(m_invoices->Parent()) : nullptr;
    if (!address || addressGone() || !members::mayChange(members::RechtAdresseAendern))
        return;
    // The invoice joins the list before the dialog opens. Address and date are set before
    // setParentObj because the dialog shows the date and offers the payer's bookings at that
    // moment.
    const auto invoice = m_invoices->Add(pattern::StatusNew);
    invoice->setADR_INR(address->ADR_INR());
    invoice->setDatum(conv::dateTime(platform::today()));
    invoice->setKZBEZAHLT(false);
    fNeueRechnung dialog(this);
    dialog.setParentObj(invoice);
    platform::ShowModal(dialog);
    reload();
    // Comes after reload, which puts the cursor back on the earlier choice. Rows count from 1, so
    // with 3 rows the cursor goes to row 3; an empty grid is left alone.
    if (m_grid->RowCount() > 0)
        m_grid->setRow(m_grid->RowCount());
}

void fRechnungen::reload()
{
    if (m_invoices)
        forms::readRowsAgain(*m_grid, *m_invoices);
}

// Whether the address still exists is asked before its invoices are read, so a deleted address
// gives a message and no list. The dialog lives on the stack, which works because ShowModal
// returns only after it has closed.
void showInvoices(const std::shared_ptr<clsADRESSENItem> &address, QWidget *parent)
{
    if (!address || forms::tellWhenGone(*address, parent))
        return;
    const auto invoices = address->RechnungenOffen();
    invoices->Refresh();
    fRechnungen list(parent);
    list.setParentObj(invoices);
    platform::ShowModal(list);
}

} // namespace runs::invoices
