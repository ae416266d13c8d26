#include "admin/bapiEINSTELLUNGEN.h"

#include "controls/basisCheckbox.h"
#include "controls/basisTextbox.h"
#include "controls/basisTextboxRules.h"
#include "controls/InputField.h"
#include "dblayer/clsDbLayer.h"
#include "forms/AddressLookups.h"
#include "forms/FieldTable.h"
#include "forms/Layout.h"
#include "platform/BasicConversions.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsEINSTELLUNGENItem.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>

namespace {

using forms::Format;
using namespace controls;

const QString bapiEINSTELLUNGENName = QStringLiteral("bapiEINSTELLUNGEN");

// Every input field once: its binding, caption, longest text and input format. A template field is a list of the
// letter templates whose key is the template's ID. The fields stand on the pages as the build functions place
// them; they are taken back in this order.
struct Field
{
    basisTextbox *bapiEINSTELLUNGEN::Fields::*box;
    const char *control;
    pattern::Property property;
    Format format;
    const char *caption;
    int maxLength = 0;
    int input = fmtText;
    bool showLabel = true;
};
// clang-format off
const Field fieldTable[] = {
    {FIELD(bapiEINSTELLUNGEN, txtVEREIN), clsEINSTELLUNGENItem::Prop::Verein, Format::Text, "Name des Vereins", 50},
    {FIELD(bapiEINSTELLUNGEN, txtBLZ), clsEINSTELLUNGENItem::Prop::BLZ, Format::Text, "BLZ", 8},
    {FIELD(bapiEINSTELLUNGEN, txtBANKNAME), clsEINSTELLUNGENItem::Prop::BANKNAME, Format::Text, "Bankname", 27},
    {FIELD(bapiEINSTELLUNGEN, txtKONTO), clsEINSTELLUNGENItem::Prop::KONTO, Format::Text, "Konto-Nr", 10, fmtInteger},
    {FIELD(bapiEINSTELLUNGEN, txtTEXTFELD1), clsEINSTELLUNGENItem::Prop::TEXTFELD1, Format::Text, "Freies Textfeld #1"},
    {FIELD(bapiEINSTELLUNGEN, txtTEXTFELD2), clsEINSTELLUNGENItem::Prop::TEXTFELD2, Format::Text, "Freies Textfeld #2"},
    {FIELD(bapiEINSTELLUNGEN, txtMITGLIEDSCHAFTINJAHREN), clsEINSTELLUNGENItem::Prop::MITGLIEDSCHAFTINJAHREN, Format::Integer, "Mitgliedschaft in JJ berechnen ab", 0,
     fmtInteger},
    {FIELD(bapiEINSTELLUNGEN, txtWIRTSCHAFTSJAHR), clsEINSTELLUNGENItem::Prop::MONATWIRTSCHAFTSJAHR, Format::Integer, "Erster Monat des Erhebungsjahres", 0,
     fmtInteger},
    {FIELD(bapiEINSTELLUNGEN, txtRechnungsformular), clsEINSTELLUNGENItem::Prop::RECHNUNGSVORLAGE, Format::Key, "Rechnungsformular (Abteilung)"},
    {FIELD(bapiEINSTELLUNGEN, txtRechnungsformular_Gesamt), clsEINSTELLUNGENItem::Prop::RECHNUNGSVORLAGE_GESAMT, Format::Key, "Rechnungsformular (Gesamt)"},
    {FIELD(bapiEINSTELLUNGEN, txtVORLAGEMAHNSTUFE1), clsEINSTELLUNGENItem::Prop::VORLAGEMAHNSTUFE1, Format::Key, "Mahnung (Abteilung) Stufe 1"},
    {FIELD(bapiEINSTELLUNGEN, txtVORLAGEMAHNSTUFE2), clsEINSTELLUNGENItem::Prop::VORLAGEMAHNSTUFE2, Format::Key, "Mahnung (Abteilung) Stufe 2"},
    {FIELD(bapiEINSTELLUNGEN, txtVORLAGEMAHNSTUFE3), clsEINSTELLUNGENItem::Prop::VORLAGEMAHNSTUFE3, Format::Key, "Mahnung (Abteilung) Stufe 3"},
    {FIELD(bapiEINSTELLUNGEN, txtVORLAGEMAHNSTUFE1_GESAMT), clsEINSTELLUNGENItem::Prop::VORLAGEMAHNSTUFE1_GESAMT, Format::Key, "Mahnung (Gesamt) Stufe 1"},
    {FIELD(bapiEINSTELLUNGEN, txtVORLAGEMAHNSTUFE2_GESAMT), clsEINSTELLUNGENItem::Prop::VORLAGEMAHNSTUFE2_GESAMT, Format::Key, "Mahnung (Gesamt) Stufe 2"},
    {FIELD(bapiEINSTELLUNGEN, txtVORLAGEMAHNSTUFE3_GESAMT), clsEINSTELLUNGENItem::Prop::VORLAGEMAHNSTUFE3_GESAMT, Format::Key, "Mahnung (Gesamt) Stufe 3"},
    {FIELD(bapiEINSTELLUNGEN, txtVORLAGESPENDENART1), clsEINSTELLUNGENItem::Prop::VORLAGESPENDENART1, Format::Key, "Geldspende"},
    {FIELD(bapiEINSTELLUNGEN, txtVORLAGESPENDENART2), clsEINSTELLUNGENItem::Prop::VORLAGESPENDENART2, Format::Key, "Aufwandsspende"},
    {FIELD(bapiEINSTELLUNGEN, txtVORLAGESPENDENART3), clsEINSTELLUNGENItem::Prop::VORLAGESPENDENART3, Format::Key, "Sachspende"},
    {FIELD(bapiEINSTELLUNGEN, txtVORLAGESPENDENART_SAMMEL_VEREIN), clsEINSTELLUNGENItem::Prop::VORLAGESPENDENART_SAMMEL_VEREIN, Format::Key, "Sammelbestätigung"},
    {FIELD(bapiEINSTELLUNGEN, txtVORLAGESPENDENART7), clsEINSTELLUNGENItem::Prop::VORLAGESPENDENART7, Format::Key, "Mitgliederbeiträge"},
    {FIELD(bapiEINSTELLUNGEN, txtVORLAGESPENDENART4), clsEINSTELLUNGENItem::Prop::VORLAGESPENDENART4, Format::Key, "Geldspende (politisch)"},
    {FIELD(bapiEINSTELLUNGEN, txtVORLAGESPENDENART5), clsEINSTELLUNGENItem::Prop::VORLAGESPENDENART5, Format::Key, "Aufwandsspende (politisch)"},
    {FIELD(bapiEINSTELLUNGEN, txtVORLAGESPENDENART6), clsEINSTELLUNGENItem::Prop::VORLAGESPENDENART6, Format::Key, "Sachspende (politisch)"},
    {FIELD(bapiEINSTELLUNGEN, txtVORLAGESPENDENART_SAMMEL_POLITIK), clsEINSTELLUNGENItem::Prop::VORLAGESPENDENART_SAMMEL_POLITIK, Format::Key,
     "Sammelbestätigung (politisch)"},
    {FIELD(bapiEINSTELLUNGEN, txtVORLAGESPENDENART8), clsEINSTELLUNGENItem::Prop::VORLAGESPENDENART8, Format::Key, "Mitgliederbeiträge (politisch)"},
    {FIELD(bapiEINSTELLUNGEN, txtFOERDERUNGWEGEN), clsEINSTELLUNGENItem::Prop::FOERDERUNGWEGEN, Format::Text, "Förderung (z.B. \"des Sports\")", 25},
    {FIELD(bapiEINSTELLUNGEN, txtFINANZAMT), clsEINSTELLUNGENItem::Prop::FINANZAMT, Format::Text, "Finanzamt", 25},
    {FIELD(bapiEINSTELLUNGEN, txtSTEUERNUMMER), clsEINSTELLUNGENItem::Prop::STEUERNUMMER, Format::Text, "Steuernummer", 25},
    {FIELD(bapiEINSTELLUNGEN, txtBEFREIUNGSJAHRE), clsEINSTELLUNGENItem::Prop::BEFREIUNGJAHRE, Format::Text, "Freistellungsjahre", 50},
    {FIELD(bapiEINSTELLUNGEN, txtFREISTELLUNGSBESCHEIDVOM), clsEINSTELLUNGENItem::Prop::FREISTELLUNGSBESCHEIDVOM, Format::Date, "Freistellungsbescheid vom", 10,
     fmtDate},
    {FIELD(bapiEINSTELLUNGEN, txtVORLAEUFIGEFREISTELLUNGAB), clsEINSTELLUNGENItem::Prop::VORLAEUFIGEFREISTELLUNGAB, Format::Date, "Vorläufig freigestellt ab", 10,
     fmtDate},
    {FIELD(bapiEINSTELLUNGEN, txtABSCHNITT), clsEINSTELLUNGENItem::Prop::ABSCHNITT, Format::Text, "Abschnitt", 25},
    {FIELD(bapiEINSTELLUNGEN, txtABSCHNITTSNR), clsEINSTELLUNGENItem::Prop::ABSCHNITTSNR, Format::Integer, "Nr", 25, fmtInteger},
    {FIELD(bapiEINSTELLUNGEN, txtVEREINSVORSITZENDER), clsEINSTELLUNGENItem::Prop::VEREINSVORSITZENDER, Format::Text, "Vereinsvorsitzender", 30},
    {FIELD(bapiEINSTELLUNGEN, txtVEREINSTRASSE), clsEINSTELLUNGENItem::Prop::VEREINSTRASSE, Format::Text, "Strasse", 30},
    {FIELD(bapiEINSTELLUNGEN, txtVEREINLAND), clsEINSTELLUNGENItem::Prop::VEREINLAND, Format::Text, "Land", 3},
    {FIELD(bapiEINSTELLUNGEN, txtVEREINORT), clsEINSTELLUNGENItem::Prop::VEREINORT, Format::Text, "Land, PLZ und Ort", 30, fmtText, false},
    {FIELD(bapiEINSTELLUNGEN, txtVEREINPLZ), clsEINSTELLUNGENItem::Prop::VEREINPLZ, Format::Text, "PLZ und Ort", 6},
    {FIELD(bapiEINSTELLUNGEN, txtMAHNSTUFE1ANZTAGE), clsEINSTELLUNGENItem::Prop::MAHNSTUFE1ANZTAGE, Format::Integer, "Mahnstufe 1 ab", 0, fmtInteger},
    {FIELD(bapiEINSTELLUNGEN, txtMAHNSTUFE2ANZTAGE), clsEINSTELLUNGENItem::Prop::MAHNSTUFE2ANZTAGE, Format::Integer, "Mahnstufe 2 ab", 0, fmtInteger},
    {FIELD(bapiEINSTELLUNGEN, txtMAHNSTUFE3ANZTAGE), clsEINSTELLUNGENItem::Prop::MAHNSTUFE3ANZTAGE, Format::Integer, "Mahnstufe 3 ab", 0, fmtInteger},
    {FIELD(bapiEINSTELLUNGEN, txtMAHNGEBUEHR1), clsEINSTELLUNGENItem::Prop::MAHNGEBUEHR1, Format::Amount, "", 0, fmtDecimal, false},
    {FIELD(bapiEINSTELLUNGEN, txtMAHNGEBUEHR2), clsEINSTELLUNGENItem::Prop::MAHNGEBUEHR2, Format::Amount, "", 0, fmtDecimal, false},
    {FIELD(bapiEINSTELLUNGEN, txtMAHNGEBUEHR3), clsEINSTELLUNGENItem::Prop::MAHNGEBUEHR3, Format::Amount, "", 0, fmtDecimal, false},
};
// clang-format on

const forms::Binding choices[] = {
    {.control = "optFreistellung0",
     .property = clsEINSTELLUNGENItem::Prop::KZFREISTELLUNGVORLAEUFIG,
     .format = Format::Option,
     .option = 1},
    {.control = "optFreistellung1",
     .property = clsEINSTELLUNGENItem::Prop::KZFREISTELLUNGVORLAEUFIG,
     .format = Format::Option,
     .option = 0},
    {.control = "chkKZPOLITISCH", .property = clsEINSTELLUNGENItem::Prop::KZPOLITISCH, .format = Format::Bool},
};

// The pick lists of the club's own addresses, each starting on the entry that matches the field's text.
struct PickList
{
    basisTextbox *bapiEINSTELLUNGEN::Fields::*field;
    forms::PickList list;
};
const PickList pickLists[] = {
    {&bapiEINSTELLUNGEN::Fields::txtBLZ,
     {"SELECT DISTINCT BLZ, Bankname FROM ADRESSEN WHERE BLZ <> '' AND BLZ IS NOT NULL ORDER BY BLZ ASC", "BLZ", "BLZ",
      "BLZ;BLZ|Bankname;Bankname", "BLZ"}},
    {&bapiEINSTELLUNGEN::Fields::txtVEREINLAND,
     {"SELECT DISTINCT LAND FROM ADRESSEN WHERE LAND <> '' AND LAND IS NOT NULL ORDER BY LAND ASC", "LAND", "LAND",
      "LAND;Land", "LAND"}},
    {&bapiEINSTELLUNGEN::Fields::txtVEREINPLZ,
     {"SELECT DISTINCT PLZ, ORT FROM ADRESSEN WHERE PLZ <> '' AND PLZ IS NOT NULL ORDER BY PLZ ASC", "PLZ", "PLZ",
      "PLZ;PLZ|ORT;ORT", "PLZ"}},
    // The place list returns the postcode: the place then becomes the first one recorded for it.
    {&bapiEINSTELLUNGEN::Fields::txtVEREINORT,
     {"SELECT DISTINCT PLZ, ORT FROM ADRESSEN WHERE ORT <> '' AND ORT IS NOT NULL ORDER BY ORT ASC", "PLZ", "PLZ",
      "PLZ;PLZ|ORT;ORT", "ORT"}},
};

const QString templateList = QStringLiteral("SELECT TITEL, ID FROM TXDOKUMENTE WHERE ART=2 ORDER BY TITEL ASC");
// The longest captions of the pages ("Mitgliedschaft in JJ berechnen ab") fit before the inputs.
constexpr int captionIndentationTwips = 3300;

} // namespace

bapiEINSTELLUNGEN::bapiEINSTELLUNGEN(QWidget *parent) : QWidget(parent), m_binder(*this, bapiEINSTELLUNGENName)
{
    setObjectName(bapiEINSTELLUNGENName);
    for (const Field &entry : fieldTable) {
        basisTextbox *box = m_fields.*entry.box = controls::inputField(this, QLatin1String(entry.control),
                                                                       QString::fromUtf8(entry.caption), entry.input);
        box->setShowLabel(entry.showLabel);
        box->setIndentation(captionIndentationTwips);
        if (entry.maxLength > 0)
            box->setMaxLength(entry.maxLength);
        // A field without its caption has no width of its own.
        if (!entry.showLabel)
            box->setMinimumWidth(100);
        if (entry.format == Format::Key) {
            box->setTyp(1);
            box->setAuswahlSQL(templateList);
            box->setAuswahlReturnField(QStringLiteral("TITEL"));
            box->setAuswahlReturnKeyField(QStringLiteral("ID"));
        }
    }
    m_fields.txtWIRTSCHAFTSJAHR->setNumericMin(1);
    m_fields.txtWIRTSCHAFTSJAHR->setNumericMax(12);
    auto *tab = new QTabWidget(this);
    tab->setObjectName(QStringLiteral("MyTab"));
    buildPages(tab);
    forms::column(this, {tab})->setContentsMargins(0, 0, 0, 0);
    connectLookups();

    for (const Field &entry : fieldTable)
        m_binder.bind({.control = entry.control, .property = entry.property, .format = entry.format});
    m_binder.bind(choices);
    // The bank code is stored with its leading zeros, and shown with them after the save.
    m_binder.setBeforeWrite([this] { padBLZ(); });
    m_binder.setItem(nullptr);
}

void bapiEINSTELLUNGEN::buildPages(QTabWidget *tab)
{
    const Fields &f = m_fields;
    const auto page = [](QTabWidget *tabs, const QString &caption) {
        auto *widget = new QWidget(tabs);
        tabs->addTab(widget, caption);
        return widget;
    };
    // Each option button sits in the blank start of its frame's caption; a click on the frame selects it.
    auto *options = new QButtonGroup(this);
    const auto freistellung = [&](int index, const QString &caption, basisTextbox *field) {
        QGroupBox *frame = m_fraFreistellung[index] = forms::group(caption, {field});
        frame->setObjectName(index == 0 ? QStringLiteral("fraVorlaeufig") : QStringLiteral("fraDauerhaft"));
        frame->installEventFilter(this);
        QRadioButton *option = m_optFreistellung[index] = new QRadioButton(frame);
        option->setObjectName(QStringLiteral("optFreistellung%1").arg(index));
        option->move(8, 0);
        options->addButton(option);
        return frame;
    };
    m_chkKZPOLITISCH = new basisCheckbox;
    m_chkKZPOLITISCH->setObjectName(QStringLiteral("chkKZPOLITISCH"));
    m_chkKZPOLITISCH->setCaption(QStringLiteral("Politisch"));
    m_chkKZPOLITISCH->setInputFormat(1);
    auto *donations = new QTabWidget;
    donations->setObjectName(QStringLiteral("C1Tab1"));
    forms::column(page(donations, QStringLiteral("Verein")),
                  {f.txtVORLAGESPENDENART1, f.txtVORLAGESPENDENART2, f.txtVORLAGESPENDENART3,
                   f.txtVORLAGESPENDENART_SAMMEL_VEREIN, f.txtVORLAGESPENDENART7, forms::stretch});
    forms::column(page(donations, QStringLiteral("Politisch")),
                  {f.txtVORLAGESPENDENART4, f.txtVORLAGESPENDENART5, f.txtVORLAGESPENDENART6,
                   f.txtVORLAGESPENDENART_SAMMEL_POLITIK, f.txtVORLAGESPENDENART8, forms::stretch});

    forms::column(page(tab, QStringLiteral("Extras")),
                  {forms::row({forms::wide(f.txtTEXTFELD1), "(Maske 3)"}),
                   forms::row({forms::wide(f.txtTEXTFELD2), "(Maske 3)"}),
                   forms::row({forms::wide(f.txtMITGLIEDSCHAFTINJAHREN), "Jahren"}),
                   forms::row({forms::wide(f.txtMAHNSTUFE1ANZTAGE), "Tagen", f.txtMAHNGEBUEHR1, "€"}),
                   forms::row({forms::wide(f.txtMAHNSTUFE2ANZTAGE), "Tagen", f.txtMAHNGEBUEHR2, "€"}),
                   forms::row({forms::wide(f.txtMAHNSTUFE3ANZTAGE), "Tagen", f.txtMAHNGEBUEHR3, "€"}),
                   forms::group(QStringLiteral("Angaben zum Beitragseinzug"), {f.txtWIRTSCHAFTSJAHR}), forms::stretch});
    forms::column(page(tab, QStringLiteral("Vereinsdaten")),
                  {f.txtVEREIN, forms::group(QStringLiteral("Vereinskonto"), {f.txtKONTO, f.txtBANKNAME, f.txtBLZ}),
                   f.txtVEREINSVORSITZENDER, m_chkKZPOLITISCH,
                   forms::group(QStringLiteral("Vereinsanschrift"),
                                {f.txtVEREINSTRASSE, f.txtVEREINLAND,
                                 forms::row({forms::wide(f.txtVEREINPLZ, 2), forms::wide(f.txtVEREINORT)})}),
                   forms::stretch});
    forms::column(page(tab, QStringLiteral("Textverarbeitung")),
                  {f.txtRechnungsformular, f.txtRechnungsformular_Gesamt, f.txtVORLAGEMAHNSTUFE1,
                   f.txtVORLAGEMAHNSTUFE2, f.txtVORLAGEMAHNSTUFE3, f.txtVORLAGEMAHNSTUFE1_GESAMT,
                   f.txtVORLAGEMAHNSTUFE2_GESAMT, f.txtVORLAGEMAHNSTUFE3_GESAMT, donations, forms::stretch});
    forms::column(
        page(tab, QStringLiteral("Finanzamt")),
        {f.txtFOERDERUNGWEGEN, f.txtFINANZAMT, f.txtSTEUERNUMMER, f.txtFREISTELLUNGSBESCHEIDVOM,
         freistellung(0, QStringLiteral("      vorläufig freigestellt"), f.txtVORLAEUFIGEFREISTELLUNGAB),
         freistellung(1, QStringLiteral("      dauerhaft freigestellt"), f.txtBEFREIUNGSJAHRE),
         forms::group(QStringLiteral("Einkommenssteuer-Durchführungsverordnung"), {f.txtABSCHNITT, f.txtABSCHNITTSNR}),
         forms::stretch});
}

bool bapiEINSTELLUNGEN::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        for (const int index : {0, 1})
            if (watched == m_fraFreistellung[index])
                m_optFreistellung[index]->setChecked(true);
    }
    return QWidget::eventFilter(watched, event);
}

void bapiEINSTELLUNGEN::connectLookups()
{
    for (const PickList &entry : pickLists)
        forms::setPickList(*(m_fields.*entry.field), entry.list);
    // A picked bank code or postcode runs the look-up of leaving its field instead of the field's own handling.
    struct Pick
    {
        basisTextbox *source;
        basisTextbox *target;
        void (bapiEINSTELLUNGEN::*lookUp)();
    };
    const Pick picks[] = {{m_fields.txtBLZ, m_fields.txtBLZ, &bapiEINSTELLUNGEN::txtBLZ_LostFocus},
                          {m_fields.txtVEREINPLZ, m_fields.txtVEREINPLZ, &bapiEINSTELLUNGEN::txtVEREINPLZ_LostFocus},
                          {m_fields.txtVEREINORT, m_fields.txtVEREINPLZ, &bapiEINSTELLUNGEN::txtVEREINPLZ_LostFocus}};
    for (const Pick &pick : picks) {
        if (pick.source == pick.target)
            connect(pick.source, &basisTextbox::MyValidate, this, [this, pick](bool &) { (this->*pick.lookUp)(); });
        forms::onPicked(*pick.source, [this, pick](const QString &picked) {
            pick.target->setText(picked);
            (this->*pick.lookUp)();
        });
    }
}

void bapiEINSTELLUNGEN::padBLZ()
{
    // A club without its own account yet keeps no bank code: eight zeros are none, and no bank's.
    basisTextbox *blz = m_fields.txtBLZ;
    if (!blz->Text().isEmpty() && blz->Text().size() < 8)
        blz->setText(blz->Text().rightJustified(8, QLatin1Char('0')));
}

void bapiEINSTELLUNGEN::lookUp(basisTextbox *keyField, const char *keyColumn, basisTextbox *targetField,
                               const char *column)
{
    const QString value = forms::firstStoredValue(QStringLiteral("SELECT DISTINCT %1 FROM ADRESSEN WHERE %2 = ?")
                                                      .arg(QLatin1String(column), QLatin1String(keyColumn)),
                                                  {keyField->Text()}, bapiEINSTELLUNGENName,
                                                  keyField->objectName() + QStringLiteral("_LostFocus"));
    if (!value.isEmpty())
        targetField->setText(value);
}

void bapiEINSTELLUNGEN::txtBLZ_LostFocus()
{
    padBLZ();
    lookUp(m_fields.txtBLZ, "BLZ", m_fields.txtBANKNAME, "BANKNAME");
}

void bapiEINSTELLUNGEN::txtVEREINPLZ_LostFocus()
{
    lookUp(m_fields.txtVEREINPLZ, "PLZ", m_fields.txtVEREINORT, "ORT");
}

std::shared_ptr<clsEINSTELLUNGENItem> bapiEINSTELLUNGEN::ParentObj() const
{
    return m_binder.itemAs<clsEINSTELLUNGENItem>();
}

void bapiEINSTELLUNGEN::setParentObj(const std::shared_ptr<clsEINSTELLUNGENItem> &item)
{
    m_binder.setItem(item);
}
