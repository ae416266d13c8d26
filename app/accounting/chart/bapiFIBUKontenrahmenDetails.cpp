/*
 * Builds the account page, fills it from the account and writes it back. The plain columns in
 * detailBindings go through m_binder; kind, budgets, tax key and the two cost defaults are carried
 * by hand, loaded in XX_DataToForm and stored in DataToBapi. A look-up field holds its key in
 * Caption2 and shows the entry's name as its text, so the key is what gets saved. User actions and
 * loading both end in applyLocks, which derives the hand-kept locks from the read-only flag, the
 * account's status, the kind and the two cost checkboxes. An account has to be set before
 * DataToBapi can succeed.
 */
#include "accounting/chart/bapiFIBUKontenrahmenDetails.h"

#include "accounting/chart/ChartAccess.h"
#include "controls/basisCheckbox.h"
#include "controls/basisMultiline.h"
#include "controls/basisTextbox.h"
#include "controls/basisTextboxRules.h"
#include "controls/InputField.h"
#include "fibu/masterdata/clsFIBUKONTENItem.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "forms/Layout.h"
#include "forms/NextField.h"
#include "forms/TypedAmount.h"
#include "tavoro/core/basAllgemein.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

namespace accounting::chart {

namespace {

// Both texts are combo entries and also the values the code compares against, ignoring case. The
// constructor joins them with a semicolon into one item list, so neither may contain one.
const QString balanceSheetKind = QStringLiteral("Vermögenskonto (Bilanz)");
const QString profitAndLossKind = QStringLiteral("Erfolgskonto (GuV)");

// The control names must equal the object names given in the constructor. Whatever is missing here
// has to be handled in both XX_DataToForm and DataToBapi, or it is not loaded or not saved.
const forms::Binding detailBindings[] = {
    {.control = "txtKontonummer",
     .property = clsFIBUKONTENItem::Prop::NR,
     .format = forms::Format::Integer,
     .flags = forms::Required | forms::ZeroIsEmpty},
    {.control = "txtKontoname", .property = clsFIBUKONTENItem::Prop::NAME, .flags = forms::Required},
    {.control = "txtNotizen", .property = clsFIBUKONTENItem::Prop::NOTIZ},
    {.control = "chkKZKOSTENSTELLE",
     .property = clsFIBUKONTENItem::Prop::KZKOSTENSTELLE,
     .format = forms::Format::Bool,
     .flags = forms::NotInDirtyTest},
    {.control = "chkKZKOSTENTRAEGER",
     .property = clsFIBUKONTENItem::Prop::KZKOSTENTRAEGER,
     .format = forms::Format::Bool,
     .flags = forms::NotInDirtyTest},
};

// The captions of the cost switches are the longest of the page: every field starts behind them.
constexpr int detailIndentationTwips = 2600;

basisTextbox *detailField(QWidget *parent, const char *name, const QString &caption, int format = controls::fmtText)
{
    basisTextbox *box = controls::inputField(parent, QLatin1String(name), caption, format);
    box->setIndentation(detailIndentationTwips);
    return box;
}

// A look-up over the year's cost centres (TYP 1), cost units (TYP 2) or tax keys; the key is the entry's number.
void yearLookup(basisTextbox &field, const QString &sql, const QString &returnField, const QString &columns)
{
    field.setButtonCaption(QStringLiteral("wählen"));
    field.setAuswahlSQL(sql);
    field.setAuswahlReturnField(returnField);
    field.setAuswahlReturnKeyField(QStringLiteral("NR"));
    field.setAuswahlDisplayFields(columns);
    // The database layer is fetched at each click and not once at construction, so the look-up
    // follows the year that is current then. Without a year there is no layer, and the click is
    // cancelled.
    QObject::connect(&field, &basisTextbox::BeforeButtonClick, &field, [](clsDbLayer *&layer, bool &cancel) {
        const auto year = currentYear();
        layer = year ? year->myDbLayer() : nullptr;
        cancel = layer == nullptr;
    });
    // The key of the picked entry goes into Caption2, where keyOf reads it when saving; the text
    // before the control only displays it.
    QObject::connect(&field, &basisTextbox::ItemSelected, &field, [&field](const QVariant &key, bool &) {
        field.setCaption2(key.toString());
        field.setTextBeforeControl(key.toString());
    });
}

// The key of a look-up as a number; none when it holds no number.
std::optional<qint32> keyOf(const basisTextbox &field)
{
    // An empty or non-numeric caption gives no key, while "0" gives the key 0. DataToBapi relies
    // on the difference: for the cost fields no key keeps the stored value, and 0 overwrites it.
    bool ok = false;
    const qint32 key = field.Caption2().trimmed().toInt(&ok);
    return ok ? std::optional<qint32>(key) : std::nullopt;
}

// Puts key and name into a look-up field. Key 12 gives the caption "12", a "12" before the control
// and the name as text; key 0 still writes the caption "0" but shows nothing, so a field emptied
// this way is saved as 0 and not skipped.
void showKey(basisTextbox &field, qint32 key, const QString &text)
{
    field.setCaption2(QString::number(key));
    field.setTextBeforeControl(key > 0 ? QString::number(key) : QString());
    field.setText(key > 0 ? text : QString());
}

} // namespace

bapiFIBUKontenrahmenDetails::bapiFIBUKontenrahmenDetails(QWidget *parent)
    : QWidget(parent), m_binder(*this, QStringLiteral("bapiFIBUKontenrahmenDetails"))
{
    setObjectName(QStringLiteral("bapiFIBUKontenrahmenDetails"));
    Fields &f = m_fields;
    f.txtKontonummer = detailField(this, "txtKontonummer", QStringLiteral("Konto-Nummer"), controls::fmtInteger);
    f.txtKontonummer->setMaxLength(4);
    f.txtKontoname = detailField(this, "txtKontoname", QStringLiteral("Konto-Name"));
    f.txtKontoname->setMaxLength(50);
    f.txtKontoart = detailField(this, "txtKontoart", QStringLiteral("Kontoart"), controls::fmtChoice);
    f.txtKontoart->setTyp(1);
    f.txtKontoart->setNotNull(true);
    f.txtKontoart->setComboBoxItems(balanceSheetKind + QLatin1Char(';') + profitAndLossKind);
    // The budgets read what was typed with the user's comma option when the field is left; what is no amount is told.
    f.txtEtatlfdJahr = detailField(this, "txtEtatlfdJahr", QStringLiteral("Etat"), controls::fmtAmount);
    f.txtEtatkomJahr = detailField(this, "txtEtatkomJahr", QStringLiteral("Etat"), controls::fmtAmount);
    f.chkKZKOSTENSTELLE = new basisCheckbox(this);
    f.chkKZKOSTENSTELLE->setObjectName(QStringLiteral("chkKZKOSTENSTELLE"));
    f.chkKZKOSTENSTELLE->setCaption(QStringLiteral("mit Kostenstellen buchen"));
    f.chkKZKOSTENSTELLE->setIndentation(detailIndentationTwips);
    f.txtKostenstelle = detailField(this, "txtKostenstelle", QStringLiteral("Kostenstelle"), controls::fmtChoice);
    f.chkKZKOSTENTRAEGER = new basisCheckbox(this);
    f.chkKZKOSTENTRAEGER->setObjectName(QStringLiteral("chkKZKOSTENTRAEGER"));
    f.chkKZKOSTENTRAEGER->setCaption(QStringLiteral("mit Kostenträger buchen"));
    f.chkKZKOSTENTRAEGER->setIndentation(detailIndentationTwips);
    f.txtKostentraeger = detailField(this, "txtKostentraeger", QStringLiteral("Kostenträger"), controls::fmtChoice);
    f.txtID_STEUERSCHLUESSEL = detailField(this, "txtID_STEUERSCHLUESSEL", QStringLiteral("Steuersatz"));
    f.txtNotizen = new basisMultiline(this);
    f.txtNotizen->setObjectName(QStringLiteral("txtNotizen"));
    f.txtNotizen->setShowLabel(false);

    const QString costColumns = QStringLiteral("NR;Nummer|NAME;Name|ART;Art|JAHR;Jahr");
    yearLookup(*f.txtKostenstelle, QStringLiteral("SELECT NR, NAME, ART, JAHR FROM KOSTENGRUPPEN WHERE TYP = 1"),
               QStringLiteral("NAME"), costColumns);
    yearLookup(*f.txtKostentraeger, QStringLiteral("SELECT NR, NAME, ART, JAHR FROM KOSTENGRUPPEN WHERE TYP = 2"),
               QStringLiteral("NAME"), costColumns);
    yearLookup(
        *f.txtID_STEUERSCHLUESSEL,
        QStringLiteral("SELECT NR, BEZEICHNUNG, PROZENTSATZ, ART, USTKONTO, ID FROM STEUERSAETZE ORDER BY NR ASC"),
        QStringLiteral("BEZEICHNUNG"),
        QStringLiteral("NR;Nummer|BEZEICHNUNG;Name|PROZENTSATZ;Prozentsatz|ART;Art|USTKONTO;Konto"));
    // Deleting the name by hand leaves the old key in Caption2, and DataToBapi would save it
    // again. Resetting the field to key 0 makes the deletion count.
    connect(f.txtID_STEUERSCHLUESSEL, &basisTextbox::MyValidate, this, [this](bool &) {
        if (m_fields.txtID_STEUERSCHLUESSEL->Text().trimmed().isEmpty())
            showKey(*m_fields.txtID_STEUERSCHLUESSEL, 0, QString());
    });
    for (basisTextbox *budget : {f.txtEtatlfdJahr, f.txtEtatkomJahr}) {
        budget->textBox()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        budget->setCommercialComma(forms::typesCommercialComma(basAllgemein::currentApplication()));
        forms::refuseUnreadableAmount(*budget);
    }
    // Only the user's choice of a kind sets the cost switch: showing a stored account leaves its switch as stored.
    connect(f.txtKontoart->comboBox(), &QComboBox::textActivated, this,
            [this](const QString &kind) { kindChosen(kind); });
    // Unlike textActivated above, this signal also comes when code changes the text, so the budget
    // locks follow a loaded kind too. It stays silent when the text is already the current one,
    // which is why XX_DataToForm sets m_budgetsOpen itself.
    connect(f.txtKontoart->comboBox(), &QComboBox::currentTextChanged, this, [this](const QString &kind) {
        m_budgetsOpen = kind.toLower() == profitAndLossKind.toLower();
        applyLocks();
    });
    connect(f.chkKZKOSTENSTELLE, &basisCheckbox::Click, this,
            [this] { costSwitched(m_fields.chkKZKOSTENSTELLE, m_fields.txtKostenstelle); });
    connect(f.chkKZKOSTENTRAEGER, &basisCheckbox::Click, this,
            [this] { costSwitched(m_fields.chkKZKOSTENTRAEGER, m_fields.txtKostentraeger); });
    for (basisTextbox *field : {f.txtKontonummer, f.txtKontoname, f.txtKontoart, f.txtEtatlfdJahr, f.txtEtatkomJahr,
                                f.txtKostenstelle, f.txtKostentraeger, f.txtID_STEUERSCHLUESSEL})
        forms::enterMovesOn(*field);

    forms::column(this, {f.txtKontonummer, f.txtKontoname, f.txtKontoart, f.txtEtatlfdJahr, f.txtEtatkomJahr,
                         f.chkKZKOSTENSTELLE, f.txtKostenstelle, f.chkKZKOSTENTRAEGER, f.txtKostentraeger,
                         f.txtID_STEUERSCHLUESSEL, forms::group(QStringLiteral("Notizen"), {f.txtNotizen})});
    // Binding comes last because detailBindings refers to the controls by name: they must all
    // exist and carry their object names by now.
    m_binder.bind(detailBindings);
}

// The binder receives the account before XX_DataToForm runs, since that ends in applyLocks, which
// reads the two bound cost checkboxes. With a null account the fields filled by hand keep what
// they last showed, and DataToBapi returns false.
void bapiFIBUKontenrahmenDetails::setParentObj(const std::shared_ptr<clsFIBUKONTENItem> &account)
{
    m_account = account;
    m_binder.setItem(account);
    if (account)
        XX_DataToForm();
}

// Needs m_account to be set, as it is dereferenced without a test; setParentObj calls it only for
// a non-null account.
void bapiFIBUKontenrahmenDetails::XX_DataToForm()
{
    Fields &f = m_fields;
    const clsFIBUKONTENItem &account = *m_account;
    // A kind of 0 (a new account) is shown as a balance-sheet account.
    f.txtKontoart->LoadDataForCombo();
    f.txtKontoart->comboBox()->setCurrentText(account.BIL_GUV() == 2 ? profitAndLossKind : balanceSheetKind);
    const auto year = currentYear();
    // In the year 2024 the captions read "Etat 2024" and "Etat 2025"; without a current year they
    // fall back to "Etat 0" and "Etat 1".
    const qint32 jahr = year ? year->JAHR() : 0;
    f.txtEtatlfdJahr->setCaption(QStringLiteral("Etat %1").arg(jahr));
    f.txtEtatkomJahr->setCaption(QStringLiteral("Etat %1").arg(jahr + 1));
    f.txtEtatlfdJahr->setText(amountText(money::Amount::fromDouble(account.ETATLFTJAHR())));
    f.txtEtatkomJahr->setText(amountText(money::Amount::fromDouble(account.ETATKOMJAHR())));
    m_budgetsOpen = account.BIL_GUV() == 2;
    showKey(*f.txtKostenstelle, account.nr_kostenstelle(), account.KostenstellenText());
    showKey(*f.txtKostentraeger, account.nr_kostentraeger(), account.KostentraegerText());
    // A negative tax key is raised to 0 before it is shown, so it appears as an empty field and is
    // saved as 0. The two cost keys above are passed as stored: a negative one shows nothing but
    // stays in Caption2 and is written back unchanged.
    showKey(*f.txtID_STEUERSCHLUESSEL, qMax(account.NR_STEUER(), 0),
            account.SteuerschluesselText(QStringLiteral("bezeichnung")));
    applyLocks();
}

// The order matters: the binder's switch also concerns the account number, and applyLocks must
// come after it so that leaving read-only mode does not open the number of a stored account.
void bapiFIBUKontenrahmenDetails::setReadOnly(bool value)
{
    m_readOnly = value;
    m_binder.setReadOnly(value);
    applyLocks();
}

// Computes each lock afresh from the current state, so it can be called after any change and in
// any number. Name, notes and the checkboxes themselves are not handled here but left to the
// binder.
void bapiFIBUKontenrahmenDetails::applyLocks()
{
    Fields &f = m_fields;
    // The number of a stored account is its key in every booking: it is typed only for a new one.
    f.txtKontonummer->setReadOnly(m_readOnly || !m_account || m_account->Status() != pattern::StatusNew);
    f.txtKontoart->setReadOnly(m_readOnly);
    f.txtID_STEUERSCHLUESSEL->setReadOnly(m_readOnly);
    for (basisTextbox *budget : {f.txtEtatlfdJahr, f.txtEtatkomJahr})
        budget->setReadOnly(m_readOnly || !m_budgetsOpen);
    // The checkbox gives its state as text, "1" meaning ticked; any other value keeps the field
    // locked.
    f.txtKostenstelle->setReadOnly(m_readOnly || f.chkKZKOSTENSTELLE->Value() != QStringLiteral("1"));
    f.txtKostentraeger->setReadOnly(m_readOnly || f.chkKZKOSTENTRAEGER->Value() != QStringLiteral("1"));
}

// Presets the cost centre switch from the chosen kind: "0" for a balance-sheet account, "1" for a
// profit-and-loss account. The cost unit switch is left as it is, and without an account nothing
// changes.
void bapiFIBUKontenrahmenDetails::kindChosen(const QString &kind)
{
    if (!m_account)
        return;
    const QString chosen = kind.toLower();
    if (chosen == balanceSheetKind.toLower())
        m_fields.chkKZKOSTENSTELLE->setValue(QStringLiteral("0"));
    else if (chosen == profitAndLossKind.toLower())
        m_fields.chkKZKOSTENSTELLE->setValue(QStringLiteral("1"));
}

// While the box is ticked its field must have an entry. Clearing the box puts key 0 into the
// field, so the next DataToBapi removes the default from the account and does not keep the old
// one.
void bapiFIBUKontenrahmenDetails::costSwitched(basisCheckbox *box, basisTextbox *field)
{
    const bool ticked = box->Value() == QStringLiteral("1");
    field->setNotNull(ticked);
    if (!ticked)
        showKey(*field, 0, QString());
    applyLocks();
}

// Kind and the three keys are set before the budgets are checked, so the account object already
// holds them when a budget makes the result false.
bool bapiFIBUKontenrahmenDetails::DataToBapi()
{
    if (!m_account)
        return false;
    Fields &f = m_fields;
    clsFIBUKONTENItem &account = *m_account;
    // Anything but the balance-sheet text counts as 2. A new account with kind 0 was shown as a
    // balance-sheet account and therefore leaves here with 1.
    account.setBIL_GUV(f.txtKontoart->comboBox()->currentText().toLower() == balanceSheetKind.toLower() ? 1 : 2);
    // A tax field without a number is stored as 0, meaning no key, whereas the cost defaults below
    // are only written when their field holds a number.
    account.setNR_STEUER(keyOf(*f.txtID_STEUERSCHLUESSEL).value_or(0));
    if (const auto centre = keyOf(*f.txtKostenstelle))
        account.setnr_kostenstelle(*centre);
    if (const auto unit = keyOf(*f.txtKostentraeger))
        account.setnr_kostentraeger(*unit);
    // A budget that is no amount stops the save with what is wrong with it.
    if (!forms::holdsAmount(*f.txtEtatlfdJahr) || !forms::holdsAmount(*f.txtEtatkomJahr))
        return false;
    // The texts must be read with the same comma option under which they were typed. A text that
    // yields no amount leaves the stored budget alone; budgets locked because of the kind are
    // written as well, with the value they show.
    const bool comma = forms::typesCommercialComma(basAllgemein::currentApplication());
    if (const auto current = money::Amount::fromTypedText(f.txtEtatlfdJahr->Text(), comma))
        account.setETATLFTJAHR(current->toDouble());
    if (const auto coming = money::Amount::fromTypedText(f.txtEtatkomJahr->Text(), comma))
        account.setETATKOMJAHR(coming->toDouble());
    return true;
}

} // namespace accounting::chart
