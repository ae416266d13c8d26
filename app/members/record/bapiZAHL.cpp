/*
 * Joins the bound payment and dunning fields with two ways to find a bank: the list of codes
 * already used in addresses, and a search in the bank table by part of a code or name. Both ways
 * lead through takeBankCode, which sets the code and then has the bank name looked up; a typed
 * code reaches the same lookup through validation. The search field is a tool only and belongs to
 * no address property. Clearing, locking and filling the parts without a binding is done in the
 * three overrides.
 */
#include "members/record/bapiZAHL.h"

#include "controls/basisCheckbox.h"
#include "controls/basisTextbox.h"
#include "controls/basisTextboxRules.h"
#include "dblayer/clsDbLayer.h"
#include "forms/AddressLookups.h"
#include "forms/Layout.h"
#include "members/record/bapiMitgliedskopf.h"
#include "members/record/MemberFigures.h"
#include "platform/MessageBoxes.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/members/clsADRESSEN.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace controls;

const QString bapiZAHLName = QStringLiteral("bapiZAHL");

// The open amount and the search field have no row in the binding table below. The first gets a
// computed getter in the constructor, the second is never stored.
const forms::FieldRow<bapiZAHL::Fields> bapiZAHLFields[] = {
    {FIELD(bapiZAHL, txtZAHLART), {"Zahlungsart", 0, fmtChoice, 0, "RE;LS;DA;IK"}},
    {FIELD(bapiZAHL, txtBLZ), {"BLZ", 8, fmtInteger, 2200}},
    {FIELD(bapiZAHL, txtKONTO_NR), {"Konto-Nr", 10, fmtInteger}},
    {FIELD(bapiZAHL, txtBANKNAME), {"Bankname", 27}},
    {FIELD(bapiZAHL, txtKTOINH1), {"Abw. Kontoinhaber", 27}},
    {FIELD(bapiZAHL, txtKTOINH2), {"Bemerkung dazu", 40}},
    {FIELD(bapiZAHL, txtNochOffen), {"noch offen", 0, fmtDecimal}},
    {FIELD(bapiZAHL, txtletzteZahlung), {"letzte Zahlung", 0, fmtDate}},
    {FIELD(bapiZAHL, txtletzteMahnung), {"letzte Mahnung", 0, fmtDate}},
    {FIELD(bapiZAHL, txtMahnstufe), {"Mahnstufe"}},
    {FIELD(bapiZAHL, txtSucheBLZ), {""}},
};

const forms::Binding bapiZAHLBindings[] = {
    {.control = "txtKONTO_NR", .property = clsADRESSENItem::Prop::KONTO_NR},
    {.control = "txtBLZ", .property = clsADRESSENItem::Prop::BLZ},
    {.control = "txtBANKNAME", .property = clsADRESSENItem::Prop::BANKNAME},
    {.control = "txtKTOINH1", .property = clsADRESSENItem::Prop::KTOINH1},
    {.control = "txtKTOINH2", .property = clsADRESSENItem::Prop::KTOINH2},
    {.control = "txtZAHLART", .property = clsADRESSENItem::Prop::ZAHLART, .flags = forms::Required},
    {.control = "chkMahnsperre", .property = clsADRESSENItem::Prop::KZMAHNSPERRE, .format = forms::Format::Bool},
    {.control = "txtletzteZahlung",
     .property = clsADRESSENItem::Prop::LZT_ZAHL,
     .format = forms::Format::Date,
     .flags = forms::ReadOnly},
    {.control = "txtletzteMahnung",
     .property = clsADRESSENItem::Prop::LZT_MAHN,
     .format = forms::Format::Date,
     .flags = forms::ReadOnly},
    {.control = "txtMahnstufe",
     .property = clsADRESSENItem::Prop::MAHNSTUFE,
     .format = forms::Format::Integer,
     .flags = forms::ReadOnly},
};

// DISTINCT works on code and name together, so a code stored with two spellings of its bank name
// appears twice. Both rows return the same code.
const forms::PickList bapiZAHLBankCodes{
    "SELECT DISTINCT BLZ, Bankname FROM ADRESSEN WHERE BLZ IS NOT NULL AND BLZ <> '' ORDER BY BLZ ASC", "BLZ", "BLZ",
    "BLZ;BLZ|Bankname;Bankname", "BLZ"};

} // namespace

bapiZAHL::bapiZAHL(QWidget *parent) : AddressPage(bapiZAHLName, parent)
{
    bapiMitgliedskopf *header = addHeader();
    addFields(m_fields, bapiZAHLFields);
    const Fields &f = m_fields;
    // Goes with the Required flag of the binding: a payment type has to be chosen.
    f.txtZAHLART->setNotNull(true);
    for (basisTextbox *shown : {f.txtNochOffen, f.txtletzteZahlung, f.txtletzteMahnung, f.txtMahnstufe})
        shown->setReadOnly(true);
    auto *dunningBlock = new basisCheckbox(this);
    dunningBlock->setObjectName(QStringLiteral("chkMahnsperre"));
    dunningBlock->setCaption(QStringLiteral("Mahnsperre"));

    basisTextbox *code = f.txtBLZ;
    forms::setPickList(*code, bapiZAHLBankCodes);
    // Covers a code typed by hand. The handler leaves the bool it is given alone, so an unknown
    // code is not refused here.
    connect(code, &basisTextbox::MyValidate, this, [this](bool &) { completeBankName(); });
    forms::onPicked(*code, [this](const QString &picked) { takeBankCode(picked); });

    basisTextbox *search = f.txtSucheBLZ;
    search->setButtonCaption(QStringLiteral("Suchen"));
    search->setAuswahlReturnField(QStringLiteral("BLZ"));
    search->setAuswahlReturnKeyField(QStringLiteral("BLZ"));
    search->setAuswahlDisplayFields(QStringLiteral("BLZ;BLZ|BANKNAME;Bankname"));
    // A statement of its own before every opening; the list starts empty so that the field runs its pick list.
    search->setAuswahlSQL(QStringLiteral("SELECT BLZ, BANKNAME FROM BLZ WHERE 1 = 0"));
    connect(search, &basisTextbox::BeforeButtonClick, this,
            [this](clsDbLayer *&, bool &cancel) { bankSearchOpening(cancel); });
    // The search text is emptied once it has served, and the focus moves to the account number,
    // the next thing to enter after the bank.
    forms::onPicked(*search, [this, search](const QString &picked) {
        search->setText(QString());
        takeBankCode(picked);
        m_fields.txtKONTO_NR->setFocus();
    });
    m_optLeft = new QRadioButton(QStringLiteral("Linksbündig suchen"), this);
    m_optLeft->setObjectName(QStringLiteral("optBLZSuche0"));
    m_optMiddle = new QRadioButton(QStringLiteral("Mittig suchen"), this);
    m_optMiddle->setObjectName(QStringLiteral("optBLZSuche1"));
    // The group makes the two options exclude each other. Searching in the middle is the default,
    // as it finds every match that searching from the left finds, and more.
    auto *searchMode = new QButtonGroup(this);
    searchMode->addButton(m_optLeft);
    searchMode->addButton(m_optMiddle);
    m_optMiddle->setChecked(true);

    m_lstZahlungFuer = new QListWidget(this);
    m_lstZahlungFuer->setObjectName(QStringLiteral("lstZahlungFuer"));
    m_lstZahlungFuer->setMinimumHeight(70);
    QPushButton *go = addButton("cmdGehe", QStringLiteral("Gehe zu"));
    connect(go, &QPushButton::clicked, this, &bapiZAHL::XX_GeheZu);
    connect(m_lstZahlungFuer, &QListWidget::itemDoubleClicked, this, &bapiZAHL::XX_GeheZu);

    forms::column(
        this,
        {header, f.txtZAHLART, f.txtBLZ, f.txtKONTO_NR, f.txtBANKNAME, f.txtKTOINH1, f.txtKTOINH2, dunningBlock,
         forms::row({forms::wide(forms::group(
                         QString(), {f.txtNochOffen, f.txtletzteZahlung, f.txtletzteMahnung, f.txtMahnstufe})),
                     forms::wide(forms::group(QStringLiteral("Suche nach Bankdaten"),
                                              {f.txtSucheBLZ, m_optLeft, m_optMiddle}))}),
         forms::group(QStringLiteral("Zahlung erfolgt für"), {m_lstZahlungFuer, forms::row({forms::stretch, go})})});

    m_binder.bind(bapiZAHLBindings);
    // The balance is worked out for display whenever the field is filled, and its empty setter
    // keeps it from being written to the address.
    m_binder.bind({.control = "txtNochOffen", .property = clsADRESSENItem::Prop::OFFEN, .flags = forms::ReadOnly},
                  {[this] { return QVariant(members::record::balanceText(*address())); }, [](const QVariant &) {}});
    // Starts empty and locked, after all bindings are in place.
    m_binder.setItem(nullptr);
    setReadOnly(true);
}

void bapiZAHL::XX_DataToForm()
{
    // A new address has to be filled in, so the page unlocks itself. It pays for nobody yet, and
    // the list is emptied instead of loaded. An existing address keeps the mode the page is in.
    if (address()->Status() == pattern::StatusNew) {
        setReadOnly(false);
        m_lstZahlungFuer->clear();
        return;
    }
    members::record::fillAddressList(*m_lstZahlungFuer, address()->ZahlerFuer().get());
}

void bapiZAHL::XX_ClearForm()
{
    m_lstZahlungFuer->clear();
}

// The search field and its two options are in no binding, so their lock is set here. A bank found
// by searching would change the address, so the search is closed while reading.
void bapiZAHL::readOnlyChanged(bool value)
{
    m_fields.txtSucheBLZ->setReadOnly(value);
    for (QRadioButton *option : {m_optLeft, m_optMiddle})
        option->setEnabled(!value);
}

// Builds the search statement anew for each opening, from the text and the chosen option. Setting
// cancel keeps the list closed, with a notice for an empty text and silently without a database
// layer.
void bapiZAHL::bankSearchOpening(bool &cancel)
{
    basisTextbox *search = m_fields.txtSucheBLZ;
    const QString text = search->Text();
    if (text.isEmpty()) {
        platform::MsgBox(QStringLiteral("Bitte geben Sie einen Suchbegriff ein."), platform::vbInformation,
                         QStringLiteral("Hinweis"));
        cancel = true;
        return;
    }
    // The text is bound, so a quote in it is a character like any other; the pattern's own characters in it
    // stand for themselves.
    QString literal;
    // Each of the four characters is put in brackets, so "A#1" becomes "A[#]1" and looks for the
    // character "#" and not for a digit.
    for (const QChar c : text)
        literal += QStringLiteral("*?#[").contains(c) ? QLatin1Char('[') + c + QLatin1Char(']') : QString(c);
    clsDbLayer *layer = basAllgemein::DBLayer();
    if (!layer) {
        cancel = true;
        return;
    }
    const QString wildcard = layer->SQLWildcard();
    // With "*" as the layer's wildcard, "500" becomes "500*" when searching from the left and
    // "*500*" in the middle. The wildcards are added after the brackets, so they keep their
    // effect.
    const QString pattern = (m_optLeft->isChecked() ? QString() : wildcard) + literal + wildcard;
    search->setAuswahlSQL(
        QStringLiteral("SELECT BLZ, BANKNAME FROM BLZ WHERE BLZ LIKE ? OR BANKNAME LIKE ? ORDER BY BLZ ASC"));
    // The pattern is given twice because the statement has two marks, one for the code and one for
    // the name; both must be there in this order.
    search->setAuswahlValues({pattern, pattern});
}

// The code is set first, because completeBankName reads it from the field and not from a
// parameter.
void bapiZAHL::takeBankCode(const QString &code)
{
    if (code.isEmpty())
        return;
    m_fields.txtBLZ->setText(code);
    completeBankName();
}

void bapiZAHL::completeBankName()
{
    // A code without a known bank leaves the name field alone, so a name typed by hand is not
    // lost.
    const QString bank = forms::bankOfCode(m_fields.txtBLZ->Text(), bapiZAHLName);
    if (!bank.isEmpty())
        m_fields.txtBANKNAME->setText(bank);
}

// Jumps to the address marked in the list of those this one pays for; without a marked entry
// nothing is sent.
void bapiZAHL::XX_GeheZu()
{
    if (QListWidgetItem *entry = m_lstZahlungFuer->currentItem())
        Q_EMIT SetNewPos(entry->data(Qt::UserRole).toInt());
}

namespace members::record {

forms::RecordPage *createZahl(QWidget *parent)
{
    return new bapiZAHL(parent);
}

} // namespace members::record
