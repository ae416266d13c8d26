/*
 * Edits one fixed asset together with its additions and disposals and shows the values of the year
 * that follow from them. setParentObj fills the fields from the asset. On the way back the binder
 * writes the bound fields first, and takeOwnFields then stores the two choices, turns the purchase
 * price into start cost or a first addition, and has the year-end values stored. XX_Eintragen
 * takes that path without saving and shows the result, while the movement commands work directly
 * on the asset's collections. The KZSCHONGEBUCHT flag keeps the purchase from being entered as an
 * addition twice.
 */
#include "accounting/assets/fFIBUAnlagenDetails.h"

#include "accounting/assets/AssetValues.h"
#include "accounting/assets/fFIBUAnlagenZuAbgang.h"
#include "accounting/assets/fFIBUAnlagenZuAbgangGrid.h"
#include "accounting/masterdata/AccountField.h"
#include "accounting/masterdata/MasterData.h"
#include "controls/basisCheckbox.h"
#include "controls/basisTextbox.h"
#include "controls/basisTextboxRules.h"
#include "controls/DialogButtons.h"
#include "fibu/posting/clsFIBUANLAGENItem.h"
#include "fibu/posting/clsFIBUANLAGENZUABGAENGE.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "forms/FieldTable.h"
#include "forms/Layout.h"
#include "forms/NextField.h"
#include "forms/TypedAmount.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "tavoro/core/basAllgemein.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace accounting::assets {

namespace {

using Asset = clsFIBUANLAGENItem;
const QString amountPattern = QStringLiteral("##,###,##0.00");
// Serves both as the text of the choice and as the value stored in AFA_METHODE, so it must match
// the entry in the field table letter for letter.
const QString methodLinear = QStringLiteral("linear");
// Only the number 1 or 2 is stored for this choice, and the code recognises it by comparing this
// text. If the caption in the field table changed alone, the comparison would fail and each save
// would store 2.
const QString fiftyOneCents = QStringLiteral("Abschreibung auf 51 Cent");

// Pairs controls with asset properties by name. The two choices are missing because takeOwnFields
// handles them, and the book values and year-end amounts because they are calculated. The rate is
// bound although nobody can type it: that is how the rate worked out from the useful life reaches
// the asset.
const forms::Binding assetBindings[] = {
    {.control = "txtINVENTARNUMMER",
     .property = Asset::Prop::INVENTARNUMMER,
     .format = forms::Format::Integer,
     .flags = forms::Required},
    {.control = "txtBEZEICHNUNG", .property = Asset::Prop::BEZEICHNUNG, .flags = forms::Required},
    {.control = "txtBILANZPOSTEN", .property = Asset::Prop::BILANZPOSTEN, .flags = forms::Required},
    {.control = "txtBILANZKONTO",
     .property = Asset::Prop::BILANZKONTO,
     .format = forms::Format::Integer,
     .flags = forms::Required},
    {.control = "txtGUVKONTO",
     .property = Asset::Prop::GUVKONTO,
     .format = forms::Format::Integer,
     .flags = forms::Required},
    {.control = "txtANSCHAFFUNG_AM", .property = Asset::Prop::ANSCHAFFUNG_AM, .format = forms::Format::Date},
    {.control = "txtANSCHAFFUNG_PREIS", .property = Asset::Prop::ANSCHAFFUNG_PREIS, .format = forms::Format::Amount},
    {.control = "txtLETZTERABGANG", .property = Asset::Prop::LETZTER_ABGANG, .format = forms::Format::Date},
    {.control = "txtNUTZUNGSDAUER", .property = Asset::Prop::NUTZUNGSDAUER, .format = forms::Format::Integer},
    {.control = "txtAFASATZ", .property = Asset::Prop::AFA_SATZ, .format = forms::Format::Amount},
    {.control = "chkUmgestellt", .property = Asset::Prop::KZUMGESTELLT, .format = forms::Format::Bool},
    {.control = "txtAFA_EJ_MONATE", .property = Asset::Prop::AFA_EJ_MONATE, .format = forms::Format::Integer},
    {.control = "txtAFA_EJ_BETRAG", .property = Asset::Prop::AFA_EJ_BETRAG, .format = forms::Format::Amount},
    {.control = "txtANSCHAFFUNGSKOSTEN0101",
     .property = Asset::Prop::ANSCHAFFUNGSKOSTEN0101,
     .format = forms::Format::Amount},
    {.control = "txtAFA0101", .property = Asset::Prop::AFA0101, .format = forms::Format::Amount},
};

// clang-format off
const forms::FieldRow<fFIBUAnlagenDetails::Fields> assetFields[] = {
    {FIELD(fFIBUAnlagenDetails, txtINVENTARNUMMER), {"Inventarnummer", 9, controls::fmtInteger}},
    {FIELD(fFIBUAnlagenDetails, txtBEZEICHNUNG), {"Bezeichnung", 50, controls::fmtText}},
    {FIELD(fFIBUAnlagenDetails, txtBILANZPOSTEN), {"Bilanzposten", 50, controls::fmtText}},
    {FIELD(fFIBUAnlagenDetails, txtBILANZKONTO), {"Bilanzkonto (Bestand)", 9, controls::fmtInteger}},
    {FIELD(fFIBUAnlagenDetails, txtGUVKONTO), {"GuV-Konto (AfA)", 9, controls::fmtInteger}},
    {FIELD(fFIBUAnlagenDetails, txtANSCHAFFUNG_AM), {"Anschaffung am", 10, controls::fmtDate}},
    {FIELD(fFIBUAnlagenDetails, txtANSCHAFFUNG_PREIS), {"Anschaffungsbetrag", 0, controls::fmtAmount}},
    {FIELD(fFIBUAnlagenDetails, txtLETZTERABGANG), {"Letzter Abgang", 10, controls::fmtDate}},
    {FIELD(fFIBUAnlagenDetails, txtNUTZUNGSDAUER), {"Nutzungsdauer in Jahren", 3, controls::fmtInteger}},
    {FIELD(fFIBUAnlagenDetails, cboAFAMETHODE), {"AFA-Methode", 0, controls::fmtChoice, 0, "linear;degressiv"}},
    {FIELD(fFIBUAnlagenDetails, txtAFASATZ), {"AFA-Satz in %", 0, controls::fmtAmount}},
    {FIELD(fFIBUAnlagenDetails, cboAbschreibungsart), {"Abschreibungsart", 0, controls::fmtChoice, 0,
                                                        "Abschreibung auf 51 Cent;Abschreibung auf 0 Cent"}},
    {FIELD(fFIBUAnlagenDetails, txtAFA_EJ_MONATE), {"Anzahl Monate", 2, controls::fmtInteger}},
    {FIELD(fFIBUAnlagenDetails, txtAFA_EJ_BETRAG), {"Betrag", 0, controls::fmtAmount}},
    {FIELD(fFIBUAnlagenDetails, txtSonderAFA1), {"Sonder-AfA 1", 0, controls::fmtAmount}},
    {FIELD(fFIBUAnlagenDetails, txtSonderAFA2), {"Sonder-AfA 2", 0, controls::fmtAmount}},
    {FIELD(fFIBUAnlagenDetails, txtANSCHAFFUNGSKOSTEN0101), {"", 0, controls::fmtAmount}},
    {FIELD(fFIBUAnlagenDetails, txtAFA0101), {"", 0, controls::fmtAmount}},
    {FIELD(fFIBUAnlagenDetails, txtBUCHWERT0101), {"", 0, controls::fmtAmount}},
    {FIELD(fFIBUAnlagenDetails, txtANSCHAFFUNGSKOSTEN3112), {"", 0, controls::fmtAmount}},
    {FIELD(fFIBUAnlagenDetails, txtAFA3112), {"", 0, controls::fmtAmount}},
    {FIELD(fFIBUAnlagenDetails, txtBUCHWERT3112), {"", 0, controls::fmtAmount}},
};
// clang-format on

QPushButton *assetButton(QWidget *parent, const char *name, const char *caption)
{
    auto *button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QLatin1String(name));
    // Qt makes push buttons in a dialog auto-default, so Enter in a field could press one of them.
    // Here Enter is meant to move on to the next field.
    button->setAutoDefault(false);
    return button;
}

QString amountText(money::Amount amount)
{
    return amount.format(amountPattern);
}

// Whether an asset acquired on that day gets its price as its first addition at its next save: acquired within the
// current fiscal year, and not booked so before.
bool purchaseBecomesAddition(const QDate &acquired, bool alreadyBooked)
{
    // Both ends of the year count. In a year from 01.07. to 30.06. a purchase on 30.06. still
    // qualifies and one on the following 01.07. does not. Only dates are compared, so a time of
    // day on the last day makes no difference. Without a current year the answer is no.
    const auto year = masterdata::currentYear();
    return year && !alreadyBooked && acquired >= year->VON().date() && acquired <= year->BIS().date();
}

} // namespace

// Builds the dialog in a fixed order: the fields first, then labels and layout, then the
// connections, and last the binder and the form's pages. The binding table refers to controls by
// name, so these must exist and carry their names before bind is called.
fFIBUAnlagenDetails::fFIBUAnlagenDetails(QWidget *parent)
    : EditDialog(QStringLiteral("fFIBUAnlagenDetails"), parent), m_binder(*this, objectName())
{
    setWindowTitle(QStringLiteral("Anlagen ..."));
    QWidget *page = nullptr;
    QTabWidget *tabs = masterdata::oneTab(this, QStringLiteral("Details"), page);
    forms::makeFields(m_fields, assetFields, [page](const char *name, const forms::FieldLook &look) {
        return forms::newField(page, name, look);
    });
    const Fields &f = m_fields;
    m_chkUmgestellt = new basisCheckbox(page);
    // This control is not made from the field table, so it gets by hand the name under which the
    // binding table looks for it.
    m_chkUmgestellt->setObjectName(QStringLiteral("chkUmgestellt"));
    m_chkUmgestellt->setCaption(QStringLiteral("Umgestellt von degressiv auf linear"));
    // The longest caption, the switch's, sets the indentation of every captioned field.
    const int indentation = 3900;
    m_chkUmgestellt->setIndentation(indentation);
    for (basisTextbox *captioned : {f.txtINVENTARNUMMER, f.txtBEZEICHNUNG, f.txtBILANZPOSTEN, f.txtBILANZKONTO,
                                    f.txtGUVKONTO, f.txtANSCHAFFUNG_AM, f.txtANSCHAFFUNG_PREIS, f.txtLETZTERABGANG,
                                    f.txtNUTZUNGSDAUER, f.cboAFAMETHODE, f.txtAFASATZ, f.cboAbschreibungsart,
                                    f.txtAFA_EJ_MONATE, f.txtAFA_EJ_BETRAG, f.txtSonderAFA1, f.txtSonderAFA2})
        captioned->setIndentation(indentation);
    // Decides how a typed comma is read in the amount fields. purchaseStillToBook asks the fields
    // for the same setting, so both read a typed amount alike.
    const bool commercialComma = forms::typesCommercialComma(basAllgemein::currentApplication());
    for (basisTextbox *amount : {f.txtANSCHAFFUNG_PREIS, f.txtAFA_EJ_BETRAG, f.txtANSCHAFFUNGSKOSTEN0101, f.txtAFA0101})
        amount->setCommercialComma(commercialComma);
    // The rate follows from the useful life, and the book values and year-end amounts come from
    // yearEndValues, so typing over them would have no lasting effect.
    for (basisTextbox *shown : {f.txtAFASATZ, f.txtSonderAFA1, f.txtSonderAFA2, f.txtBUCHWERT0101,
                                f.txtANSCHAFFUNGSKOSTEN3112, f.txtAFA3112, f.txtBUCHWERT3112})
        shown->setReadOnly(true);
    QLabel *bilanzkontoName = label("lblBILANZKONTOBEZ");
    QLabel *guvkontoName = label("lblGUVKONTOBEZ");
    // An account's name takes the room its number leaves and never narrows the number itself.
    for (QLabel *name : {bilanzkontoName, guvkontoName})
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    // The price of an asset bought in the year is its first addition: no addition of its own is wanted for it.
    auto *purchaseNote = new QLabel(QStringLiteral("Eine Anschaffung im laufenden Buchungsjahr wird beim Speichern "
                                                   "mit ihrem Anschaffungsbetrag als erster Zugang eingetragen."),
                                    page);
    purchaseNote->setObjectName(QStringLiteral("lblAnschaffungZugang"));
    purchaseNote->setWordWrap(true);
    auto *firstYear = new QGroupBox(QStringLiteral("AfA im ersten Jahr"), page);
    forms::column(firstYear, {f.txtAFA_EJ_MONATE, f.txtAFA_EJ_BETRAG});
    auto *special = new QGroupBox(QStringLiteral("Sonder-AfA     (Betrag p.A.)"), page);
    forms::column(special, {f.txtSonderAFA1, f.txtSonderAFA2});

    // The year's values: cost and depreciation from the start of the year to its end.
    auto *stands = new QGroupBox(QStringLiteral("Stände"), page);
    auto *grid = new QGridLayout(stands);
    const char *headings[] = {"lblStand0101", "lblZugangJahr", "lblAbgangJahr", "lblStand3112"};
    // Column 0 holds the row captions, so the four headings go into columns 1 to 4. setParentObj
    // fills them by the same names.
    for (int column = 0; column < 4; ++column)
        grid->addWidget(label(headings[column]), 0, column + 1, Qt::AlignRight);
    grid->addWidget(new QLabel(QStringLiteral("Anschaffungskosten"), stands), 1, 0);
    grid->addWidget(f.txtANSCHAFFUNGSKOSTEN0101, 1, 1);
    grid->addWidget(label("lblANSCHAFFUNGSKOSTENZUGANG"), 1, 2, Qt::AlignRight);
    grid->addWidget(label("lblANSCHAFFUNGSKOSTENABGANG"), 1, 3, Qt::AlignRight);
    grid->addWidget(f.txtANSCHAFFUNGSKOSTEN3112, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("AfA per ..."), stands), 2, 0);
    grid->addWidget(f.txtAFA0101, 2, 1);
    grid->addWidget(label("lblAFAZUGANG"), 2, 2, Qt::AlignRight);
    grid->addWidget(label("lblAFAABGANG"), 2, 3, Qt::AlignRight);
    grid->addWidget(f.txtAFA3112, 2, 4);
    grid->addWidget(new QLabel(QStringLiteral("------------------------"), stands), 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("------------------------"), stands), 3, 4);
    grid->addWidget(new QLabel(QStringLiteral("Buchwert"), stands), 4, 0);
    grid->addWidget(f.txtBUCHWERT0101, 4, 1);
    grid->addWidget(f.txtBUCHWERT3112, 4, 4);
    // m_labels also holds the two account names, which this loop moves into the group box with all
    // the others. The two calls after it bring them back to the page, where they stand beside
    // their numbers, so they must stay behind the loop.
    for (QLabel *shown : m_labels)
        shown->setParent(stands);
    bilanzkontoName->setParent(page);
    guvkontoName->setParent(page);

    QPushButton *zugang = assetButton(page, "cmdZugang", "Zugang");
    QPushButton *abgang = assetButton(page, "cmdAbgang", "Abgang");
    QPushButton *uebersichtZugang = assetButton(page, "cmdUebersichtZugang", "Übersicht Zugang");
    QPushButton *uebersichtAbgang = assetButton(page, "cmdUebersichtAbgang", "Übersicht Abgang");
    QPushButton *eintragen = assetButton(page, "cmdEintragen", "Eintragen");
    forms::column(
        page, {forms::row(
                   {forms::column(nullptr, {f.txtINVENTARNUMMER, f.txtBEZEICHNUNG, f.txtBILANZPOSTEN,
                                            forms::row({f.txtBILANZKONTO, forms::wide(bilanzkontoName)}),
                                            forms::row({f.txtGUVKONTO, forms::wide(guvkontoName)}), f.txtANSCHAFFUNG_AM,
                                            f.txtANSCHAFFUNG_PREIS, purchaseNote, f.txtLETZTERABGANG}),
                    forms::column(nullptr, {f.txtNUTZUNGSDAUER, f.cboAFAMETHODE, f.txtAFASATZ, f.cboAbschreibungsart,
                                            m_chkUmgestellt, firstYear, special})}),
               stands, forms::row({zugang, abgang, uebersichtZugang, uebersichtAbgang, forms::stretch, eintragen})});
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("Speichern"), QStringLiteral("cmdOK"));
    buttons.cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
    forms::column(this, {forms::wide(tabs), buttons.row});
    resize(900, 600);

    // The two account fields are left out on purpose: their own Enter handler below moves on only
    // when the account passes its check.
    for (basisTextbox *field : {f.txtINVENTARNUMMER, f.txtBEZEICHNUNG, f.txtBILANZPOSTEN, f.txtANSCHAFFUNG_AM,
                                f.txtANSCHAFFUNG_PREIS, f.txtLETZTERABGANG, f.txtNUTZUNGSDAUER, f.cboAFAMETHODE})
        forms::enterMovesOn(*field);
    for (const auto &[field, name] :
         {std::pair{f.txtBILANZKONTO, bilanzkontoName}, std::pair{f.txtGUVKONTO, guvkontoName}}) {
        masterdata::setYearLookup(*field, accounts::cashbook::YearEntry::Account);
        // The name is looked up before the check decides, so a number without an account clears
        // the old name even if the field is then refused. The captures are written as field =
        // field because C++17 does not let a lambda capture a structured binding directly.
        connect(field, &basisTextbox::MyValidate, this, [field = field, name = name](bool &cancel) {
            const auto year = masterdata::currentYear();
            const qint32 nr = masterdata::numberOf(field->Text());
            const auto account = year && nr > 0 ? accounts::cashbook::accountOf(*year, nr) : std::nullopt;
            name->setText(account ? account->name : QString());
            cancel = !masterdata::checkAccountField(*field);
        });
        connect(field, &basisTextbox::EnterPressed, this, [field = field] {
            if (masterdata::checkAccountField(*field))
                forms::focusNextField(field);
        });
    }
    // Gives the input room for the nine digits the field table allows. The caption's share is the
    // control's minimum width less that of its input: with 300 for the control, 40 for the input
    // and 72 for nine zeros, the new minimum is 300 - 40 + 72 + 16 = 348.
    for (basisTextbox *account : {f.txtBILANZKONTO, f.txtGUVKONTO}) {
        const QLineEdit *input = account->textBox();
        const int digits = input->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 16;
        account->setMinimumWidth(account->minimumSizeHint().width() - input->minimumSizeHint().width() + digits);
    }
    // The cancel argument is ignored, so an unusable number of years does not hold the user in the
    // field; it merely leaves the rate as it was.
    connect(f.txtNUTZUNGSDAUER, &basisTextbox::MyValidate, this, [this](bool &) { XX_SatzAusNutzungsdauer(); });

    m_binder.bind(assetBindings);
    form().addPage(m_binder);
    // After the fields: the choices, and what follows from all of them, so that a save stores the values of what
    // is typed now.
    form().addPage([this] { return takeOwnFields(); },
                   [this] {
                       // The binder compares only the bound fields, so changes to the two choices
                       // are detected here. The kind of depreciation is compared as yes or no:
                       // with 1 stored and the 0-cent entry chosen, false differs from true and
                       // the asset counts as changed.
                       const auto asset = ParentObj();
                       return asset && (m_fields.cboAFAMETHODE->Text() != asset->AFA_METHODE() ||
                                        (m_fields.cboAbschreibungsart->Text() == fiftyOneCents) !=
                                            (asset->ABSCHREIBUNGSART() == 1));
                   });
    // Both accounts must pass. The second one is not checked until the first is in order.
    form().setFieldChecks([this] {
        return masterdata::checkAccountField(*m_fields.txtBILANZKONTO) &&
               masterdata::checkAccountField(*m_fields.txtGUVKONTO);
    });
    connect(buttons.ok, &QPushButton::clicked, this, &fFIBUAnlagenDetails::XX_Speichern);
    connect(buttons.cancel, &QPushButton::clicked, this, &fFIBUAnlagenDetails::XX_Abbrechen);
    connect(eintragen, &QPushButton::clicked, this, &fFIBUAnlagenDetails::XX_Eintragen);
    connect(zugang, &QPushButton::clicked, this, [this] { XX_Bewegung(clsFIBUANLAGENZUABGAENGEItem::Zugang); });
    connect(abgang, &QPushButton::clicked, this, [this] { XX_Bewegung(clsFIBUANLAGENZUABGAENGEItem::Abgang); });
    connect(uebersichtZugang, &QPushButton::clicked, this,
            [this] { XX_Uebersicht(clsFIBUANLAGENZUABGAENGEItem::Zugang); });
    connect(uebersichtAbgang, &QPushButton::clicked, this,
            [this] { XX_Uebersicht(clsFIBUANLAGENZUABGAENGEItem::Abgang); });
}

// Creates a label and files it under its name, which is how the texts are set later. The names
// must match exactly: looking up an unknown one in m_labels yields a null pointer, and setting its
// text would crash.
QLabel *fFIBUAnlagenDetails::label(const char *name)
{
    auto *shown = new QLabel(this);
    shown->setObjectName(QLatin1String(name));
    m_labels.insert(QLatin1String(name), shown);
    return shown;
}

// The asset is whatever the binder holds, and it can be null; the methods that use it test for
// that first.
std::shared_ptr<clsFIBUANLAGENItem> fFIBUAnlagenDetails::ParentObj() const
{
    return m_binder.itemAs<clsFIBUANLAGENItem>();
}

// Gives binder and form the same asset, then fills what the binding table does not cover. It must
// run before the dialog is shown, or headings, choices and calculated values stay unset.
void fFIBUAnlagenDetails::setParentObj(const std::shared_ptr<clsFIBUANLAGENItem> &asset)
{
    m_binder.setItem(asset);
    form().setItem(asset);
    form().setNewItemIsDirty(false);
    // The headings name the fiscal year's first and last day, which differ from the calendar's in a deviating year.
    const auto year = masterdata::currentYear();
    // Without a current year the dates are invalid and turn into empty text, so the headings lose
    // their dates instead of showing wrong ones.
    const QDate von = year ? year->VON().date() : QDate();
    const QDate bis = year ? year->BIS().date() : QDate();
    const QString jahr = year ? QString::number(year->JAHR()) : QString();
    m_labels[QStringLiteral("lblStand0101")]->setText(von.toString(QStringLiteral("dd.MM.yyyy")));
    m_labels[QStringLiteral("lblZugangJahr")]->setText(QStringLiteral("Zugang ") + jahr);
    m_labels[QStringLiteral("lblAbgangJahr")]->setText(QStringLiteral("Abgang ") + jahr);
    m_labels[QStringLiteral("lblStand3112")]->setText(bis.toString(QStringLiteral("dd.MM.yyyy")));
    if (!asset)
        return;
    // An asset without a method is shown as linear. The asset itself gets that value only when
    // takeOwnFields stores the choice.
    m_fields.cboAFAMETHODE->setText(asset->AFA_METHODE().isEmpty() ? methodLinear : asset->AFA_METHODE());
    // Only 1 stands for the 51-cent entry. Any other number is shown as the 0-cent entry, and
    // takeOwnFields stores it as 2.
    m_fields.cboAbschreibungsart->setText(asset->ABSCHREIBUNGSART() == 1 ? fiftyOneCents
                                                                         : QStringLiteral("Abschreibung auf 0 Cent"));
    showValues();
}

// Shows the calculated values of the asset as it stands, including movements that are not stored
// yet. Text typed into the fields has no influence until DataToBapi has written it to the asset,
// which is why XX_Eintragen writes first and then calls this.
void fFIBUAnlagenDetails::showValues()
{
    const auto asset = ParentObj();
    if (!asset)
        return;
    const YearEndValues v = yearEndValues(*asset);
    m_labels[QStringLiteral("lblANSCHAFFUNGSKOSTENZUGANG")]->setText(amountText(v.zugaenge));
    m_labels[QStringLiteral("lblANSCHAFFUNGSKOSTENABGANG")]->setText(amountText(v.abgaenge));
    m_labels[QStringLiteral("lblAFAZUGANG")]->setText(amountText(v.afaZugaenge));
    m_labels[QStringLiteral("lblAFAABGANG")]->setText(amountText(v.afaAbgaenge));
    m_fields.txtBUCHWERT0101->setText(amountText(v.buchwert0101));
    m_fields.txtANSCHAFFUNGSKOSTEN3112->setText(amountText(v.kosten3112));
    m_fields.txtAFA3112->setText(amountText(v.afa3112));
    m_fields.txtBUCHWERT3112->setText(amountText(v.buchwert3112));
    // Follows the method stored in the asset, not the one currently chosen. Only the exact text
    // "degressiv" hides the field, so an asset with an empty method keeps it visible.
    m_fields.txtAFA_EJ_BETRAG->setVisible(asset->AFA_METHODE() != QLatin1String("degressiv"));
    const auto year = masterdata::currentYear();
    // Sets the names from the stored account numbers. The validation handlers do the same for
    // numbers being typed. A number of zero, or one without an account in this year, leaves the
    // name blank.
    for (const auto &[field, nr] :
         {std::pair{"lblBILANZKONTOBEZ", asset->BILANZKONTO()}, std::pair{"lblGUVKONTOBEZ", asset->GUVKONTO()}}) {
        const auto account = year && nr > 0 ? accounts::cashbook::accountOf(*year, nr) : std::nullopt;
        m_labels[QLatin1String(field)]->setText(account ? account->name : QString());
    }
}

// Stores what the binder cannot and derives the rest. It reads price, purchase date and start cost
// from the asset, so the bound fields must have been written before. False means that there is no
// asset.
bool fFIBUAnlagenDetails::takeOwnFields()
{
    const auto asset = ParentObj();
    if (!asset)
        return false;
    asset->setAFA_METHODE(m_fields.cboAFAMETHODE->Text());
    asset->setABSCHREIBUNGSART(m_fields.cboAbschreibungsart->Text() == fiftyOneCents ? 1 : 2);
    // Zero months is taken as not filled in and becomes a full year.
    if (asset->AFA_EJ_MONATE() == 0)
        asset->setAFA_EJ_MONATE(12);
    // The price is placed only while the asset has no start cost. With a price of 1,200.00, a
    // purchase within the year adds a movement of 1,200.00 and leaves the start cost at zero, and
    // a purchase before the year makes 1,200.00 the start cost. A purchase after the year's end,
    // or no current year, changes nothing.
    if (asset->ANSCHAFFUNGSKOSTEN0101() == 0 && asset->ANSCHAFFUNG_PREIS() != 0) {
        const auto year = masterdata::currentYear();
        const QDate acquired = asset->ANSCHAFFUNG_AM().date();
        const QDate von = year ? year->VON().date() : QDate();
        if (purchaseBecomesAddition(acquired, asset->KZSCHONGEBUCHT())) {
            // The acquisition in this year is its first addition, made once.
            const auto addition = asset->Zugaenge()->Add(pattern::StatusNew);
            addition->setART(clsFIBUANLAGENZUABGAENGEItem::Zugang);
            addition->setDATUM(asset->ANSCHAFFUNG_AM());
            addition->setBETRAG(asset->ANSCHAFFUNG_PREIS());
            addition->setGRUND(QStringLiteral("Neuanlage von ") + asset->BEZEICHNUNG());
            // The start cost stays at zero after this branch, so the outer condition holds again
            // at the next save. This flag alone then stops a second addition.
            asset->setKZSCHONGEBUCHT(true);
        } else if (year && acquired < von) {
            // Bought before this year: the price is the cost the year starts with.
            asset->setANSCHAFFUNGSKOSTEN0101(asset->ANSCHAFFUNG_PREIS());
        }
    }
    if (asset->AFA_METHODE() != methodLinear)
        m_fields.txtAFA_EJ_BETRAG->setText(QStringLiteral("0,00"));
    // Has to come last, because the year-end values depend on the start cost, the months and the
    // addition that may just have been set above.
    storeYearEndValues(*asset);
    return true;
}

// Writes the whole dialog into the asset without saving it. If the binder cannot write its fields,
// the derived part is skipped, so nothing is calculated from half-written values.
bool fFIBUAnlagenDetails::DataToBapi()
{
    return m_binder.write() && takeOwnFields();
}

void fFIBUAnlagenDetails::XX_Eintragen()
{
    if (!DataToBapi())
        return;
    // Brings back into the fields what takeOwnFields changed in the asset, such as 12 months in
    // place of 0 or the price as start cost. Without it the next write would put the old texts
    // back over those values.
    m_binder.fill();
    showValues();
}

// Adds one addition or disposal, dated today, and opens it for editing. The movement joins the
// asset's collection before the dialog opens, and art decides both the collection and the kind
// stored in the movement.
void fFIBUAnlagenDetails::XX_Bewegung(qint32 art)
{
    const auto asset = ParentObj();
    if (!asset)
        return;
    const auto movements = art == clsFIBUANLAGENZUABGAENGEItem::Zugang ? asset->Zugaenge() : asset->Abgaenge();
    const auto movement = movements->Add(pattern::StatusNew);
    movement->setART(art);
    movement->setDATUM(conv::dateTime(platform::today()));
    fFIBUAnlagenZuAbgang dialog(this);
    dialog.setParentObj(movement, assetSaved());
    dialog.setReadOnly(false);
    // Guards against entering the purchase twice, so only additions need it. Returning true
    // accepts the amount. With a purchase of 1,200.00 still to be entered, a typed 1,200.00 brings
    // up the question while 1,199.99 passes without one. No is the default answer.
    if (art == clsFIBUANLAGENZUABGAENGEItem::Zugang)
        dialog.setConfirmAmount([this](money::Amount typed) {
            const std::optional<money::Amount> purchase = purchaseStillToBook();
            if (!purchase || typed != *purchase)
                return true;
            return platform::MsgBox(QStringLiteral("Der Anschaffungsbetrag von %1 wird beim Speichern der Anlage "
                                                   "schon als erster Zugang eingetragen. Soll dieser Zugang trotzdem "
                                                   "zusätzlich eingetragen werden?")
                                        .arg(amountText(typed)),
                                    platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                                    QStringLiteral("Frage")) == platform::vbYes;
        });
    platform::ShowModal(dialog);
    // Runs however the dialog was closed, because the values must match the movements the
    // collection now holds.
    showValues();
}

// Opens the list of additions or disposals on the asset's own collection. yearEndValues reads the
// same collections, so the values are worked out again once the list is closed.
void fFIBUAnlagenDetails::XX_Uebersicht(qint32 art)
{
    const auto asset = ParentObj();
    if (!asset)
        return;
    fFIBUAnlagenZuAbgangGrid list(this);
    list.setParentObj(art == clsFIBUANLAGENZUABGAENGEItem::Zugang ? asset->Zugaenge() : asset->Abgaenge(),
                      assetSaved());
    list.setTyp(art);
    platform::ShowModal(list);
    showValues();
}

// Returns the price that the next save will enter as the first addition, or nothing if it will
// not. It repeats the conditions of takeOwnFields but reads the fields, since a newly typed date
// or price may not have reached the asset yet. A change to the conditions in one place has to be
// made in the other.
std::optional<money::Amount> fFIBUAnlagenDetails::purchaseStillToBook() const
{
    const auto asset = ParentObj();
    const Fields &f = m_fields;
    const QString bought = f.txtANSCHAFFUNG_AM->Text().trimmed();
    // The order of the tests matters: the text is converted only once IsDate has accepted it, and
    // the flag is read only when there is an asset.
    if (!asset || !conv::IsDate(bought) ||
        !purchaseBecomesAddition(conv::CDate(bought).date(), asset->KZSCHONGEBUCHT()))
        return std::nullopt;
    const auto typed = [](const basisTextbox *field) {
        return money::Amount::fromTypedText(field->Text().trimmed(), field->CommercialComma());
    };
    const std::optional<money::Amount> startCost = typed(f.txtANSCHAFFUNGSKOSTEN0101);
    const std::optional<money::Amount> price = typed(f.txtANSCHAFFUNG_PREIS);
    // An unreadable start cost counts as none, whereas an unreadable price ends the search. A
    // start cost of 500.00 also ends it, because takeOwnFields then leaves the price alone.
    if ((startCost && !startCost->isZero()) || !price || price->isZero())
        return std::nullopt;
    return price;
}

// Asks for both an ID above zero and a status other than new, so an asset that was only added to
// the collection does not pass as stored.
bool fFIBUAnlagenDetails::assetSaved() const
{
    const auto asset = ParentObj();
    return asset && asset->ID() > 0 && asset->Status() != pattern::StatusNew;
}

// Derives the yearly rate from the useful life: 8 years give 12.50, and 3 years give 33.33 after
// formatting. Zero, a negative number or text without a number leaves the present rate in place.
void fFIBUAnlagenDetails::XX_SatzAusNutzungsdauer()
{
    const qint32 years = masterdata::numberOf(m_fields.txtNUTZUNGSDAUER->Text());
    if (years <= 0)
        return;
    // The 100.0 forces a floating-point division; with whole numbers 8 years would give 12 instead
    // of 12.5. For 4 years the result is 25, which stays for the linear method and drops to 20 for
    // any other.
    double rate = 100.0 / years;
    // Declining balance is capped at 20 %.
    if (m_fields.cboAFAMETHODE->Text().compare(methodLinear, Qt::CaseInsensitive) != 0 && rate > 20)
        rate = 20;
    // Only the field changes here. The asset receives the rate with the next write of the bound
    // fields.
    m_fields.txtAFASATZ->setText(money::Amount::fromDouble(rate).format(QStringLiteral("0.00")));
}

} // namespace accounting::assets
