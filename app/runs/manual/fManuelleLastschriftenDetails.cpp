#include "runs/manual/fManuelleLastschriftenDetails.h"

#include "controls/basisTextbox.h"
#include "controls/basisTextboxRules.h"
#include "controls/DialogButtons.h"
#include "forms/AddressLookups.h"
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

const forms::PickList fManuelleLastschriftenDetailsMembers{
    "SELECT MITGL_NR, NAME1, VORNAME, STRASSE, PLZ, ORT, ADR_INR FROM ADRESSEN WHERE KZEHEMALIG = FALSE ORDER BY "
    "ADRESSEN.NAME1 ASC",
    "ADR_INR", "ADR_INR", "MITGL_NR;M-NR|NAME1;Name|VORNAME;Vorname|STRASSE;Strasse|PLZ;PLZ|ORT;Ort", "NAME1"};
const forms::PickList fManuelleLastschriftenDetailsBankCodes{
    "SELECT DISTINCT BLZ, BANKNAME FROM ADRESSEN WHERE BLZ IS NOT NULL AND BLZ <> '' ORDER BY BLZ ASC", "BLZ", "BLZ",
    "BLZ;BLZ|BANKNAME;Bankname", "BLZ"};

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

fManuelleLastschriftenDetails::fManuelleLastschriftenDetails(QWidget *parent)
    : EditDialog(QStringLiteral("fManuelleLastschriftenDetails"), parent),
      m_binder(*this, QStringLiteral("fManuelleLastschriftenDetails"))
{
    setWindowTitle(QStringLiteral("Lastschriften anlegen"));
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabDetails"));
    auto *page = new QWidget(tabs);
    tabs->addTab(page, QStringLiteral("Details"));
    const auto make = [page](const char *name, const char *caption, int format = controls::fmtText, int length = 0) {
        return members::newField(page, name, caption, format, length);
    };
    basisTextbox *number = make("txtMitgliedsnummer", "Mitgliedsnummer", controls::fmtInteger);
    basisTextbox *name = make("txtNAME", "Name");
    basisTextbox *bankCode = make("txtBLZ", "BLZ");
    basisTextbox *net = make("txtRECH_FAELLIG_TAGE", "- netto", controls::fmtInteger);
    basisTextbox *discountDays = make("txtSKONTO_FAELLIG_TAGE", "- mit Skontoabzug", controls::fmtInteger);
    basisTextbox *percent = make("txtSKONTO_PROZENT", "Skonto in %", controls::fmtAmount);
    m_cmdVerwendungszweck = new QPushButton(QStringLiteral("Verwendungszweck erstellen"), page);
    m_cmdVerwendungszweck->setObjectName(QStringLiteral("cmdVerwendungszweck"));
    QWidget *purposes[6];
    for (int i = 0; i < 6; ++i) {
        const QByteArray fieldName = "txtVZ" + QByteArray::number(i + 1);
        const QByteArray caption = "Verwendungszweck " + QByteArray::number(i + 1);
        purposes[i] = make(fieldName.constData(), caption.constData(), controls::fmtText, 27);
    }
    forms::column(
        page, {number,
               name,
               make("txtKONTONUMMER", "Kontonummer"),
               bankCode,
               make("txtBANKNAME", "Bankname"),
               make("txtRECHNUNGS_NR", "Rechnungsnummer"),
               make("txtRECHNUNGS_DATUM", "Rechnungsdatum", controls::fmtDate, 10),
               make("txtRECHNUNGS_BETRAG", "Rechnungsbetrag", controls::fmtAmount),
               percent,
               make("txtSKONTO_BETRAG", "Skontobetrag", controls::fmtAmount),
               forms::row({"Fällig ab", forms::wide(net), "Tage =", forms::wide(make("txtRECH_FAELLIG_DATUM", ""))}),
               forms::row({"Fällig ab", forms::wide(discountDays),
                           "Tage =", forms::wide(make("txtSKONTO_FAELLIG_DATUM", ""))}),
               m_cmdVerwendungszweck,
               purposes[0],
               purposes[1],
               purposes[2],
               purposes[3],
               purposes[4],
               purposes[5],
               forms::row({forms::wide(make("txtBEZAHLT_DATUM", "bezahlt am / durch", controls::fmtDate)),
                           forms::wide(make("txtBEZAHLT_DURCH", ""))}),
               forms::stretch});
    const DialogButtons buttons = okCancelRow(this, false, QStringLiteral("Speichern"), QStringLiteral("cmdSpeichern"));
    m_cmdSpeichern = buttons.ok;
    buttons.cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
    forms::column(this, {tabs, buttons.row});
    resize(560, 760);

    m_binder.bind(fManuelleLastschriftenDetailsBindings);
    m_binder.bind(fManuelleLastschriftenDetailsInvoiceDate,
                  {[this]() -> QVariant {
                       const QDateTime stored = m_entry ? m_entry->RECHNUNGS_DATUM() : QDateTime();
                       return conv::isZeroDate(stored) || !stored.isValid() ? conv::dateTime(platform::today())
                                                                            : stored;
                   },
                   [this](const QVariant &value) { m_entry->setRECHNUNGS_DATUM(value.toDateTime()); }});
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
    form().addPage(m_binder);
    form().setRight(tavoro::RechtBeitragseinzug);

    lockShownFields();
    // The due dates and the payer stand beside their captions.
    for (const char *uncaptioned : {"txtRECH_FAELLIG_DATUM", "txtSKONTO_FAELLIG_DATUM", "txtBEZAHLT_DURCH"})
        field(uncaptioned)->setShowLabel(false);
    forms::setPickList(*name, fManuelleLastschriftenDetailsMembers);
    forms::onPicked(*name, [this](const QString &key) {
        clearMember();
        bool ok = false;
        const qint32 adrInr = key.toInt(&ok);
        if (ok)
            showMember(0, adrInr);
    });
    forms::setPickList(*bankCode, fManuelleLastschriftenDetailsBankCodes);
    connect(number, &basisTextbox::MyValidate, this, &fManuelleLastschriftenDetails::txtMitgliedsnummer_Validate);
    connect(bankCode, &basisTextbox::MyValidate, this, [this](bool &) { txtBLZ_Validate(); });
    connect(percent, &basisTextbox::MyValidate, this, [this](bool &) { showDiscount(); });
    connect(net, &basisTextbox::MyValidate, this, [this](bool &) { showNetDueDate(); });
    connect(m_cmdVerwendungszweck, &QPushButton::clicked, this,
            &fManuelleLastschriftenDetails::cmdVerwendungszweck_Click);
    connect(m_cmdSpeichern, &QPushButton::clicked, this, &fManuelleLastschriftenDetails::XX_Speichern);
    // "Abbrechen" never asks: the entry keeps what it held and a new one leaves its list.
    connect(buttons.cancel, &QPushButton::clicked, this, &fManuelleLastschriftenDetails::XX_Abbrechen);
    setParentObj(nullptr);
}

basisTextbox *fManuelleLastschriftenDetails::field(const char *name) const
{
    return findChild<basisTextbox *>(QLatin1String(name));
}

void fManuelleLastschriftenDetails::lockShownFields()
{
    for (const char *shown : {"txtBANKNAME", "txtSKONTO_BETRAG", "txtRECH_FAELLIG_DATUM", "txtSKONTO_FAELLIG_DATUM",
                              "txtBEZAHLT_DATUM", "txtBEZAHLT_DURCH"})
        field(shown)->setReadOnly(true);
}

QDate fManuelleLastschriftenDetails::invoiceDate() const
{
    bool ok = false;
    const QDateTime date = conv::CDate(field("txtRECHNUNGS_DATUM")->Text(), &ok);
    return ok ? date.date() : QDate();
}

void fManuelleLastschriftenDetails::clearMember()
{
    m_adrInr = 0;
    for (const char *name : {"txtMitgliedsnummer", "txtNAME", "txtKONTONUMMER", "txtBLZ", "txtBANKNAME"})
        field(name)->setText(QString());
}

bool fManuelleLastschriftenDetails::showMember(qint32 mitglNr, qint32 adrInr)
{
    if (!m_entry)
        return false;
    const auto member = m_entry->GetMitglied(mitglNr, adrInr);
    if (!member)
        return false;
    m_adrInr = member->ADR_INR();
    field("txtMitgliedsnummer")->setText(QString::number(qint64(member->MITGL_NR())));
    field("txtNAME")->setText(member->FullNameNV());
    field("txtKONTONUMMER")->setText(member->KONTO_NR());
    field("txtBLZ")->setText(member->BLZ());
    field("txtBANKNAME")->setText(member->BANKNAME());
    return true;
}

void fManuelleLastschriftenDetails::setParentObj(const std::shared_ptr<clsMANUELLE_LSTItem> &entry)
{
    m_entry = entry;
    m_adrInr = 0;
    m_binder.setItem(entry);
    form().setItem(entry);
    for (const char *name : {"txtMitgliedsnummer", "txtNAME", "txtRECH_FAELLIG_DATUM", "txtSKONTO_FAELLIG_DATUM"})
        field(name)->setText(QString());
    if (!entry) {
        field("txtRECHNUNGS_DATUM")->setText(platform::today().toString(fManuelleLastschriftenDetailsDate));
        field("txtRECH_FAELLIG_TAGE")->setText(QString::number(fManuelleLastschriftenDetailsNetDays));
        field("txtSKONTO_BETRAG")->setText(fManuelleLastschriftenDetailsAmount(0));
        return;
    }
    // The member and bank fields show the address as it is now. An address not found (none, or a former member)
    // keeps the entry's own bank details and address key, so that saving it loses nothing.
    m_adrInr = entry->ADR_INR();
    if (entry->ADR_INR() > 0)
        showMember(0, entry->ADR_INR());
    showDiscount();
    const QDate invoice = invoiceDate();
    if (entry->RECH_FAELLIG_TAGE() > 0 && invoice.isValid())
        field("txtRECH_FAELLIG_DATUM")
            ->setText(invoice.addDays(entry->RECH_FAELLIG_TAGE()).toString(fManuelleLastschriftenDetailsDate));
    if (entry->SKONTO_FAELLIG_TAGE() > 0 && invoice.isValid())
        field("txtSKONTO_FAELLIG_DATUM")
            ->setText(invoice.addDays(entry->SKONTO_FAELLIG_TAGE()).toString(fManuelleLastschriftenDetailsDate));
    // An entry in a bank file is shown only.
    const bool processed = entry->bezahlt();
    setReadOnly(processed);
    lockShownFields();
    field("txtMitgliedsnummer")->setReadOnly(processed);
    field("txtNAME")->setReadOnly(processed);
    m_cmdSpeichern->setEnabled(!processed);
    m_cmdVerwendungszweck->setEnabled(!processed);
}

void fManuelleLastschriftenDetails::txtMitgliedsnummer_Validate(bool &cancel)
{
    const QString text = field("txtMitgliedsnummer")->Text().trimmed();
    bool ok = false;
    const qint32 number = text.toInt(&ok);
    if (!ok || number <= 0)
        return;
    if (!showMember(number, 0)) {
        platform::MsgBox(QStringLiteral("Die Mitgliedsnummer ist nicht gültig, bitte korrigieren Sie Ihre Eingabe."),
                         platform::vbInformation, platform::noticeTitle);
        cancel = true;
    }
}

void fManuelleLastschriftenDetails::txtBLZ_Validate()
{
    const QString bank =
        forms::firstStoredValue(QStringLiteral("SELECT DISTINCT BANKNAME FROM ADRESSEN WHERE BLZ = ?"),
                                {field("txtBLZ")->Text()}, objectName(), QStringLiteral("txtBLZ_Validate"));
    if (!bank.isEmpty())
        field("txtBANKNAME")->setText(bank);
}

void fManuelleLastschriftenDetails::showDiscount()
{
    const double amount = fManuelleLastschriftenDetailsNumber(field("txtRECHNUNGS_BETRAG")->Text());
    const double percent = fManuelleLastschriftenDetailsNumber(field("txtSKONTO_PROZENT")->Text());
    field("txtSKONTO_BETRAG")->setText(fManuelleLastschriftenDetailsAmount(amount * percent / 100));
}

void fManuelleLastschriftenDetails::showNetDueDate()
{
    const QDate invoice = invoiceDate();
    const qint32 days = qint32(fManuelleLastschriftenDetailsNumber(field("txtRECH_FAELLIG_TAGE")->Text()));
    field("txtRECH_FAELLIG_DATUM")
        ->setText(invoice.isValid() ? invoice.addDays(days).toString(fManuelleLastschriftenDetailsDate) : QString());
}

void fManuelleLastschriftenDetails::cmdVerwendungszweck_Click()
{
    field("txtVZ1")->setText(QStringLiteral("Re.-Nr. ") + field("txtRECHNUNGS_NR")->Text());
    const QDate invoice = invoiceDate();
    field("txtVZ2")->setText(QStringLiteral("Re.-Datum ") +
                             (invoice.isValid() ? invoice.toString(fManuelleLastschriftenDetailsDate) : QString()));
    const QString discount = field("txtSKONTO_BETRAG")->Text();
    if (fManuelleLastschriftenDetailsNumber(discount) > 0)
        field("txtVZ3")->setText(QStringLiteral("abzgl. Skonto ") + discount);
}

} // namespace runs::manual
