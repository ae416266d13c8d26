// The work duty run's dialog on the record window's small club: each action from its button with its right and
// question, the rows stamped and counted with one history entry, the values kept for the next opening, and the
// frame reloaded after a successful action only.

#include "RecordFixture.h"

#include "members/addresses/bapiArbeitsdienstSetzen.h"
#include "members/addresses/fArbeitsdienstSetzen.h"
#include "selection/bapiSELEKTION.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/members/clsARBEITSDIENST_SETZEN.h"

#include <QRadioButton>
#include <QTabWidget>

namespace {

using members::addresses::bapiArbeitsdienstSetzen;
using members::addresses::fArbeitsdienstSetzen;

// The tests open the dialog through showWorkDutyRun(), as its menu entry does, and work it from a
// script that runs while it is shown. A click on an action button takes its answer from answers,
// which therefore has to be set beforehand, and leaves its result in ActionDone and ChangedRows()
// of the panel. These are read inside the script while the dialog exists; the stored rows and the
// history are read by SQL, mostly after it has closed.
class WorkDutyRunDialog : public RecordFixture
{
protected:
    // Opens the dialog through its menu entry's function; the script runs while it is shown.
    void openFromMenu(qint16 action, bool obliged, const std::function<void(fArbeitsdienstSetzen &)> &script)
    {
        // The caller's script is held by reference, which is enough because showWorkDutyRun()
        // returns only after the dialog is done.
        formScript = [&script](QDialog &form) {
            if (auto *dialog = qobject_cast<fArbeitsdienstSetzen *>(&form))
                script(*dialog);
        };
        members::addresses::showWorkDutyRun(action, obliged, nullptr);
        // Cleared because the stored function refers to this call's parameter, which is gone after
        // the return.
        formScript = nullptr;
    }
    static void type(fArbeitsdienstSetzen &dialog, const char *name, const QString &text)
    {
        dialog.findChild<basisTextbox *>(QLatin1String(name))->setText(text);
    }
    static void click(fArbeitsdienstSetzen &dialog, const char *name)
    {
        dialog.findChild<QPushButton *>(QLatin1String(name))->click();
    }
    QString targets()
    {
        // One query covers the values and the stamp: a row counts when it has 12 hours at 15 and
        // carries the current database user. The numbers match what the first test types.
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ABTEILUNGEN WHERE ARBD_SOLL = 12 AND ARBD_GELDWERT = 15 "
                                     "AND LUSER = ?"),
                      {application->DBUsername()})
            .toString();
    }
    qint32 historyOf(const QString &what)
    {
        // The text must match WERTALT exactly, so the numbers written into an entry are checked
        // along with its wording.
        return scalar(QStringLiteral("SELECT COUNT(*) FROM HISTORY WHERE WERTALT = ?"), {what}).toInt();
    }
};

TEST_F(WorkDutyRunDialog, SetsTheConditionsOfEveryCurrentMembershipAfterTheQuestion)
{
    // Action 0 opens the tab of the conditions and leaves the one for the obligation disabled.
    openFromMenu(0, false, [this](fArbeitsdienstSetzen &dialog) {
        EXPECT_EQ(dialog.Panel()->Tabs()->currentIndex(), bapiArbeitsdienstSetzen::TabKonditionen);
        EXPECT_FALSE(dialog.Panel()->Tabs()->isTabEnabled(bapiArbeitsdienstSetzen::TabArbeitspflicht));
        type(dialog, "txtAnzahlStunden", QStringLiteral("12"));
        // Typed with a decimal comma; the tables hold 15 and the history entry says "15 je
        // Stunde".
        type(dialog, "txtErsatzleistung", QStringLiteral("15,00"));
        // Answering No first shows that the question comes before any writing: no row has the new
        // values and ActionDone stays false, so the same dialog can be used again for the Yes.
        answers = {platform::vbNo};
        click(dialog, "cmdKonditionen");
        EXPECT_EQ(targets(), QStringLiteral("0")) << "No changes nothing";
        EXPECT_FALSE(dialog.Panel()->ActionDone);

        answers = {platform::vbYes};
        click(dialog, "cmdKonditionen");
        EXPECT_EQ(errors.Count(), 0) << errorText();
        EXPECT_TRUE(dialog.Panel()->ActionDone);
        EXPECT_EQ(dialog.Panel()->ChangedRows(), 3) << "the main club of the three members";
        click(dialog, "cmdSchliessen");
    });
    EXPECT_EQ(targets(), QStringLiteral("3"));
    EXPECT_EQ(lastMessage(),
              QString::fromUtf8("Aktion wurde erfolgreich ausgeführt.\nEs wurden 3 Datensätze geändert."));
    // Exactly one entry for three changed rows and two clicks: the run is recorded once, and the
    // refused attempt not at all.
    EXPECT_EQ(historyOf(QStringLiteral("Arbeitsdienstkonditionen: 12 Stunden, 15 je Stunde")), 1);
}

TEST_F(WorkDutyRunDialog, TheObligationRunsWithoutAQuestionAndTheValuesStayForTheNextOpening)
{
    openFromMenu(1, true, [this](fArbeitsdienstSetzen &dialog) {
        EXPECT_EQ(dialog.Panel()->Tabs()->currentIndex(), bapiArbeitsdienstSetzen::TabArbeitspflicht);
        EXPECT_TRUE(dialog.findChild<QRadioButton *>(QStringLiteral("optArbeitspflichtSetzen"))->isChecked());
        // The 7 hours play no part in setting the obligation; they are typed to be found again at
        // the second opening.
        type(dialog, "txtAnzahlStunden", QStringLiteral("7"));
        click(dialog, "cmdArbeitspflicht");
        EXPECT_EQ(messages.size(), 1u) << "only the result";
        click(dialog, "cmdSchliessen");
    });
    EXPECT_EQ(stored(anna, "ARBD_JN").toString(), QStringLiteral("J"));
    EXPECT_EQ(stored(anna, "LUSER").toString(), application->DBUsername());
    EXPECT_EQ(historyOf(QStringLiteral("Arbeitspflicht setzen")), 1);

    // The run object keeps what was typed.
    openFromMenu(0, false, [](fArbeitsdienstSetzen &dialog) {
        // This is a new dialog opened with another action: the tab follows the action, while the
        // hours come from the earlier opening.
        EXPECT_EQ(dialog.findChild<basisTextbox *>(QStringLiteral("txtAnzahlStunden"))->Text(), QStringLiteral("7"));
        EXPECT_EQ(dialog.Panel()->Tabs()->currentIndex(), bapiArbeitsdienstSetzen::TabKonditionen);
        click(dialog, "cmdSchliessen");
    });
}

TEST_F(WorkDutyRunDialog, TheChargeNeedsItsRightAndBooksTheUnworkedHours)
{
    // The dues key for the work hours is planted here, ahead of the run that charges them.
    execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, BERECH_ART, ABTEILUNG_NR, ZW, BEITR_ART, JB, JB2, "
                           "JB3, JB4, JB5) VALUES (940, 'B', 40, 'Arbeitsstunden', '5', 0, 1, 1, 0, 0, 0, 0, 0)"));
    // 10 hours owed less 4 worked leaves 6, and 6 times 5 is the 30.0 expected in BJOURNAL.
    execute(QStringLiteral("UPDATE ABTEILUNGEN SET ARBD_SOLL = 10, ARBD_IST = 4, ARBD_GELDWERT = 5 WHERE ADR_INR = ?"),
            {stored(anna, "ADR_INR")});
    // Of the members only Anna is put under the obligation here, and the run reports one changed
    // row.
    execute(QStringLiteral("UPDATE ADRESSEN SET ARBD_JN = 'J' WHERE ID = ?"), {anna});
    openFromMenu(2, false, [this](fArbeitsdienstSetzen &dialog) {
        EXPECT_EQ(dialog.Panel()->Tabs()->currentIndex(), bapiArbeitsdienstSetzen::TabBelasten);
        // The first click comes without the right, and its message must be the one for right 116.
        // No answer is prepared, since the question is not reached.
        click(dialog, "cmdBelasten");
        EXPECT_EQ(lastMessage(), application->GetRightError(116));

        // The right is granted while the dialog stays open, and the next click succeeds, so the
        // right is looked up at each click and not once at opening.
        grant(*application->USER()->Item(1), 116);
        answers = {platform::vbYes};
        click(dialog, "cmdBelasten");
        EXPECT_EQ(errors.Count(), 0) << errorText();
        EXPECT_EQ(dialog.Panel()->ChangedRows(), 1);
        click(dialog, "cmdSchliessen");
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(SOLL) FROM BJOURNAL WHERE ADR_INR = ?"), {stored(anna, "ADR_INR")})
                  .toDouble(),
              30.0);
    // The attempt without the right left no entry of its own.
    EXPECT_EQ(historyOf(QStringLiteral("Belastung Arbeitsdienst")), 1);
}

} // namespace
