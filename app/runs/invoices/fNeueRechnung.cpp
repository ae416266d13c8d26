/*
 * A dialog that makes a new invoice out of a payer's open bookings. setParentObj loads the
 * bookings and lists them, and each row carries the position of its booking in m_bookings, which
 * the later steps use to find it again. The save button first settles what happens to unmarked
 * credits, then starts the form's save. That save uses two hooks: takePositions turns the marked
 * rows into invoice positions, and saveInvoice writes the invoice together with the credits kept
 * back.
 */
#include "runs/invoices/fNeueRechnung.h"

#include "controls/basisTextbox.h"
#include "controls/DialogButtons.h"
#include "controls/InputField.h"
#include "forms/Binder.h"
#include "forms/Layout.h"
#include "members/MemberRights.h"
#include "pattern/UnitOfWork.h"
#include "platform/Amount.h"
#include "platform/MessageBoxes.h"
#include "tavoro/collection/clsRECHNUNGEN_POS.h"
#include "tavoro/collection/clsRECHNUNGENItem.h"
#include "tavoro/dues/BookingMarks.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/members/clsADRESSENItem.h"
#include "tavoro/members/clsHISTORY.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace runs::invoices {

namespace {

const forms::Binding fNeueRechnungBindings[] = {
    {.control = "txtDATUM",
     .property = clsRECHNUNGENItem::Prop::Datum,
     .format = forms::Format::Date,
     .flags = forms::Required},
};

// A debit counts as what it charges, a credit as what it takes off.
money::Amount fNeueRechnungAmount(const clsBJOURNALItem &booking)
{
    // A debit of 12.50 gives 12.50 and a credit of 5 gives -5.00. The sign goes into the row text
    // as well as the amount of the position, so a marked credit lowers the invoice.
    return booking.SOLL() > 0 ? money::Amount::fromDouble(booking.SOLL()) : money::Amount::fromDouble(-booking.HABEN());
}

QString fNeueRechnungLine(const clsBJOURNALItem &booking)
{
    // cmdSpeichern_Click looks for a minus after a space in this text to find credits, so the
    // space before the amount has to stay.
    return QStringLiteral("%1 [%2] %3 € \"%4\"")
        .arg(booking.BUCH_DAT().toString(QStringLiteral("dd.MM.yyyy")))
        .arg(booking.BS_NR())
        .arg(fNeueRechnungAmount(booking).format(QStringLiteral("0.00")), booking.Buch_Text());
}

} // namespace

fNeueRechnung::fNeueRechnung(QWidget *parent)
    : EditDialog(QStringLiteral("fNeueRechnung"), parent), m_binder(*this, objectName()), m_list(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("Neue Rechnung"));
    resize(560, 420);
    basisTextbox *date =
        controls::inputField(this, QStringLiteral("txtDATUM"), QStringLiteral("Rechnungsdatum"), controls::fmtDate);
    date->setMaxLength(10);
    m_list->setObjectName(QStringLiteral("lstRechnung"));
    // In this mode a click toggles one row and leaves the others as they are, so several bookings
    // can be marked without a modifier key.
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    auto *hint = new QLabel(QString::fromUtf8("Bitte wählen Sie aus, welche offenen Buchungen Sie in die Rechnung "
                                              "übernehmen wollen."),
                            this);
    hint->setWordWrap(true);
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("Speichern"), QStringLiteral("cmdSpeichern"));
    m_cmdSpeichern = buttons.ok;
    forms::column(this,
                  {forms::group(QStringLiteral("Neue Rechnung"), {date, hint, forms::wide(m_list)}), buttons.row});

    m_binder.bind(fNeueRechnungBindings);
    form().addPage(m_binder);
    form().setRight(members::RechtAdresseAendern);
    // The positions are built ahead of validation, so that the invoice is checked with them in
    // place.
    form().setBeforeValidate([this] { takePositions(); });
    form().setWrite([this] { saveInvoice(); });
    connect(buttons.ok, &QPushButton::clicked, this, &fNeueRechnung::cmdSpeichern_Click);
    connect(buttons.cancel, &QPushButton::clicked, this, &fNeueRechnung::XX_Abbrechen);
}

void fNeueRechnung::setParentObj(const std::shared_ptr<clsRECHNUNGENItem> &invoice)
{
    m_invoice = invoice;
    // Cleared before the new invoice is looked at, so that a null invoice or a second call leaves
    // no rows pointing into an old collection.
    m_list->clear();
    m_bookings.reset();
    m_binder.setItem(invoice);
    form().setItem(invoice);
    if (invoice) {
        m_bookings = std::make_shared<clsBJOURNAL>();
        m_bookings->setParent(invoice.get());
        // Bookings another invoice, a run or a payment already holds are not offered: they would be charged or
        // credited twice. Those kept back for a manual invoice (-99) are.
        m_bookings->OpenCollection(
            QStringLiteral("SELECT * FROM BJOURNAL WHERE (SOLL > 0 OR HABEN > 0) AND ADR_INR = ? AND "
                           "bjoKZVerarbeitet = FALSE AND (ID_RECHNUNGENPOS IS NULL OR ID_RECHNUNGENPOS = 0 OR "
                           "ID_RECHNUNGENPOS = -99) AND (ID_LASTSCHRIFTENPOS IS NULL OR ID_LASTSCHRIFTENPOS = 0) AND "
                           "ID NOT IN (SELECT ID_BJOURNAL FROM RECHNUNGEN_ZAHLUNGEN WHERE ID_BJOURNAL IS NOT NULL) "
                           "ORDER BY ID ASC"),
            QVariantList{invoice->ADR_INR()});
        for (qint32 position = 1; position <= m_bookings->CountAll(); ++position) {
            const auto booking = m_bookings->Item(position);
            auto *line = new QListWidgetItem(fNeueRechnungLine(*booking), m_list);
            // Collections count from 1 while list rows count from 0, so the row stores the
            // collection's own position. The order of m_bookings must not change while the dialog
            // is open.
            line->setData(Qt::UserRole, position);
            // Debits start marked; credits are left for the user to choose.
            line->setSelected(booking->SOLL() > 0);
        }
    }
    // Covers a null invoice as well as a payer with no open bookings.
    m_cmdSpeichern->setEnabled(m_list->count() > 0);
}

void fNeueRechnung::cmdSpeichern_Click()
{
    // One pass gathers both facts: whether there is anything to charge, and whether a credit was
    // left out and needs the question below.
    bool marked = false;
    bool unmarkedCredit = false;
    for (int row = 0; row < m_list->count(); ++row) {
        const QListWidgetItem *line = m_list->item(row);
        marked = marked || line->isSelected();
        unmarkedCredit = unmarkedCredit || (!line->isSelected() && line->text().contains(QStringLiteral(" -")));
    }
    if (!marked) {
        platform::MsgBox(QStringLiteral("Bitte markieren Sie mindestens eine Buchung die Sie verrechnen möchten."),
                         platform::vbInformation, platform::noticeTitle);
        return;
    }
    // The question appears only when a credit is left unmarked. Otherwise the flag is simply true.
    // It has to be set before the save starts, because saveInvoice reads it.
    m_keepCredits =
        !unmarkedCredit ||
        platform::MsgBox(QStringLiteral("Sollen nicht markierten Haben-Buchungen auch weiterhin bei "
                                        "manueller Rechnung vorgeschlagen werden?"),
                         platform::vbYesNo | platform::vbQuestion, QStringLiteral("Frage")) == platform::vbYes;
    form().save();
}

void fNeueRechnung::takePositions()
{
    // A save may be tried again with other marks after it was refused, so the positions of the
    // earlier try go first. Without this the same booking would stand in the invoice twice.
    const auto positions = m_invoice->Positionen();
    while (positions->CountAll() > 0)
        positions->Remove(positions->CountAll());
    for (int row = 0; row < m_list->count(); ++row) {
        const QListWidgetItem *line = m_list->item(row);
        // An unmarked row gives null here and is passed over like a booking that is not found.
        const auto booking = line->isSelected() ? m_bookings->Item(line->data(Qt::UserRole).toInt()) : nullptr;
        if (!booking)
            continue;
        const auto position = positions->Add(pattern::StatusNew);
        position->setBS_NR(booking->BS_NR());
        position->setNOTIZ(booking->Buch_Text());
        position->setBETRAG(fNeueRechnungAmount(*booking).toDouble());
        const auto payer = booking->Zahler();
        position->setWKZ(payer ? payer->WKZ() : 0);
        position->setZAHLUNGFUER_ADRINR(booking->ADR_INR());
        position->setZAHLUNGSTYP(0);
        position->setBEITRAGSART(booking->ART().toInt());
        // Marked with the position in the invoice's save, which refuses a booking taken meanwhile.
        position->coverBooking(booking->ID());
    }
}

void fNeueRechnung::saveInvoice()
{
    // The invoice and the credits kept back for the next manual one stand together or not at all.
    pattern::UnitOfWork work(m_invoice->context());
    work.keep(*m_invoice);
    // Without a begun unit nothing is written, neither the invoice nor the marks on the credits.
    if (!work.begun())
        return;
    clsHISTORY history;
    m_invoice->Apply(&history);
    // The credits are touched only after the invoice was written without a failure, and only if
    // the user wants them offered again.
    if (!work.failed() && m_keepCredits) {
        QList<qint32> credits;
        for (int row = 0; row < m_list->count(); ++row) {
            const QListWidgetItem *line = m_list->item(row);
            const auto booking = line->isSelected() ? nullptr : m_bookings->Item(line->data(Qt::UserRole).toInt());
            // The list holds only bookings with a debit or a credit above 0, so no debit means a
            // credit. Unmarked debits stay unchanged and are offered again next time.
            if (booking && booking->SOLL() <= 0)
                credits << booking->ID();
        }
        members::keepForManualInvoice(m_invoice->context(), credits);
    }
    work.commit();
}

} // namespace runs::invoices
