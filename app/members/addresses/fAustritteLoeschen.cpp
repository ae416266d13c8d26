/*
 * Takes an exit date and up to two clean-up steps, hands the work to clsApplication and reports
 * the counts. The constructor presets the year-end case, and enableOptions keeps the other
 * controls in step with the two step check boxes. cmdOK_Click reads the date, checks the rights,
 * asks for confirmation and runs the member step before the department step, skipping the second
 * when the first fails. Both steps store their count in the dialog and judge success by an error
 * scope; Cancel() then tells the caller whether a run was started.
 */
#include "members/addresses/fAustritteLoeschen.h"

#include "controls/basisTextbox.h"
#include "controls/DialogButtons.h"
#include "forms/Layout.h"
#include "members/MemberFields.h"
#include "members/MemberRights.h"
#include "members/RunProgress.h"
#include "pattern/DataContext.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/clsErrors.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "platform/WaitIndicator.h"
#include "tavoro/core/clsApplication.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>

namespace members::addresses {

fAustritteLoeschen::fAustritteLoeschen(clsApplication *application, QWidget *parent)
    : QDialog(parent), m_application(application)
{
    setObjectName(QStringLiteral("fAustritteLoeschen"));
    setWindowTitle(QString::fromUtf8("Austritte löschen"));
    m_txtAustrittsdatum = members::newField(this, "txtAustrittsdatum", "Daten löschen bis Austrittsdatum", 3, 10);
    m_txtAustrittsdatum->setIndentation(3400);
    // The preset is the last day of the previous year: opened in 2025, the field shows 31.12.2024.
    m_txtAustrittsdatum->setText(QStringLiteral("31.12.%1").arg(platform::today().year() - 1));
    m_chkAusgetreteneMitglieder =
        new QCheckBox(QString::fromUtf8("Löschen aller ausgetretenen Mitglieder (alle Abteilungen)"), this);
    m_chkAusgetreteneMitglieder->setObjectName(QStringLiteral("chkAusgetreteneMitglieder"));
    m_chkAusgetreteneMitglieder->setChecked(true);
    m_label1 = new platform::PlainLabel(
        QString::fromUtf8("Es müssen alle Abteilungen eines Mitgliedes ein Austrittsdatum haben und "
                          "es zählt jeweils das jüngste Austrittsdatum aus allen Abteilungen)"),
        this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setWordWrap(true);
    m_optAlleLoeschen = new QRadioButton(QString::fromUtf8("Alle löschen"), this);
    m_optAlleLoeschen->setObjectName(QStringLiteral("optAlleLoeschen"));
    m_optBeitragskontoNull = new QRadioButton(QString::fromUtf8("Nur löschen wenn Beitragskonto auf Null"), this);
    m_optBeitragskontoNull->setObjectName(QStringLiteral("optBeitragskontoNull"));
    m_optBeitragskontoNull->setChecked(true);
    m_chkEhemalige = new QCheckBox(QString::fromUtf8("Verlagern der Mitgliedsdaten ins Ehemaligen-Archiv"), this);
    m_chkEhemalige->setObjectName(QStringLiteral("chkEhemalige"));
    m_chkEhemalige->setChecked(true);
    m_chkAbteilungenLoeschen = new QCheckBox(
        QString::fromUtf8("Löschen aller Abteilungen, die ein Austrittsdatum haben (außer Hauptverein)"), this);
    m_chkAbteilungenLoeschen->setObjectName(QStringLiteral("chkAbteilungenLoeschen"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("prgFortschritt"));
    m_progress->setVisible(false);
    const DialogButtons buttons = okCancelRow(this);
    m_cmdOK = buttons.ok;
    forms::column(this, {m_txtAustrittsdatum, m_chkAusgetreteneMitglieder, m_label1,
                         forms::row({m_optAlleLoeschen, m_optBeitragskontoNull}), m_chkEhemalige,
                         m_chkAbteilungenLoeschen, forms::stretch, m_progress, buttons.row});
    resize(560, 300);
    // Connected after the presets, so enableOptions does not run during construction. It is not
    // needed there: the member step starts ticked, which is the state in which its options are
    // enabled.
    connect(m_chkAusgetreteneMitglieder, &QCheckBox::toggled, this, &fAustritteLoeschen::enableOptions);
    connect(m_chkAbteilungenLoeschen, &QCheckBox::toggled, this, &fAustritteLoeschen::enableOptions);
    connect(buttons.ok, &QPushButton::clicked, this, &fAustritteLoeschen::cmdOK_Click);
    connect(buttons.cancel, &QPushButton::clicked, this, &fAustritteLoeschen::cmdAbbrechen_Click);
}

// The label, the two radio buttons and the archive box belong to the member step and follow its
// check box. OK needs at least one step, so it is disabled while both boxes are clear.
void fAustritteLoeschen::enableOptions()
{
    const bool members = m_chkAusgetreteneMitglieder->isChecked();
    for (QWidget *option : {static_cast<QWidget *>(m_label1), static_cast<QWidget *>(m_optAlleLoeschen),
                            static_cast<QWidget *>(m_optBeitragskontoNull), static_cast<QWidget *>(m_chkEhemalige)})
        option->setEnabled(members);
    m_cmdOK->setEnabled(members || m_chkAbteilungenLoeschen->isChecked());
}

void fAustritteLoeschen::cmdOK_Click()
{
    const bool members = m_chkAusgetreteneMitglieder->isChecked();
    const bool departments = m_chkAbteilungenLoeschen->isChecked();
    // This slot is public and can be called without the button, so the empty choice that
    // enableOptions blocks is tested again.
    if (!members && !departments)
        return;
    // A date that cannot be read would delete by an unintended day: nothing runs.
    bool isDate = false;
    const QDateTime keyDate = conv::CDate(m_txtAustrittsdatum->Text(), &isDate);
    if (!isDate) {
        platform::MsgBox(QString::fromUtf8("Bitte geben Sie ein gültiges Austrittsdatum ein."), platform::vbInformation,
                         QStringLiteral("Hinweis"));
        return;
    }
    // Flagging changes the addresses, deleting removes them; ended memberships are changes of their members.
    if (members &&
        !members::mayChange(m_chkEhemalige->isChecked() ? members::RechtAdresseAendern : members::RechtAdresseLoeschen))
        return;
    // Both rights are checked before anything runs, so a user who lacks the one for departments
    // does not get the member step carried out alone.
    if (departments && !members::mayChange(members::RechtAdresseAendern))
        return;
    // "No" is the default button, so a reflexive Enter deletes nothing. Any answer but "Yes"
    // leaves the dialog open with its entries.
    if (platform::MsgBox(QString::fromUtf8("Achtung! Sie führen eine LÖSCHABFRAGE aus. Sind Sie sicher, dass Sie "
                                           "fortfahren möchten?"),
                         platform::vbYesNo | platform::vbInformation | platform::vbDefaultButton2,
                         QStringLiteral("Hinweis")) != platform::vbYes)
        return;
    // The counts are reset because a step that is not reached leaves its own untouched. m_cancel
    // turns false before the work starts, so the caller reloads even after a run that failed part
    // way.
    m_addresses = 0;
    m_memberships = 0;
    m_cancel = false;
    platform::ShowBitteWarten();
    // The first step that fails ends the run: its error is shown, and what it began is rolled back.
    const bool done = (!members || XX_LoeschenMitglieder(keyDate)) && (!departments || XX_LoeschenAbteilungen(keyDate));
    platform::HideBitteWarten();
    m_progress->setVisible(false);
    // With both steps chosen, 3 members deleted and 5 memberships, the parts read "3 Mitglieder
    // gelöscht und 5 Abteilungszugehörigkeiten gelöscht". After a failure no counts are shown,
    // though a member step that had succeeded keeps its number in m_addresses.
    if (done) {
        QStringList changes;
        if (members)
            changes << (m_chkEhemalige->isChecked() ? QString::fromUtf8("%1 Mitglieder ins Ehemaligen-Archiv verlagert")
                                                    : QString::fromUtf8("%1 Mitglieder gelöscht"))
                           .arg(m_addresses);
        if (departments)
            changes << QString::fromUtf8("%1 Abteilungszugehörigkeiten gelöscht").arg(m_memberships);
        platform::MsgBox(QStringLiteral("Es wurden ") + changes.join(QStringLiteral(" und ")) + QLatin1Char('.'),
                         platform::vbInformation, QStringLiteral("Hinweis"));
    }
    // A failed run ends in accept() as well, so the dialog result does not tell success from
    // failure.
    accept();
}

bool fAustritteLoeschen::XX_LoeschenMitglieder(const QDateTime &keyDate)
{
    // vbYes stands for "Alle löschen", vbNo for deleting only where the dues account is zero.
    // Archiving and deleting take the same value.
    const qint16 openBalance = m_optAlleLoeschen->isChecked() ? platform::vbYes : platform::vbNo;
    // Opened before the library call so that failed() covers an error raised inside it. The count
    // cannot serve as the test: a run that finds nobody returns 0 and is still a success.
    const pattern::ErrorScope judged(m_application->context());
    m_addresses = m_chkEhemalige->isChecked() ? m_application->DoEhemalige(openBalance, keyDate, progress())
                                              : m_application->DeleteEhemalige(openBalance, keyDate, progress());
    return !judged.failed();
}

bool fAustritteLoeschen::XX_LoeschenAbteilungen(const QDateTime &keyDate)
{
    const pattern::ErrorScope judged(m_application->context());
    m_memberships = m_application->DeleteAbteilungen(keyDate, progress());
    return !judged.failed();
}

// The returned function captures this, so it must not outlive the dialog. Both steps pass it
// straight to a library call made while the dialog is open.
std::function<void(qint32 done, qint32 total)> fAustritteLoeschen::progress()
{
    return [this](qint32 done, qint32 total) { members::showRunProgress(*m_progress, done, total); };
}

void fAustritteLoeschen::cmdAbbrechen_Click()
{
    // m_cancel already starts as true, so leaving with Esc, which reaches reject() without this
    // slot, reads as cancelled too.
    m_cancel = true;
    reject();
}

} // namespace members::addresses
