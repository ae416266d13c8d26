/*
 * Edits one cash booking and holds its entries to the settings of the cash box and to the fiscal
 * year of the accounting. The caller sets box and year before the booking, because showing the
 * booking already uses both for locks and labels. On leaving a field its number is looked up and
 * the name shown beside it; a contra account can also propose a tax key and close the cost fields.
 * The reasons for locking are kept as separate flags, which lockFields combines into the state of
 * the fields. Before a save, fieldChecks goes through the entries once more.
 */
#include "fKassenBuchungenDetails.h"

#include "CashAccounting.h"
#include "CashFields.h"
#include "CashRights.h"
#include "controls/basisTextboxRules.h"
#include "controls/DialogButtons.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "forms/AddressLookups.h"
#include "forms/FieldTable.h"
#include "forms/Layout.h"
#include "forms/NextField.h"
#include "forms/StepErrors.h"
#include "forms/TypedAmount.h"
#include "pattern/DataContext.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "tavoro/cash/clsKASSE_BUCHUNGENItem.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGENItem.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace accounts::cashbook {

namespace {

// Ties each control, by its name, to a property of the booking. The number fields treat 0 as
// empty, so a booking without a member or contra account shows a blank field; the two amounts do
// not carry that flag.
const forms::Binding fKassenBuchungenDetailsBindings[] = {
    {.control = "txtEINNAHMEN", .property = clsKASSE_BUCHUNGENItem::Prop::EINNAHMEN, .format = forms::Format::Amount},
    {.control = "txtAUSGABEN", .property = clsKASSE_BUCHUNGENItem::Prop::AUSGABEN, .format = forms::Format::Amount},
    {.control = "txtBELEGNR",
     .property = clsKASSE_BUCHUNGENItem::Prop::BELEGNR,
     .format = forms::Format::Integer,
     .flags = forms::ZeroIsEmpty},
    {.control = "txtBELEGDATUM", .property = clsKASSE_BUCHUNGENItem::Prop::BELEGDATUM, .format = forms::Format::Date},
    {.control = "txtBUCHUNGSTEXT", .property = clsKASSE_BUCHUNGENItem::Prop::BUCHUNGSTEXT},
    {.control = "txtMITGLIEDSNUMMER",
     .property = clsKASSE_BUCHUNGENItem::Prop::Mitgliedsnummer,
     .format = forms::Format::Integer,
     .flags = forms::ZeroIsEmpty},
    {.control = "txtGEGENKONTO",
     .property = clsKASSE_BUCHUNGENItem::Prop::GEGENKONTO,
     .format = forms::Format::Integer,
     .flags = forms::ZeroIsEmpty},
    {.control = "txtNR_STEUER",
     .property = clsKASSE_BUCHUNGENItem::Prop::NR_STEUER,
     .format = forms::Format::Integer,
     .flags = forms::ZeroIsEmpty},
    {.control = "txtNR_KOSTENSTELLE",
     .property = clsKASSE_BUCHUNGENItem::Prop::NR_KOSTENSTELLE,
     .format = forms::Format::Integer,
     .flags = forms::ZeroIsEmpty},
    {.control = "txtNR_KOSTENTRAEGER",
     .property = clsKASSE_BUCHUNGENItem::Prop::NR_KOSTENTRAEGER,
     .format = forms::Format::Integer,
     .flags = forms::ZeroIsEmpty},
};

// clang-format off
const forms::FieldRow<fKassenBuchungenDetails::Fields> fKassenBuchungenDetailsFields[] = {
    {FIELD(fKassenBuchungenDetails, txtEINNAHMEN), {"Einnahmen", 0, controls::fmtAmount}},
    {FIELD(fKassenBuchungenDetails, txtAUSGABEN), {"Ausgaben", 0, controls::fmtAmount}},
    {FIELD(fKassenBuchungenDetails, txtBELEGNR), {"Beleg-Nr.", 0, controls::fmtInteger}},
    {FIELD(fKassenBuchungenDetails, txtBELEGDATUM), {"Beleg-Datum", 0, controls::fmtDate}},
    {FIELD(fKassenBuchungenDetails, txtBUCHUNGSTEXT), {"Buchungstext", 0, controls::fmtText}},
    {FIELD(fKassenBuchungenDetails, txtMITGLIEDSNUMMER), {"Mitgliedsnummer", 0, controls::fmtInteger}},
};
// clang-format on

// The four fields that name an entry of the fiscal year, with the label beside each and what an unknown number
// is told.
struct BookingYearField
{
    YearEntry kind;
    // Box and label are pointers to members, not to widgets, so one constant table serves every
    // instance of the dialog: each applies them to its own m_fields.
    basisTextbox *fKassenBuchungenDetails::Fields::*box;
    const char *control;
    QLabel *fKassenBuchungenDetails::Fields::*label;
    const char *labelName;
    const char *caption;
    const char *invalid;
};

// The constructor takes these entries by index, 0 to 3, so their order is the order on the screen.
// The first one is also what bookingYearField falls back to.
const BookingYearField bookingYearFields[] = {
    {YearEntry::Account, FIELD(fKassenBuchungenDetails, txtGEGENKONTO), FIELD(fKassenBuchungenDetails, lblGEGENKONTO),
     "Gegenkonto (FIBU)", "Kontonummer ist nicht gültig, bitte korrigieren Sie Ihre Eingabe"},
    {YearEntry::TaxKey, FIELD(fKassenBuchungenDetails, txtNR_STEUER), FIELD(fKassenBuchungenDetails, lblNR_STEUER),
     "Steuer", "Steuernummer ist nicht gültig, bitte korrigieren Sie Ihre Eingabe"},
    {YearEntry::CostCentre, FIELD(fKassenBuchungenDetails, txtNR_KOSTENSTELLE),
     FIELD(fKassenBuchungenDetails, lblNR_KOSTENSTELLE), "Kostenstelle",
     "Kostenstelle ist nicht gültig, bitte korrigieren Sie Ihre Eingabe"},
    {YearEntry::CostUnit, FIELD(fKassenBuchungenDetails, txtNR_KOSTENTRAEGER),
     FIELD(fKassenBuchungenDetails, lblNR_KOSTENTRAEGER), "Kostenträger",
     "Kostenträger ist nicht gültig, bitte korrigieren Sie Ihre Eingabe"},
};

// A kind missing from the table would get the account's entry, so a new kind needs a row of its
// own above.
const BookingYearField &bookingYearField(YearEntry kind)
{
    for (const BookingYearField &field : bookingYearFields) {
        if (field.kind == kind)
            return field;
    }
    return bookingYearFields[0];
}

const forms::PickList bookingMemberList{"SELECT MITGL_NR, NAME1, VORNAME, ID FROM ADRESSEN ORDER BY MITGL_NR ASC",
                                        "MITGL_NR", "MITGL_NR", "MITGL_NR;Mitgliedsnummer|NAME1;Name|VORNAME;Vorname",
                                        "MITGL_NR"};

QLabel *nameLabel(QWidget *parent, const char *name)
{
    auto *label = new platform::PlainLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(180);
    return label;
}

} // namespace

fKassenBuchungenDetails::fKassenBuchungenDetails(QWidget *parent)
    : EditDialog(QStringLiteral("fKassenBuchungenDetails"), parent), m_binder(*this, objectName())
{
    setWindowTitle(QStringLiteral("Buchung ..."));
    auto *tabs = new QTabWidget(this);
    auto *details = new QWidget(tabs);
    tabs->addTab(details, QStringLiteral("Details"));
    // Makes the six fields of the table above. The four fields of the fiscal year are made further
    // down by yearField and must not be used before that.
    forms::makeFields(m_fields, fKassenBuchungenDetailsFields,
                      [details](const char *name, const forms::FieldLook &look) {
                          return cashField(details, name, look.caption, look.input);
                      });
    const Fields &f = m_fields;
    for (basisTextbox *amount : {f.txtEINNAHMEN, f.txtAUSGABEN})
        amount->setAllowedChars(QStringLiteral("0123456789,"));
    basisTextbox *member = f.txtMITGLIEDSNUMMER;
    forms::setPickList(*member, bookingMemberList);
    member->setMinimumWidth(300);
    m_lblMitglied = nameLabel(details, "lblMITGLIEDSNUMMER");
    // Makes one field of the fiscal year with its name label, stores both in m_fields and returns
    // the row for the layout. The handlers capture the kind by value, since they run long after
    // the constructor has ended.
    const auto yearField = [this, details](const BookingYearField &entry) {
        basisTextbox *field = m_fields.*entry.box =
                                  cashField(details, entry.control, entry.caption, controls::fmtInteger);
        setYearPickList(*field, entry.kind);
        field->setButtonCaption(QStringLiteral("wählen"));
        field->setMinimumWidth(300);
        if (entry.kind == YearEntry::Account)
            field->setMaxLength(10);
        // The year's lists run on the year's database; without a year there is nothing to choose from.
        connect(field, &basisTextbox::BeforeButtonClick, this, [this](clsDbLayer *&layer, bool &cancel) {
            layer = m_year ? m_year->myDbLayer() : nullptr;
            cancel = layer == nullptr;
        });
        connect(field, &basisTextbox::ItemSelected, this, [this, kind = entry.kind](const QVariant &key, bool &) {
            showLabel(kind, key.toInt());
            if (kind == YearEntry::Account)
                applyContraAccount(key.toInt());
        });
        // The validation event asks whether to cancel, the method whether the field may be left,
        // hence the negation. The member and amount fields do the same.
        connect(field, &basisTextbox::MyValidate, this,
                [this, kind = entry.kind](bool &cancel) { cancel = !accountingFieldLeft(kind); });
        return forms::row({forms::wide(field), m_fields.*entry.label = nameLabel(details, entry.labelName)});
    };
    connect(member, &basisTextbox::ItemSelected, this,
            [this](const QVariant &key, bool &) { showMember(key.toLongLong()); });
    connect(member, &basisTextbox::MyValidate, this, [this](bool &cancel) { cancel = !memberLeft(); });
    // Amounts are typed as the logged-in user is used to: with the commercial comma 1234 is 12,34.
    for (basisTextbox *amount : {f.txtEINNAHMEN, f.txtAUSGABEN})
        amount->setCommercialComma(forms::typesCommercialComma(basAllgemein::currentApplication()));
    connect(f.txtEINNAHMEN, &basisTextbox::MyValidate, this, [this](bool &cancel) { cancel = !amountLeft(true); });
    connect(f.txtAUSGABEN, &basisTextbox::MyValidate, this, [this](bool &cancel) { cancel = !amountLeft(false); });
    // The braced list is evaluated from left to right, so the four yearField calls create their
    // widgets in the order of the table.
    forms::column(
        details, {f.txtEINNAHMEN, f.txtAUSGABEN, f.txtBELEGNR, f.txtBELEGDATUM, f.txtBUCHUNGSTEXT,
                  forms::group("Finanzbuchhaltung", {forms::row({forms::wide(member), m_lblMitglied}),
                                                     yearField(bookingYearFields[0]), yearField(bookingYearFields[1]),
                                                     yearField(bookingYearFields[2]), yearField(bookingYearFields[3])}),
                  forms::stretch});
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("Speichern"), QStringLiteral("cmdSpeichern"));
    buttons.cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
    forms::column(this, {tabs, buttons.row});
    resize(620, 560);
    // Runs after the layout has been built, because findChildren finds only widgets that exist:
    // placed earlier, it would miss the four fields of the fiscal year.
    for (basisTextbox *field : details->findChildren<basisTextbox *>())
        forms::enterMovesOn(*field);
    // Binding comes last for the same reason: the bindings name fields that yearField creates.
    m_binder.bind(fKassenBuchungenDetailsBindings);
    form().addPage(m_binder);
    form().setRight(RechtKassenbuch);
    form().setFieldChecks([this] { return fieldChecks(); });
    connect(buttons.ok, &QPushButton::clicked, this, &fKassenBuchungenDetails::XX_Speichern);
    connect(buttons.cancel, &QPushButton::clicked, this, &fKassenBuchungenDetails::XX_Abbrechen);
}

// Just stores the year and refreshes no label, so it has to be called before setParentObj.
void fKassenBuchungenDetails::setBuchungsjahr(const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> &year)
{
    m_year = year;
}

// Does not renew the locks either. If the box is set after the booking, the fields keep the locks
// of the earlier state until lockFields runs again.
void fKassenBuchungenDetails::setKasse(const std::shared_ptr<clsKASSE_EINSTELLUNGENItem> &box)
{
    m_box = box;
}

void fKassenBuchungenDetails::setParentObj(const std::shared_ptr<clsKASSE_BUCHUNGENItem> &booking)
{
    // A new booking without a date proposes today.
    if (booking && booking->Status() == pattern::StatusNew && conv::isZeroDate(booking->BELEGDATUM()))
        booking->setBELEGDATUM(conv::dateTime(platform::now().date()));
    // The binder and the form get the same booking, null included, so that what is shown and what
    // is saved do not come apart.
    m_binder.setItem(booking);
    form().setItem(booking);
    // The locks must be in place before applyContraAccount below, which reads ReadOnly to see
    // whether a cost field is open.
    lockFields();
    if (!booking)
        return;
    showMember(booking->Mitgliedsnummer());
    // The contra account may propose its tax key; a stored tax key, shown last, wins.
    showLabel(YearEntry::Account, booking->GEGENKONTO());
    applyContraAccount(booking->GEGENKONTO());
    showLabel(YearEntry::CostCentre, booking->NR_KOSTENSTELLE());
    showLabel(YearEntry::CostUnit, booking->NR_KOSTENTRAEGER());
    // With a stored key of 7 and an account that proposes 3, the field holds 3 for a moment and
    // ends at 7. With a stored key of 0 the proposal stays.
    if (booking->NR_STEUER() > 0) {
        m_fields.txtNR_STEUER->setText(QString::number(booking->NR_STEUER()));
        showLabel(YearEntry::TaxKey, booking->NR_STEUER());
    }
}

void fKassenBuchungenDetails::setReadOnly(bool value)
{
    // The design's ReadOnly locks the amounts of a booking already in the accounting; the other fields stay open.
    m_amountsLocked = value;
    lockFields();
}

// Text that is no whole number gives 0, as does an empty field or a value beyond 32 bits: "12a"
// and "3000000000" both give 0. Callers therefore read 0 as "no number".
qint32 fKassenBuchungenDetails::numberIn(const basisTextbox &field)
{
    return field.Text().trimmed().toInt();
}

// Works out every lock anew from the flags and the box, so a cause that has gone opens its field
// again. Code that changes one of the flags has to call it afterwards. Without a box the member
// field and the four fields of the fiscal year are locked.
void fKassenBuchungenDetails::lockFields()
{
    const Fields &f = m_fields;
    // A locked field shows its value and takes a click (to copy it), but Tab passes it by to the next open one.
    const auto lock = [](basisTextbox *field, bool locked) {
        field->setReadOnly(locked);
        if (QWidget *input = field->input())
            input->setFocusPolicy(locked ? Qt::ClickFocus : Qt::StrongFocus);
    };
    lock(f.txtEINNAHMEN, m_amountsLocked || m_incomeLockedByExpense);
    lock(f.txtAUSGABEN, m_amountsLocked || m_expenseLockedByIncome);
    lock(f.txtMITGLIEDSNUMMER, !m_box || !m_box->KZMITGLIEDSNR());
    lock(f.txtGEGENKONTO, !m_box || !m_box->KZGEGENKONTO());
    lock(f.txtNR_STEUER, !m_box || !m_box->KZSTEUER());
    lock(f.txtNR_KOSTENSTELLE, !m_box || !m_box->KZKOSTENSTELLE() || m_costCentreLockedByAccount);
    lock(f.txtNR_KOSTENTRAEGER, !m_box || !m_box->KZKOSTENTRAEGER() || m_costUnitLockedByAccount);
}

// The label is cleared before the lookup, so an empty label afterwards means that no member was
// found; memberLeft relies on this. A member with blank names still counts as found, because the
// separating comma is always written. Numbers of 0 or less are not looked up.
void fKassenBuchungenDetails::showMember(qint64 nr)
{
    m_lblMitglied->clear();
    if (nr <= 0)
        return;
    const DBRecordsetPtr rows =
        basAllgemein::DBLayer()->OpenRecordset(QStringLiteral("SELECT NAME1, VORNAME FROM ADRESSEN WHERE MITGL_NR = ?"),
                                               {nr}, objectName(), QStringLiteral("txtMITGLIEDSNUMMER_LostFocus"));
    if (rows && rows->RecordCount() > 0)
        m_lblMitglied->setText(conv::CStr(rows->Value(0)) + QStringLiteral(", ") + conv::CStr(rows->Value(1)));
}

// Says whether the member field may be left. An empty field or 0 is accepted, since a booking
// needs no member; a number above 0 must have brought a name into the label.
bool fKassenBuchungenDetails::memberLeft()
{
    const qint64 nr = m_fields.txtMITGLIEDSNUMMER->Text().trimmed().toLongLong();
    // A member that could not be read is neither there nor missing.
    clsApplication *members = basAllgemein::currentApplication();
    // If the read fails, the field is kept without the "not found" message, which would claim
    // something that was not established.
    if (members && !accounting::readForCheck(members->context(), [&] { showMember(nr); }))
        return false;
    // Without an application there is no context to watch for read errors, so the lookup runs
    // unguarded.
    if (!members)
        showMember(nr);
    if (nr <= 0 || !m_lblMitglied->text().isEmpty())
        return true;
    platform::MsgBox(QStringLiteral("Das Mitglied wurde nicht gefunden, bitte korrigieren Sie Ihre Eingabe."),
                     platform::vbInformation, QStringLiteral("Hinweis"));
    return false;
}

void fKassenBuchungenDetails::showLabel(YearEntry kind, qint32 nr)
{
    // Without a year, or for a number the year does not know, the label is emptied, so the name of
    // an earlier number does not remain beside a new one.
    const std::optional<QString> text = m_year ? entryLabel(*m_year, kind, nr) : std::nullopt;
    (m_fields.*bookingYearField(kind).label)->setText(text.value_or(QString()));
}

// Says whether one of the four fields of the fiscal year may be left. No number, or no year to
// look it up in, is accepted and just refreshes the label. Otherwise the number must exist in the
// year; an account is then applied to the tax and cost fields.
bool fKassenBuchungenDetails::accountingFieldLeft(YearEntry kind)
{
    const BookingYearField &entry = bookingYearField(kind);
    const qint32 nr = numberIn(*(m_fields.*entry.box));
    if (nr <= 0 || !m_year) {
        showLabel(kind, nr);
        return true;
    }
    // A number that could not be looked up in the year's file is neither valid nor invalid: the field keeps it.
    bool known = false;
    if (!accounting::readForCheck(accounting::yearFileContext(*m_year), [&] {
            showLabel(kind, nr);
            // An account is asked for by its existence, not by its label; for the other kinds a
            // label found is the proof that the entry exists.
            known = kind == YearEntry::Account ? !m_year->KontoNichtVorhanden(nr)
                                               : entryLabel(*m_year, kind, nr).has_value();
        }))
        return false;
    if (!known) {
        platform::MsgBox(QString::fromUtf8(entry.invalid), platform::vbInformation, QStringLiteral("Hinweis"));
        return false;
    }
    // Comes after the check, so an unknown account cannot change the tax key or lock a cost field.
    if (kind == YearEntry::Account)
        applyContraAccount(nr);
    return true;
}

// Carries the settings of a contra account over to the other fields; without a year, a number or
// such an account nothing changes. It runs when a booking is shown, when an account is picked and
// when the account field is left.
void fKassenBuchungenDetails::applyContraAccount(qint32 nr)
{
    const std::optional<YearAccount> account = m_year && nr > 0 ? accountOf(*m_year, nr) : std::nullopt;
    if (!account)
        return;
    // The proposed key is taken only if the year has an entry for it, and it then replaces what
    // the tax field holds. An account with key 3 writes 3 into the field, provided the year knows
    // 3.
    if (account->taxKey > 0 && entryLabel(*m_year, YearEntry::TaxKey, account->taxKey)) {
        m_fields.txtNR_STEUER->setText(QString::number(account->taxKey));
        showLabel(YearEntry::TaxKey, account->taxKey);
    }
    // Only a field open at this moment is locked, and it keeps what it holds.
    if (!account->costCentres && !m_fields.txtNR_KOSTENSTELLE->ReadOnly())
        m_costCentreLockedByAccount = true;
    if (!account->costUnits && !m_fields.txtNR_KOSTENTRAEGER->ReadOnly())
        m_costUnitLockedByAccount = true;
    // The flags set above have no effect on the fields until this call.
    lockFields();
}

// Keeps a booking to one side, income or expense. An income of 12,50 locks the expense and moves
// on to the receipt number; an income of 0 opens the expense again and goes there. An expense
// above 0 locks the income in the same way, while one of 0 leaves the focus alone. Text that is no
// number keeps the user in the field.
bool fKassenBuchungenDetails::amountLeft(bool income)
{
    bool number = false;
    const Fields &f = m_fields;
    const double value = conv::CDbl((income ? f.txtEINNAHMEN : f.txtAUSGABEN)->Text(), &number);
    if (!number)
        return false;
    if (income) {
        m_expenseLockedByIncome = value != 0;
        // The locks are renewed before the focus moves, because the expense field may still be
        // locked from an earlier income and has to be open when it receives the focus.
        lockFields();
        (value != 0 ? f.txtBELEGNR : f.txtAUSGABEN)->setFocus();
    } else {
        m_incomeLockedByExpense = value > 0;
        lockFields();
        if (value > 0)
            f.txtBELEGNR->setFocus();
    }
    return true;
}

// Returns false in every case, so a check can report, set the focus and fail in one statement.
bool fKassenBuchungenDetails::refuse(const QString &message, basisTextbox *field)
{
    platform::MsgBox(message, platform::vbInformation, QStringLiteral("Hinweis"));
    if (field)
        field->setFocus();
    return false;
}

// Checks in order and stops at the first failure, so the user gets one message at a time. Receipt
// number, date, text and member are checked for every box; the rules of the fiscal year follow
// only for a box tied to an accounting client.
bool fKassenBuchungenDetails::fieldChecks()
{
    // Accepts 0 but not an empty field: "0" converts, "" does not.
    const auto isNumber = [](const basisTextbox *field) {
        bool number = false;
        field->Text().trimmed().toInt(&number);
        return number;
    };
    const Fields &f = m_fields;
    if (!isNumber(f.txtBELEGNR))
        return refuse(QStringLiteral("Die Belegnummer ist ungültig, bitte korrigieren Sie Ihre Eingabe"), f.txtBELEGNR);
    if (!conv::IsDate(f.txtBELEGDATUM->Text()))
        return refuse(QStringLiteral("Das Belegdatum ist ungültig, bitte korrigieren Sie Ihre Eingabe"),
                      f.txtBELEGDATUM);
    if (f.txtBUCHUNGSTEXT->Text().isEmpty())
        return refuse(QStringLiteral("Der Buchungstext ist ungültig, bitte korrigieren Sie Ihre Eingabe"),
                      f.txtBUCHUNGSTEXT);
    // The member is looked up again: another user may have deleted him since he was typed in.
    if (!f.txtMITGLIEDSNUMMER->ReadOnly() && !memberLeft()) {
        f.txtMITGLIEDSNUMMER->setFocus();
        return false;
    }
    // A client number of 0 or less means the box is not tied to the accounting, so no fiscal year
    // limits the booking.
    if (!m_box || m_box->FIBU_MANDANTNR() <= 0)
        return true;
    if (!m_year) {
        // Without the club's accounting there is no year to hold the booking to; with it, a missing year is an error.
        if (!accountingRoot())
            return true;
        pattern::defaultContext().ErrorHandling(
            0,
            QStringLiteral("Das Buchungsjahr %1 des Mandanten %2 wurde nicht gefunden; das Belegdatum kann nicht "
                           "geprüft werden.")
                .arg(m_box->FIBU_BUCHUNGSJAHR())
                .arg(m_box->FIBU_MANDANTNR()),
            objectName(), QStringLiteral("cmdSpeichern_Click"));
        return false;
    }
    // Days are compared without their time, and both ends belong to the year. If the year ends on
    // 31 December at 00:00, a receipt of that day still passes, whatever time either value
    // carries.
    const QDate date = conv::CDate(f.txtBELEGDATUM->Text()).date();
    if (date < m_year->VON().date() || date > m_year->BIS().date())
        return refuse(QStringLiteral("Das Belegdatum liegt außerhalb des Buchungsjahres, bitte korrigieren Sie Ihre "
                                     "Eingabe"),
                      f.txtBELEGDATUM);
    // Here 0 is refused as well as an empty field, because a box that uses contra accounts needs a
    // real one. The two cost fields below are content with 0.
    if (m_box->KZGEGENKONTO() && numberIn(*f.txtGEGENKONTO) == 0)
        return refuse(QStringLiteral("Das Gegenkonto is ungültig, bitte korrigieren Sie Ihre Eingabe"),
                      f.txtGEGENKONTO);
    basisTextbox *costCentre = f.txtNR_KOSTENSTELLE;
    // A cost centre locked by the contra account is passed over: the user could not fill it in,
    // and the booking could never be saved. The cost unit below follows the same rule.
    if (m_box->KZKOSTENSTELLE() && !costCentre->ReadOnly() && !isNumber(costCentre))
        return refuse(QStringLiteral("Die Kostenstelle is ungültig, bitte korrigieren Sie Ihre Eingabe"), costCentre);
    basisTextbox *costUnit = f.txtNR_KOSTENTRAEGER;
    if (m_box->KZKOSTENTRAEGER() && !costUnit->ReadOnly() && !isNumber(costUnit))
        return refuse(QStringLiteral("Der Kostenträger is ungültig, bitte korrigieren Sie Ihre Eingabe"), costUnit);
    return true;
}

} // namespace accounts::cashbook
