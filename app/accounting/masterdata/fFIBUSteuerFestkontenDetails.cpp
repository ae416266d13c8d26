/*
 * Edits one fixed tax account through field bindings. The constructor builds the controls,
 * connects the account field and then binds the controls to the item. `setParentObj` hands the
 * item to both the binder and the form, and fills the labels, which are not bound. Picking an
 * account, typing in the field and leaving it all end in `XX_SetKontoLabels`, the one place that
 * looks up the name and balance and carries the name into the description. The kind is a number in
 * the item and a text on screen, so it is converted both ways.
 */
#include "accounting/masterdata/fFIBUSteuerFestkontenDetails.h"

#include "accounting/masterdata/AccountField.h"
#include "accounting/masterdata/MasterData.h"
#include "accounts/cashbook/CashAccounting.h"
#include "controls/basisTextbox.h"
#include "controls/basisTextboxRules.h"
#include "controls/DialogButtons.h"
#include "fibu/masterdata/clsFIBUSTEUERFESTKONTENItem.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "forms/FieldTable.h"
#include "forms/Layout.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

namespace accounting::masterdata {

namespace {

// The kind is bound under this name with a getter and setter of its own, because the item holds a
// number while the field shows a text.
constexpr pattern::Property fixedKindProperty{"TYP"};

// The order counts: the constructor binds the first two rows as they are and takes the row at
// index 2 for the converted kind. A row added before the kind must be matched by the numbers used
// there.
const forms::Binding fixedAccountBindings[] = {
    {.control = "txtKONTO",
     .property = clsFIBUSTEUERFESTKONTENItem::Prop::KONTO,
     .format = forms::Format::Integer,
     .flags = forms::Required},
    {.control = "txtBEZEICHNUNG", .property = clsFIBUSTEUERFESTKONTENItem::Prop::BEZEICHNUNG},
    {.control = "txtTYP", .property = fixedKindProperty},
};

// clang-format off
const forms::FieldRow<fFIBUSteuerFestkontenDetails::Fields> fixedAccountFields[] = {
    {FIELD(fFIBUSteuerFestkontenDetails, txtKONTO), {"Konto", 0, controls::fmtInteger}},
    {FIELD(fFIBUSteuerFestkontenDetails, txtBEZEICHNUNG), {"Bezeichnung", 0, controls::fmtText}},
    {FIELD(fFIBUSteuerFestkontenDetails, txtTYP),
     {"Typ", 0, controls::fmtChoice, 0, "Saldokonto;Vorsteuerkonto;Umsatzsteuerkonto"}},
};
// clang-format on

const QString fixedKinds[] = {QStringLiteral("Saldokonto"), QStringLiteral("Vorsteuerkonto"),
                              QStringLiteral("Umsatzsteuerkonto")};

// The label starts empty and gets an object name, so it can be found by name like the fields.
QLabel *fixedAccountLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

QString fixedAccountKindText(qint32 typ)
{
    // Kinds count from 1 and the array from 0, so 2 reads `fixedKinds[1]`, "Vorsteuerkonto". The
    // range check keeps 0, 4 or a negative number from reading outside the array.
    return typ >= 1 && typ <= 3 ? fixedKinds[typ - 1] : QString();
}

// The order of steps matters: `m_fields` holds null pointers until `makeFields` has run, so
// layout, lookup and connections must follow it.
fFIBUSteuerFestkontenDetails::fFIBUSteuerFestkontenDetails(QWidget *parent)
    : EditDialog(QStringLiteral("fFIBUSteuerFestkontenDetails"), parent), m_binder(*this, objectName())
{
    setWindowTitle(QStringLiteral("Festkonto ..."));
    QWidget *page = nullptr;
    QTabWidget *tabs = oneTab(this, QStringLiteral("Details"), page);
    forms::makeFields(m_fields, fixedAccountFields, [page](const char *name, const forms::FieldLook &look) {
        return forms::newField(page, name, look);
    });
    m_lblKONTOBEZ = fixedAccountLabel(page, "lblKONTOBEZ");
    m_lblKONTOSUM = fixedAccountLabel(page, "lblKONTOSUM");
    m_lblKONTOWKZ = fixedAccountLabel(page, "lblKONTOWKZ");
    m_lblKONTOBEZ->setMinimumWidth(240);
    const Fields &f = m_fields;
    forms::column(page, {f.txtKONTO, m_lblKONTOBEZ, forms::row({m_lblKONTOSUM, m_lblKONTOWKZ, forms::stretch}),
                         f.txtBEZEICHNUNG, f.txtTYP, forms::stretch});
    const DialogButtons buttons = okCancelRow(this);
    forms::column(this, {forms::wide(tabs), buttons.row});
    resize(460, 300);

    setYearLookup(*f.txtKONTO, accounts::cashbook::YearEntry::Account);
    // `numberOf` reduces the picked text to the account number, and that number is passed on as
    // text because `XX_SetKontoLabels` takes a string.
    connect(f.txtKONTO, &basisTextbox::ItemSelected, this, [this](const QVariant &picked, bool &) {
        XX_SetKontoLabels(QString::number(numberOf(picked.toString())));
    });
    // Labels follow the typing key by key. While 1200 is typed, the numbers 1, 12, 120 and 1200
    // are looked up in turn, and each one the year knows also sets the description.
    connect(f.txtKONTO, &basisTextbox::KeyUp, this,
            [this](int &) { XX_SetKontoLabels(QString::number(numberOf(m_fields.txtKONTO->Text()))); });
    // Setting `cancel` refuses the input and returns before the labels are touched. The same check
    // is given to the form below for saving.
    connect(f.txtKONTO, &basisTextbox::MyValidate, this, [this](bool &cancel) {
        if (!checkAccountField(*m_fields.txtKONTO)) {
            cancel = true;
            return;
        }
        // A blank text skips the refresh, so the labels stay as they were.
        if (!m_fields.txtKONTO->Text().trimmed().isEmpty())
            XX_SetKontoLabels(QString::number(numberOf(m_fields.txtKONTO->Text())));
    });

    // Only account and description go in unconverted; the third row follows with its two
    // conversions.
    m_binder.bind(std::span(fixedAccountBindings).first(2));
    // The getter turns the number into its text, the setter finds the number for the text:
    // "Vorsteuerkonto" matches at 2 and stores 2. Both dereference the item, so the binder must
    // hold one when they run. The texts must stay equal to the choices in `fixedAccountFields`, or
    // a choice would store nothing.
    m_binder.bind(fixedAccountBindings[2], {[this] { return QVariant(fixedAccountKindText(fixedAccount()->TYP())); },
                                            [this](const QVariant &value) {
                                                // Any other text leaves the kind as it was.
                                                for (int typ = 1; typ <= 3; ++typ)
                                                    if (value.toString() == fixedKinds[typ - 1])
                                                        fixedAccount()->setTYP(typ);
                                            }});
    form().addPage(m_binder);
    form().setRight(RechtStammdaten);
    // A number the year lacks is not saved, also when "OK" is pressed without leaving the field.
    form().setFieldChecks([this] { return checkAccountField(*m_fields.txtKONTO); });
    connect(buttons.ok, &QPushButton::clicked, this, &fFIBUSteuerFestkontenDetails::XX_Speichern);
    connect(buttons.cancel, &QPushButton::clicked, this, &fFIBUSteuerFestkontenDetails::XX_Abbrechen);
}

// The binder holds the item and this only casts it, so the dialog keeps no second pointer that
// could point to another item.
std::shared_ptr<clsFIBUSTEUERFESTKONTENItem> fFIBUSteuerFestkontenDetails::fixedAccount() const
{
    return m_binder.itemAs<clsFIBUSTEUERFESTKONTENItem>();
}

// Binder and form must be given the same item, since one serves the fields and the other the
// dialog. With a null item the labels keep their texts.
void fFIBUSteuerFestkontenDetails::setParentObj(const std::shared_ptr<clsFIBUSTEUERFESTKONTENItem> &account)
{
    m_binder.setItem(account);
    form().setItem(account);
    if (account)
        XX_SetKontoLabels(QString::number(account->KONTO()));
}

// Looks the number up among the accounts of the current year, then fills the labels in stages and
// stops at the first thing missing: no name, then no balance.
void fFIBUSteuerFestkontenDetails::XX_SetKontoLabels(const QString &account)
{
    const auto year = currentYear();
    const qint32 nr = numberOf(account);
    // Without a current year, or for a number of 0 or less, no lookup is made and the account
    // counts as unknown.
    const std::optional<QString> name =
        year && nr > 0 ? accounts::cashbook::entryLabel(*year, accounts::cashbook::YearEntry::Account, nr)
                       : std::nullopt;
    m_lblKONTOBEZ->setText(name.value_or(QString()));
    // Balance and currency are emptied before either early return, so the figures of the previous
    // account never stand beside a new name.
    m_lblKONTOSUM->clear();
    m_lblKONTOWKZ->clear();
    if (!name)
        return;
    // Reached only for a known account, so an unknown number leaves the description as typed.
    m_fields.txtBEZEICHNUNG->setText(*name);
    const std::optional<ShownBalance> balance = accountBalance(nr);
    if (!balance || balance->amount.isZero())
        return;
    // The side stands before the amount, two blanks apart, and the amount has two decimals.
    m_lblKONTOSUM->setText(balance->side + QStringLiteral("  ") +
                           balance->amount.format(QStringLiteral("##,###,##0.00")));
    // The currency is a fixed text and appears only together with an amount.
    m_lblKONTOWKZ->setText(QStringLiteral("EUR"));
}

} // namespace accounting::masterdata
