/*
 * Edits one manual debit or transfer. Bound fields move between the entry and the form through the
 * binder; the member's number and name, the discount amount and the due dates have no binding and
 * are filled by code here. The number field and the name's pick list both lead to showMember,
 * which copies the bank details and keeps the address key in m_adrInr until the binder writes it
 * to the entry. setParentObj loads an entry and must run before the dialog is shown; the validate
 * handlers then recalculate from the typed text, not from the entry.
 */
#include "runs/manual/fManuelleLastschriftenDetails.h"

#include "controls/basisTextbox.h"
#include "controls/basisTextboxRules.h"
#include "controls/DialogButtons.h"
#include "forms/AddressLookups.h"
#include "forms/FieldTable.h"
#include "forms/Layout.h"
#include "members/MemberFields.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "tavoro/collection/clsMANUELLE_LSTItem.h"
#include "tavoro/core/RightCheck.h"
#include "tavoro/members/clsADRESSENItem.h"

#include <QPushButton>
#include <QTabWidget>

namespace runs::manual {

namespace {

const QString fManuelleLastschriftenDetailsMask = QStringLiteral("##,###,##0.00");
const QString fManuelleLastschriftenDetailsDate = QStringLiteral("dd.MM.yyyy");
// Stands in wherever the entry has no net days: in the binding's read function and in the form
// without an entry.
constexpr qint32 fManuelleLastschriftenDetailsNetDays = 14;

// The fields the entry holds; the member's number and name, the discount amount and the due dates are shown only.
const forms::Binding fManuelleLastschriftenDetailsBindings[] = {
    {.control = "txtKONTONUMMER", .property = clsMANUELLE_LSTItem::Prop::KONTO_NR, .format = forms::Format::Integer},
    {.control = "txtBLZ", .property = clsMANUELLE_LSTItem::Prop::BLZ, .format = forms::Format::Integer},
    {.control = "txtBANKNAME", .property = clsMANUELLE_LSTItem::Prop::BANKNAME},
    {.control = "txtRECHNUNGS_NR", .property = clsMANUELLE_LSTItem::Prop::RECHNUNGS_NR},
    {.control = "txtRECHNUNGS_BETRAG",
     .property = clsMANUELLE_LSTItem::Prop::RECHNUNGS_BETRAG,
     .format = forms::Format::Amount},
    {.control = "txtSKONTO_PROZENT",
     .property = clsMANUELLE_LSTItem::Prop::SKONTO_PROZENT,
     .format = forms::Format::Amount},
    {.control = "txtSKONTO_FAELLIG_TAGE",
     .property = clsMANUELLE_LSTItem::Prop::SKONTO_FAELLIG_TAGE,
     .format = forms::Format::Integer,
     .flags = forms::ZeroIsEmpty},
    {.control = "txtVZ1", .property = clsMANUELLE_LSTItem::Prop::VZ1},
    {.control = "txtVZ2", .property = clsMANUELLE_LSTItem::Prop::VZ2},
    {.control = "txtVZ3", .property = clsMANUELLE_LSTItem::Prop::VZ3},
    {.control = "txtVZ4", .property = clsMANUELLE_LSTItem::Prop::VZ4},
    {.control = "txtVZ5", .property = clsMANUELLE_LSTItem::Prop::VZ5},
    {.control = "txtVZ6", .property = clsMANUELLE_LSTItem::Prop::VZ6},
    {.control = "txtBEZAHLT_DATUM",
     .property = clsMANUELLE_LSTItem::Prop::BEZAHLT_DATUM,
     .format = forms::Format::Date,
     .flags = forms::ReadOnly},
    {.control = "txtBEZAHLT_DURCH", .property = clsMANUELLE_LSTItem::Prop::BEZAHLT_DURCH, .flags = forms::ReadOnly},
};
// Shown in their own way: an invoice date of none is today, net days of none are 14.
const forms::Binding fManuelleLastschriftenDetailsInvoiceDate{.control = "txtRECHNUNGS_DATUM",
                                                              .property = clsMANUELLE_LSTItem::Prop::RECHNUNGS_DATUM,
                                                              .format = forms::Format::Date};
const forms::Binding fManuelleLastschriftenDetailsNetDaysBinding{.control = "txtRECH_FAELLIG_TAGE",
                                                                 .property =
                                                                     clsMANUELLE_LSTItem::Prop::RECH_FAELLIG_TAGE,
                                                                 .format = forms::Format::Integer};

using controls::fmtAmount;
using controls::fmtDate;
using controls::fmtInteger;
// clang-format off
const forms::FieldRow<fManuelleLastschriftenDetails::Fields> fManuelleLastschriftenDetailsFields[] = {
    {FIELD(fManuelleLastschriftenDetails, txtMitgliedsnummer), {"Mitgliedsnummer", 0, fmtInteger}},
    {FIELD(fManuelleLastschriftenDetails, txtNAME), {"Name"}},
    {FIELD(fManuelleLastschriftenDetails, txtKONTONUMMER), {"Kontonummer"}},
    {FIELD(fManuelleLastschriftenDetails, txtBLZ), {"BLZ"}},
    {FIELD(fManuelleLastschriftenDetails, txtBANKNAME), {"Bankname"}},
    {FIELD(fManuelleLastschriftenDetails, txtRECHNUNGS_NR), {"Rechnungsnummer"}},
    {FIELD(fManuelleLastschriftenDetails, txtRECHNUNGS_DATUM), {"Rechnungsdatum", 10, fmtDate}},
    {FIELD(fManuelleLastschriftenDetails, txtRECHNUNGS_BETRAG), {"Rechnungsbetrag", 0, fmtAmount}},
    {FIELD(fManuelleLastschriftenDetails, txtSKONTO_PROZENT), {"Skonto in %", 0, fmtAmount}},
    {FIELD(fManuelleLastschriftenDetails, txtSKONTO_BETRAG), {"Skontobetrag", 0, fmtAmount}},
    {FIELD(fManuelleLastschriftenDetails, txtRECH_FAELLIG_TAGE), {"- netto", 0, fmtInteger}},
    {FIELD(fManuelleLastschriftenDetails, txtRECH_FAELLIG_DATUM), {""}},
    {FIELD(fManuelleLastschriftenDetails, txtSKONTO_FAELLIG_TAGE), {"- mit Skontoabzug", 0, fmtInteger}},
    {FIELD(fManuelleLastschriftenDetails, txtSKONTO_FAELLIG_DATUM), {""}},
    {FIELD(fManuelleLastschriftenDetails, txtVZ1), {"Verwendungszweck 1", 27}},
    {FIELD(fManuelleLastschriftenDetails, txtVZ2), {"Verwendungszweck 2", 27}},
    {FIELD(fManuelleLastschriftenDetails, txtVZ3), {"Verwendungszweck 3", 27}},
    {FIELD(fManuelleLastschriftenDetails, txtVZ4), {"Verwendungszweck 4", 27}},
    {FIELD(fManuelleLastschriftenDetails, txtVZ5), {"Verwendungszweck 5", 27}},
    {FIELD(fManuelleLastschriftenDetails, txtVZ6), {"Verwendungszweck 6", 27}},
    {FIELD(fManuelleLastschriftenDetails, txtBEZAHLT_DATUM), {"bezahlt am / durch", 0, fmtDate}},
    {FIELD(fManuelleLastschriftenDetails, txtBEZAHLT_DURCH), {""}},
};
// clang-format on

const forms::PickList fManuelleLastschriftenDetailsMembers{
    "SELECT MITGL_NR, NAME1, VORNAME, STRASSE, PLZ, ORT, ADR_INR FROM ADRESSEN WHERE KZEHEMALIG = FALSE ORDER BY "
    "ADRESSEN.NAME1 ASC",
    "ADR_INR", "ADR_INR", "MITGL_NR;M-NR|NAME1;Name|VORNAME;Vorname|STRASSE;Strasse|PLZ;PLZ|ORT;Ort", "NAME1"};
// The key is the bank code alone, but DISTINCT works on code and name together, so a code stored
// with two spellings of its bank appears twice. Addresses without a code are left out.
const forms::PickList fManuelleLastschriftenDetailsBankCodes{
    "SELECT DISTINCT BLZ, BANKNAME FROM ADRESSEN WHERE BLZ IS NOT NULL AND BLZ <> '' ORDER BY BLZ ASC", "BLZ", "BLZ",
    "BLZ;BLZ|BANKNAME;Bankname", "BLZ"};

// Empty or unreadable text counts as 0, so the calculations below need no error path: a missing
// percentage simply gives a discount of 0.
double fManuelleLastschriftenDetailsNumber(const QString &text)
{
    bool ok = false;
    const double value = conv::CDbl(text, &ok);
    return ok ? value : 0;
}

QString fManuelleLastschriftenDetailsAmount(double value)
{
    return money::Amount::fromDouble(value).format(fManuelleLastschriftenDetailsMask);
}

} // namespace

// The order matters: the fields are made first, then laid out, bound and connected, and the empty
// form is loaded at the end. The caption set here is for debits; the list replaces it according to
// its kind.
fManuelleLastschriftenDetails::fManuelleLastschriftenDetails(QWidget *parent)
    : EditDialog(QStringLiteral("fManuelleLastschriftenDetails"), parent),
      m_binder(*this, QStringLiteral("fManuelleLastschriftenDetails"))
{
    setWindowTitle(QStringLiteral("Lastschriften anlegen"));
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabDetails"));
    auto *page = new QWidget(tabs);
    tabs->addTab(page, QStringLiteral("Details"));
    // Fills m_fields from the table above; the layout, the locks and the connections below use
    // these pointers and have to come after it.
    forms::makeFields(m_fields, fManuelleLastschriftenDetailsFields,
                      [page](const char *name, const forms::FieldLook &look) {
                          return members::newField(page, name, look.caption, look.input, look.maxLength);
                      });
    const Fields &f = m_fields;
    m_cmdVerwendungszweck = new QPushButton(QStringLiteral("Verwendungszweck erstellen"), page);
    m_cmdVerwendungszweck->setObjectName(QStringLiteral("cmdVerwendungszweck"));
    forms::column(page, {f.txtMitgliedsnummer,
                         f.txtNAME,
                         f.txtKONTONUMMER,
                         f.txtBLZ,
                         f.txtBANKNAME,
                         f.txtRECHNUNGS_NR,
                         f.txtRECHNUNGS_DATUM,
                         f.txtRECHNUNGS_BETRAG,
                         f.txtSKONTO_PROZENT,
                         f.txtSKONTO_BETRAG,
                         forms::row({"Fällig ab", forms::wide(f.txtRECH_FAELLIG_TAGE),
                                     "Tage =", forms::wide(f.txtRECH_FAELLIG_DATUM)}),
                         forms::row({"Fällig ab", forms::wide(f.txtSKONTO_FAELLIG_TAGE),
                                     "Tage =", forms::wide(f.txtSKONTO_FAELLIG_DATUM)}),
                         m_cmdVerwendungszweck,
                         f.txtVZ1,
                         f.txtVZ2,
                         f.txtVZ3,
                         f.txtVZ4,
                         f.txtVZ5,
                         f.txtVZ6,
                         forms::row({forms::wide(f.txtBEZAHLT_DATUM), forms::wide(f.txtBEZAHLT_DURCH)}),
                         forms::stretch});
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("Speichern"), QStringLiteral("cmdSpeichern"));
    m_cmdSpeichern = buttons.ok;
    buttons.cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
    forms::column(this, {tabs, buttons.row});
    resize(560, 760);

    m_binder.bind(fManuelleLastschriftenDetailsBindings);
    // A binding with its own read and write functions. Reading copes with a missing entry and
    // gives today, while writing uses m_entry directly and needs one to be set.
    m_binder.bind(fManuelleLastschriftenDetailsInvoiceDate,
                  {[this]() -> QVariant {
                       const QDateTime stored = m_entry ? m_entry->RECHNUNGS_DATUM() : QDateTime();
                       return conv::isZeroDate(stored) || !stored.isValid() ? conv::dateTime(platform::today())
                                                                            : stored;
                   },
                   [this](const QVariant &value) { m_entry->setRECHNUNGS_DATUM(value.toDateTime()); }});
    // Days of 0 or less are shown as 14, while 30 stays 30. Writing stores the number as it comes
    // from the field, without a default.
    m_binder.bind(fManuelleLastschriftenDetailsNetDaysBinding,
                  {[this]() -> QVariant {
                       const qint32 days = m_entry ? m_entry->RECH_FAELLIG_TAGE() : 0;
                       return days > 0 ? days : fManuelleLastschriftenDetailsNetDays;
                   },
                   [this](const QVariant &value) { m_entry->setRECH_FAELLIG_TAGE(value.toInt()); }});
    // The member chosen is the entry's address.
    m_binder.setBeforeWrite([this] {
        if (m_entry)
            m_entry->setADR_INR(m_adrInr);
    });
    // The binder has to be a page of the form before the setParentObj call below, which gives the
    // item to both.
    form().addPage(m_binder);
    // The same right the list asks for before it opens this dialog.
    form().setRight(tavoro::RechtBeitragseinzug);

    lockShownFields();
    // The due dates and the payer stand beside their captions.
    for (basisTextbox *uncaptioned : {f.txtRECH_FAELLIG_DATUM, f.txtSKONTO_FAELLIG_DATUM, f.txtBEZAHLT_DURCH})
        uncaptioned->setShowLabel(false);
    forms::setPickList(*f.txtNAME, fManuelleLastschriftenDetailsMembers);
    // The key handed over is ADR_INR, as the pick list names it, not the member number.
    forms::onPicked(*f.txtNAME, [this](const QString &key) {
        // Emptied first, so that a key that is no number or finds no address does not leave the
        // former member's bank details under the new choice.
        clearMember();
        bool ok = false;
        const qint32 adrInr = key.toInt(&ok);
        if (ok)
            showMember(0, adrInr);
    });
    forms::setPickList(*f.txtBLZ, fManuelleLastschriftenDetailsBankCodes);
    // The one handler of these four that can refuse the input through its bool argument; the three
    // below ignore it and just update other fields.
    connect(f.txtMitgliedsnummer, &basisTextbox::MyValidate, this,
            &fManuelleLastschriftenDetails::txtMitgliedsnummer_Validate);
    connect(f.txtBLZ, &basisTextbox::MyValidate, this, [this](bool &) { txtBLZ_Validate(); });
    connect(f.txtSKONTO_PROZENT, &basisTextbox::MyValidate, this, [this](bool &) { showDiscount(); });
    connect(f.txtRECH_FAELLIG_TAGE, &basisTextbox::MyValidate, this, [this](bool &) { showNetDueDate(); });
    connect(m_cmdVerwendungszweck, &QPushButton::clicked, this,
            &fManuelleLastschriftenDetails::cmdVerwendungszweck_Click);
    connect(m_cmdSpeichern, &QPushButton::clicked, this, &fManuelleLastschriftenDetails::XX_Speichern);
    // "Abbrechen" never asks: the entry keeps what it held and a new one leaves its list.
    connect(buttons.cancel, &QPushButton::clicked, this, &fManuelleLastschriftenDetails::XX_Abbrechen);
    // Comes last because it uses the fields, the binder and the form set up above. It gives the
    // dialog a defined empty state until the caller sets an entry.
    setParentObj(nullptr);
}

// Makes these six fields read-only: they are looked up, calculated or set by the bank file run. It
// is called again after setReadOnly, so that opening the form for an unpaid entry does not leave
// them open as well.
void fManuelleLastschriftenDetails::lockShownFields()
{
    const Fields &f = m_fields;
    for (basisTextbox *shown : {f.txtBANKNAME, f.txtSKONTO_BETRAG, f.txtRECH_FAELLIG_DATUM, f.txtSKONTO_FAELLIG_DATUM,
                                f.txtBEZAHLT_DATUM, f.txtBEZAHLT_DURCH})
        shown->setReadOnly(true);
}

// Takes the date from the field, so a typed date counts before it is saved. Text that is no date
// gives an invalid QDate, which callers must test before adding days.
QDate fManuelleLastschriftenDetails::invoiceDate() const
{
    bool ok = false;
    const QDateTime date = conv::CDate(m_fields.txtRECHNUNGS_DATUM->Text(), &ok);
    return ok ? date.date() : QDate();
}

// Resets the address key together with the five fields. A key left behind would be written to the
// entry although the form shows no member.
void fManuelleLastschriftenDetails::clearMember()
{
    m_adrInr = 0;
    const Fields &f = m_fields;
    for (basisTextbox *box : {f.txtMitgliedsnummer, f.txtNAME, f.txtKONTONUMMER, f.txtBLZ, f.txtBANKNAME})
        box->setText(QString());
}

// Looks the member up by number or by address key; callers pass 0 for the one they do not have. It
// returns false without an entry or a match and then changes neither the fields nor m_adrInr,
// which setParentObj relies on to keep the entry's own details.
bool fManuelleLastschriftenDetails::showMember(qint32 mitglNr, qint32 adrInr)
{
    if (!m_entry)
        return false;
    const auto member = m_entry->GetMitglied(mitglNr, adrInr);
    if (!member)
        return false;
    // Taken from the member found, not from the argument, which is 0 when the search was by
    // number.
    m_adrInr = member->ADR_INR();
    m_fields.txtMitgliedsnummer->setText(QString::number(member->MITGL_NR()));
    m_fields.txtNAME->setText(member->FullNameNV());
    m_fields.txtKONTONUMMER->setText(member->KONTO_NR());
    m_fields.txtBLZ->setText(member->BLZ());
    m_fields.txtBANKNAME->setText(member->BANKNAME());
    return true;
}

// Loads an entry, or the empty form for null. The bound fields come first, then the member, then
// the values calculated from them, and the locks at the end.
void fManuelleLastschriftenDetails::setParentObj(const std::shared_ptr<clsMANUELLE_LSTItem> &entry)
{
    // Set before the binder gets the item, because the read functions for invoice date and net
    // days look at m_entry.
    m_entry = entry;
    m_adrInr = 0;
    m_binder.setItem(entry);
    form().setItem(entry);
    const Fields &f = m_fields;
    // These four have no binding, so the binder does not replace their text; without this the
    // previous entry's values could stay visible.
    for (basisTextbox *box : {f.txtMitgliedsnummer, f.txtNAME, f.txtRECH_FAELLIG_DATUM, f.txtSKONTO_FAELLIG_DATUM})
        box->setText(QString());
    // Without an entry the form shows its defaults: today, 14 days and a discount of 0. The return
    // keeps the code below from using a null entry.
    if (!entry) {
        m_fields.txtRECHNUNGS_DATUM->setText(platform::today().toString(fManuelleLastschriftenDetailsDate));
        m_fields.txtRECH_FAELLIG_TAGE->setText(QString::number(fManuelleLastschriftenDetailsNetDays));
        m_fields.txtSKONTO_BETRAG->setText(fManuelleLastschriftenDetailsAmount(0));
        return;
    }
    // The member and bank fields show the address as it is now. An address not found (none, or a former member)
    // keeps the entry's own bank details and address key, so that saving it loses nothing.
    m_adrInr = entry->ADR_INR();
    // A key of 0 or less means no address is linked, so there is nothing to look up.
    if (entry->ADR_INR() > 0)
        showMember(0, entry->ADR_INR());
    // Reads amount and percentage from the fields, so it has to follow the binder's setItem.
    showDiscount();
    const QDate invoice = invoiceDate();
    // Uses the days stored in the entry. An invoice of 10 March with 14 days shows 24 March;
    // stored days of 0 or an unreadable invoice date leave the field empty.
    if (entry->RECH_FAELLIG_TAGE() > 0 && invoice.isValid())
        m_fields.txtRECH_FAELLIG_DATUM->setText(
            invoice.addDays(entry->RECH_FAELLIG_TAGE()).toString(fManuelleLastschriftenDetailsDate));
    if (entry->SKONTO_FAELLIG_TAGE() > 0 && invoice.isValid())
        m_fields.txtSKONTO_FAELLIG_DATUM->setText(
            invoice.addDays(entry->SKONTO_FAELLIG_TAGE()).toString(fManuelleLastschriftenDetailsDate));
    // An entry in a bank file is shown only.
    const bool processed = entry->bezahlt();
    // Set for both cases, so that loading an open entry after a paid one opens the form again.
    setReadOnly(processed);
    lockShownFields();
    // Number and name are not bound fields, so their state is set here explicitly. A paid entry
    // must not get another member.
    m_fields.txtMitgliedsnummer->setReadOnly(processed);
    m_fields.txtNAME->setReadOnly(processed);
    m_cmdSpeichern->setEnabled(!processed);
    m_cmdVerwendungszweck->setEnabled(!processed);
}

// Runs when the number field is validated. Empty text, text that is no number and numbers of 0 or
// less pass without a lookup; a number above 0 must belong to a member or the input is refused.
void fManuelleLastschriftenDetails::txtMitgliedsnummer_Validate(bool &cancel)
{
    const QString text = m_fields.txtMitgliedsnummer->Text().trimmed();
    bool ok = false;
    const qint32 number = text.toInt(&ok);
    if (!ok || number <= 0)
        return;
    if (!showMember(number, 0)) {
        platform::MsgBox(QStringLiteral("Die Mitgliedsnummer ist nicht gültig, bitte korrigieren Sie Ihre Eingabe."),
                         platform::vbInformation, platform::noticeTitle);
        // Tells the text box to refuse the input. The failed lookup changed nothing, so the other
        // member fields still show what they held.
        cancel = true;
    }
}

// Looks for the bank's name among the stored addresses, since the user cannot type into that
// field. If several names are stored for the code, the first one returned is used; if none is
// found, the shown name stays.
void fManuelleLastschriftenDetails::txtBLZ_Validate()
{
    const QString bank =
        forms::firstStoredValue(QStringLiteral("SELECT DISTINCT BANKNAME FROM ADRESSEN WHERE BLZ = ?"),
                                {m_fields.txtBLZ->Text()}, objectName(), QStringLiteral("txtBLZ_Validate"));
    if (!bank.isEmpty())
        m_fields.txtBANKNAME->setText(bank);
}

// Calculates from the two text fields: 250 with 2 percent gives 250 * 2 / 100 = 5. It runs when an
// entry is loaded and when the percentage is validated. The result is for display and has no
// binding that would write it to the entry.
void fManuelleLastschriftenDetails::showDiscount()
{
    const double amount = fManuelleLastschriftenDetailsNumber(m_fields.txtRECHNUNGS_BETRAG->Text());
    const double percent = fManuelleLastschriftenDetailsNumber(m_fields.txtSKONTO_PROZENT->Text());
    m_fields.txtSKONTO_BETRAG->setText(fManuelleLastschriftenDetailsAmount(amount * percent / 100));
}

// Recalculates the date from the typed days. A fraction is cut off, so 14.7 counts as 14, and
// unreadable text counts as 0 days, which shows the invoice date itself. Without a valid invoice
// date the field is emptied.
void fManuelleLastschriftenDetails::showNetDueDate()
{
    const QDate invoice = invoiceDate();
    const qint32 days = qint32(fManuelleLastschriftenDetailsNumber(m_fields.txtRECH_FAELLIG_TAGE->Text()));
    m_fields.txtRECH_FAELLIG_DATUM->setText(
        invoice.isValid() ? invoice.addDays(days).toString(fManuelleLastschriftenDetailsDate) : QString());
}

void fManuelleLastschriftenDetails::cmdVerwendungszweck_Click()
{
    // The prefix takes 8 of the 27 characters the field is set up for, which leaves 19 for the
    // invoice number.
    m_fields.txtVZ1->setText(QStringLiteral("Re.-Nr. ") + m_fields.txtRECHNUNGS_NR->Text());
    const QDate invoice = invoiceDate();
    // Prefix and date take 10 characters each, 20 of 27. Without a valid date the prefix stands
    // alone.
    m_fields.txtVZ2->setText(QStringLiteral("Re.-Datum ") +
                             (invoice.isValid() ? invoice.toString(fManuelleLastschriftenDetailsDate) : QString()));
    const QString discount = m_fields.txtSKONTO_BETRAG->Text();
    // The shown text is read back as a number for the test. At 0 the third line is left as it is,
    // so a text typed there stays.
    if (fManuelleLastschriftenDetailsNumber(discount) > 0)
        m_fields.txtVZ3->setText(QStringLiteral("abzgl. Skonto ") + discount);
}

} // namespace runs::manual
