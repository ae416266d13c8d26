#include "admin/bapiEINSTELLUNGEN.h"

#include "controls/basisCheckbox.h"
#include "controls/basisTextbox.h"
#include "dblayer/clsDbLayer.h"
#include "platform/BasicConversions.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsEINSTELLUNGENItem.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using Item = clsEINSTELLUNGENItem;

const QString bapiEINSTELLUNGENName = QStringLiteral("bapiEINSTELLUNGEN");
constexpr int fmtInteger = 1;
constexpr int fmtDate = 3;
constexpr int fmtDecimal = 5;
constexpr int noTemplate = -99;

// Fields shown as the property holds them and stored as typed.
struct TextField
{
    const char *name;
    int column;
};
const TextField textFields[] = {
    {"txtBANKNAME", Item::Col_BANKNAME},
    {"txtKONTO", Item::Col_KONTO},
    {"txtTEXTFELD1", Item::Col_TEXTFELD1},
    {"txtTEXTFELD2", Item::Col_TEXTFELD2},
    {"txtFOERDERUNGWEGEN", Item::Col_FOERDERUNGWEGEN},
    {"txtFINANZAMT", Item::Col_FINANZAMT},
    {"txtSTEUERNUMMER", Item::Col_STEUERNUMMER},
    {"txtBEFREIUNGSJAHRE", Item::Col_BEFREIUNGJAHRE},
    {"txtABSCHNITT", Item::Col_ABSCHNITT},
    {"txtVEREINSVORSITZENDER", Item::Col_VEREINSVORSITZENDER},
    {"txtVEREINSTRASSE", Item::Col_VEREINSTRASSE},
    {"txtVEREINLAND", Item::Col_VEREINLAND},
    {"txtVEREINORT", Item::Col_VEREINORT},
    {"txtVEREINPLZ", Item::Col_VEREINPLZ},
};

enum class TemplatePage { Main, Verein, Politisch };
struct TemplateField
{
    const char *name;
    const char *caption;
    int column;
    bool shortId; // the property holds IDs up to 32767 only
    TemplatePage page;
};
// In the order the fields stand; the invoice templates come first when the values are taken back.
const TemplateField templateFields[] = {
    {"txtRechnungsformular", "Rechnungsformular (Abteilung)", Item::Col_RECHNUNGSVORLAGE, false, TemplatePage::Main},
    {"txtRechnungsformular_Gesamt", "Rechnungsformular (Gesamt)", Item::Col_RECHNUNGSVORLAGE_GESAMT, true,
     TemplatePage::Main},
    {"txtVORLAGEMAHNSTUFE1", "Mahnung (Abteilung) Stufe 1", Item::Col_VORLAGEMAHNSTUFE1, false, TemplatePage::Main},
    {"txtVORLAGEMAHNSTUFE2", "Mahnung (Abteilung) Stufe 2", Item::Col_VORLAGEMAHNSTUFE2, false, TemplatePage::Main},
    {"txtVORLAGEMAHNSTUFE3", "Mahnung (Abteilung) Stufe 3", Item::Col_VORLAGEMAHNSTUFE3, false, TemplatePage::Main},
    {"txtVORLAGEMAHNSTUFE1_GESAMT", "Mahnung (Gesamt) Stufe 1", Item::Col_VORLAGEMAHNSTUFE1_GESAMT, true,
     TemplatePage::Main},
    {"txtVORLAGEMAHNSTUFE2_GESAMT", "Mahnung (Gesamt) Stufe 2", Item::Col_VORLAGEMAHNSTUFE2_GESAMT, true,
     TemplatePage::Main},
    {"txtVORLAGEMAHNSTUFE3_GESAMT", "Mahnung (Gesamt) Stufe 3", Item::Col_VORLAGEMAHNSTUFE3_GESAMT, true,
     TemplatePage::Main},
    {"txtVORLAGESPENDENART1", "Geldspende", Item::Col_VORLAGESPENDENART1, false, TemplatePage::Verein},
    {"txtVORLAGESPENDENART2", "Aufwandsspende", Item::Col_VORLAGESPENDENART2, false, TemplatePage::Verein},
    {"txtVORLAGESPENDENART3", "Sachspende", Item::Col_VORLAGESPENDENART3, false, TemplatePage::Verein},
    {"txtVORLAGESPENDENART_SAMMEL_VEREIN", "Sammelbestätigung", Item::Col_VORLAGESPENDENART_SAMMEL_VEREIN, true,
     TemplatePage::Verein},
    {"txtVORLAGESPENDENART7", "Mitgliederbeiträge", Item::Col_VORLAGESPENDENART7, false, TemplatePage::Verein},
    {"txtVORLAGESPENDENART4", "Geldspende (politisch)", Item::Col_VORLAGESPENDENART4, false, TemplatePage::Politisch},
    {"txtVORLAGESPENDENART5", "Aufwandsspende (politisch)", Item::Col_VORLAGESPENDENART5, false,
     TemplatePage::Politisch},
    {"txtVORLAGESPENDENART6", "Sachspende (politisch)", Item::Col_VORLAGESPENDENART6, false, TemplatePage::Politisch},
    {"txtVORLAGESPENDENART_SAMMEL_POLITIK", "Sammelbestätigung (politisch)", Item::Col_VORLAGESPENDENART_SAMMEL_POLITIK,
     true, TemplatePage::Politisch},
    {"txtVORLAGESPENDENART8", "Mitgliederbeiträge (politisch)", Item::Col_VORLAGESPENDENART8, false,
     TemplatePage::Politisch},
};

struct Dunning
{
    const char *days;
    const char *fee;
    const char *caption;
    int daysColumn;
    int feeColumn;
};
const Dunning dunningLevels[] = {
    {"txtMAHNSTUFE1ANZTAGE", "txtMAHNGEBUEHR1", "Mahnstufe 1 ab", Item::Col_MAHNSTUFE1ANZTAGE, Item::Col_MAHNGEBUEHR1},
    {"txtMAHNSTUFE2ANZTAGE", "txtMAHNGEBUEHR2", "Mahnstufe 2 ab", Item::Col_MAHNSTUFE2ANZTAGE, Item::Col_MAHNGEBUEHR2},
    {"txtMAHNSTUFE3ANZTAGE", "txtMAHNGEBUEHR3", "Mahnstufe 3 ab", Item::Col_MAHNSTUFE3ANZTAGE, Item::Col_MAHNGEBUEHR3},
};

const QString templateList = QStringLiteral("SELECT TITEL, ID FROM TXDOKUMENTE WHERE ART=2 ORDER BY TITEL ASC");

QString dateText(const QDateTime &value)
{
    if (!value.isValid() || conv::toJetDate(value) <= 0)
        return QString();
    return conv::Format(value.date(), QStringLiteral("Short Date"));
}

QDateTime dateOf(const QString &text)
{
    return conv::IsDate(text) ? conv::CDate(text) : conv::dateTime(conv::zeroDate());
}

// The decimal text of a digits-only field: leading zeros dropped, nothing typed giving "0".
QString decimalText(const QString &text)
{
    QString digits = text.trimmed();
    bool allDigits = !digits.isEmpty();
    for (const QChar c : digits)
        allDigits = allDigits && c.isDigit();
    if (!allDigits)
        return conv::CStr(conv::Val(digits));
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return digits;
}

bool sameValue(const QVariant &stored, const QVariant &wanted)
{
    switch (wanted.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime a = stored.toDateTime();
        const QDateTime b = wanted.toDateTime();
        if (conv::isZeroDate(a) || conv::isZeroDate(b))
            return conv::isZeroDate(a) == conv::isZeroDate(b);
        return conv::wallClock(a) == conv::wallClock(b);
    }
    case QMetaType::Bool:
        return stored.toBool() == wanted.toBool();
    case QMetaType::QString:
        return stored.toString() == wanted.toString();
    default:
        return stored.toDouble() == wanted.toDouble();
    }
}

constexpr int captionIndentationTwips = 3300;

QWidget *unitRow(QWidget *parent, basisTextbox *field, const QString &unit, basisTextbox *second = nullptr,
                 const QString &secondUnit = QString())
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    field->setParent(row);
    layout->addWidget(field, 1);
    layout->addWidget(new QLabel(unit, row));
    if (second) {
        second->setParent(row);
        // A field without its caption has no width of its own.
        second->setMinimumWidth(100);
        layout->addWidget(second);
        layout->addWidget(new QLabel(secondUnit, row));
    }
    return row;
}

} // namespace

bapiEINSTELLUNGEN::bapiEINSTELLUNGEN(QWidget *parent) : QWidget(parent)
{
    setObjectName(bapiEINSTELLUNGENName);
    m_tab = new QTabWidget(this);
    m_tab->setObjectName(QStringLiteral("MyTab"));
    const QString pages[] = {QStringLiteral("Extras"), QStringLiteral("Vereinsdaten"),
                             QStringLiteral("Textverarbeitung"), QStringLiteral("Finanzamt")};
    for (const QString &caption : pages)
        m_tab->addTab(new QWidget(m_tab), caption);
    buildExtras(m_tab->widget(0));
    buildVereinsdaten(m_tab->widget(1));
    buildTextverarbeitung(m_tab->widget(2));
    buildFinanzamt(m_tab->widget(3));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tab);
    connectLookups();
    XX_ClearForm();
}

basisTextbox *bapiEINSTELLUNGEN::addField(QWidget *parent, const QString &name, const QString &caption, int maxLength,
                                          int inputFormat)
{
    auto *field = new basisTextbox(parent);
    field->setObjectName(name);
    field->setCaption(caption);
    field->setButtonCaption(QString());
    // The longest captions of the pages ("Mitgliedschaft in JJ berechnen ab") fit before the inputs.
    field->setIndentation(captionIndentationTwips);
    if (maxLength > 0)
        field->setMaxLength(maxLength);
    if (inputFormat != 0)
        field->setInputFormat(inputFormat);
    m_fields.push_back(field);
    return field;
}

basisTextbox *bapiEINSTELLUNGEN::field(const QString &name) const
{
    for (basisTextbox *candidate : m_fields)
        if (candidate->objectName() == name)
            return candidate;
    return nullptr;
}

void bapiEINSTELLUNGEN::buildExtras(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(unitRow(page,
                              addField(page, QStringLiteral("txtTEXTFELD1"), QStringLiteral("Freies Textfeld #1")),
                              QStringLiteral("(Maske 3)")));
    layout->addWidget(unitRow(page,
                              addField(page, QStringLiteral("txtTEXTFELD2"), QStringLiteral("Freies Textfeld #2")),
                              QStringLiteral("(Maske 3)")));
    layout->addWidget(unitRow(page,
                              addField(page, QStringLiteral("txtMITGLIEDSCHAFTINJAHREN"),
                                       QStringLiteral("Mitgliedschaft in JJ berechnen ab"), 0, fmtInteger),
                              QStringLiteral("Jahren")));
    for (const Dunning &level : dunningLevels) {
        basisTextbox *days = addField(page, QLatin1String(level.days), QString::fromUtf8(level.caption), 0, fmtInteger);
        basisTextbox *fee = addField(page, QLatin1String(level.fee), QString(), 0, fmtDecimal);
        fee->setShowLabel(false);
        layout->addWidget(unitRow(page, days, QStringLiteral("Tagen"), fee, QStringLiteral("€")));
    }
    auto *dues = new QGroupBox(QStringLiteral("Angaben zum Beitragseinzug"), page);
    auto *duesLayout = new QVBoxLayout(dues);
    basisTextbox *month = addField(dues, QStringLiteral("txtWIRTSCHAFTSJAHR"),
                                   QStringLiteral("Erster Monat des Erhebungsjahres"), 0, fmtInteger);
    month->setNumericMin(1);
    month->setNumericMax(12);
    duesLayout->addWidget(month);
    layout->addWidget(dues);
    layout->addStretch(1);
}

void bapiEINSTELLUNGEN::buildVereinsdaten(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    auto *account = new QGroupBox(QStringLiteral("Vereinskonto"), page);
    auto *accountLayout = new QVBoxLayout(account);
    accountLayout->addWidget(addField(account, QStringLiteral("txtKONTO"), QStringLiteral("Konto-Nr"), 10, fmtInteger));
    accountLayout->addWidget(addField(account, QStringLiteral("txtBANKNAME"), QStringLiteral("Bankname"), 27));
    basisTextbox *blz = addField(account, QStringLiteral("txtBLZ"), QStringLiteral("BLZ"), 8);
    blz->setButtonCaption(QStringLiteral("Suchen"));
    blz->setAuswahlSQL(QStringLiteral("SELECT DISTINCT BLZ, Bankname FROM ADRESSEN WHERE BLZ <> '' AND BLZ IS NOT "
                                      "NULL ORDER BY BLZ ASC"));
    blz->setAuswahlReturnField(QStringLiteral("BLZ"));
    blz->setAuswahlReturnKeyField(QStringLiteral("BLZ"));
    blz->setAuswahlDisplayFields(QStringLiteral("BLZ;BLZ|Bankname;Bankname"));
    accountLayout->addWidget(blz);
    layout->addWidget(account);

    layout->addWidget(
        addField(page, QStringLiteral("txtVEREINSVORSITZENDER"), QStringLiteral("Vereinsvorsitzender"), 30));
    m_chkKZPOLITISCH = new basisCheckbox(page);
    m_chkKZPOLITISCH->setObjectName(QStringLiteral("chkKZPOLITISCH"));
    m_chkKZPOLITISCH->setCaption(QStringLiteral("Politisch"));
    layout->addWidget(m_chkKZPOLITISCH);

    auto *address = new QGroupBox(QStringLiteral("Vereinsanschrift"), page);
    auto *addressLayout = new QVBoxLayout(address);
    addressLayout->addWidget(addField(address, QStringLiteral("txtVEREINSTRASSE"), QStringLiteral("Strasse"), 30));
    basisTextbox *land = addField(address, QStringLiteral("txtVEREINLAND"), QStringLiteral("Land"), 3);
    land->setButtonCaption(QStringLiteral("Suchen"));
    land->setAuswahlSQL(QStringLiteral("SELECT DISTINCT LAND FROM ADRESSEN WHERE LAND <> '' AND LAND IS NOT NULL "
                                       "ORDER BY LAND ASC"));
    land->setAuswahlReturnField(QStringLiteral("LAND"));
    land->setAuswahlReturnKeyField(QStringLiteral("LAND"));
    land->setAuswahlDisplayFields(QStringLiteral("LAND;Land"));
    addressLayout->addWidget(land);
    basisTextbox *plz = addField(address, QStringLiteral("txtVEREINPLZ"), QStringLiteral("PLZ und Ort"), 6);
    plz->setButtonCaption(QStringLiteral("Suchen"));
    plz->setAuswahlSQL(QStringLiteral("SELECT DISTINCT PLZ, ORT FROM ADRESSEN WHERE PLZ <> '' AND PLZ IS NOT NULL "
                                      "ORDER BY PLZ ASC"));
    plz->setAuswahlReturnField(QStringLiteral("PLZ"));
    plz->setAuswahlReturnKeyField(QStringLiteral("PLZ"));
    plz->setAuswahlDisplayFields(QStringLiteral("PLZ;PLZ|ORT;ORT"));
    basisTextbox *ort = addField(address, QStringLiteral("txtVEREINORT"), QStringLiteral("Land, PLZ und Ort"), 30);
    ort->setShowLabel(false);
    ort->setButtonCaption(QStringLiteral("Suchen"));
    ort->setAuswahlSQL(QStringLiteral("SELECT DISTINCT PLZ, ORT FROM ADRESSEN WHERE ORT <> '' AND ORT IS NOT NULL "
                                      "ORDER BY ORT ASC"));
    ort->setAuswahlReturnField(QStringLiteral("PLZ"));
    ort->setAuswahlReturnKeyField(QStringLiteral("PLZ"));
    ort->setAuswahlDisplayFields(QStringLiteral("PLZ;PLZ|ORT;ORT"));
    auto *placeRow = new QHBoxLayout;
    placeRow->addWidget(plz);
    placeRow->addWidget(ort, 1);
    addressLayout->addLayout(placeRow);
    layout->addWidget(address);
    layout->addStretch(1);
}

void bapiEINSTELLUNGEN::buildTextverarbeitung(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    auto *donations = new QTabWidget(page);
    donations->setObjectName(QStringLiteral("C1Tab1"));
    auto *verein = new QWidget(donations);
    auto *politisch = new QWidget(donations);
    donations->addTab(verein, QStringLiteral("Verein"));
    donations->addTab(politisch, QStringLiteral("Politisch"));
    auto *vereinLayout = new QVBoxLayout(verein);
    auto *politischLayout = new QVBoxLayout(politisch);
    for (const TemplateField &entry : templateFields) {
        QWidget *parent = entry.page == TemplatePage::Verein      ? verein
                          : entry.page == TemplatePage::Politisch ? politisch
                                                                  : page;
        basisTextbox *field = addField(parent, QLatin1String(entry.name), QString::fromUtf8(entry.caption));
        field->setTyp(1);
        field->setAuswahlSQL(templateList);
        field->setAuswahlReturnField(QStringLiteral("TITEL"));
        field->setAuswahlReturnKeyField(QStringLiteral("ID"));
        if (entry.page == TemplatePage::Verein)
            vereinLayout->addWidget(field);
        else if (entry.page == TemplatePage::Politisch)
            politischLayout->addWidget(field);
        else
            layout->addWidget(field);
    }
    vereinLayout->addStretch(1);
    politischLayout->addStretch(1);
    layout->addWidget(donations);
    layout->addStretch(1);
}

void bapiEINSTELLUNGEN::buildFinanzamt(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(
        addField(page, QStringLiteral("txtFOERDERUNGWEGEN"), QStringLiteral("Förderung (z.B. \"des Sports\")"), 25));
    layout->addWidget(addField(page, QStringLiteral("txtFINANZAMT"), QStringLiteral("Finanzamt"), 25));
    layout->addWidget(addField(page, QStringLiteral("txtSTEUERNUMMER"), QStringLiteral("Steuernummer"), 25));
    basisTextbox *notice = addField(page, QStringLiteral("txtFREISTELLUNGSBESCHEIDVOM"),
                                    QStringLiteral("Freistellungsbescheid vom"), 10, fmtDate);
    notice->setButtonCaption(QStringLiteral("Wählen"));
    layout->addWidget(notice);

    // The option buttons sit in the blank start of their frame's caption; a click on the frame selects its option.
    m_freistellung = new QButtonGroup(this);
    auto makeFrame = [&](const QString &caption, const QString &frameName, const QString &optionName) {
        auto *frame = new QGroupBox(caption, page);
        frame->setObjectName(frameName);
        frame->installEventFilter(this);
        auto *option = new QRadioButton(frame);
        option->setObjectName(optionName);
        option->move(8, 0);
        m_freistellung->addButton(option);
        layout->addWidget(frame);
        return std::make_pair(frame, option);
    };
    std::tie(m_fraVorlaeufig, m_optVorlaeufig) =
        makeFrame(QStringLiteral("      vorläufig freigestellt"), QStringLiteral("fraVorlaeufig"),
                  QStringLiteral("optFreistellung0"));
    basisTextbox *since = addField(m_fraVorlaeufig, QStringLiteral("txtVORLAEUFIGEFREISTELLUNGAB"),
                                   QStringLiteral("Vorläufig freigestellt ab"), 10, fmtDate);
    since->setButtonCaption(QStringLiteral("Wählen"));
    (new QVBoxLayout(m_fraVorlaeufig))->addWidget(since);
    std::tie(m_fraDauerhaft, m_optDauerhaft) =
        makeFrame(QStringLiteral("      dauerhaft freigestellt"), QStringLiteral("fraDauerhaft"),
                  QStringLiteral("optFreistellung1"));
    (new QVBoxLayout(m_fraDauerhaft))
        ->addWidget(
            addField(m_fraDauerhaft, QStringLiteral("txtBEFREIUNGSJAHRE"), QStringLiteral("Freistellungsjahre"), 50));

    auto *regulation = new QGroupBox(QStringLiteral("Einkommenssteuer-Durchführungsverordnung"), page);
    auto *regulationLayout = new QVBoxLayout(regulation);
    regulationLayout->addWidget(addField(regulation, QStringLiteral("txtABSCHNITT"), QStringLiteral("Abschnitt"), 25));
    regulationLayout->addWidget(
        addField(regulation, QStringLiteral("txtABSCHNITTSNR"), QStringLiteral("Nr"), 25, fmtInteger));
    layout->addWidget(regulation);
    layout->addStretch(1);
}

bool bapiEINSTELLUNGEN::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_fraVorlaeufig)
            selectFreistellung(true);
        else if (watched == m_fraDauerhaft)
            selectFreistellung(false);
    }
    return QWidget::eventFilter(watched, event);
}

void bapiEINSTELLUNGEN::selectFreistellung(bool vorlaeufig)
{
    (vorlaeufig ? m_optVorlaeufig : m_optDauerhaft)->setChecked(true);
}

void bapiEINSTELLUNGEN::connectLookups()
{
    basisTextbox *blz = field(QStringLiteral("txtBLZ"));
    basisTextbox *plz = field(QStringLiteral("txtVEREINPLZ"));
    basisTextbox *ort = field(QStringLiteral("txtVEREINORT"));
    basisTextbox *land = field(QStringLiteral("txtVEREINLAND"));
    connect(blz, &basisTextbox::MyValidate, this, [this](bool &) { txtBLZ_LostFocus(); });
    connect(plz, &basisTextbox::MyValidate, this, [this](bool &) { txtVEREINPLZ_LostFocus(); });
    // The pick lists start on the entry that matches the field's text.
    const std::pair<basisTextbox *, QString> preselections[] = {{blz, QStringLiteral("BLZ")},
                                                                {plz, QStringLiteral("PLZ")},
                                                                {ort, QStringLiteral("ORT")},
                                                                {land, QStringLiteral("LAND")}};
    for (const auto &[box, column] : preselections) {
        connect(box, &basisTextbox::BeforeButtonClick, this, [box = box, column = column](clsDbLayer *&, bool &) {
            box->setPreSelectColumnName(column);
            box->setPreSelectValue(box->Text());
        });
    }
    connect(blz, &basisTextbox::ItemSelected, this, [this, blz](const QVariant &picked, bool &useDefault) {
        useDefault = false;
        blz->setText(picked.toString());
        txtBLZ_LostFocus();
    });
    connect(blz, &basisTextbox::FieldsSelected, this, [](const QVariant &, bool &useDefault) { useDefault = false; });
    connect(plz, &basisTextbox::ItemSelected, this, [this, plz](const QVariant &picked, bool &useDefault) {
        useDefault = false;
        if (!picked.toString().isEmpty()) {
            plz->setText(picked.toString());
            txtVEREINPLZ_LostFocus();
        }
    });
    connect(plz, &basisTextbox::FieldsSelected, this, [](const QVariant &, bool &useDefault) { useDefault = false; });
    // The place list returns the postcode; the place then becomes the first one recorded for it.
    connect(ort, &basisTextbox::ItemSelected, this, [this, plz](const QVariant &picked, bool &useDefault) {
        useDefault = false;
        if (!picked.toString().isEmpty()) {
            plz->setText(picked.toString());
            txtVEREINPLZ_LostFocus();
        }
    });
    connect(ort, &basisTextbox::FieldsSelected, this, [](const QVariant &, bool &useDefault) { useDefault = false; });
}

void bapiEINSTELLUNGEN::reportError(qint32 number, const QString &description, const QString &routine) const
{
    basAllgemein::ErrorHandling(number, description, bapiEINSTELLUNGENName, routine);
}

void bapiEINSTELLUNGEN::padBLZ()
{
    basisTextbox *blz = field(QStringLiteral("txtBLZ"));
    const QString text = blz->Text();
    if (text.size() < 8)
        blz->setText(text.rightJustified(8, QLatin1Char('0')));
}

QString bapiEINSTELLUNGEN::firstAddressValue(const QString &column, const QString &keyColumn, const QString &value,
                                             const QString &routine) const
{
    clsDbLayer *db = basAllgemein::DBLayer();
    if (!db)
        return QString();
    const DBRecordsetPtr rows =
        db->OpenRecordset(QStringLiteral("SELECT DISTINCT %1 FROM ADRESSEN WHERE %2 = ?").arg(column, keyColumn),
                          {value}, bapiEINSTELLUNGENName, routine, dbOpenDynaset);
    if (!rows || rows->RecordCount() == 0)
        return QString();
    rows->MoveFirst();
    return conv::CStr(rows->FieldValue(column));
}

void bapiEINSTELLUNGEN::txtBLZ_LostFocus()
{
    padBLZ();
    const QString bank = firstAddressValue(QStringLiteral("BANKNAME"), QStringLiteral("BLZ"),
                                           field(QStringLiteral("txtBLZ"))->Text(), QStringLiteral("txtBLZ_LostFocus"));
    if (!bank.isEmpty())
        field(QStringLiteral("txtBANKNAME"))->setText(bank);
}

void bapiEINSTELLUNGEN::txtVEREINPLZ_LostFocus()
{
    const QString place =
        firstAddressValue(QStringLiteral("ORT"), QStringLiteral("PLZ"), field(QStringLiteral("txtVEREINPLZ"))->Text(),
                          QStringLiteral("txtVEREINPLZ_LostFocus"));
    if (!place.isEmpty())
        field(QStringLiteral("txtVEREINORT"))->setText(place);
}

void bapiEINSTELLUNGEN::setParentObj(const std::shared_ptr<clsEINSTELLUNGENItem> &item)
{
    m_item = item;
    if (m_item)
        XX_DataToForm();
    else
        XX_ClearForm();
}

void bapiEINSTELLUNGEN::XX_DataToForm()
{
    for (const TextField &entry : textFields)
        field(QLatin1String(entry.name))->setText(m_item->get(entry.column).toString());
    field(QStringLiteral("txtBLZ"))->setText(m_item->BLZ());
    field(QStringLiteral("txtMITGLIEDSCHAFTINJAHREN"))->setText(QString::number(m_item->MITGLIEDSCHAFTINJAHREN()));
    field(QStringLiteral("txtWIRTSCHAFTSJAHR"))->setText(QString::number(m_item->MONATWIRTSCHAFTSJAHR()));
    field(QStringLiteral("txtABSCHNITTSNR"))->setText(m_item->ABSCHNITTSNR());
    field(QStringLiteral("txtFREISTELLUNGSBESCHEIDVOM"))->setText(dateText(m_item->FREISTELLUNGSBESCHEIDVOM()));
    field(QStringLiteral("txtVORLAEUFIGEFREISTELLUNGAB"))->setText(dateText(m_item->VORLAEUFIGEFREISTELLUNGAB()));
    m_chkKZPOLITISCH->setValue(m_item->KZPOLITISCH() ? QStringLiteral("J") : QStringLiteral("N"));
    for (const Dunning &level : dunningLevels) {
        field(QLatin1String(level.days))->setText(QString::number(m_item->get(level.daysColumn).toInt()));
        field(QLatin1String(level.fee))
            ->setText(conv::Format(m_item->get(level.feeColumn).toDouble(), QStringLiteral("0.00")));
    }
    for (const TemplateField &entry : templateFields) {
        basisTextbox *box = field(QLatin1String(entry.name));
        box->LoadDataForCombo();
        const qint32 id = m_item->get(entry.column).toInt();
        const qint32 key = id == 0 ? noTemplate : id;
        box->setCaption2(QString::number(key));
        box->GoToValue(key);
    }
    selectFreistellung(m_item->KZFREISTELLUNGVORLAEUFIG());
}

void bapiEINSTELLUNGEN::XX_ClearForm()
{
    for (basisTextbox *box : m_fields) {
        if (box->Typ() == 1)
            box->setCaption2(QString());
        else
            box->setText(QString());
    }
    for (const Dunning &level : dunningLevels)
        field(QLatin1String(level.fee))->setText(QStringLiteral("0"));
    m_chkKZPOLITISCH->setValue(QStringLiteral("N"));
}

bool bapiEINSTELLUNGEN::formValues(Values &values, bool report) const
{
    const auto text = [this](const char *name) { return field(QLatin1String(name))->Text(); };
    values.emplace_back(Item::Col_KZFREISTELLUNGVORLAEUFIG, m_optVorlaeufig->isChecked());
    values.emplace_back(Item::Col_BLZ, text("txtBLZ").rightJustified(8, QLatin1Char('0')));
    for (const TextField &entry : textFields)
        values.emplace_back(entry.column, text(entry.name));
    // An empty count means none rather than an error; an empty first month is the first month of the year.
    values.emplace_back(Item::Col_MITGLIEDSCHAFTINJAHREN, conv::CLng(conv::Val(text("txtMITGLIEDSCHAFTINJAHREN"))));
    const qint32 month = conv::CLng(conv::Val(text("txtWIRTSCHAFTSJAHR")));
    values.emplace_back(Item::Col_MONATWIRTSCHAFTSJAHR, month >= 1 && month <= 12 ? month : 1);
    for (const TemplateField &entry : templateFields) {
        const double key = conv::Val(field(QLatin1String(entry.name))->Caption2());
        bool ok = false;
        const qint32 id = entry.shortId ? conv::CInt(key, &ok) : conv::CLng(key, &ok);
        if (!ok) {
            if (report)
                reportError(6, QStringLiteral("Überlauf"), QStringLiteral("DataToBapi"));
            return false;
        }
        values.emplace_back(entry.column, id == 0 ? noTemplate : id);
    }
    values.emplace_back(Item::Col_FREISTELLUNGSBESCHEIDVOM, dateOf(text("txtFREISTELLUNGSBESCHEIDVOM")));
    values.emplace_back(Item::Col_VORLAEUFIGEFREISTELLUNGAB, dateOf(text("txtVORLAEUFIGEFREISTELLUNGAB")));
    values.emplace_back(Item::Col_KZPOLITISCH, m_chkKZPOLITISCH->Value() == QLatin1String("J"));
    values.emplace_back(Item::Col_ABSCHNITTSNR, decimalText(text("txtABSCHNITTSNR")));
    for (const Dunning &level : dunningLevels) {
        bool ok = false;
        const qint32 days = conv::CLng(conv::Val(field(QLatin1String(level.days))->Text()), &ok);
        if (!ok) {
            if (report)
                reportError(6, QStringLiteral("Überlauf"), QStringLiteral("DataToBapi"));
            return false;
        }
        values.emplace_back(level.daysColumn, days);
    }
    // A fee that is no number keeps the stored one.
    for (const Dunning &level : dunningLevels) {
        const QString fee = field(QLatin1String(level.fee))->Text();
        if (conv::IsNumeric(fee))
            values.emplace_back(level.feeColumn, conv::CDbl(fee));
    }
    return true;
}

bool bapiEINSTELLUNGEN::DataToBapi()
{
    if (!m_item)
        return false;
    padBLZ();
    Values values;
    const bool complete = formValues(values, true);
    for (const auto &[column, value] : values)
        m_item->let(column, value);
    return complete;
}

QVariant bapiEINSTELLUNGEN::shownValue(int column) const
{
    // What the fields make of a stored value without any edit: no template and template 0 are one choice, the
    // bank code is filled up, the regulation number loses its leading zeros.
    const QVariant value = m_item->get(column);
    for (const TemplateField &entry : templateFields)
        if (entry.column == column && value.toInt() == 0)
            return noTemplate;
    if (column == Item::Col_BLZ)
        return value.toString().rightJustified(8, QLatin1Char('0'));
    if (column == Item::Col_ABSCHNITTSNR)
        return decimalText(value.toString());
    return value;
}

bool bapiEINSTELLUNGEN::IsDirty() const
{
    if (!m_item)
        return false;
    // Values a stopped save already took into the item are as unsaved as those still in the fields.
    if (m_item->IsDirty())
        return true;
    Values values;
    formValues(values, false);
    for (const auto &[column, value] : values)
        if (!sameValue(shownValue(column), value))
            return true;
    return false;
}
