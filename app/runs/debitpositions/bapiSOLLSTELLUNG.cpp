/*
 * Lets the user enter one run's values and carries them between the run and the controls.
 * setParentObj fills the bound fields, the fiscal year display and the data choice from the run;
 * DataToBapi takes the way back. The bounds GFBeginn and GFEnde are state shared by both ways:
 * showFiscalYear sets them on loading and again when a full year is typed, and DataToBapi hands
 * them on to the run. A run must therefore be set before DataToBapi is called, which otherwise
 * returns false.
 */
#include "runs/debitpositions/bapiSOLLSTELLUNG.h"

#include "controls/basisCheckbox.h"
#include "controls/basisMultiline.h"
#include "controls/basisTextbox.h"
#include "controls/basisTextboxRules.h"
#include "forms/Layout.h"
#include "members/MemberFields.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/PlainText.h"
#include "runs/debitpositions/FiscalYear.h"
#include "selection/bapiSELEKTION.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/dues/clsSOLLSTELLUNGENItem.h"

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>

namespace runs::debitpositions {

namespace {

// The control names must equal the names given to the inputs in the constructor, so a rename has
// to be made in both places. The data choice has no row here; setParentObj and DataToBapi carry it
// by hand.
const forms::Binding bapiSOLLSTELLUNGBindings[] = {
    {.control = "txtSollstellungDatum",
     .property = clsSOLLSTELLUNGENItem::Prop::SollstellungDatum,
     .format = forms::Format::Date,
     .flags = forms::Required},
    {.control = "txtBeschreibung", .property = clsSOLLSTELLUNGENItem::Prop::Beschreibung},
    {.control = "txtERHEBUNGSJAHR", .property = clsSOLLSTELLUNGENItem::Prop::ERHEBUNGSJAHR, .flags = forms::Required},
    {.control = "chkKZAutoBS", .property = clsSOLLSTELLUNGENItem::Prop::KZAUTOBS, .format = forms::Format::Bool},
    {.control = "txtBuchungsdatum",
     .property = clsSOLLSTELLUNGENItem::Prop::BuchungsDatum,
     .format = forms::Format::Date,
     .flags = forms::Required},
};

// The first month of the club's business year (settings row 1).
int bapiSOLLSTELLUNGStartMonth()
{
    // Item(1) is reached only once CountAll has shown that there is a row. Without an application,
    // settings or a row, month 1 stands in, which makes the business year the calendar year.
    clsApplication *application = basAllgemein::currentApplication();
    if (!application || !application->Einstellungen() || application->Einstellungen()->CountAll() < 1)
        return 1;
    return application->Einstellungen()->Item(1)->MONATWIRTSCHAFTSJAHR();
}

} // namespace

bapiSOLLSTELLUNG::bapiSOLLSTELLUNG(QWidget *parent)
    : QWidget(parent), m_binder(*this, QStringLiteral("bapiSOLLSTELLUNG"))
{
    setObjectName(QStringLiteral("bapiSOLLSTELLUNG"));
    m_sollstellungDatum = members::newField(this, "txtSollstellungDatum", "Sollstellung per", controls::fmtDate, 10);
    basisTextbox *buchungsdatum = members::newField(this, "txtBuchungsdatum", "Buchungsdatum", controls::fmtDate, 10);
    m_jahr = members::newField(this, "txtERHEBUNGSJAHR", "Erhebungsjahr", controls::fmtInteger, 4);
    auto *autoBs = new basisCheckbox(this);
    autoBs->setObjectName(QStringLiteral("chkKZAutoBS"));
    autoBs->setCaption(QStringLiteral("Autom. BS-Fortschreibung"));
    // The inputs stand behind the longest caption.
    for (basisLabelledField *field :
         std::initializer_list<basisLabelledField *>{m_sollstellungDatum, buchungsdatum, m_jahr, autoBs})
        field->setIndentation(2550);
    auto *notes = new basisMultiline(this);
    notes->setObjectName(QStringLiteral("txtBeschreibung"));
    m_auswahl = new selectionscreens::bapiSELEKTION(this);
    m_auswahl->setObjectName(QStringLiteral("bapiSELEKTION"));
    m_auswahl->AskForAbteilung = true;
    m_geschaeftsjahr = new platform::PlainLabel(this);
    m_geschaeftsjahr->setObjectName(QStringLiteral("lblGeschaeftsjahr"));
    m_monate = new QProgressBar(this);
    m_monate->setObjectName(QStringLiteral("prgGeschaeftsjahr"));
    // The value is a month's position within the business year, not a percentage: the fifth month
    // reads "5 / 12".
    m_monate->setRange(1, 12);
    m_monate->setFormat(QStringLiteral("%v / 12"));
    forms::column(this,
                  {m_sollstellungDatum, buchungsdatum, m_jahr, autoBs, forms::group(QStringLiteral("Notizen"), {notes}),
                   m_auswahl, forms::group(QString::fromUtf8("Gewähltes Geschäftsjahr"), {m_geschaeftsjahr, m_monate}),
                   forms::stretch});
    // Binding follows once the inputs exist. The panel then starts locked, in step with
    // m_readOnly, until setParentObj opens it for a new run.
    m_binder.bind(bapiSOLLSTELLUNGBindings);
    m_binder.setReadOnly(true);
    m_auswahl->setReadOnly(true);
    // The handler leaves the signal's bool untouched: it only refreshes the fiscal year display
    // and refuses no input.
    connect(m_jahr, &basisTextbox::MyValidate, this, [this](bool &) { txtERHEBUNGSJAHR_LostFocus(); });
}

bapiSOLLSTELLUNG::~bapiSOLLSTELLUNG() = default;

void bapiSOLLSTELLUNG::setParentObj(const std::shared_ptr<clsSOLLSTELLUNGENItem> &run)
{
    m_run = run;
    m_binder.setItem(run);
    if (!run) {
        m_auswahl->ClearForm();
        return;
    }
    setReadOnly(run->Status() != pattern::StatusNew);
    showFiscalYear(run->ERHEBUNGSJAHR().toInt(), true);
    // Today's month is measured against the start month, not against the collection year, so
    // typing another year does not move the bar.
    m_monate->setValue(fiscalYearMonths(bapiSOLLSTELLUNGStartMonth(), platform::today().month()));
    m_auswahl->SetData(qint16(run->SELEKTIONSTYP()), run->ABTEILUNGVon(), run->ABTEILUNGBis(), run->BSVon(),
                       run->BSBis(), run->SELKRITERIUM1(), run->SELKRITERIUM2(), run->SELKRITERIUM3(),
                       run->SELKRITERIUM4());
}

void bapiSOLLSTELLUNG::setReadOnly(bool value)
{
    m_readOnly = value;
    m_binder.setReadOnly(value);
    m_auswahl->setReadOnly(value);
}

bool bapiSOLLSTELLUNG::IsDirty() const
{
    return m_binder.isDirty();
}

void bapiSOLLSTELLUNG::showFiscalYear(int collectionYear, bool previousWhileAhead)
{
    // Label and bounds come from one result, so the year the user reads is the one the run's date
    // is checked against.
    const FiscalYear year =
        fiscalYearOf(bapiSOLLSTELLUNGStartMonth(), collectionYear, platform::today(), previousWhileAhead);
    m_geschaeftsjahr->setText(year.label);
    GFBeginn = conv::dateTime(year.begin);
    GFEnde = conv::dateTime(year.end);
}

// A whole year typed anew shows its own fiscal year, without looking back to the year before.
void bapiSOLLSTELLUNG::txtERHEBUNGSJAHR_LostFocus()
{
    // A partly typed year leaves the display and the bounds as they were: "202" changes nothing,
    // "2024" shows the fiscal year for 2024.
    if (m_jahr->Text().length() == 4)
        showFiscalYear(m_jahr->Text().toInt(), false);
}

bool bapiSOLLSTELLUNG::DataToBapi()
{
    // The binder writes first; when it refuses a value, title, data choice and fiscal year bounds
    // of the run stay untouched.
    if (!m_run || !m_binder.write())
        return false;
    // The title takes the date as the field shows it: "01.03.2024" gives "Sollstellung vom
    // 01.03.2024".
    m_run->setTITEL(QStringLiteral("Sollstellung vom ") + m_sollstellungDatum->Text());
    // Has to come before the lines below, which read the control's public members and not its
    // inputs.
    m_auswahl->DataToBapi();
    m_run->setSELEKTIONSTYP(m_auswahl->Selektionstyp);
    m_run->setSELKRITERIUM1(m_auswahl->SelKriterium1);
    m_run->setSELKRITERIUM2(m_auswahl->SelKriterium2);
    m_run->setSELKRITERIUM3(m_auswahl->SelKriterium3);
    m_run->setSELKRITERIUM4(m_auswahl->SelKriterium4);
    m_run->SelektionsStichtag = m_auswahl->Stichtag;
    m_run->SelektionsAbteilungen = m_auswahl->Abteilungen;
    m_run->GeschaefsjahrBeginn = GFBeginn;
    m_run->GeschaeftsjahrEnde = GFEnde;
    return true;
}

} // namespace runs::debitpositions
