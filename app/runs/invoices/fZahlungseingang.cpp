#include "runs/invoices/fZahlungseingang.h"

#include "controls/basisTextbox.h"
#include "controls/DialogButtons.h"
#include "controls/InputField.h"
#include "forms/Layout.h"
#include "members/MemberRights.h"
#include "platform/Amount.h"
#include "platform/BasicConversions.h"
#include "platform/MessageBoxes.h"
#include "tavoro/collection/clsRECHNUNGEN_POS.h"
#include "tavoro/collection/clsRECHNUNGEN_POSItem.h"
#include "tavoro/collection/clsRECHNUNGENItem.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/dues/clsBJOURNALItem.h"

namespace runs::invoices {

namespace {

void fZahlungseingangRefuse(basisTextbox *field, const QString &text)
{
    platform::MsgBox(text, platform::vbInformation, QStringLiteral("Hinweis"));
    field->setFocus();
}

// The dues key a payment is booked under: the one key of the invoice's positions, else none (0), since the dialog
// cannot tell which of several keys the money is for.
qint32 fZahlungseingangKey(clsRECHNUNGENItem &invoice)
{
    const std::shared_ptr<clsRECHNUNGEN_POS> positions = invoice.Positionen();
    qint32 key = 0;
    for (qint32 position = 1; positions && position <= positions->CountAll(); ++position) {
        const qint32 positionKey = positions->Item(position)->BS_NR();
        if (key != 0 && positionKey != key)
            return 0;
        key = positionKey;
    }
    return key;
}

} // namespace

fZahlungseingang::fZahlungseingang(QWidget *parent) : EditDialog(QStringLiteral("fZahlungseingang"), parent)
{
    setWindowTitle(QStringLiteral("Zahlungseingang"));
    m_betrag =
        controls::inputField(this, QStringLiteral("txtSTICHTAG"), QStringLiteral("Betrag"), controls::fmtDecimal);
    m_betrag->setMaxLength(10);
    m_datum =
        controls::inputField(this, QStringLiteral("basisTextbox1"), QStringLiteral("Buchungsdatum"), controls::fmtDate);
    m_datum->setMaxLength(10);
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("Speichern"), QStringLiteral("cmdSpeichern"));
    QVBoxLayout *rows =
        forms::column(this, {forms::row({forms::wide(m_betrag), QString::fromUtf8("€")}), m_datum, forms::stretch});
    rows->addLayout(buttons.row);

    // The typed values are no property of the invoice: they become the payment's booking when the save writes.
    form().addPage({}, [this] { return !m_betrag->Text().isEmpty() || !m_datum->Text().isEmpty(); });
    form().setRight(members::RechtAdresseAendern);
    form().setFieldChecks([this] { return !ReadOnly() && typedValuesValid(); });
    form().setWrite([this] { recordPayment(); });
    connect(buttons.ok, &QPushButton::clicked, this, &fZahlungseingang::XX_Speichern);
    connect(buttons.cancel, &QPushButton::clicked, this, &fZahlungseingang::XX_Abbrechen);
}

void fZahlungseingang::setParentObj(const std::shared_ptr<clsRECHNUNGENItem> &invoice)
{
    m_invoice = invoice;
    form().setItem(invoice);
}

bool fZahlungseingang::typedValuesValid()
{
    const std::optional<money::Amount> amount = money::Amount::fromText(m_betrag->Text());
    if (!amount || amount->sign() <= 0) {
        fZahlungseingangRefuse(m_betrag, QString::fromUtf8("Bitte geben Sie einen gültigen Betrag ein."));
        return false;
    }
    if (!conv::IsDate(m_datum->Text())) {
        fZahlungseingangRefuse(m_datum, QString::fromUtf8("Bitte geben Sie ein gültiges Buchungsdatum ein."));
        return false;
    }
    return true;
}

// The typed amount and date are what the payment books: a credit on the payer's account, the payment on the
// invoice and its paid flag once nothing is open, all or nothing.
void fZahlungseingang::recordPayment()
{
    const money::Amount amount = money::Amount::fromText(m_betrag->Text()).value_or(money::Amount());
    const QDate date = conv::CDate(m_datum->Text()).date();
    const std::shared_ptr<clsBJOURNALItem> booking = m_invoice->newPaymentBooking(date);
    if (booking) {
        booking->setHABEN(amount.toDouble());
        const qint32 key = fZahlungseingangKey(*m_invoice);
        booking->setBS_NR(key);
        booking->setKZKeinBS(key == 0);
    }
    if (booking && m_invoice->recordPayment(booking))
        return;
    // A booking that was not written leaves the payer's account again, so that no later save writes it.
    if (clsBJOURNAL *journal = booking ? booking->Parent() : nullptr;
        journal && booking->Status() == pattern::StatusNew)
        journal->Remove(booking->ColIndex());
}

} // namespace runs::invoices
