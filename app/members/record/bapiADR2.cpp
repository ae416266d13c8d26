/*
 * Edits the deviating postal address, the letter salutations, the birthday with the age beside it,
 * and further personal details. Tables create most fields and tie them to the address; the
 * newspaper tick and the residential area are bound separately because their stored values need
 * converting. Picking another address, or having a salutation built, fills only the fields, and
 * the binder carries them into the address later. The age is not stored: it is worked out from the
 * birthday field when an address is shown and when that field is validated.
 */
#include "members/record/bapiADR2.h"

#include "controls/basisCheckbox.h"
#include "controls/basisTextbox.h"
#include "controls/basisTextboxRules.h"
#include "forms/AddressLookups.h"
#include "forms/Layout.h"
#include "members/record/bapiMitgliedskopf.h"
#include "members/record/LaterVersion.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/LetterSalutation.h"

#include <QGroupBox>
#include <QLabel>

namespace {

using namespace controls;

const QString bapiADR2Name = QStringLiteral("bapiADR2");
// The deviating address's longest caption, "Abweichende Briefanrede", fits before its input.
constexpr int bapiADR2Indentation = 2550;

// The deviating address is numbered rather than named: 1 salutation, 2 first name, 3 surname, 4
// street, 5 country, 6 postal code, 7 place. copyAddress follows the same order. Rows with an
// empty caption stand beside the field before them.
const forms::FieldRow<bapiADR2::Fields> bapiADR2Fields[] = {
    {FIELD(bapiADR2, txtABW_ADR1), {"Anrede / Titel", 0, fmtText, bapiADR2Indentation}},
    {FIELD(bapiADR2, txtABW_TITEL), {"", 0, fmtChoice}},
    {FIELD(bapiADR2, txtABW_ADR2), {"Vorname", 33, fmtText, bapiADR2Indentation}},
    {FIELD(bapiADR2, txtABW_ADR3), {"Nachname", 33, fmtText, bapiADR2Indentation}},
    {FIELD(bapiADR2, txtABW_ADR4), {"Strasse", 0, fmtText, bapiADR2Indentation}},
    {FIELD(bapiADR2, txtABW_ADR5), {"Land", 33, fmtText, bapiADR2Indentation}},
    {FIELD(bapiADR2, txtABW_ADR6), {"PLZ und Ort", 33, fmtText, bapiADR2Indentation}},
    {FIELD(bapiADR2, txtABW_ADR7), {"", 30}},
    {FIELD(bapiADR2, txtBR_Anrede2), {"Abweichende Briefanrede", 45, fmtText, bapiADR2Indentation}},
    {FIELD(bapiADR2, txtBR_Anrede), {"Briefanrede", 45}},
    {FIELD(bapiADR2, txtGebTag), {"Geburtstag", 10, fmtDate}},
    {FIELD(bapiADR2, txtBeruf), {"Beruf", 30}},
    {FIELD(bapiADR2, txtWohngebiet), {"Wohngebiet"}},
    {FIELD(bapiADR2, txtSELEKT1), {"S1", 5, fmtText, 400}},
    {FIELD(bapiADR2, txtSELEKT2), {"S2", 5, fmtText, 400}},
    {FIELD(bapiADR2, txtSELEKT3), {"S3", 5, fmtText, 400}},
    {FIELD(bapiADR2, txtSELEKT4), {"S4", 5, fmtText, 400}},
    {FIELD(bapiADR2, txtSELEKT5), {"S5", 5, fmtText, 400}},
};

// Rows find their control by object name, also the checkbox txtKZABWPOSTAKTIV, which is no text
// field despite its prefix. chkZeitung and txtWohngebiet are bound in the constructor with
// functions of their own. The birthday is required and has its own message for a refused date.
const forms::Binding bapiADR2Bindings[] = {
    {.control = "txtKZABWPOSTAKTIV", .property = clsADRESSENItem::Prop::KZABWPOSTAKTIV, .format = forms::Format::Bool},
    {.control = "txtABW_ADR1", .property = clsADRESSENItem::Prop::ABW_ADR1},
    {.control = "txtABW_ADR2", .property = clsADRESSENItem::Prop::ABW_ADR2},
    {.control = "txtABW_ADR3", .property = clsADRESSENItem::Prop::ABW_ADR3},
    {.control = "txtABW_ADR4", .property = clsADRESSENItem::Prop::ABW_ADR4},
    {.control = "txtABW_ADR5", .property = clsADRESSENItem::Prop::ABW_ADR5},
    {.control = "txtABW_ADR6", .property = clsADRESSENItem::Prop::ABW_ADR6},
    {.control = "txtABW_ADR7", .property = clsADRESSENItem::Prop::ABW_ADR7},
    {.control = "txtABW_TITEL", .property = clsADRESSENItem::Prop::ABW_TITEL},
    {.control = "txtBR_Anrede", .property = clsADRESSENItem::Prop::BR_ANREDE},
    {.control = "txtBR_Anrede2", .property = clsADRESSENItem::Prop::BR_ANREDE2},
    {.control = "txtGebTag",
     .property = clsADRESSENItem::Prop::GEBTAG,
     .format = forms::Format::Date,
     .flags = forms::Required,
     .refusal = "Das eingegebene Geburtsdatum ist ungültig und kann nicht gespeichert werden."},
    {.control = "txtBeruf", .property = clsADRESSENItem::Prop::BERUF},
    {.control = "txtSELEKT1", .property = clsADRESSENItem::Prop::SELEKT1},
    {.control = "txtSELEKT2", .property = clsADRESSENItem::Prop::SELEKT2},
    {.control = "txtSELEKT3", .property = clsADRESSENItem::Prop::SELEKT3},
    {.control = "txtSELEKT4", .property = clsADRESSENItem::Prop::SELEKT4},
    {.control = "txtSELEKT5", .property = clsADRESSENItem::Prop::SELEKT5},
};

} // namespace

// Builds the page in an order that matters: the fields come first, because the lists, signals,
// layout and bindings use them. The binder looks controls up by name, so the two checkboxes need
// their object names before it is bound. At the end the page holds no address and is locked.
bapiADR2::bapiADR2(QWidget *parent) : AddressPage(bapiADR2Name, parent)
{
    bapiMitgliedskopf *header = addHeader();
    addFields(m_fields, bapiADR2Fields);
    const Fields &f = m_fields;
    auto *abwActive = new basisCheckbox(this);
    abwActive->setObjectName(QStringLiteral("txtKZABWPOSTAKTIV"));
    abwActive->setCaption(QStringLiteral("Als Standard verwenden "));
    abwActive->setIndentation(bapiADR2Indentation);
    auto *newspaper = new basisCheckbox(this);
    newspaper->setObjectName(QStringLiteral("chkZeitung"));
    newspaper->setCaption(QStringLiteral("Zeitung"));
    newspaper->setInputFormat(1);
    m_lblAlter = new QLabel(this);
    m_lblAlter->setObjectName(QStringLiteral("lblAlter"));

    setCatalogueList(f.txtABW_ADR1, "ANREDE", members::record::CatalogueAnreden);
    setCatalogueList(f.txtABW_TITEL, "TITEL", members::record::CatalogueTitel);
    basisTextbox *area = f.txtWohngebiet;
    area->setTyp(1);
    // The list shows the name of an area but hands back its NR, and that key is what the address
    // stores. Renaming an area therefore leaves the addresses that use it unchanged.
    area->setAuswahlSQL(QStringLiteral("SELECT NR, NAME FROM STAMM2 WHERE ART='WO' ORDER BY NAME ASC"));
    area->setAuswahlReturnField(QStringLiteral("NAME"));
    area->setAuswahlReturnKeyField(QStringLiteral("NR"));
    area->setAuswahlShowKeyFieldAtCombo(true);
    members::record::connectCatalogueButton(area, members::record::CatalogueWohngebiete);
    f.txtGebTag->setNotNull(true);
    for (basisTextbox *selection : {f.txtSELEKT1, f.txtSELEKT2, f.txtSELEKT3, f.txtSELEKT4, f.txtSELEKT5})
        selection->setMinimumWidth(90);

    // The street's list copies another address into the deviating one.
    basisTextbox *street = f.txtABW_ADR4;
    street->setButtonCaption(QStringLiteral("Adresse wählen"));
    // ADR_INR is selected although the list does not display it: it is the key handed back for the
    // picked row. The member number would not do as a key, since addresses without membership have
    // none of their own.
    street->setAuswahlSQL(QStringLiteral("SELECT MITGL_NR, NAME1, VORNAME, STRASSE, PLZ, ORT, ADR_INR FROM ADRESSEN "
                                         "ORDER BY ADRESSEN.NAME1 ASC"));
    street->setAuswahlReturnField(QStringLiteral("NAME1"));
    street->setAuswahlReturnKeyField(QStringLiteral("ADR_INR"));
    // Each part between the bars is a column and its heading, separated by a semicolon.
    street->setAuswahlDisplayFields(
        QStringLiteral("MITGL_NR;M-NR|NAME1;Name|VORNAME;Vorname|STRASSE;Strasse|PLZ;PLZ|ORT;Ort"));
    // The picked text is the ADR_INR set as return key above, so it can be turned into a number
    // and looked up by copyAddress.
    forms::onPicked(*street, [this](const QString &picked) { copyAddress(picked.toInt()); });
    connectAddressLookups(f.txtABW_ADR5, f.txtABW_ADR6, f.txtABW_ADR7);
    // Each salutation field is paired with the method that builds its text. The lambda keeps
    // copies of both, because the loop variables are gone by the time the button is clicked. A
    // click replaces what the field held.
    for (const auto &[box, build] : {std::pair{f.txtBR_Anrede, &bapiADR2::XF_CreateBriefanrede},
                                     std::pair{f.txtBR_Anrede2, &bapiADR2::XF_CreateBriefanrede2}}) {
        box->setButtonCaption(QStringLiteral("Erstellen"));
        connect(box, &basisTextbox::ButtonClick, this,
                [this, box = box, build = build] { box->setText((this->*build)()); });
    }
    // The age follows a changed birthday without waiting for the save. The signal's flag is not
    // touched, so this handler never refuses the input.
    connect(f.txtGebTag, &basisTextbox::MyValidate, this, [this](bool &) { XX_AlterLabelSetzen(); });

    auto *hint = new QLabel(QStringLiteral("Bitte verwenden Sie anstelle von \"S\" Selektions- feldern zukünftig den "
                                           "Karteireiter \"Merkmale\"."),
                            this);
    hint->setWordWrap(true);
    forms::column(
        this,
        {header,
         forms::group(QStringLiteral("Abweichende Postanschrift"),
                      {abwActive, forms::row({forms::wide(f.txtABW_ADR1, 3), forms::wide(f.txtABW_TITEL, 2)}),
                       f.txtABW_ADR2, f.txtABW_ADR3, f.txtABW_ADR4, f.txtABW_ADR5,
                       forms::row({forms::wide(f.txtABW_ADR6, 2), forms::wide(f.txtABW_ADR7, 3)}), f.txtBR_Anrede2}),
         f.txtBR_Anrede, forms::row({forms::wide(f.txtGebTag), m_lblAlter}), f.txtBeruf, f.txtWohngebiet, newspaper,
         forms::row({f.txtSELEKT1, f.txtSELEKT2, f.txtSELEKT3, f.txtSELEKT4, f.txtSELEKT5, forms::wide(hint)}),
         forms::stretch});

    m_binder.bind(bapiADR2Bindings);
    // The address stores a letter, not a truth value: "J" shows as ticked, and another or an empty
    // value as not ticked.
    m_binder.bind({.control = "chkZeitung", .property = clsADRESSENItem::Prop::ZEITUNG, .format = forms::Format::Bool},
                  {[this] { return QVariant(address()->ZEITUNG() == QLatin1String("J")); },
                   [this](const QVariant &ticked) {
                       // Writing an unticked box stores "N", so a value that was empty becomes "N"
                       // once the box is written.
                       address()->setZEITUNG(ticked.toBool() ? QStringLiteral("J") : QStringLiteral("N"));
                   }});
    // No residential area is 0, not the list's "<keine>".
    m_binder.bind(
        {.control = "txtWohngebiet", .property = clsADRESSENItem::Prop::WOHNGEBIET, .format = forms::Format::Key},
        {[this] { return QVariant(address()->WOHNGEBIET()); },
         [this](const QVariant &key) { address()->setWOHNGEBIET(qMax(0, key.toInt())); }});
    m_binder.setItem(nullptr);
    setReadOnly(true);
}

void bapiADR2::XX_DataToForm()
{
    // A new address is typed in at once.
    if (address()->Status() == pattern::StatusNew)
        setReadOnly(false);
    // Reads the birthday field and not the address, so the field must already hold this address's
    // date.
    XX_AlterLabelSetzen();
}

void bapiADR2::XX_ClearForm()
{
    // The label is not bound to a property, so the binder does not empty it; the age of the
    // address shown before would remain.
    m_lblAlter->clear();
}

void bapiADR2::XX_AlterLabelSetzen()
{
    const QString text = m_fields.txtGebTag->Text();
    if (text.isEmpty()) {
        m_lblAlter->clear();
        return;
    }
    // A text that is no date leaves the label as it was; only an empty field clears it.
    if (!conv::IsDate(text))
        return;
    const QDate birth = conv::CDate(text).date();
    const QDate today = platform::today();
    // The difference of the years is one too high until this year's birthday. Someone born on 20
    // May 1990 gets 2020 - 1990 = 30, lowered to 29 up to 19 May 2020 and left at 30 from the
    // 20th. A birthday on 29 February counts from 1 March in years without that day.
    int age = today.year() - birth.year();
    if (today.month() < birth.month() || (today.month() == birth.month() && today.day() < birth.day()))
        --age;
    m_lblAlter->setText(QStringLiteral("( ") + QString::number(age) + QStringLiteral(" )"));
}

QString bapiADR2::XF_CreateBriefanrede() const
{
    if (!address())
        return QString();
    // Salutation, title and surname are not fields of this page, so they are read from the address
    // itself. They are those of the main address, not of the deviating one.
    return tavoro::letterSalutation(address()->ANREDE(), address()->TITEL(), address()->NAME1());
}

QString bapiADR2::XF_CreateBriefanrede2() const
{
    // Reads the fields, so names just typed or copied in by copyAddress count before they are
    // saved.
    return tavoro::letterSalutation(m_fields.txtABW_ADR1->Text(), QString(), m_fields.txtABW_ADR3->Text());
}

// Fills the deviating address from the address with the given ADR_INR. This is a one-time copy: no
// link to the source is kept, and later changes to it do not follow. An ADR_INR that finds nothing
// leaves the fields as they are.
void bapiADR2::copyAddress(qint32 adrInr)
{
    clsADRESSEN found;
    // The temporary collection gets the same parent as the collection of the address shown, or
    // none if that address stands alone.
    if (address())
        found.setParent(address()->ParentCollection() ? address()->ParentCollection()->Parent() : nullptr);
    found.OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR = ?"), QVariantList{adrInr});
    if (found.CountAll() == 0)
        return;
    // Items are counted from 1, so this is the first and expected match; the check for an empty
    // result has to come before it.
    const auto source = found.Item(1);
    const Fields &f = m_fields;
    const std::pair<basisTextbox *, QString> copies[] = {
        {f.txtABW_ADR1, source->ANREDE()},  {f.txtABW_ADR2, source->VORNAME()}, {f.txtABW_ADR3, source->NAME1()},
        {f.txtABW_ADR4, source->STRASSE()}, {f.txtABW_ADR5, source->LAND()},    {f.txtABW_ADR6, source->PLZ()},
        {f.txtABW_ADR7, source->Ort()}};
    for (const auto &[box, value] : copies)
        box->setText(value);
}

namespace members::record {

// The caller gets the page as a plain RecordPage. With a parent given, Qt deletes the page
// together with it.
forms::RecordPage *createAdr2(QWidget *parent)
{
    return new bapiADR2(parent);
}

} // namespace members::record
