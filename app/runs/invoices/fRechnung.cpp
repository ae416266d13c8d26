/*
 * Builds the window of a single invoice and runs its commands. setParentObj stores the invoice,
 * and showInvoice copies it into the head fields, the sums and the three grids, which one template
 * fills from a row property and two functions. A recorded payment runs showInvoice again, so that
 * sums, rows and button states change together. cmdOK_Click writes the invoice before the window
 * closes, and the letter commands first ask whether the invoice still exists. The commands share
 * m_invoice and check it for null before they use it.
 */
#include "runs/invoices/fRechnung.h"

#include "controls/basisTextbox.h"
#include "controls/InputField.h"
#include "forms/GoneRow.h"
#include "forms/Layout.h"
#include "forms/RowGrid.h"
#include "lists/CollectionSource.h"
#include "platform/Amount.h"
#include "platform/DataGrid.h"
#include "runs/invoices/PaymentBookings.h"
#include "runs/invoices/RunLetters.h"
#include "tavoro/collection/clsRECHNUNGEN_MAHNUNGEN.h"
#include "tavoro/collection/clsRECHNUNGEN_POS.h"
#include "tavoro/collection/clsRECHNUNGEN_ZAHLUNGEN.h"
#include "tavoro/collection/clsRECHNUNGENItem.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/dues/clsBJOURNALItem.h"
#include "tavoro/members/clsADRESSENItem.h"

#include <functional>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>

namespace runs::invoices {

namespace {

// The head, the sum fields and the "Betrag" columns go through this one format, so the same amount
// reads the same everywhere in the window.
QString fRechnungAmount(const money::Amount &amount)
{
    return amount.format(QStringLiteral("0.00"));
}

// The grid rows carry their amounts as double, the invoice its sums as money::Amount. Converting
// first leaves a single place that decides how an amount is written.
QString fRechnungAmount(double amount)
{
    return fRechnungAmount(money::Amount::fromDouble(amount));
}

// The three grids show "Datum" or "Pos", "Beschreibung" and "Betrag" of their rows.
platform::DataGrid *fRechnungGrid(QWidget *parent, const char *name, const char *first, bool firstIsDate)
{
    platform::DataGrid *grid = forms::newRowGrid(parent);
    grid->setObjectName(QLatin1String(name));
    platform::DataGridColumn &column = grid->AddColumn(QLatin1String(first), QLatin1String(first));
    // The sort type has to follow the kind of the first column. Sorted as text, 01.02. would come
    // before 31.01. and position 10 before position 2.
    if (firstIsDate) {
        column.setFormat(QStringLiteral("dd.mm.yyyy"));
        column.setSortType(platform::DataGridSortType::Date);
    } else {
        column.setSortType(platform::DataGridSortType::Numeric);
    }
    grid->AddColumn(QStringLiteral("Beschreibung"), QStringLiteral("Beschreibung")).setWidth(260);
    platform::DataGridColumn &amount = grid->AddColumn(QStringLiteral("Betrag"), QStringLiteral("Betrag"));
    amount.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    amount.setSortType(platform::DataGridSortType::Numeric);
    return grid;
}

// A payment or dunning row can come without a booking; its description then stays blank and the
// row is still shown.
QString fRechnungBookingText(const std::shared_ptr<clsBJOURNALItem> &booking)
{
    return booking ? booking->Buch_Text() : QString();
}

// Fills a grid from the rows: its first column from the row's property (date or number), "Beschreibung" and "Betrag"
// from the two functions. The description reads the row's booking or member on first use.
template <class Row>
void fRechnungFill(platform::DataGrid &grid, std::shared_ptr<pattern::CollectionBase> rows, pattern::Property first,
                   std::function<QString(Row &)> description, std::function<double(const Row &)> amount)
{
    // The grid receives the source as a shared pointer and calls its fields after this function
    // has returned. The lambdas below therefore capture description and amount by value;
    // references to the parameters would dangle.
    auto source = std::make_shared<lists::CollectionSource>(std::move(rows));
    // The source hands out const rows, but the description functions take a mutable row because
    // reading its booking or member may load it. That is why the const is cast away here and not
    // for the amount.
    source->addField<Row>(QStringLiteral("Text"),
                          [description](const Row &row) { return description(const_cast<Row &>(row)); });
    source->addField<Row>(QStringLiteral("BetragText"),
                          [amount](const Row &row) { return fRechnungAmount(amount(row)); });
    // Column keys are found without regard to case: "POS" fills the column "Pos".
    grid.setSource(source, {{QLatin1String(first.name()), first},
                            {QStringLiteral("Beschreibung"), QStringLiteral("Text")},
                            {QStringLiteral("Betrag"), QStringLiteral("BetragText")}});
}

// The three pages use the same caption "Summe", so the object name is what tells the fields apart.
// They are locked from the start, since showInvoice is what fills them.
basisTextbox *fRechnungSumField(QWidget *parent, const char *name)
{
    basisTextbox *field = controls::inputField(parent, QLatin1String(name), QStringLiteral("Summe"));
    field->setReadOnly(true);
    field->setIndentation(800);
    field->setMinimumWidth(180);
    return field;
}

} // namespace

// The fields, grids and buttons are created as children of the dialog and laid out on their pages
// afterwards. Qt's parent ownership deletes them with the window, so the members are plain
// pointers. No invoice is needed yet: the contents come with setParentObj.
fRechnung::fRechnung(QWidget *parent)
    : QDialog(parent), m_tabs(new QTabWidget(this)),
      m_mitglNr(controls::inputField(this, QStringLiteral("txtMITGL_NR"), QStringLiteral("Mitglieds-Nr"))),
      m_name(controls::inputField(this, QStringLiteral("txtNAME"), QStringLiteral("Name"))),
      m_vorname(controls::inputField(this, QStringLiteral("txtVORNAME"), QStringLiteral("Vorname"))),
      m_datum(controls::inputField(this, QStringLiteral("txtDATUM"), QStringLiteral("Rechnungsdatum"))),
      m_summeOffen(controls::inputField(this, QStringLiteral("txtSummeOffen"), QStringLiteral("Summe offen"))),
      m_summeZahl(fRechnungSumField(this, "txtSUMMEZAHL")), m_summePos(fRechnungSumField(this, "txtSUMMEPOS")),
      m_summeMahn(fRechnungSumField(this, "txtSUMMEMAHN")),
      m_zahlungen(fRechnungGrid(this, "grdZahlungseingaenge", "Datum", true)),
      m_positionen(fRechnungGrid(this, "grdPositionen", "Pos", false)),
      m_mahnungen(fRechnungGrid(this, "grdMahnungen", "Datum", true)),
      m_cmdNeuerZahlungseingang(new QPushButton(QStringLiteral("Neuer Zahlungseingang"), this)),
      m_cmdMahnDrucken(new QPushButton(QStringLiteral("Mahnung neu drucken"), this))
{
    setObjectName(QStringLiteral("fRechnung"));
    setWindowTitle(QStringLiteral("Rechnung"));
    resize(720, 520);
    m_tabs->setObjectName(QStringLiteral("C1Tab"));
    m_cmdNeuerZahlungseingang->setObjectName(QStringLiteral("cmdNeuerZahlungseingang"));
    m_cmdMahnDrucken->setObjectName(QStringLiteral("cmdMahnDrucken"));
    // The five head fields share one indentation so that their inputs line up. The sum fields are
    // not in this list because fRechnungSumField gives them a smaller one.
    for (basisTextbox *field : {m_mitglNr, m_name, m_vorname, m_datum, m_summeOffen}) {
        field->setIndentation(1650);
        field->setMinimumWidth(190);
    }
    auto *recDrucken = new QPushButton(QStringLiteral("Rechnung neu drucken"), this);
    recDrucken->setObjectName(QStringLiteral("cmdRecDrucken"));
    auto *ok = new QPushButton(QStringLiteral("Schließen"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    // Enter presses this button unless another button has the focus. It leads to cmdOK_Click, so
    // Enter writes the invoice and does not merely close the window.
    ok->setDefault(true);

    // Each page is a widget owned by the tab control, with the given items stacked from top to
    // bottom: a grid that takes the width, then a row ending in its sum.
    const auto page = [this](std::initializer_list<forms::LayoutItem> items) {
        auto *widget = new QWidget(m_tabs);
        forms::column(widget, items);
        return widget;
    };
    // The order of the addTab calls is the order of the tabs, and the first one added is the page
    // the window opens with.
    m_tabs->addTab(
        page({forms::wide(m_zahlungen), forms::row({m_cmdNeuerZahlungseingang, forms::stretch, m_summeZahl})}),
        QString::fromUtf8("Zahlungseingänge"));
    m_tabs->addTab(page({forms::wide(m_positionen), forms::row({forms::stretch, m_summePos})}),
                   QStringLiteral("Positionen"));
    m_tabs->addTab(page({forms::wide(m_mahnungen), forms::row({forms::stretch, m_summeMahn})}),
                   QStringLiteral("Mahnungen"));
    forms::column(this, {forms::group(QStringLiteral("Rechnungskopf"),
                                      {forms::row({m_mitglNr, forms::wide(m_name), forms::wide(m_vorname)}),
                                       forms::row({forms::wide(m_datum), forms::wide(m_summeOffen)})}),
                         forms::wide(m_tabs), forms::row({m_cmdMahnDrucken, recDrucken, forms::stretch, ok})});

    connect(m_cmdNeuerZahlungseingang, &QPushButton::clicked, this, &fRechnung::cmdNeuerZahlungseingang_Click);
    connect(m_cmdMahnDrucken, &QPushButton::clicked, this, &fRechnung::XX_DoPrintMahn);
    connect(recDrucken, &QPushButton::clicked, this, &fRechnung::XX_DoPrintREC);
    connect(ok, &QPushButton::clicked, this, &fRechnung::cmdOK_Click);
}

void fRechnung::setParentObj(const std::shared_ptr<clsRECHNUNGENItem> &invoice)
{
    if (!invoice)
        return;
    // Has to be set before showInvoice, which reads everything from this member and dereferences
    // it without a check.
    m_invoice = invoice;
    showInvoice();
}

// Runs on opening and again after each recorded payment, so everything that depends on the invoice
// belongs here. It replaces the grid sources instead of changing single rows. m_invoice must not
// be null.
void fRechnung::showInvoice()
{
    clsRECHNUNGENItem &invoice = *m_invoice;
    // An invoice may have no payer; number and names are then blank, while date and sums are still
    // shown.
    const std::shared_ptr<clsADRESSENItem> payer = invoice.Person();
    m_mitglNr->setText(payer ? QString::number(payer->MITGL_NR()) : QString());
    m_name->setText(payer ? payer->NAME1() : QString());
    m_vorname->setText(payer ? payer->VORNAME() : QString());
    m_datum->setText(invoice.Datum().toString(QStringLiteral("dd.MM.yyyy")));
    m_summeOffen->setText(fRechnungAmount(invoice.SummeOffen()));
    m_summeZahl->setText(fRechnungAmount(invoice.SummeZahlungseingang()));
    m_summePos->setText(fRechnungAmount(invoice.Summe()));
    m_summeMahn->setText(fRechnungAmount(invoice.SummeMahnungen()));
    for (basisTextbox *field : {m_mitglNr, m_name, m_vorname, m_datum, m_summeOffen})
        field->setReadOnly(true);

    fRechnungFill<clsRECHNUNGEN_ZAHLUNGENItem>(
        *m_zahlungen, invoice.ZAHLUNGSEINGAENGE(), clsRECHNUNGEN_ZAHLUNGENItem::Prop::Datum,
        [](clsRECHNUNGEN_ZAHLUNGENItem &row) { return fRechnungBookingText(row.BJournal()); },
        [](const clsRECHNUNGEN_ZAHLUNGENItem &row) { return row.BETRAG(); });
    fRechnungFill<clsRECHNUNGEN_POSItem>(
        *m_positionen, invoice.Positionen(), clsRECHNUNGEN_POSItem::Prop::POS,
        [](clsRECHNUNGEN_POSItem &row) {
            // A position paid for a member gets the name in brackets: note "Beitrag" and member
            // "X" give "Beitrag (X)". Both texts go into one arg call because chained calls would
            // also replace a "%2" that happens to stand in the note.
            const auto member = row.ZahlungFuer();
            return member ? QStringLiteral("%1 (%2)").arg(row.NOTIZ(), member->FullName()) : row.NOTIZ();
        },
        [](const clsRECHNUNGEN_POSItem &row) { return row.BETRAG(); });
    fRechnungFill<clsRECHNUNGEN_MAHNUNGENItem>(
        *m_mahnungen, invoice.Mahnungen(), clsRECHNUNGEN_MAHNUNGENItem::Prop::Datum,
        [](clsRECHNUNGEN_MAHNUNGENItem &row) { return fRechnungBookingText(row.BJournal()); },
        [](const clsRECHNUNGEN_MAHNUNGENItem &row) { return row.MAHNBETRAG(); });

    // Without a dunning notice there is no dunning letter to write again.
    m_cmdMahnDrucken->setEnabled(invoice.Mahnungen()->CountAll() > 0);
    // An open sum of 20.00 enables the button; 0.00 or an overpaid -5.00 disables it. Since this
    // is part of showInvoice, the payment that settles the invoice also switches the button off.
    m_cmdNeuerZahlungseingang->setEnabled(invoice.SummeOffen().sign() > 0);
}

// bookPaymentReceived reports whether the window has to be shown anew. On false the fields and
// grids stay as they are.
void fRechnung::cmdNeuerZahlungseingang_Click()
{
    if (m_invoice && bookPaymentReceived(*m_invoice, this))
        showInvoice();
}

// Without an invoice there is nothing to write, so the window closes as rejected. The paid flag is
// raised here but not lowered: with 0.01 or -0.01 open it keeps its value, and the invoice is
// written all the same.
void fRechnung::cmdOK_Click()
{
    if (!m_invoice) {
        reject();
        return;
    }
    // Only an invoice paid to the cent is marked here: an overpaid one stays open until a payment settles it.
    if (m_invoice->SummeOffen().sign() == 0)
        m_invoice->setKZBEZAHLT(true);
    // The scope must exist before Apply so that failed() covers this write. After a failure the
    // window stays open with the invoice still in hand, and the button can be pressed again.
    pattern::ErrorScope save(m_invoice->context());
    m_invoice->Apply();
    if (!save.failed())
        accept();
}

// An invoice deleted since the window read it is said to be gone, and no letter is written of what the window holds.
void fRechnung::XX_DoPrintREC()
{
    // The checks run from left to right: tellWhenGone needs an invoice to look at and may show a
    // message, so it comes last. Without an application object nothing is asked and nothing is
    // written.
    clsApplication *root = basAllgemein::currentApplication();
    if (root && m_invoice && !forms::tellWhenGone(*m_invoice, this))
        writeInvoiceLetter(*root, *m_invoice, this);
}

void fRechnung::XX_DoPrintMahn()
{
    clsApplication *root = basAllgemein::currentApplication();
    if (root && m_invoice && !forms::tellWhenGone(*m_invoice, this))
        writeDunningLetter(*root, *m_invoice, this);
}

} // namespace runs::invoices
