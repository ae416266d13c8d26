#include "runs/invoices/fZahlungseingang.h"

#include "controls/DialogButtons.h"
#include "controls/InputField.h"
#include "controls/basisTextbox.h"
#include "forms/Layout.h"
#include "members/MemberRights.h"
#include "pattern/DataContext.h"
#include "platform/Amount.h"
#include "platform/BasicConversions.h"
#include "platform/MessageBoxes.h"
#include "runs/SaveChecks.h"
#include "shell/ErrorSink.h"
#include "tavoro/collection/clsRECHNUNGENItem.h"
#include "tavoro/collection/clsRECHNUNGEN_POS.h"
#include "tavoro/collection/clsRECHNUNGEN_POSItem.h"
#include "tavoro/core/basAllgemein.h"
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

fZahlungseingang::fZahlungseingang(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fZahlungseingang"));
    setWindowTitle(QStringLiteral("Zahlungseingang"));
    m_betrag = controls::inputField(this, QStringLiteral("txtSTICHTAG"), QStringLiteral("Betrag"),
                                    controls::fmtDecimal);
    m_betrag->setMaxLength(10);
    m_datum = controls::inputField(this, QStringLiteral("basisTextbox1"), QStringLiteral("Buchungsdatum"),
                                   controls::fmtDate);
    m_datum->setMaxLength(10);
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("Speichern"), QStringLiteral("cmdSpeichern"));
    QVBoxLayout *rows = forms::column(this, {forms::row({forms::wide(m_betrag), QString::fromUtf8("€")}), m_datum,
                                             forms::stretch});
    rows->addLayout(buttons.row);
    connect(buttons.ok, &QPushButton::clicked, this, &fZahlungseingang::cmdSpeichern_Click);
    connect(buttons.cancel, &QPushButton::clicked, this, &fZahlungseingang::reject);
}

// The typed amount and date are what the payment books: a credit on the payer's account, the payment on the
// invoice and its paid flag once nothing is open, all or nothing.
void fZahlungseingang::cmdSpeichern_Click()
{
    if (!m_invoice || m_readOnly || !members::mayChange(members::RechtAdresseAendern))
        return;
    const std::optional<money::Amount> amount = money::Amount::fromText(m_betrag->Text());
    if (!amount || amount->sign() <= 0) {
        fZahlungseingangRefuse(m_betrag, QString::fromUtf8("Bitte geben Sie einen gültigen Betrag ein."));
        return;
    }
    if (!conv::IsDate(m_datum->Text())) {
        fZahlungseingangRefuse(m_datum, QString::fromUtf8("Bitte geben Sie ein gültiges Buchungsdatum ein."));
        return;
    }
    const QDate date = conv::CDate(m_datum->Text()).date();
    if (!passesSaveChecks(*m_invoice))
        return;
    const std::shared_ptr<clsBJOURNALItem> booking = m_invoice->newPaymentBooking(date);
    if (booking) {
        booking->setHABEN(amount->toDouble());
        const qint32 key = fZahlungseingangKey(*m_invoice);
        booking->setBS_NR(key);
        booking->setKZKeinBS(key == 0);
    }
    if (!booking || !m_invoice->recordPayment(booking)) {
        // A booking that was not written leaves the payer's account again, so that no later save writes it.
        if (clsBJOURNAL *journal = booking ? booking->Parent() : nullptr;
            journal && booking->Status() == pattern::StatusNew)
            journal->Remove(booking->ColIndex());
        shell::ErrorSink::instance().ShowErrors(basAllgemein::Errors());
        return;
    }
    m_cancel = false;
    done(Accepted);
}

void fZahlungseingang::reject()
{
    m_cancel = true;
    QDialog::reject();
}

} // namespace runs::invoices
