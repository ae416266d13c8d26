/*
 * Lets the user pick a set of members and run one of three actions on their work duty: set or lift
 * the obligation, write hours and amount, or charge the substitute amounts. setParentObj loads a
 * shared run object into the controls and chooses the tab. The button methods check a right, two
 * of them also ask a question, and then call runAction, which copies the controls back through
 * DataToBapi, has the run execute the action and reports the number of changed rows. Without a run
 * object, DataToBapi and runAction do nothing.
 */
#include "members/addresses/bapiArbeitsdienstSetzen.h"

#include "controls/basisTextbox.h"
#include "forms/Layout.h"
#include "members/MemberFields.h"
#include "members/MemberRights.h"
#include "members/RunProgress.h"
#include "pattern/DataContext.h"
#include "platform/BasicConversions.h"
#include "platform/clsErrors.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "platform/WaitIndicator.h"
#include "selection/bapiSELEKTION.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/members/clsARBEITSDIENST_SETZEN.h"
#include "tavoro/selection/clsSELEKTIONENItem.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace members::addresses {

namespace {

QPushButton *bapiArbeitsdienstSetzenButton(QWidget *parent, const char *name, const char *caption)
{
    auto *button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// A number field's text as the run keeps it: 0 for none or no number.
double bapiArbeitsdienstSetzenNumber(const basisTextbox &field)
{
    bool ok = false;
    // An emptied field yields 0, so in DataToBapi it overwrites the run's earlier value instead of
    // leaving it; " 7 " is trimmed and gives 7.
    const double value = conv::CDbl(field.Text().trimmed(), &ok);
    return ok ? value : 0;
}

} // namespace

bapiArbeitsdienstSetzen::bapiArbeitsdienstSetzen(QWidget *parent)
    : QWidget(parent), m_tabs(new QTabWidget(this)), m_auswahl(new selectionscreens::bapiSELEKTION(this))
{
    setObjectName(QStringLiteral("bapiArbeitsdienstSetzen"));
    m_tabs->setObjectName(QStringLiteral("tabArbeitsdienst"));
    m_auswahl->setObjectName(QStringLiteral("bapiSELEKTION"));
    m_auswahl->AskForAbteilung = true;

    auto *duty = new QWidget(m_tabs);
    m_optSetzen = new QRadioButton(QStringLiteral("Arbeitspflicht setzen"), duty);
    m_optSetzen->setObjectName(QStringLiteral("optArbeitspflichtSetzen"));
    m_optBefreien = new QRadioButton(QStringLiteral("Arbeitspflicht befreien"), duty);
    m_optBefreien->setObjectName(QStringLiteral("optArbeitspflichtBefreien"));
    m_optSetzen->setChecked(true);
    QPushButton *cmdArbeitspflicht =
        bapiArbeitsdienstSetzenButton(duty, "cmdArbeitspflicht", "Arbeitspflicht ausführen");
    forms::column(duty, {m_optSetzen, m_optBefreien, forms::stretch, forms::row({forms::stretch, cmdArbeitspflicht})});

    auto *conditions = new QWidget(m_tabs);
    m_txtAnzahlStunden = members::newField(conditions, "txtAnzahlStunden", "Anzahl Stunden", 1);
    m_txtErsatzleistung = members::newField(conditions, "txtErsatzleistung", "Betrag der Ersatzleistung", 5);
    for (basisTextbox *field : {m_txtAnzahlStunden, m_txtErsatzleistung})
        field->setIndentation(3000);
    QPushButton *cmdKonditionen = bapiArbeitsdienstSetzenButton(conditions, "cmdKonditionen", "Konditionen setzen");
    forms::column(conditions, {m_txtAnzahlStunden, forms::row({forms::wide(m_txtErsatzleistung), "pro Stunde"}),
                               forms::stretch, forms::row({forms::stretch, cmdKonditionen})});

    auto *charge = new QWidget(m_tabs);
    auto *label = new platform::PlainLabel(
        QStringLiteral("Bei Mitglieder mit gesetztem Arbeitsdienst nun die Ersatzleistungen verbuchen."), charge);
    label->setWordWrap(true);
    QPushButton *cmdBelasten = bapiArbeitsdienstSetzenButton(charge, "cmdBelasten", "Ersatzleistungen belasten");
    m_progress = new QProgressBar(charge);
    m_progress->setObjectName(QStringLiteral("prgBelastung"));
    m_progress->setVisible(false);
    forms::column(charge, {label, m_progress, forms::stretch, forms::row({forms::stretch, cmdBelasten})});

    m_tabs->addTab(duty, QStringLiteral("Arbeitspflicht"));
    m_tabs->addTab(conditions, QStringLiteral("Konditionen setzen"));
    m_tabs->addTab(charge, QStringLiteral("Belasten"));
    // The obligation is reached through its own menu entries only.
    m_tabs->setTabEnabled(TabArbeitspflicht, false);
    m_tabs->setCurrentIndex(TabKonditionen);
    forms::column(this, {forms::row({forms::wide(m_tabs), m_auswahl})});

    connect(cmdArbeitspflicht, &QPushButton::clicked, this, &bapiArbeitsdienstSetzen::cmdArbeitspflicht_Click);
    connect(cmdKonditionen, &QPushButton::clicked, this, &bapiArbeitsdienstSetzen::cmdKonditionen_Click);
    connect(cmdBelasten, &QPushButton::clicked, this, &bapiArbeitsdienstSetzen::cmdBelasten_Click);
}

void bapiArbeitsdienstSetzen::setParentObj(const std::shared_ptr<clsARBEITSDIENST_SETZEN> &run)
{
    m_run = run;
    // The number fields and radio buttons keep their last contents here, which does not reach the
    // data because the actions stop without a run.
    if (!run) {
        m_auswahl->ClearForm();
        return;
    }
    m_auswahl->SetData(qint16(run->SELEKTIONSTYP), run->ABTEILUNGVon(), run->ABTEILUNGBis(), run->BSVon(), run->BSBis(),
                       run->SELKRITERIUM1, run->SELKRITERIUM2, run->SELKRITERIUM3, run->SELKRITERIUM4);
    m_txtAnzahlStunden->setText(conv::CStr(run->ANZSTUNDEN));
    // Shown with two decimals and thousands grouping. DataToBapi parses this text again with
    // conv::CDbl, so format and parser must agree on the separators.
    m_txtErsatzleistung->setText(conv::Format(run->ERSATZLEISTUNG, QStringLiteral("##,###,##0.00")));
    (run->ARBEITSDIENST ? m_optSetzen : m_optBefreien)->setChecked(true);
    m_tabs->setTabEnabled(TabArbeitspflicht, run->ACTION == 1);
    // Action numbers are not tab indexes: action 1 opens tab 0, action 2 opens tab 2 and anything
    // else, such as 0, opens tab 1. The values match those the button methods pass to runAction.
    m_tabs->setCurrentIndex(run->ACTION == 1 ? TabArbeitspflicht : run->ACTION == 2 ? TabBelasten : TabKonditionen);
}

void bapiArbeitsdienstSetzen::DataToBapi()
{
    if (!m_run)
        return;
    // Comes first so that the selection control has taken in its own input before its fields are
    // copied below.
    m_auswahl->DataToBapi();
    m_run->SELEKTIONSTYP = m_auswahl->Selektionstyp;
    m_run->SELKRITERIUM1 = m_auswahl->SelKriterium1;
    m_run->SELKRITERIUM2 = m_auswahl->SelKriterium2;
    m_run->SELKRITERIUM3 = m_auswahl->SelKriterium3;
    m_run->SELKRITERIUM4 = m_auswahl->SelKriterium4;
    m_run->SelektionsStichtag = m_auswahl->Stichtag;
    m_run->SelektionsAbteilungen = m_auswahl->Abteilungen;
    m_run->ERSATZLEISTUNG = bapiArbeitsdienstSetzenNumber(*m_txtErsatzleistung);
    m_run->ANZSTUNDEN = bapiArbeitsdienstSetzenNumber(*m_txtAnzahlStunden);
    // One button is enough to read: both share a parent, which makes Qt radio buttons exclusive,
    // so an unchecked m_optSetzen means exempting.
    m_run->ARBEITSDIENST = m_optSetzen->isChecked();
}

void bapiArbeitsdienstSetzen::cmdArbeitspflicht_Click()
{
    // No question here, unlike the other two actions; whether members are obliged or exempted
    // comes from the radio buttons when DataToBapi reads them.
    if (members::mayChange(members::RechtAdresseAendern))
        runAction(1);
}

void bapiArbeitsdienstSetzen::cmdKonditionen_Click()
{
    if (!members::mayChange(members::RechtAdresseAendern))
        return;
    // vbDefaultButton2 preselects No, so pressing Enter by reflex changes nothing; any answer but
    // Yes ends the command.
    if (platform::MsgBox(QString::fromUtf8("Möchten Sie wirklich die eingegebenen Konditionen jetzt setzen? Achtung: "
                                           "Eventuell bereits vorhandene Arbeitsdienstwerte werden hierbei "
                                           "überschrieben."),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         QStringLiteral("Frage")) != platform::vbYes)
        return;
    runAction(0);
}

void bapiArbeitsdienstSetzen::cmdBelasten_Click()
{
    if (!members::mayChange(members::RechtBeitragslauf))
        return;
    if (platform::MsgBox(QString::fromUtf8("Möchten Sie die nicht geleistete Arbeitsstunden für alle Mitglieder und "
                                           "Abteilungen ins Soll stellen?"),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         QStringLiteral("Frage")) != platform::vbYes)
        return;
    runAction(2);
}

void bapiArbeitsdienstSetzen::runAction(qint16 action)
{
    if (!m_run)
        return;
    // Opened before DataToBapi, so that the reading of the controls falls under the same judgement
    // as Execute.
    const pattern::ErrorScope judged(basAllgemein::memberContext());
    platform::ShowBitteWarten();
    DataToBapi();
    // Needs the SELEKTIONSTYP that DataToBapi has just written. For other selection types Execute
    // gets a null pointer; for a stored one the local shared_ptr keeps the object alive while
    // Execute uses the raw pointer.
    const std::shared_ptr<clsSELEKTIONENItem> selection =
        m_run->SELEKTIONSTYP == selectionscreens::bapiSELEKTION::StoredSelection ? m_auswahl->Selektion() : nullptr;
    m_run->setProgress([this](qint32 done, qint32 total) { members::showRunProgress(*m_progress, done, total); });
    m_changed = m_run->Execute(selection.get(), action);
    // The run is shared and can outlive this panel, so the callback that captured this must not
    // stay in it.
    m_run->setProgress(nullptr);
    m_progress->setVisible(false);
    platform::HideBitteWarten();
    if (judged.failed())
        return; // the error window shows them once the button's command is over
    // Set on success and not taken back by a later failing action, whereas m_changed takes over
    // the result of a failed run too.
    ActionDone = true;
    platform::MsgBox(
        QString::fromUtf8("Aktion wurde erfolgreich ausgeführt.\nEs wurden %1 Datensätze geändert.").arg(m_changed),
        platform::vbInformation, QStringLiteral("Hinweis"));
}

} // namespace members::addresses
