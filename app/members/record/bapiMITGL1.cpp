/*
 * Builds the page in its constructor: fields are made from one table, tied to address properties
 * by a second, and placed in a column layout. Three kinds of content lie outside the plain
 * bindings: the gender, worked out from the salutation; the payer, shown through the address's
 * payer object; and the family list and running dues, filled when a record is shown. A payer
 * picked in the list goes straight into the address through choosePayer, after payerListOpening
 * has had the chance to stop the list from opening. XX_DataToForm needs an address to be set,
 * while the handlers behind the payer button check for one themselves.
 */
#include "members/record/bapiMITGL1.h"

#include "controls/basisTextbox.h"
#include "controls/basisTextboxRules.h"
#include "forms/AddressLookups.h"
#include "forms/Layout.h"
#include "members/record/bapiMitgliedskopf.h"
#include "members/record/MemberFigures.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/core/clsEINSTELLUNGENItem.h"
#include "tavoro/dues/clsWAEHRUNGENItem.h"
#include "tavoro/members/clsADRESSEN.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// The payer's name, shown only.
constexpr pattern::Property payerNameProperty{"ZAHLER"};

using namespace controls;

const QString bapiMITGL1Name = QStringLiteral("bapiMITGL1");
constexpr int bapiMITGL1PayerIndentation = 1000;

// Each row gives the caption and format of one member of Fields. The entry lists such as "M;W" and
// "J;N" are the values the address stores, so changing a letter here changes what is written.
const forms::FieldRow<bapiMITGL1::Fields> bapiMITGL1Fields[] = {
    {FIELD(bapiMITGL1, txtFAM_NR), {"Familien-Nr", 5, fmtInteger}},
    {FIELD(bapiMITGL1, txtZahlerName), {"Name", 0, fmtChoice, bapiMITGL1PayerIndentation}},
    {FIELD(bapiMITGL1, txtZahlerStrasse), {"Strasse", 0, fmtChoice, bapiMITGL1PayerIndentation}},
    {FIELD(bapiMITGL1, txtZahlerOrt), {"Ort", 0, fmtChoice, bapiMITGL1PayerIndentation}},
    // A list whose column holds one of its entries only: a letter chooses the entry it begins, nothing is typed.
    {FIELD(bapiMITGL1, txtGESCHLECHT), {"Geschlecht", 0, fmtChoice, 0, "M;W"}},
    {FIELD(bapiMITGL1, txtTEXTFELD1), {"Textfeld 1", 30}},
    {FIELD(bapiMITGL1, txtTEXTFELD2), {"Textfeld 2", 30}},
    {FIELD(bapiMITGL1, txtZUS_DAT_UE), {"Zustim. zur Überm. von Daten", 0, fmtChoice, 3200, "J;N"}},
    {FIELD(bapiMITGL1, txtARBD_JN), {"Arbeitsdienstpflichtig", 0, fmtChoice, 0, "J;N"}},
    {FIELD(bapiMITGL1, txtARBD_SOLL), {"SOLL-Stunden pro Jahr", 4, fmtAmount, 3200}},
    {FIELD(bapiMITGL1, txtARBD_IST), {"Geleistete IST-Stunden", 4, fmtAmount, 3200}},
    {FIELD(bapiMITGL1, txtARBD_DM), {"Ersatz-Leistungen pro Stunde", 4, fmtAmount, 3200}},
};

// Gender and payer name are not in this table because they need getters of their own, which the
// constructor binds. The payer's street and town have no binding at all; showPayer fills them. The
// three hour and rate fields are read-only here and also locked in the constructor.
const forms::Binding bapiMITGL1Bindings[] = {
    {.control = "txtFAM_NR",
     .property = clsADRESSENItem::Prop::FAM_NR,
     .format = forms::Format::Integer,
     .flags = forms::ZeroIsEmpty},
    {.control = "txtTEXTFELD1", .property = clsADRESSENItem::Prop::TEXTFELD1},
    {.control = "txtTEXTFELD2", .property = clsADRESSENItem::Prop::TEXTFELD2},
    {.control = "txtARBD_JN", .property = clsADRESSENItem::Prop::ARBD_JN},
    {.control = "txtARBD_SOLL",
     .property = clsADRESSENItem::Prop::ARBD_SOLL,
     .format = forms::Format::Amount,
     .flags = forms::ReadOnly},
    {.control = "txtARBD_IST",
     .property = clsADRESSENItem::Prop::ARBD_IST,
     .format = forms::Format::Amount,
     .flags = forms::ReadOnly},
    {.control = "txtARBD_DM",
     .property = clsADRESSENItem::Prop::ARBD_DM,
     .format = forms::Format::Amount,
     .flags = forms::ReadOnly},
    {.control = "txtZUS_DAT_UE", .property = clsADRESSENItem::Prop::ZUS_DAT_UE},
};

} // namespace

// The order matters: the fields must exist before their pick lists and layout are set up, and the
// bindings come last, since they name controls by their object names.
bapiMITGL1::bapiMITGL1(QWidget *parent) : AddressPage(bapiMITGL1Name, parent)
{
    bapiMitgliedskopf *header = addHeader();
    addFields(m_fields, bapiMITGL1Fields);
    const Fields &f = m_fields;
    basisTextbox *family = f.txtFAM_NR;
    family->setButtonCaption(QStringLiteral("Wählen"));
    // Only numbers above 0 are offered, which fits the binding that shows a stored 0 as an empty
    // field. A family with three members gives three rows with the same number, and picking any of
    // them returns that number.
    family->setAuswahlSQL(QStringLiteral(
        "SELECT FAM_NR, ADRESSEN.VORNAME, ADRESSEN.NAME1, ADRESSEN.STRASSE, ADRESSEN.LAND, ADRESSEN.PLZ, ADRESSEN.ORT "
        "FROM ADRESSEN WHERE FAM_NR > 0 ORDER BY FAM_NR ASC"));
    family->setAuswahlReturnField(QStringLiteral("FAM_NR"));
    family->setAuswahlReturnKeyField(QStringLiteral("FAM_NR"));
    family->setAuswahlDisplayFields(QStringLiteral("FAM_NR;Fam-Nr|ADRESSEN.VORNAME;Vorname|ADRESSEN.Name1;Nachname|"
                                                   "ADRESSEN.STRASSE;Strasse|ADRESSEN.Land;Land|ADRESSEN.PLZ;PLZ|"
                                                   "ADRESSEN.ORT;Ort"));
    basisTextbox *payer = f.txtZahlerName;
    payer->setButtonCaption(QStringLiteral("Wählen"));
    payer->setAuswahlSQL(QStringLiteral(
        "SELECT MITGL_NR, NAME1, VORNAME, STRASSE, PLZ, ORT, ADR_INR FROM ADRESSEN ORDER BY ADRESSEN.NAME1 ASC"));
    payer->setAuswahlReturnField(QStringLiteral("NAME1"));
    // The name is what the field shows, but the key handed to the pick handler is ADR_INR, because
    // two people can share a name and the address stores its payer by this number.
    payer->setAuswahlReturnKeyField(QStringLiteral("ADR_INR"));
    payer->setAuswahlDisplayFields(
        QStringLiteral("MITGL_NR;M-NR|NAME1;Name|VORNAME;Vorname|STRASSE;Strasse|PLZ;PLZ|ORT;Ort"));
    connect(payer, &basisTextbox::BeforeButtonClick, this,
            [this](clsDbLayer *&, bool &cancel) { payerListOpening(cancel); });
    // A picked key that is not a number becomes 0 through toInt, and choosePayer ignores it.
    forms::onPicked(*payer, [this](const QString &picked) { choosePayer(picked.toInt()); });
    for (basisTextbox *shown : {f.txtARBD_SOLL, f.txtARBD_IST, f.txtARBD_DM, f.txtZahlerStrasse, f.txtZahlerOrt})
        shown->setReadOnly(true);

    m_lstFamilie = new QListWidget(this);
    m_lstFamilie->setObjectName(QStringLiteral("lstFamilie"));
    m_lstFamilie->setMinimumHeight(70);
    QPushButton *go = addButton("cmdGehe", QStringLiteral("Gehe zu"));
    // The button and a double click in the list do the same: both jump to the family member marked
    // in the list.
    connect(go, &QPushButton::clicked, this, &bapiMITGL1::XX_GeheZu);
    connect(m_lstFamilie, &QListWidget::itemDoubleClicked, this, &bapiMITGL1::XX_GeheZu);
    m_lblLfdBetrag = new platform::PlainLabel(this);
    m_lblLfdBetrag->setObjectName(QStringLiteral("lblLfdBetrag"));
    auto *dutyHint = new platform::PlainLabel(
        QStringLiteral("Der Arbeitsdienst wird ab sofort bei den jeweiligen Abteilungen gepflegt und verwaltet."),
        this);
    dutyHint->setWordWrap(true);

    forms::column(
        this, {header, f.txtFAM_NR,
               forms::group(QStringLiteral("Familienmitglieder"), {m_lstFamilie, forms::row({forms::stretch, go})}),
               forms::group(QStringLiteral("Beitragszahler"), {f.txtZahlerName, f.txtZahlerStrasse, f.txtZahlerOrt}),
               f.txtGESCHLECHT, f.txtTEXTFELD1, f.txtTEXTFELD2,
               forms::group(QStringLiteral("Familien-Card"), {f.txtZUS_DAT_UE}), f.txtARBD_JN,
               forms::row({forms::wide(forms::group(QString(), {f.txtARBD_SOLL, f.txtARBD_IST, f.txtARBD_DM})),
                           forms::wide(dutyHint)}),
               forms::row({"Lfd. Betrag aller Abt.", m_lblLfdBetrag, forms::stretch}), forms::stretch});

    m_binder.bind(bapiMITGL1Bindings);
    // The salutation decides the gender whatever was stored.
    m_binder.bind({.control = "txtGESCHLECHT", .property = clsADRESSENItem::Prop::GESCHLECHT},
                  {[this] {
                       // Lower case makes the comparison independent of spelling, so "Frau" and
                       // "FRAU" both give "W", even where the address has "M" stored.
                       const QString anrede = address()->ANREDE().toLower();
                       if (anrede == QLatin1String("frau"))
                           return QVariant(QStringLiteral("W"));
                       if (anrede == QLatin1String("herr"))
                           return QVariant(QStringLiteral("M"));
                       // Any other salutation, an empty one included, says nothing about the
                       // gender, so the stored value is shown.
                       return QVariant(address()->GESCHLECHT());
                   },
                   [this](const QVariant &text) { address()->setGESCHLECHT(text.toString()); }});
    // The setter is empty on purpose: the displayed name is put together from another address and
    // must not be written back. The payer changes only by number, in choosePayer, and the field is
    // left out of the dirty test for the same reason.
    m_binder.bind({.control = "txtZahlerName", .property = payerNameProperty, .flags = forms::NotInDirtyTest},
                  {[this] {
                       // No payer object means the member pays for himself, which the field shows
                       // as "<MITGLIED>". showPayer builds the same text, so a change to one has
                       // to be made in the other.
                       const clsADRESSENItem *payer = address()->Zahler(true);
                       return QVariant(payer ? payer->VORNAME() + QLatin1Char(' ') + payer->NAME1()
                                             : QStringLiteral("<MITGLIED>"));
                   },
                   [](const QVariant &) {}});
    // The page starts without a record and locked.
    m_binder.setItem(nullptr);
    setReadOnly(true);
}

void bapiMITGL1::XX_DataToForm()
{
    clsADRESSENItem &shown = *address();
    if (clsApplication *application = basAllgemein::currentApplication()) {
        const auto settings = application->Einstellungen();
        // The club's own captions come from the first settings row. Positions count from 1, so the
        // row count is checked before Item(1) is read.
        if (settings && settings->CountAll() > 0) {
            const auto club = settings->Item(1);
            // An empty setting leaves the caption as it is, so a club that named only the second
            // field still sees "Textfeld 1" on the first.
            if (!club->TEXTFELD1().isEmpty())
                m_fields.txtTEXTFELD1->setCaption(club->TEXTFELD1());
            if (!club->TEXTFELD2().isEmpty())
                m_fields.txtTEXTFELD2->setCaption(club->TEXTFELD2());
        }
    }
    // The format keeps one digit before the decimals and two after them, so dues of zero appear as
    // an amount and not as an empty label. The currency's short code follows after a space if the
    // address has a currency.
    QString dues = shown.LaufenderBeitrag().format(QStringLiteral("##,###,##0.00"));
    if (const auto currency = shown.Waehrung())
        dues += QLatin1Char(' ') + currency->Kuerzel();
    m_lblLfdBetrag->setText(dues);
    // The second caption shows the stored payer number itself, beside the name that showPayer
    // finds for it.
    m_fields.txtZahlerName->setCaption2(QString::number(shown.ZAHL_ADINR()));
    showPayer();
    // A new address passes nullptr instead of asking for its family members, as it has not been
    // stored yet.
    members::record::fillAddressList(*m_lstFamilie,
                                     shown.Status() == pattern::StatusNew ? nullptr : shown.Familienmitglieder().get());
}

// Clears the contents that no binding covers: the family list and the payer's street and town.
void bapiMITGL1::XX_ClearForm()
{
    m_lstFamilie->clear();
    for (basisTextbox *box : {m_fields.txtZahlerStrasse, m_fields.txtZahlerOrt})
        box->setText(QString());
}

// Reads the payer from the address each time, so the address must already hold the new number when
// this is called. With a payer, the fields read for example "Anna Berg" and "12345 Ulm"; without
// one, street and town are emptied so that no earlier payer's address stays behind.
void bapiMITGL1::showPayer()
{
    const clsADRESSENItem *payer = address()->Zahler(true);
    m_fields.txtZahlerName->setText(payer ? payer->VORNAME() + QLatin1Char(' ') + payer->NAME1()
                                          : QStringLiteral("<MITGLIED>"));
    m_fields.txtZahlerStrasse->setText(payer ? payer->STRASSE() : QString());
    m_fields.txtZahlerOrt->setText(payer ? payer->PLZ() + QLatin1Char(' ') + payer->Ort() : QString());
}

// Runs before the payer list opens; setting cancel keeps it closed.
void bapiMITGL1::payerListOpening(bool &cancel)
{
    if (!address())
        return;
    // Only a known balance above zero blocks the change. With 25.00 open the list stays closed;
    // with 0.00, a credit, or no balance to be had, it opens.
    const std::optional<money::Amount> open = members::record::balance(*address());
    if (open && *open > money::Amount()) {
        platform::MsgBox(QStringLiteral("Ein Wechsel von Zahler auf Nicht-Zahler kann derzeit nicht vorgenommen "
                                        "werden, da dieses Mitglied noch einen offenen Betrag hat."),
                         platform::vbInformation, QStringLiteral("Hinweis"));
        cancel = true;
    }
}

// Order matters here: the number goes into the address first, because showPayer reads the payer
// back from there. DataChanged comes last, when address and fields already agree.
void bapiMITGL1::choosePayer(qint32 adrInr)
{
    // Payer numbers start at 1. Zero or less is ignored, so this method cannot be used to remove a
    // payer.
    if (!address() || adrInr <= 0)
        return;
    address()->setZAHL_ADINR(adrInr);
    showPayer();
    m_fields.txtZahlerName->setCaption2(QString::number(adrInr));
    Q_EMIT DataChanged();
}

// Asks for the record whose number the marked list entry carries in its user data. With nothing
// marked, nothing happens.
void bapiMITGL1::XX_GeheZu()
{
    if (QListWidgetItem *entry = m_lstFamilie->currentItem())
        Q_EMIT SetNewPos(entry->data(Qt::UserRole).toInt());
}

namespace members::record {

forms::RecordPage *createMitgl1(QWidget *parent)
{
    return new bapiMITGL1(parent);
}

} // namespace members::record
