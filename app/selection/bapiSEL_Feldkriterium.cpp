/*
 * Edits one criterion of a selection: field, comparison and value, with a live preview of the
 * condition. Loading runs from setParentObj through XX_DataToForm into the controls, and writeTo
 * is the way back, used by DataToBapi for the edited criterion and by showFormula and cmdAnzahl
 * for a scratch one. So nothing the user tries here reaches the edited criterion before
 * DataToBapi. The field's data type decides through setAvailability which options and insert
 * buttons can be used, and m_showing keeps a field change made by code from being taken for the
 * user's choice.
 */
#include "selection/bapiSEL_Feldkriterium.h"

#include "controls/basisCheckbox.h"
#include "controls/basisMultiline.h"
#include "controls/basisTextbox.h"
#include "controls/InputField.h"
#include "forms/Layout.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "selection/SelectionCount.h"
#include "selection/SelectionFields.h"
#include "tavoro/selection/clsFELDERItem.h"
#include "tavoro/selection/clsSELEKTIONEN_EBENEN.h"
#include "tavoro/selection/clsSELEKTIONEN_KRITERIEN.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace selectionscreens {

namespace {

// The comparisons in the order of the option buttons optBED1 to optBED9.
const char *const criterionOperands[] = {"=", ">", ">=", "<", "<=", "<>", "LIKE", "NOT LIKE", "IN"};
// Index of IN in criterionOperands and of its option button. It is the last of the nine, so a loop
// that stops below it touches just the options whose caption carries a value.
constexpr int criterionValueList = 8;

const QString keyDate = QStringLiteral("{STICHTAG}");

// Builds a caption from the option's index and the value to show in it: option 4 with "12" gives
// "Ist kleiner als 12 oder genau 12". An index without a case of its own, such as 8 for IN, gives
// the value list caption, which leaves t out.
QString criterionCaption(int option, const QString &t)
{
    switch (option) {
    case 0:
        return QStringLiteral("Ist genau ") + t;
    case 1:
        return QString::fromUtf8("Ist größer als ") + t;
    case 2:
        return QString::fromUtf8("Ist größer als ") + t + QStringLiteral(" oder genau ") + t;
    case 3:
        return QStringLiteral("Ist kleiner als ") + t;
    case 4:
        return QStringLiteral("Ist kleiner als ") + t + QStringLiteral(" oder genau ") + t;
    case 5:
        return QStringLiteral("Ist auf keinen Fall ") + t;
    case 6:
        return QStringLiteral("Beinhaltet im Feld irgendwo ") + t;
    case 7:
        return QStringLiteral("Beinhaltet nirgends im Feld ") + t;
    default:
        return QStringLiteral("Werteliste");
    }
}

struct CriterionAvailability
{
    bool compare;   // "=" to "<>"
    bool onlyEqual; // of those only "="
    bool like;
    bool list;
    bool keyDate;
    bool variable;
};

// Maps the field's data type to what the page offers. Type 6, for example, has compare and
// onlyEqual set along with like, so just "=", LIKE and NOT LIKE can be chosen, while type 3 is the
// one type that allows the key date. An unknown type, and the -1 passed when there is no field,
// permits nothing.
CriterionAvailability criterionAvailability(int datentyp)
{
    switch (datentyp) {
    case 0:
        return {true, false, true, true, false, true};
    case 1:
        return {true, false, false, true, false, true};
    case 2:
        return {true, false, false, false, false, true};
    case 3:
        return {true, false, false, false, true, true};
    case 4:
        return {true, false, true, true, false, false};
    case 5:
        return {true, true, false, false, false, false};
    case 6:
        return {true, true, true, false, false, false};
    default:
        return {false, false, false, false, false, false};
    }
}

void informCriterion(const char *text)
{
    platform::MsgBox(QString::fromUtf8(text), platform::vbInformation, QStringLiteral("Hinweis"));
}

} // namespace

bapiSEL_Feldkriterium::bapiSEL_Feldkriterium(QWidget *parent)
    : RecordPage(parent), m_scratch(std::make_unique<ScratchCriterion>())
{
    setObjectName(QStringLiteral("bapiSEL_Feldkriterium"));
    m_feld = fieldChoice(this, QStringLiteral("txtFELD"), QStringLiteral("Feldname"));
    m_feld->setNotNull(true);
    QWidget *conditions = forms::group(QStringLiteral("Bedingung"), {});
    auto *conditionLayout = conditions->layout();
    for (int i = 0; i < 9; ++i) {
        m_options[size_t(i)] = new QRadioButton(criterionCaption(i, QStringLiteral("12")), conditions);
        m_options[size_t(i)]->setObjectName(QStringLiteral("optBED%1").arg(i + 1));
        conditionLayout->addWidget(m_options[size_t(i)]);
        // setChecked does not raise clicked, so loading a criterion does not run this. The handler
        // may name m_wert, created further down, because it runs only on a later click.
        connect(m_options[size_t(i)], &QRadioButton::clicked, this, [this, i] {
            m_wert->setReadOnly(i == criterionValueList);
            showFormula();
        });
    }
    m_wert = controls::inputField(this, QStringLiteral("txtWERT"), QStringLiteral("Wert"));
    m_wert->setNotNull(true);
    m_janein = new basisCheckbox(this);
    m_janein->setObjectName(QStringLiteral("chkWert"));
    m_janein->setCaption(QStringLiteral("Ja/Nein"));
    m_janein->hide();
    m_oderLeer = new basisCheckbox(this);
    m_oderLeer->setObjectName(QStringLiteral("chkOderLeer"));
    m_oderLeer->setCaption(QStringLiteral("oder leer"));
    // Beside the value, the captions need only their own room.
    for (basisCheckbox *beside : {m_janein, m_oderLeer})
        beside->setIndentation(1000);
    m_cmdVariable = new QPushButton(QStringLiteral("{VARIABLE} einfügen"), this);
    m_cmdVariable->setObjectName(QStringLiteral("cmdVariable"));
    m_cmdStichtag = new QPushButton(QStringLiteral("{STICHTAG} einfügen"), this);
    m_cmdStichtag->setObjectName(QStringLiteral("cmdStichtag"));
    m_deutsch = new platform::PlainLabel(this);
    m_deutsch->setObjectName(QStringLiteral("lblFormelDeutsch"));
    m_deutsch->setWordWrap(true);
    m_formel = new basisMultiline(this);
    m_formel->setObjectName(QStringLiteral("txtFORMEL"));
    m_formel->setCaption(QStringLiteral("Formel"));
    m_formel->setReadOnly(true);
    auto *cmdAnzahl = new QPushButton(QStringLiteral("Anzahl ermitteln"), this);
    cmdAnzahl->setObjectName(QStringLiteral("cmdAnzahl"));
    m_anzahl = new platform::PlainLabel(this);
    m_anzahl->setObjectName(QStringLiteral("lblAnzahl"));
    forms::column(this,
                  {m_feld, conditions,
                   forms::group(QStringLiteral("Wert"), {forms::row({forms::wide(m_wert), m_janein, m_oderLeer}),
                                                         forms::row({m_cmdVariable, m_cmdStichtag, forms::stretch})}),
                   m_deutsch, forms::wide(m_formel), forms::row({cmdAnzahl, forms::wide(m_anzahl)})});
    setAvailability(-1);

    // currentIndexChanged also fires when code moves the combo box, so chooseField runs under
    // m_showing. Without the check, loading a criterion would go through fieldChosen and put "?"
    // back into the captions.
    connect(m_feld->comboBox(), &QComboBox::currentIndexChanged, this, [this] {
        if (!m_showing)
            fieldChosen();
    });
    connect(m_wert->textBox(), &QLineEdit::textEdited, this, [this] {
        // A typed value replaces a picked one, and the key date is no value to type into.
        m_wert->setCaption2(QString());
        // Typing next to an inserted key date leaves just the typed part: "{STICHTAG}5" becomes
        // "5".
        if (m_wert->Text().contains(keyDate))
            m_wert->setText(m_wert->Text().remove(keyDate));
        XX_DataToFormBedinungen(m_wert->Text());
        showFormula();
    });
    connect(m_oderLeer, &basisCheckbox::Click, this, &bapiSEL_Feldkriterium::showFormula);
    connect(m_janein, &basisCheckbox::Click, this, &bapiSEL_Feldkriterium::showFormula);
    connect(m_cmdVariable, &QPushButton::clicked, this, &bapiSEL_Feldkriterium::cmdVariable);
    connect(m_cmdStichtag, &QPushButton::clicked, this, &bapiSEL_Feldkriterium::cmdStichtag);
    connect(cmdAnzahl, &QPushButton::clicked, this, &bapiSEL_Feldkriterium::cmdAnzahl);
}

// Defined here because the header only declares ScratchCriterion, and unique_ptr needs the
// complete type to destroy it.
bapiSEL_Feldkriterium::~bapiSEL_Feldkriterium() = default;

// Takes the criterion to edit. Null or an object of another type leaves m_criterion empty, and the
// page then shows no field, "?" in the captions and disabled options.
void bapiSEL_Feldkriterium::setParentObj(const std::shared_ptr<QObject> &object)
{
    m_criterion = std::dynamic_pointer_cast<clsSELEKTIONEN_KRITERIENItem>(object);
    if (m_criterion) {
        XX_DataToForm();
    } else {
        m_showing = true;
        chooseField(*m_feld, 0);
        m_showing = false;
        XX_DataToFormBedinungen(QStringLiteral("?"));
        setAvailability(-1);
    }
}

// Fills the controls from m_criterion, which must be set. WERT1 holds what is compared and WERT2
// the text shown for it: with WERT1 "17" and WERT2 "Nord" the box shows "Nord" and carries "17" in
// Caption2. When both are equal or WERT2 is empty, Caption2 stays empty.
void bapiSEL_Feldkriterium::XX_DataToForm()
{
    m_showing = true;
    const auto field = m_criterion->Feld();
    chooseField(*m_feld, field ? field->ID() : 0);
    m_showing = false;
    const bool yesNo = field && field->CONTROLTYP() == 2;
    m_janein->setVisible(yesNo);
    m_wert->setVisible(!yesNo);
    shapeValueInput(*m_wert, field.get());
    m_oderLeer->setValue(m_criterion->KZODERLEER() ? QStringLiteral("1") : QStringLiteral("0"));
    if (yesNo) {
        m_janein->setValue(m_criterion->WERT1());
    } else {
        m_wert->setText(m_criterion->WERT2().isEmpty() ? m_criterion->WERT1() : m_criterion->WERT2());
        m_wert->setCaption2(m_criterion->WERT1() == m_wert->Text() ? QString() : m_criterion->WERT1());
        // A new criterion keeps the form's own captions until a field is chosen.
        if (field)
            XX_DataToFormBedinungen(m_wert->Text().isEmpty() ? QStringLiteral("?") : m_wert->Text());
    }
    for (int i = 0; i < 9; ++i)
        m_options[size_t(i)]->setChecked(m_criterion->OPERAND1() == QLatin1String(criterionOperands[i]));
    // setChecked raises no click, so the lock that a click on the value list puts on the box has
    // to be set here too.
    m_wert->setReadOnly(m_options[criterionValueList]->isChecked());
    setAvailability(field ? field->DATENTYP() : -1);
    showFormula();
}

// Adapts the page to a newly chosen field. The field is looked up by the chosen ID, because
// m_criterion still holds the old one until DataToBapi runs.
void bapiSEL_Feldkriterium::fieldChosen()
{
    const auto field = dictionaryField(chosenField(*m_feld));
    const bool yesNo = field && field->CONTROLTYP() == 2;
    m_janein->setVisible(yesNo);
    m_wert->setVisible(!yesNo);
    shapeValueInput(*m_wert, field.get());
    XX_DataToFormBedinungen(QStringLiteral("?"));
    setAvailability(field ? field->DATENTYP() : -1);
    showFormula();
}

void bapiSEL_Feldkriterium::XX_DataToFormBedinungen(const QString &t)
{
    for (int i = 0; i < criterionValueList; ++i)
        m_options[size_t(i)]->setText(criterionCaption(i, t));
}

void bapiSEL_Feldkriterium::setAvailability(int datentyp)
{
    const CriterionAvailability a = criterionAvailability(datentyp);
    for (int i = 0; i < 6; ++i)
        m_options[size_t(i)]->setEnabled(a.compare && (i == 0 || !a.onlyEqual));
    m_options[6]->setEnabled(a.like);
    m_options[7]->setEnabled(a.like);
    m_options[criterionValueList]->setEnabled(a.list);
    m_cmdStichtag->setEnabled(a.keyDate);
    m_cmdVariable->setEnabled(a.variable);
}

// Copies the controls into a criterion without changing the page, so it serves the edited one and
// the scratch one alike. If no option is checked, the criterion's operand is left as it was.
void bapiSEL_Feldkriterium::writeTo(clsSELEKTIONEN_KRITERIENItem &criterion) const
{
    const qint32 field = chosenField(*m_feld);
    criterion.setFELD1(field ? QString::number(field) : QString());
    // isHidden tells whether the box itself was hidden, so the choice is right even while the page
    // is not on screen, when isVisible would be false for both inputs.
    if (!m_janein->isHidden()) {
        criterion.setWERT1(m_janein->Value() == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0"));
    } else {
        // A picked entry has a numeric key in Caption2, and that key goes to WERT1. An empty,
        // non-numeric or zero key converts to 0, and the text is then stored in both WERT1 and
        // WERT2.
        const QString key = m_wert->Caption2();
        criterion.setWERT1(key.toLongLong() == 0 ? m_wert->Text() : key);
        criterion.setWERT2(m_wert->Text());
    }
    criterion.setKZODERLEER(m_oderLeer->Value() == QLatin1String("1"));
    for (int i = 0; i < 9; ++i)
        if (m_options[size_t(i)]->isChecked())
            criterion.setOPERAND1(QLatin1String(criterionOperands[i]));
}

bool bapiSEL_Feldkriterium::DataToBapi()
{
    if (m_criterion)
        writeTo(*m_criterion);
    return true;
}

// Runs the input through the scratch criterion and shows its two renderings. The member count is
// cleared because it belonged to the input before this change.
void bapiSEL_Feldkriterium::showFormula()
{
    clsSELEKTIONEN_KRITERIENItem &preview = m_scratch->criterion();
    writeTo(preview);
    m_deutsch->setText(preview.FormelDeutsch());
    m_formel->setText(preview.FormelUnformatted());
    m_anzahl->clear();
}

void bapiSEL_Feldkriterium::cmdAnzahl()
{
    clsSELEKTIONEN_KRITERIENItem &preview = m_scratch->criterion();
    writeTo(preview);
    // IN passes without a value; the other comparisons need one before anything is counted.
    if (preview.FELD1().isEmpty() || preview.OPERAND1().isEmpty() ||
        (preview.WERT1().isEmpty() && preview.OPERAND1() != QLatin1String("IN"))) {
        m_anzahl->setText(QStringLiteral("Bitte wählen Sie Feld, Bedingung und Wert."));
        return;
    }
    // A variable or the key date has no value yet: the preview asks nothing and counts with today's date.
    if (preview.WERT1().startsWith(QLatin1Char('{')) && preview.WERT1() != keyDate) {
        m_anzahl->setText(QStringLiteral("Die Variable wird erst beim Anwenden der Selektion abgefragt."));
        return;
    }
    const int count = m_scratch->memberCount();
    m_anzahl->setText(count == 1 ? QStringLiteral("Trifft auf 1 Mitglied zu.")
                                 : QStringLiteral("Trifft auf %1 Mitglieder zu.").arg(count));
}

// Puts a named variable in place of the value: "Ort" becomes {Ort}. An empty answer ends it
// without a message.
void bapiSEL_Feldkriterium::cmdVariable()
{
    const QString name = platform::InputBox(QStringLiteral("Name der Variablen"), QStringLiteral("Variable einfügen"));
    if (name.isEmpty())
        return;
    // Letters A to Z in either case, digits, underscore and space are allowed, which keeps braces
    // out of the name. STICHTAG is refused in any letter case because in braces it would read as
    // the key date.
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_ ]+$"));
    if (name.toUpper() == QLatin1String("STICHTAG") || !allowed.match(name).hasMatch()) {
        informCriterion("Der von ihnen eingegebene Variablenname ist ungültig. Bitte geben sie einen anderen Namen "
                        "ein.");
        return;
    }
    m_wert->setText(QLatin1Char('{') + name + QLatin1Char('}'));
    m_wert->setCaption2(QString());
    XX_DataToFormBedinungen(m_wert->Text());
    showFormula();
}

// Puts the key date into the value unless another criterion already has it. The criterion being
// edited is left out of the search, so using the button again on it is allowed; without levels
// nothing is searched.
void bapiSEL_Feldkriterium::cmdStichtag()
{
    bool found = false;
    if (m_levels) {
        for (int i = 1; i <= m_levels->CountAll() && !found; ++i) {
            const auto criteria = m_levels->Item(i)->Kriterien();
            for (int j = 1; j <= criteria->CountAll() && !found; ++j)
                found = criteria->Item(j) != m_criterion && criteria->Item(j)->WERT1().contains(keyDate);
        }
    }
    if (found) {
        informCriterion("Sie haben bereits ein STICHTAG-Feld in Ihrer Selektion. Pro Selektion ist nur ein "
                        "STICHTAG-Feld zulässig.");
        m_wert->setText(m_wert->Text().remove(keyDate, Qt::CaseInsensitive));
    } else {
        m_wert->setText(keyDate);
        m_wert->setCaption2(QString());
    }
    showFormula();
}

// Puts the focus on the control that stands for a field name and returns false for a name this
// page does not handle. The value list's name leads to the value box too.
bool bapiSEL_Feldkriterium::GoToField(const QString &field)
{
    if (field == QLatin1String("feld1")) {
        m_feld->setFocus();
        return true;
    }
    if (field == QLatin1String("wert1") || field == QLatin1String("werteliste")) {
        m_wert->setFocus();
        return true;
    }
    return false;
}

} // namespace selectionscreens
