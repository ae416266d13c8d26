/*
 * Takes from/to bounds, a side and a posting state from the user and turns the field texts into
 * typed values on demand. Pressing "Anwenden" stores no values: the getters parse the fields at
 * the moment they are called, so the dialog object has to live on after it closes until the caller
 * has read them. Text that cannot be converted becomes 0 or a null date instead of raising an
 * error. LoadData sets the preset before the dialog is shown, and Cancel() tells whether the
 * values are to be used at all.
 */
#include "accounting/batches/fFIBUStapelbuchungenViewSELEKTION.h"

#include "controls/basisTextbox.h"
#include "controls/DialogButtons.h"
#include "controls/InputField.h"
#include "forms/Layout.h"
#include "platform/Amount.h"
#include "platform/BasicConversions.h"

#include <QComboBox>
#include <QRadioButton>

namespace accounting::batches {

namespace {

// A whole number of up to ten digits; 0 when the field holds none or it does not fit 32 bits.
qint32 wholeNumber(const basisTextbox *field)
{
    // Parsing in 64 bits lets a ten-digit entry be compared with the 32-bit limit before the cast:
    // "2147483647" is returned as it is, "2147483648" gives 0 instead of wrapping. Negative
    // entries give 0 as well, so the result is never below zero.
    bool ok = false;
    const qint64 value = field->Text().trimmed().toLongLong(&ok);
    return ok && value > 0 && value <= std::numeric_limits<qint32>::max() ? qint32(value) : 0;
}

// The text is tested before it is converted, so an entry that is no date ends as a null QDate; a
// time typed along with the date is dropped.
QDate dateOf(const basisTextbox *field)
{
    return conv::IsDate(field->Text()) ? conv::CDate(field->Text()).date() : QDate();
}

// Unreadable text and a typed zero both come back as 0.0, so a caller cannot tell a bound of zero
// from a missing one.
double amountOf(const basisTextbox *field)
{
    const std::optional<money::Amount> amount = money::Amount::fromText(field->Text());
    return amount ? amount->toDouble() : 0.0;
}

} // namespace

fFIBUStapelbuchungenViewSELEKTION::fFIBUStapelbuchungenViewSELEKTION(QWidget *parent)
    : QDialog(parent), m_kontoart(new QComboBox(this)),
      m_alle(new QRadioButton(QStringLiteral("Alle Buchungen"), this)),
      m_verbuchte(new QRadioButton(QStringLiteral("nur verbuchte Buchungen"), this)),
      m_nichtVerbuchte(new QRadioButton(QStringLiteral("nur nicht verbuchte Buchungen"), this))
{
    setObjectName(QStringLiteral("fFIBUStapelbuchungenViewSELEKTION"));
    setWindowTitle(QStringLiteral("Selektion"));
    // An empty caption marks the "bis" field of a pair, which gets no indentation, while captioned
    // fields share the same one. A maxLength of 0 leaves the field's own limit untouched.
    const auto field = [this](const char *name, const char *caption, int format, int maxLength) {
        basisTextbox *box = controls::inputField(this, QLatin1String(name), QString::fromUtf8(caption), format);
        if (maxLength > 0)
            box->setMaxLength(maxLength);
        box->setIndentation(caption[0] ? 1900 : 0);
        return box;
    };
    m_fields.txtBETRAGvon = field("txtBETRAGvon", "Betrag", controls::fmtDecimal, 0);
    m_fields.txtBETRAGbis = field("txtBETRAGbis", "", controls::fmtDecimal, 0);
    m_fields.txtGEGENKONTOvon = field("txtGEGENKONTOvon", "Konto/Gegenkonto", controls::fmtInteger, 10);
    m_fields.txtGEGENKONTObis = field("txtGEGENKONTObis", "", controls::fmtInteger, 0);
    m_fields.txtBELEGNUMMERvon = field("txtBELEGNUMMERvon", "Belegnummer", controls::fmtInteger, 10);
    m_fields.txtBELEGNUMMERbis = field("txtBELEGNUMMERbis", "", controls::fmtInteger, 0);
    m_fields.txtBELEGDATUMvon = field("txtBELEGDATUMvon", "Belegdatum", controls::fmtDate, 10);
    m_fields.txtBELEGDATUMbis = field("txtBELEGDATUMbis", "", controls::fmtDate, 10);
    m_fields.txtBUCHUNGSTEXT = field("txtBUCHUNGSTEXT", "Buchungstext", controls::fmtText, 0);
    for (basisTextbox *date : {m_fields.txtBELEGDATUMvon, m_fields.txtBELEGDATUMbis})
        date->setButtonCaption(QStringLiteral("wählen"));
    m_kontoart->setObjectName(QStringLiteral("txtKontoart"));
    m_kontoart->addItems({QStringLiteral("Soll"), QStringLiteral("Haben"), QStringLiteral("Beides")});
    // Index 2 is "Beides", so both sides are selected until the user chooses otherwise. Kontoart()
    // hands out the item's text and not its index, so rewording an item also changes the value
    // that reaches the criteria.
    m_kontoart->setCurrentIndex(2);
    m_alle->setObjectName(QStringLiteral("optAlle"));
    m_verbuchte->setObjectName(QStringLiteral("optVerbuchte"));
    m_nichtVerbuchte->setObjectName(QStringLiteral("optNichtVerbuchte"));
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("Anwenden"), QStringLiteral("cmdAnwenden"));
    forms::column(this,
                  {forms::row({forms::stretch, QStringLiteral("von"), forms::stretch, QStringLiteral("bis")}),
                   forms::row({m_fields.txtBETRAGvon, m_fields.txtBETRAGbis}),
                   forms::row({m_fields.txtGEGENKONTOvon, m_fields.txtGEGENKONTObis}),
                   forms::row({m_fields.txtBELEGNUMMERvon, m_fields.txtBELEGNUMMERbis}),
                   forms::row({m_fields.txtBELEGDATUMvon, m_fields.txtBELEGDATUMbis}), m_fields.txtBUCHUNGSTEXT,
                   forms::row({QStringLiteral("Soll/Haben/Beides"), m_kontoart}),
                   forms::row({QStringLiteral("Buchungen"), m_alle, m_verbuchte, m_nichtVerbuchte}), buttons.row});
    connect(buttons.ok, &QPushButton::clicked, this, &fFIBUStapelbuchungenViewSELEKTION::cmdAnwenden_Click);
    // Escape ends in the same overridden reject(), so both ways of leaving record the
    // cancellation.
    connect(buttons.cancel, &QPushButton::clicked, this, &fFIBUStapelbuchungenViewSELEKTION::reject);
}

void fFIBUStapelbuchungenViewSELEKTION::LoadData()
{
    // Without this call no radio button is checked, which SQLBuchungen() and criteria() also treat
    // as posted only; the preset makes that default visible.
    m_verbuchte->setChecked(true);
}

double fFIBUStapelbuchungenViewSELEKTION::BetragVon() const
{
    return amountOf(m_fields.txtBETRAGvon);
}
double fFIBUStapelbuchungenViewSELEKTION::BetragBis() const
{
    return amountOf(m_fields.txtBETRAGbis);
}
qint32 fFIBUStapelbuchungenViewSELEKTION::GegenkontoVon() const
{
    return wholeNumber(m_fields.txtGEGENKONTOvon);
}
qint32 fFIBUStapelbuchungenViewSELEKTION::GegenkontoBis() const
{
    return wholeNumber(m_fields.txtGEGENKONTObis);
}
qint32 fFIBUStapelbuchungenViewSELEKTION::BelegnummerVon() const
{
    return wholeNumber(m_fields.txtBELEGNUMMERvon);
}
qint32 fFIBUStapelbuchungenViewSELEKTION::BelegnummerBis() const
{
    return wholeNumber(m_fields.txtBELEGNUMMERbis);
}
QDate fFIBUStapelbuchungenViewSELEKTION::BelegDatumVon() const
{
    return dateOf(m_fields.txtBELEGDATUMvon);
}
QDate fFIBUStapelbuchungenViewSELEKTION::BelegDatumBis() const
{
    return dateOf(m_fields.txtBELEGDATUMbis);
}
QString fFIBUStapelbuchungenViewSELEKTION::Buchungstext() const
{
    return m_fields.txtBUCHUNGSTEXT->Text();
}
QString fFIBUStapelbuchungenViewSELEKTION::Kontoart() const
{
    return m_kontoart->currentText();
}

// The fragment begins with " AND", so it can only be appended to a condition that already stands
// in the caller's WHERE clause. With all bookings chosen it is empty and leaves the statement as
// it was.
QString fFIBUStapelbuchungenViewSELEKTION::SQLBuchungen() const
{
    if (m_alle->isChecked())
        return QString();
    return m_nichtVerbuchte->isChecked() ? QStringLiteral(" AND KZGEBUCHT=FALSE")
                                         : QStringLiteral(" AND KZGEBUCHT=TRUE");
}

chart::BookingCriteria fFIBUStapelbuchungenViewSELEKTION::criteria() const
{
    chart::BookingCriteria typed;
    // Filled through the public getters, so a caller that reads single values and one that takes
    // the whole structure get the same conversions, including 0 and the null date for unusable
    // entries.
    typed.betragVon = money::Amount::fromDouble(BetragVon());
    typed.betragBis = money::Amount::fromDouble(BetragBis());
    typed.gegenkontoVon = GegenkontoVon();
    typed.gegenkontoBis = GegenkontoBis();
    typed.belegnummerVon = BelegnummerVon();
    typed.belegnummerBis = BelegnummerBis();
    typed.belegDatumVon = BelegDatumVon();
    typed.belegDatumBis = BelegDatumBis();
    typed.buchungstext = Buchungstext();
    typed.kontoart = Kontoart();
    // None of the three chosen counts as the posted ones, as SQLBuchungen has it.
    using Posting = chart::BookingCriteria::Posting;
    typed.buchungen = m_alle->isChecked()             ? Posting::All
                      : m_nichtVerbuchte->isChecked() ? Posting::UnpostedOnly
                                                      : Posting::PostedOnly;
    return typed;
}

void fFIBUStapelbuchungenViewSELEKTION::cmdAnwenden_Click()
{
    // Has to come before accept(), which emits the dialog's signals: a receiver that asks Cancel()
    // there must already see the new state.
    m_cancel = false;
    accept();
}

void fFIBUStapelbuchungenViewSELEKTION::reject()
{
    // The flag starts as true but is set again here, because a dialog reopened after "Anwenden"
    // would otherwise still report the earlier acceptance.
    m_cancel = true;
    QDialog::reject();
}

} // namespace accounting::batches
