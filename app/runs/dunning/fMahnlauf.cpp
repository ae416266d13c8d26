/*
 * Edits the parameters of a new dunning run and shows those of a stored one. setParentObj() fills
 * the fields and sets the buttons by the run's status; DataToBapi() writes the fields back before
 * the checks. Date and amount travel through the binder, while the department is moved by hand in
 * both directions. "Mahnen" merely closes the dialog with Cancel false, which tells the caller to
 * execute the run; reject() sets Cancel true and undoes what was begun.
 */
#include "runs/dunning/fMahnlauf.h"

#include "controls/basisTextbox.h"
#include "controls/basisTextboxRules.h"
#include "controls/InputField.h"
#include "forms/Layout.h"
#include "pattern/clsVALIDATE.h"
#include "platform/BasicConversions.h"
#include "platform/PlainText.h"
#include "runs/debitpositions/RunButton.h"
#include "runs/debitpositions/RunRight.h"
#include "runs/dunning/DunningResults.h"
#include "runs/invoices/RunLetters.h"
#include "runs/SaveChecks.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE.h"
#include "tavoro/core/basAllgemein.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace runs::dunning {

namespace {

// The control names must match those given to inputField() in the constructor. The department is
// missing here because its name and number do not map to a single property.
const forms::Binding fMahnlaufBindings[] = {
    {.control = "txtOPOSDATUM",
     .property = clsBEITRAGSEINZUEGEItem::Prop::OPOSDATUM,
     .format = forms::Format::Date,
     .flags = forms::Required},
    {.control = "txtMahnbetrag",
     .property = clsBEITRAGSEINZUEGEItem::Prop::MAHNBETRAG,
     .format = forms::Format::Amount,
     .flags = forms::Required},
};

} // namespace

fMahnlauf::fMahnlauf(QWidget *parent) : QDialog(parent), m_binder(*this, QStringLiteral("bapiMahnlauf"))
{
    setObjectName(QStringLiteral("fMahnlauf"));
    setWindowTitle(QStringLiteral("Mahnlauf"));
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("C1Tab"));
    auto *page = new QWidget(tabs);
    page->setObjectName(QStringLiteral("bapiMahnlauf"));
    auto *intro =
        new platform::PlainLabel(QString::fromUtf8("Mahnläufe beziehen sich auf einen bestimmten Rechnungslauf, bitte "
                                                   "wählen Sie deswegen einen aus der Liste aus. Lastschriften die "
                                                   "aufgrund einer Rücklastschrift zurückgebucht wurden, werden "
                                                   "automatisch in Rechnungen gewandelt."),
                                 page);
    intro->setWordWrap(true);
    m_opos = controls::inputField(page, QStringLiteral("txtOPOSDATUM"), QStringLiteral("Max. Rechnungsdatum"),
                                  controls::fmtDate);
    m_opos->setMaxLength(10);
    // A dunning run follows one invoice run: the button offers the dates of the runs that still have unpaid invoices.
    m_opos->setAuswahlSQL(QStringLiteral("SELECT DISTINCT GRUPPIERUNG, DATUM, LUSER FROM RECHNUNGEN WHERE "
                                         "KZBEZAHLT=FALSE ORDER BY DATUM ASC"));
    // Text and key are both the date: picking an invoice run takes over its day, not its
    // GRUPPIERUNG.
    m_opos->setAuswahlReturnField(QStringLiteral("DATUM"));
    m_opos->setAuswahlReturnKeyField(QStringLiteral("DATUM"));
    // Pairs of database field and heading, split by a semicolon, with a bar between the columns of
    // the selection list.
    m_opos->setAuswahlDisplayFields(QString::fromUtf8("GRUPPIERUNG;Rechnungslauf|DATUM;Datum|LUSER;Ausgeführt von"));
    m_betrag = controls::inputField(page, QStringLiteral("txtMahnbetrag"), QStringLiteral("Mahnen ab Betrag"),
                                    controls::fmtAmount);
    m_betrag->setMaxLength(10);
    m_betrag->setButtonCaption(QString());
    m_abteilung =
        controls::inputField(page, QStringLiteral("txtAbteilung"), QStringLiteral("Abteilung"), controls::fmtChoice);
    m_abteilung->setButtonCaption(QString::fromUtf8("Wählen"));
    m_abteilung->setAuswahlSQL(QStringLiteral("SELECT NR, NAME FROM STAMM1 WHERE ART='A' ORDER BY NAME ASC"));
    // The field shows the name, while the number is the key. The number is kept in Caption2, from
    // where DataToBapi() reads it.
    m_abteilung->setAuswahlReturnField(QStringLiteral("NAME"));
    m_abteilung->setAuswahlReturnKeyField(QStringLiteral("NR"));
    m_abteilung->setAuswahlDisplayFields(QStringLiteral("NR;Nr|NAME;Name"));
    for (basisTextbox *field : {m_opos, m_betrag, m_abteilung})
        field->setIndentation(2500);
    forms::column(page, {intro, m_opos, forms::row({forms::wide(m_betrag), QString::fromUtf8("€")}), m_abteilung,
                         forms::stretch});
    tabs->addTab(page, QStringLiteral("Mahnlauf"));
    m_drucken = runButton(this, "cmdDrucken", "Drucken");
    m_protokoll = runButton(this, "cmdProtokoll", "Protokoll");
    m_abbrechen = runButton(this, "cmdAbbrechen", "Abbrechen");
    m_speichern = runButton(this, "cmdSpeichern", "Mahnen");
    m_speichern->setDefault(true);
    m_drucken->setEnabled(false);
    forms::column(this,
                  {forms::wide(tabs), forms::row({m_drucken, m_protokoll, forms::stretch, m_abbrechen, m_speichern})});
    // The invoice date arrives as the database holds it; the field shows it as a date.
    connect(m_opos, &basisTextbox::FieldsSelected, this, [this](const QVariant &value, bool &useDefault) {
        // A value that is no date leaves useDefault as it came, so the field treats the selection
        // in its usual way.
        if (!conv::IsDate(value))
            return;
        // Tells the field not to put in the raw database value, which would replace the short date
        // set next.
        useDefault = false;
        m_opos->setText(conv::Format(conv::CDate(value).date(), QStringLiteral("Short Date")));
    });
    // Must follow the creation of the fields, since the bindings name them.
    m_binder.bind(fMahnlaufBindings);
    // Locked until setParentObj() brings a new run; without a run there is nothing to write to.
    setReadOnly(true);
    connect(m_speichern, &QPushButton::clicked, this, &fMahnlauf::cmdSpeichern_Click);
    connect(m_protokoll, &QPushButton::clicked, this, &fMahnlauf::cmdProtokoll_Click);
    connect(m_drucken, &QPushButton::clicked, this, &fMahnlauf::cmdDrucken_Click);
    connect(m_abbrechen, &QPushButton::clicked, this, &fMahnlauf::reject);
}

fMahnlauf::~fMahnlauf() = default;

void fMahnlauf::setParentObj(const std::shared_ptr<clsBEITRAGSEINZUEGEItem> &run)
{
    m_run = run;
    m_binder.setItem(run);
    m_abteilung->setText(run ? run->ABTEILUNGVon() : QString());
    // "-1" stands for no department and is shown as an empty caption. A run stored with "7" gets
    // Caption2 "7", which DataToBapi() can write back unchanged.
    m_abteilung->setCaption2(run && run->SELKRITERIUM1() != QStringLiteral("-1") ? run->SELKRITERIUM1() : QString());
    if (!run)
        return;
    // A new run can be edited and carried out but has nothing to print or show yet. For a stored
    // run it is the reverse, and the protocol also needs a registered results window.
    const bool isNew = run->Status() == pattern::StatusNew;
    setWindowTitle(isNew ? QStringLiteral("Neuer Mahnlauf") : QStringLiteral("Mahnlauf"));
    setReadOnly(!isNew);
    m_speichern->setEnabled(isNew);
    m_protokoll->setEnabled(!isNew && canShowResults());
    m_drucken->setEnabled(!isNew);
    m_abbrechen->setText(isNew ? QStringLiteral("Abbrechen") : QString::fromUtf8("Schließen"));
}

// The department field is locked separately, as the binder does not know it.
void fMahnlauf::setReadOnly(bool value)
{
    m_readOnly = value;
    m_binder.setReadOnly(value);
    m_abteilung->setReadOnly(value);
}

void fMahnlauf::DataToBapi()
{
    if (!m_run)
        return;
    // Both criteria are reset first, so a department removed by the user does not stay in the run.
    m_run->setSELKRITERIUM1(QStringLiteral("-1"));
    m_run->setSELKRITERIUM2(QStringLiteral("-1"));
    m_binder.write();
    // The text decides as well as the number: "Tennis" with Caption2 "12" writes "12", but an
    // emptied field leaves "-1" even if Caption2 still holds 12. A caption that is no number gives
    // 0 in toInt() and also leaves "-1".
    if (!m_abteilung->Text().isEmpty() && m_abteilung->Caption2().toInt() > 0)
        m_run->setSELKRITERIUM1(QString::number(m_abteilung->Caption2().toInt()));
}

void fMahnlauf::GoToField(const QString &field)
{
    // The binder is asked in capitals, so the key of a refused value may come in either case.
    m_binder.goToField(field.toUpper());
}

// Only the parameters are checked here: the run is saved by its execution, in one transaction with what it dunns.
void fMahnlauf::cmdSpeichern_Click()
{
    if (!m_run || !mayRunDues())
        return;
    Cancel = false;
    // Must come before the checks, which judge the run and not the fields.
    DataToBapi();
    clsVALIDATE refused;
    if (!passesSaveChecks(*m_run, this, &refused)) {
        // A required or a duplicate value is typed into its field; a wrong one the user finds by the message.
        if (!refused.KEY.isEmpty() && (refused.ART == vartMussfeld || refused.ART == vartWertNichtEindeutig))
            GoToField(refused.KEY);
        // The dialog stays open for correction. Cancel remains true until a later attempt passes
        // or the user gives up.
        Cancel = true;
        return;
    }
    // Nothing is stored at this point; fMahnlaeufe finds Cancel false after ShowModal() and calls
    // Execute().
    hide();
    QDialog::accept();
}

void fMahnlauf::cmdProtokoll_Click()
{
    showResults(m_run, this);
}

void fMahnlauf::cmdDrucken_Click()
{
    clsApplication *root = basAllgemein::currentApplication();
    // Letters are written for a run that has been carried out; one still marked new has dunned
    // nothing.
    if (root && m_run && m_run->Status() != pattern::StatusNew)
        runs::invoices::writeDunningLetters(*root, *m_run, this);
}

// Also reached by Escape and the window's close box, which QDialog leads to reject(), so each way
// out clears up alike. A new run is taken out of its collection again, since the caller added it
// before opening the dialog; a stored one gets its old values back. m_run still holds the removed
// run, so it stays valid until the dialog lets go of it.
void fMahnlauf::reject()
{
    if (m_run) {
        if (m_run->Status() == pattern::StatusNew) {
            if (clsBEITRAGSEINZUEGE *runs = m_run->Parent())
                runs->Remove(m_run->ColIndex());
        } else {
            m_run->GetOldValues();
        }
    }
    Cancel = true;
    QDialog::reject();
}

} // namespace runs::dunning
