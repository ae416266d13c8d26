#include "admin/bapiEINSTELLUNGEN.h"

#include "controls/basisCheckbox.h"
#include "controls/basisTextbox.h"
#include "controls/basisTextboxRules.h"
#include "controls/InputField.h"
#include "dblayer/clsDbLayer.h"
#include "forms/AddressLookups.h"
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
    forms::Binding binding;
    const char *caption;
    int maxLength = 0;
    int input = fmtText;
    bool showLabel = true;
};
// clang-format off
const Field fields[] = {
    {{"txtBLZ", clsEINSTELLUNGENItem::Prop::BLZ}, "BLZ", 8},
    {{"txtBANKNAME", clsEINSTELLUNGENItem::Prop::BANKNAME}, "Bankname", 27},
    {{"txtKONTO", clsEINSTELLUNGENItem::Prop::KONTO}, "Konto-Nr", 10, fmtInteger},
    {{"txtTEXTFELD1", clsEINSTELLUNGENItem::Prop::TEXTFELD1}, "Freies Textfeld #1"},
    {{"txtTEXTFELD2", clsEINSTELLUNGENItem::Prop::TEXTFELD2}, "Freies Textfeld #2"},
    {{"txtMITGLIEDSCHAFTINJAHREN", clsEINSTELLUNGENItem::Prop::MITGLIEDSCHAFTINJAHREN, Format::Integer}, "Mitgliedschaft in JJ berechnen ab", 0,
     fmtInteger},
    {{"txtWIRTSCHAFTSJAHR", clsEINSTELLUNGENItem::Prop::MONATWIRTSCHAFTSJAHR, Format::Integer}, "Erster Monat des Erhebungsjahres", 0,
     fmtInteger},
    {{"txtRechnungsformular", clsEINSTELLUNGENItem::Prop::RECHNUNGSVORLAGE, Format::Key}, "Rechnungsformular (Abteilung)"},
    {{"txtRechnungsformular_Gesamt", clsEINSTELLUNGENItem::Prop::RECHNUNGSVORLAGE_GESAMT, Format::Key}, "Rechnungsformular (Gesamt)"},
    {{"txtVORLAGEMAHNSTUFE1", clsEINSTELLUNGENItem::Prop::VORLAGEMAHNSTUFE1, Format::Key}, "Mahnung (Abteilung) Stufe 1"},
    {{"txtVORLAGEMAHNSTUFE2", clsEINSTELLUNGENItem::Prop::VORLAGEMAHNSTUFE2, Format::Key}, "Mahnung (Abteilung) Stufe 2"},
    {{"txtVORLAGEMAHNSTUFE3", clsEINSTELLUNGENItem::Prop::VORLAGEMAHNSTUFE3, Format::Key}, "Mahnung (Abteilung) Stufe 3"},
    {{"txtVORLAGEMAHNSTUFE1_GESAMT", clsEINSTELLUNGENItem::Prop::VORLAGEMAHNSTUFE1_GESAMT, Format::Key}, "Mahnung (Gesamt) Stufe 1"},
    {{"txtVORLAGEMAHNSTUFE2_GESAMT", clsEINSTELLUNGENItem::Prop::VORLAGEMAHNSTUFE2_GESAMT, Format::Key}, "Mahnung (Gesamt) Stufe 2"},
    {{"txtVORLAGEMAHNSTUFE3_GESAMT", clsEINSTELLUNGENItem::Prop::VORLAGEMAHNSTUFE3_GESAMT, Format::Key}, "Mahnung (Gesamt) Stufe 3"},
    {{"txtVORLAGESPENDENART1", clsEINSTELLUNGENItem::Prop::VORLAGESPENDENART1, Format::Key}, "Geldspende"},
    {{"txtVORLAGESPENDENART2", clsEINSTELLUNGENItem::Prop::VORLAGESPENDENART2, Format::Key}, "Aufwandsspende"},
    {{"txtVORLAGESPENDENART3", clsEINSTELLUNGENItem::Prop::VORLAGESPENDENART3, Format::Key}, "Sachspende"},
    {{"txtVORLAGESPENDENART_SAMMEL_VEREIN", clsEINSTELLUNGENItem::Prop::VORLAGESPENDENART_SAMMEL_VEREIN, Format::Key}, "Sammelbestätigung"},
    {{"txtVORLAGESPENDENART7", clsEINSTELLUNGENItem::Prop::VORLAGESPENDENART7, Format::Key}, "Mitgliederbeiträge"},
    {{"txtVORLAGESPENDENART4", clsEINSTELLUNGENItem::Prop::VORLAGESPENDENART4, Format::Key}, "Geldspende (politisch)"},
    {{"txtVORLAGESPENDENART5", clsEINSTELLUNGENItem::Prop::VORLAGESPENDENART5, Format::Key}, "Aufwandsspende (politisch)"},
    {{"txtVORLAGESPENDENART6", clsEINSTELLUNGENItem::Prop::VORLAGESPENDENART6, Format::Key}, "Sachspende (politisch)"},
    {{"txtVORLAGESPENDENART_SAMMEL_POLITIK", clsEINSTELLUNGENItem::Prop::VORLAGESPENDENART_SAMMEL_POLITIK, Format::Key},
     "Sammelbestätigung (politisch)"},
    {{"txtVORLAGESPENDENART8", clsEINSTELLUNGENItem::Prop::VORLAGESPENDENART8, Format::Key}, "Mitgliederbeiträge (politisch)"},
    {{"txtFOERDERUNGWEGEN", clsEINSTELLUNGENItem::Prop::FOERDERUNGWEGEN}, "Förderung (z.B. \"des Sports\")", 25},
    {{"txtFINANZAMT", clsEINSTELLUNGENItem::Prop::FINANZAMT}, "Finanzamt", 25},
    {{"txtSTEUERNUMMER", clsEINSTELLUNGENItem::Prop::STEUERNUMMER}, "Steuernummer", 25},
    {{"txtBEFREIUNGSJAHRE", clsEINSTELLUNGENItem::Prop::BEFREIUNGJAHRE}, "Freistellungsjahre", 50},
    {{"txtFREISTELLUNGSBESCHEIDVOM", clsEINSTELLUNGENItem::Prop::FREISTELLUNGSBESCHEIDVOM, Format::Date}, "Freistellungsbescheid vom", 10,
     fmtDate},
    {{"txtVORLAEUFIGEFREISTELLUNGAB", clsEINSTELLUNGENItem::Prop::VORLAEUFIGEFREISTELLUNGAB, Format::Date}, "Vorläufig freigestellt ab", 10,
     fmtDate},
    {{"txtABSCHNITT", clsEINSTELLUNGENItem::Prop::ABSCHNITT}, "Abschnitt", 25},
    {{"txtABSCHNITTSNR", clsEINSTELLUNGENItem::Prop::ABSCHNITTSNR, Format::Integer}, "Nr", 25, fmtInteger},
    {{"txtVEREINSVORSITZENDER", clsEINSTELLUNGENItem::Prop::VEREINSVORSITZENDER}, "Vereinsvorsitzender", 30},
    {{"txtVEREINSTRASSE", clsEINSTELLUNGENItem::Prop::VEREINSTRASSE}, "Strasse", 30},
    {{"txtVEREINLAND", clsEINSTELLUNGENItem::Prop::VEREINLAND}, "Land", 3},
    {{"txtVEREINORT", clsEINSTELLUNGENItem::Prop::VEREINORT}, "Land, PLZ und Ort", 30, fmtText, false},
    {{"txtVEREINPLZ", clsEINSTELLUNGENItem::Prop::VEREINPLZ}, "PLZ und Ort", 6},
    {{"txtMAHNSTUFE1ANZTAGE", clsEINSTELLUNGENItem::Prop::MAHNSTUFE1ANZTAGE, Format::Integer}, "Mahnstufe 1 ab", 0, fmtInteger},
    {{"txtMAHNSTUFE2ANZTAGE", clsEINSTELLUNGENItem::Prop::MAHNSTUFE2ANZTAGE, Format::Integer}, "Mahnstufe 2 ab", 0, fmtInteger},
    {{"txtMAHNSTUFE3ANZTAGE", clsEINSTELLUNGENItem::Prop::MAHNSTUFE3ANZTAGE, Format::Integer}, "Mahnstufe 3 ab", 0, fmtInteger},
    {{"txtMAHNGEBUEHR1", clsEINSTELLUNGENItem::Prop::MAHNGEBUEHR1, Format::Amount}, "", 0, fmtDecimal, false},
    {{"txtMAHNGEBUEHR2", clsEINSTELLUNGENItem::Prop::MAHNGEBUEHR2, Format::Amount}, "", 0, fmtDecimal, false},
    {{"txtMAHNGEBUEHR3", clsEINSTELLUNGENItem::Prop::MAHNGEBUEHR3, Format::Amount}, "", 0, fmtDecimal, false},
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
    const char *field;
    forms::PickList list;
};
const PickList pickLists[] = {
    {"txtBLZ",
     {"SELECT DISTINCT BLZ, Bankname FROM ADRESSEN WHERE BLZ <> '' AND BLZ IS NOT NULL ORDER BY BLZ ASC", "BLZ", "BLZ",
      "BLZ;BLZ|Bankname;Bankname", "BLZ"}},
    {"txtVEREINLAND",
     {"SELECT DISTINCT LAND FROM ADRESSEN WHERE LAND <> '' AND LAND IS NOT NULL ORDER BY LAND ASC", "LAND", "LAND",
      "LAND;Land", "LAND"}},
    {"txtVEREINPLZ",
     {"SELECT DISTINCT PLZ, ORT FROM ADRESSEN WHERE PLZ <> '' AND PLZ IS NOT NULL ORDER BY PLZ ASC", "PLZ", "PLZ",
      "PLZ;PLZ|ORT;ORT", "PLZ"}},
    // The place list returns the postcode: the place then becomes the first one recorded for it.
    {"txtVEREINORT",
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
    for (const Field &entry : fields) {
        basisTextbox *box = controls::inputField(this, QLatin1String(entry.binding.control),
                                                 QString::fromUtf8(entry.caption), entry.input);
        box->setShowLabel(entry.showLabel);
        box->setIndentation(captionIndentationTwips);
        if (entry.maxLength > 0)
            box->setMaxLength(entry.maxLength);
        // A field without its caption has no width of its own.
        if (!entry.showLabel)
            box->setMinimumWidth(100);
        if (entry.binding.format == Format::Key) {
            box->setTyp(1);
            box->setAuswahlSQL(templateList);
            box->setAuswahlReturnField(QStringLiteral("TITEL"));
            box->setAuswahlReturnKeyField(QStringLiteral("ID"));
        }
    }
    field(QStringLiteral("txtWIRTSCHAFTSJAHR"))->setNumericMin(1);
    field(QStringLiteral("txtWIRTSCHAFTSJAHR"))->setNumericMax(12);
    auto *tab = new QTabWidget(this);
    tab->setObjectName(QStringLiteral("MyTab"));
    buildPages(tab);
    forms::column(this, {tab})->setContentsMargins(0, 0, 0, 0);
    connectLookups();

    for (const Field &entry : fields)
        m_binder.bind(entry.binding);
    m_binder.bind(choices);
    // The bank code is stored with its leading zeros, and shown with them after the save.
    m_binder.setBeforeWrite([this] { padBLZ(); });
    m_binder.setItem(nullptr);
}

void bapiEINSTELLUNGEN::buildPages(QTabWidget *tab)
{
    const auto f = [this](const char *name) -> QWidget * { return field(QLatin1String(name)); };
    const auto page = [](QTabWidget *tabs, const QString &caption) {
        auto *widget = new QWidget(tabs);
        tabs->addTab(widget, caption);
        return widget;
    };
    // Each option button sits in the blank start of its frame's caption; a click on the frame selects it.
    auto *options = new QButtonGroup(this);
    const auto freistellung = [&](int index, const QString &caption, const char *name) {
        QGroupBox *frame = m_fraFreistellung[index] = forms::group(caption, {f(name)});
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
                  {f("txtVORLAGESPENDENART1"), f("txtVORLAGESPENDENART2"), f("txtVORLAGESPENDENART3"),
                   f("txtVORLAGESPENDENART_SAMMEL_VEREIN"), f("txtVORLAGESPENDENART7"), forms::stretch});
    forms::column(page(donations, QStringLiteral("Politisch")),
                  {f("txtVORLAGESPENDENART4"), f("txtVORLAGESPENDENART5"), f("txtVORLAGESPENDENART6"),
                   f("txtVORLAGESPENDENART_SAMMEL_POLITIK"), f("txtVORLAGESPENDENART8"), forms::stretch});

    forms::column(page(tab, QStringLiteral("Extras")),
                  {forms::row({forms::wide(f("txtTEXTFELD1")), "(Maske 3)"}),
                   forms::row({forms::wide(f("txtTEXTFELD2")), "(Maske 3)"}),
                   forms::row({forms::wide(f("txtMITGLIEDSCHAFTINJAHREN")), "Jahren"}),
                   forms::row({forms::wide(f("txtMAHNSTUFE1ANZTAGE")), "Tagen", f("txtMAHNGEBUEHR1"), "€"}),
                   forms::row({forms::wide(f("txtMAHNSTUFE2ANZTAGE")), "Tagen", f("txtMAHNGEBUEHR2"), "€"}),
                   forms::row({forms::wide(f("txtMAHNSTUFE3ANZTAGE")), "Tagen", f("txtMAHNGEBUEHR3"), "€"}),
                   forms::group(QStringLiteral("Angaben zum Beitragseinzug"), {f("txtWIRTSCHAFTSJAHR")}),
                   forms::stretch});
    forms::column(page(tab, QStringLiteral("Vereinsdaten")),
                  {forms::group(QStringLiteral("Vereinskonto"), {f("txtKONTO"), f("txtBANKNAME"), f("txtBLZ")}),
                   f("txtVEREINSVORSITZENDER"), m_chkKZPOLITISCH,
                   forms::group(QStringLiteral("Vereinsanschrift"),
                                {f("txtVEREINSTRASSE"), f("txtVEREINLAND"),
                                 forms::row({forms::wide(f("txtVEREINPLZ"), 2), forms::wide(f("txtVEREINORT"))})}),
                   forms::stretch});
    forms::column(page(tab, QStringLiteral("Textverarbeitung")),
                  {f("txtRechnungsformular"), f("txtRechnungsformular_Gesamt"), f("txtVORLAGEMAHNSTUFE1"),
                   f("txtVORLAGEMAHNSTUFE2"), f("txtVORLAGEMAHNSTUFE3"), f("txtVORLAGEMAHNSTUFE1_GESAMT"),
                   f("txtVORLAGEMAHNSTUFE2_GESAMT"), f("txtVORLAGEMAHNSTUFE3_GESAMT"), donations, forms::stretch});
    forms::column(page(tab, QStringLiteral("Finanzamt")),
                  {f("txtFOERDERUNGWEGEN"), f("txtFINANZAMT"), f("txtSTEUERNUMMER"), f("txtFREISTELLUNGSBESCHEIDVOM"),
                   freistellung(0, QStringLiteral("      vorläufig freigestellt"), "txtVORLAEUFIGEFREISTELLUNGAB"),
                   freistellung(1, QStringLiteral("      dauerhaft freigestellt"), "txtBEFREIUNGSJAHRE"),
                   forms::group(QStringLiteral("Einkommenssteuer-Durchführungsverordnung"),
                                {f("txtABSCHNITT"), f("txtABSCHNITTSNR")}),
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
        forms::setPickList(*field(QLatin1String(entry.field)), entry.list);
    // A picked bank code or postcode runs the look-up of leaving its field instead of the field's own handling.
    struct Pick
    {
        const char *source;
        const char *target;
        void (bapiEINSTELLUNGEN::*lookUp)();
    };
    const Pick picks[] = {{"txtBLZ", "txtBLZ", &bapiEINSTELLUNGEN::txtBLZ_LostFocus},
                          {"txtVEREINPLZ", "txtVEREINPLZ", &bapiEINSTELLUNGEN::txtVEREINPLZ_LostFocus},
                          {"txtVEREINORT", "txtVEREINPLZ", &bapiEINSTELLUNGEN::txtVEREINPLZ_LostFocus}};
    for (const Pick &pick : picks) {
        basisTextbox *box = field(QLatin1String(pick.source));
        if (qstrcmp(pick.source, pick.target) == 0)
            connect(box, &basisTextbox::MyValidate, this, [this, pick](bool &) { (this->*pick.lookUp)(); });
        forms::onPicked(*box, [this, pick](const QString &picked) {
            field(QLatin1String(pick.target))->setText(picked);
            (this->*pick.lookUp)();
        });
    }
}

void bapiEINSTELLUNGEN::padBLZ()
{
    basisTextbox *blz = field(QStringLiteral("txtBLZ"));
    if (blz->Text().size() < 8)
        blz->setText(blz->Text().rightJustified(8, QLatin1Char('0')));
}

void bapiEINSTELLUNGEN::lookUp(const char *keyField, const char *keyColumn, const char *targetField, const char *column)
{
    const QString value = forms::firstStoredValue(QStringLiteral("SELECT DISTINCT %1 FROM ADRESSEN WHERE %2 = ?")
                                                      .arg(QLatin1String(column), QLatin1String(keyColumn)),
                                                  {field(QLatin1String(keyField))->Text()}, bapiEINSTELLUNGENName,
                                                  QLatin1String(keyField) + QStringLiteral("_LostFocus"));
    if (!value.isEmpty())
        field(QLatin1String(targetField))->setText(value);
}

void bapiEINSTELLUNGEN::txtBLZ_LostFocus()
{
    padBLZ();
    lookUp("txtBLZ", "BLZ", "txtBANKNAME", "BANKNAME");
}

void bapiEINSTELLUNGEN::txtVEREINPLZ_LostFocus()
{
    lookUp("txtVEREINPLZ", "PLZ", "txtVEREINORT", "ORT");
}

std::shared_ptr<clsEINSTELLUNGENItem> bapiEINSTELLUNGEN::ParentObj() const
{
    return m_binder.itemAs<clsEINSTELLUNGENItem>();
}

void bapiEINSTELLUNGEN::setParentObj(const std::shared_ptr<clsEINSTELLUNGENItem> &item)
{
    m_binder.setItem(item);
}

basisTextbox *bapiEINSTELLUNGEN::field(const QString &name) const
{
    return findChild<basisTextbox *>(name);
}
