// The debit-position run screens end to end on a small club: a run started from its dialog, its results, its undo
// from the list; the test run that writes nothing; the checks that refuse a run.

#include "DebitRunScreensFixture.h"
#include "SqliteDatabase.h"
#include "SqliteShell.h"
#include "StatementRecorder.h"
#include "WithOtherUser.h"

#include "controls/basisTextbox.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/DataGrid.h"
#include "runs/debitpositions/bapiSOLLSTELLUNG.h"
#include "runs/debitpositions/bapiSOLLSTELLUNGERGEBNIS.h"
#include "runs/debitpositions/bapiSOLLSTELLUNGGRID.h"
#include "runs/debitpositions/fSollstellung.h"
#include "runs/debitpositions/fSollstellungen.h"
#include "runs/debitpositions/fSollstellungErgebnis.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/dues/clsSOLLSTELLUNG_LOG.h"
#include "tavoro/dues/clsSOLLSTELLUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"

#include <QCoreApplication>
#include <QLabel>

using namespace runs::debitpositions;

namespace {

class DebitRunScreens : public DebitRunScreensFixture
{
protected:
    // What the results window showed when it opened: its rows and its total.
    struct Shown
    {
        int rows = -1;
        QString total;
    };

    void recordResults(Shown &shown, const std::function<void(fSollstellung &)> &dialogScript)
    {
        formScript = [&shown, dialogScript](QDialog &form) {
            if (auto *results = qobject_cast<fSollstellungErgebnis *>(&form)) {
                shown.rows = results->bookings()->Grid()->RowCount();
                shown.total = results->findChild<QLabel *>(QStringLiteral("lblSummeSollstellung"))->text();
            } else if (auto *dialog = qobject_cast<fSollstellung *>(&form)) {
                dialogScript(*dialog);
            }
        };
    }
};

TEST_F(DebitRunScreens, ARunFromItsDialogChargesShowsItsResultsAndIsTakenBackFromTheList)
{
    fSollstellungen list;
    list.setParentObj(application->Sollstellungen());
    Shown shown;
    recordResults(shown, [](fSollstellung &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Neue Sollstellung"));
        click(dialog, "cmdStarten");
    });
    answers = {platform::vbYes}; // "Achtung! Sie belasten nun Mitgliederkonten."
    click(list, "cmdNeueSollstellung");
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(shown.rows, 3);
    EXPECT_EQ(shown.total, QString::fromUtf8("360,00 €"));
    EXPECT_EQ(bookings(), 3);
    ASSERT_EQ(application->Sollstellungen()->CountAll(), 1);
    EXPECT_EQ(list.list()->Grid()->RowCount(), 1);
    const auto run = application->Sollstellungen()->Item(1);
    EXPECT_EQ(run->Status(), pattern::StatusUnchanged);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SOLLSTELLUNGEN")).toInt(), 1);

    // Opened again, the run is read-only and shows its stored protocol.
    formScript = [&shown](QDialog &form) {
        if (auto *dialog = qobject_cast<fSollstellung *>(&form)) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Sollstellung"));
            EXPECT_FALSE(dialog->findChild<QPushButton *>(QStringLiteral("cmdStarten"))->isEnabled());
            click(*dialog, "cmdProtokoll");
        } else if (auto *results = qobject_cast<fSollstellungErgebnis *>(&form)) {
            shown.rows = results->bookings()->Grid()->RowCount();
        }
    };
    shown.rows = -1;
    click(list, "cmdDetails");
    EXPECT_EQ(shown.rows, 3);

    messages.clear();
    answers = {platform::vbYes};
    click(list, "cmdRueckgaengig");
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages.back().text, QString::fromUtf8("Die Sollstellung wurde erfolgreich rückgängig gemacht."));
    EXPECT_EQ(bookings(), 0);
    QCoreApplication::processEvents(); // the list follows the runs stored once control is back
    EXPECT_EQ(application->Sollstellungen()->CountAll(), 0);
    EXPECT_EQ(list.list()->Grid()->RowCount(), 0);
}

// A run that finds nobody to charge is not kept: its one unit of work (one transaction of the club's file) writes
// nothing, the window says so and leaves it out of the list, and the earlier run stays open to its undo.
TEST_F(DebitRunScreens, ARunThatChargesNobodyIsNotKeptAndLocksNoOtherRun)
{
    newRun(day(2026, 1, 15))->Execute(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    execute(QStringLiteral("DELETE FROM BEITRAGSSCHLUESSEL"));
    fSollstellungen list;
    list.setParentObj(application->Sollstellungen());
    Shown shown;
    recordResults(shown, [](fSollstellung &dialog) { click(dialog, "cmdStarten"); });
    answers = {platform::vbYes};
    StatementRecorder recorder(db().database()->handle());
    click(list, "cmdNeueSollstellung");
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // No results are shown of a run that is not kept.
    EXPECT_EQ(shown.rows, -1);
    EXPECT_EQ(messages.back().text, QString::fromUtf8("Die Sollstellung hat keinem Mitglied einen Beitrag belastet und "
                                                      "wurde deshalb nicht gespeichert."));
    EXPECT_EQ(recorder.started(QStringLiteral("BEGIN IMMEDIATE")), 1);
    EXPECT_EQ(sqliteshell::value(databasePath,
                                 QStringLiteral("SELECT COUNT(*), TOTAL(KZGESPERRT <> 0), (SELECT COUNT(*) FROM "
                                                "BJOURNAL) FROM SOLLSTELLUNGEN")),
              QStringLiteral("1|0.0|3"));
    EXPECT_EQ(application->Sollstellungen()->CountAll(), 1);
    EXPECT_EQ(list.list()->Grid()->RowCount(), 1);
}

class DebitRunListOfTwoUsers : public WithOtherUser<DebitRunScreensFixture>
{
};

// The list was opened before another user ran the next year's dues: it shows this year's run unlocked, but its undo
// is refused with the message of a locked run, and nothing changes.
TEST_F(DebitRunListOfTwoUsers, UndoFromAListOpenWhileAnotherUserRanALaterRunIsRefused)
{
    newRun(day(2026, 1, 15))->Execute(nullptr, false);
    ASSERT_NO_FATAL_FAILURE(startOtherUser([this](const QString &) {
        newRun(day(2027, 1, 15))->Execute(nullptr, false);
        return QStringLiteral("ok");
    }));
    fSollstellungen list;
    list.setParentObj(application->Sollstellungen());
    ASSERT_EQ(list.list()->Grid()->RowCount(), 1);

    ASSERT_EQ(other.ask(QStringLiteral("2027")), QStringLiteral("ok"));
    const QString afterNextYear = dump();
    answers = {platform::vbYes};
    click(list, "cmdRueckgaengig");
    EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
    EXPECT_EQ(messages.back().text, QString::fromUtf8("Diese Sollstellung kann nicht rückgängig gemacht werden, da es "
                                                      "entweder nicht die letzte Sollstellung ist oder aber bereits "
                                                      "ein Beitragseinzug für diese Sollstellung erfolgte."));
    // The charged-until dates and this year's bookings stay: the next year is not charged twice.
    EXPECT_EQ(dump(), afterNextYear);
    EXPECT_EQ(bookings(), 6);
    EXPECT_TRUE(application->Sollstellungen()->Item(1)->KZGESPERRT());
    // The lock shown is the stored one: nothing of the run is left to save.
    EXPECT_EQ(application->Sollstellungen()->Item(1)->Status(), pattern::StatusUnchanged);
    EXPECT_FALSE(application->Sollstellungen()->Item(1)->IsDirty());
    EXPECT_EQ(list.list()->Grid()->RowCount(), 1);
}

// Between the run and its undo the other user books a member's cash payment and saves a payer's record. The undo
// takes the run's bookings out and leaves every open amount as the journals then hold them, the payment in them, not
// as it was before the run: Ida pays for herself, Bernd for himself and for Carla and Dirk.
TEST_F(DebitRunListOfTwoUsers, TheUndoLeavesTheOpenAmountsTheJournalsHoldWithAnotherUsersPayment)
{
    addMember({4, "Neu", "Ida"});
    addMember({5, "Schulz", "Bernd"});
    addMember({6, "Schulz", "Carla", day(1982, 3, 1), 5});
    addMember({7, "Schulz", "Dirk", day(2012, 7, 1), 5});
    for (const int adrInr : {4, 5, 6, 7})
        assign({100 + adrInr, adrInr, 1});
    // The addresses as the record window saves them.
    execute(QStringLiteral("UPDATE ADRESSEN SET ANREDE = 'Frau', STRASSE = 'Lindenweg 3', LAND = 'D', PLZ = '34117', "
                           "ORT = 'Kassel', ZEITUNG = 'N'"));
    newRun(day(2026, 1, 15))->Execute(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_NO_FATAL_FAILURE(startOtherUser([this](const QString &command) {
        clsADRESSEN addresses;
        addresses.setParent(application.get());
        addresses.OpenCollection(QString(), command == QLatin1String("Zahlung") ? 4 : 5);
        if (addresses.CountAll() != 1)
            return QStringLiteral("fehlt");
        const auto address = addresses.Item(1);
        if (command == QLatin1String("Zahlung")) {
            // As the manual booking enters it: a dues payment of 120,00 in cash on Ida's account.
            const auto booking = address->Kontobuchungen()->Add(pattern::StatusNew);
            booking->setADR_INR(4);
            booking->setART(QStringLiteral("1"));
            booking->setBS_NR(1);
            booking->setBUCH_DAT(day(2026, 1, 20));
            booking->setHABEN(120);
            booking->setBuch_Text(QStringLiteral("Barzahlung"));
            booking->Apply();
        } else {
            // Bernd's record saved: it writes his open amount as the payer of three, 360,00.
            address->setBEMERKUNG(QStringLiteral("zahlt für Carla und Dirk"));
            address->Apply();
        }
        return QStringLiteral("ok");
    }));
    fSollstellungen list;
    list.setParentObj(application->Sollstellungen());
    ASSERT_EQ(other.ask(QStringLiteral("Zahlung")), QStringLiteral("ok"));
    ASSERT_EQ(other.ask(QStringLiteral("Bernd")), QStringLiteral("ok"));
    ASSERT_EQ(sqliteshell::value(databasePath, QStringLiteral("SELECT OFFEN || '/' || OFFEN_ZAHLER FROM ADRESSEN "
                                                              "WHERE ADR_INR = 5")),
              QStringLiteral("360.0/360.0"));

    answers = {platform::vbYes};
    click(list, "cmdRueckgaengig");
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(messages.back().text, QString::fromUtf8("Die Sollstellung wurde erfolgreich rückgängig gemacht."));
    // Ida's payment is all her journal holds: she is 120,00 in credit. Bernd and his members owe nothing.
    EXPECT_EQ(
        sqliteshell::rows(databasePath, QStringLiteral("SELECT CAST(ADR_INR AS INTEGER), OFFEN, OFFEN_ZAHLER FROM "
                                                       "ADRESSEN WHERE ADR_INR >= 4 ORDER BY ADR_INR")),
        (QStringList{"4|-120.0|-120.0", "5|0.0|0.0", "6|0.0|0.0", "7|0.0|0.0"}));
    // Every address the run booked on, and every address it pays for, holds what the journals say.
    EXPECT_EQ(sqliteshell::rows(
                  databasePath,
                  QStringLiteral("SELECT A.ADR_INR FROM ADRESSEN AS A WHERE A.OFFEN IS NOT (SELECT TOTAL(SOLL) - "
                                 "TOTAL(HABEN) FROM BJOURNAL WHERE ADR_INR = A.ADR_INR AND ART COLLATE BINARY IN ('1', "
                                 "'3', '4')) OR A.OFFEN_ZAHLER IS NOT (SELECT TOTAL(SOLL) - TOTAL(HABEN) FROM BJOURNAL "
                                 "WHERE ADR_INR = A.ZAHL_ADINR AND ART COLLATE BINARY IN ('1', '3', '4'))")),
              QStringList());
}

TEST_F(DebitRunScreens, TestRunsShowOnlyTheirOwnLinesAndWriteNothing)
{
    const QString before = dump();
    const auto run = application->Sollstellungen()->Add(pattern::StatusNew);
    run->setSollstellungDatum(conv::dateTime(platform::today()));
    run->setBuchungsDatum(conv::dateTime(platform::today()));
    run->setERHEBUNGSJAHR(QString::number(platform::today().year()));
    run->setSELEKTIONSTYP(1);
    fSollstellung dialog;
    dialog.setParentObj(run);
    Shown shown;
    recordResults(shown, [](fSollstellung &) {});
    for (int round = 0; round < 2; ++round) {
        shown.rows = -1;
        click(dialog, "cmdTestlauf");
        ASSERT_EQ(errors.Count(), 0) << errorText();
        EXPECT_EQ(shown.rows, 3) << round;
        EXPECT_EQ(run->Protokoll()->CountAll(), 0) << round;
    }
    EXPECT_EQ(messages.back().text,
              QStringLiteral("Sie starten nun einen Testlauf. Es werden keine Beitragskonten belastet."));
    EXPECT_EQ(run->Status(), pattern::StatusNew);
    EXPECT_EQ(dump(), before);
}

TEST_F(DebitRunScreens, TheDebitDateMustLieInTheFiscalYearAndBeADate)
{
    const QDate today = platform::today();
    const QDate first(today.year(), 1, 1);
    const struct
    {
        QString typed;
        QString refusal; // empty: accepted
    } cases[] = {
        {first.toString(QStringLiteral("dd.MM.yyyy")), QString()},
        {first.addYears(1).addDays(-1).toString(QStringLiteral("dd.MM.yyyy")), QString()},
        {first.addDays(-1).toString(QStringLiteral("dd.MM.yyyy")),
         QString::fromUtf8("'Sollstellung per' liegt außerhalb des Geschäftsjahres %1. Bitte korrigieren Sie Ihre "
                           "Eingaben.")
             .arg(today.year())},
        {first.addYears(1).toString(QStringLiteral("dd.MM.yyyy")),
         QString::fromUtf8("'Sollstellung per' liegt außerhalb des Geschäftsjahres %1. Bitte korrigieren Sie Ihre "
                           "Eingaben.")
             .arg(today.year())},
        // A text that is no date is refused at its field.
        {QStringLiteral("kein Datum"),
         QString::fromUtf8("\"kein Datum\" ist kein gültiges Datum. Bitte korrigieren Sie das Feld \"Sollstellung "
                           "per\"; die Daten wurden nicht gespeichert.")},
    };
    for (const auto &c : cases) {
        const auto run = application->Sollstellungen()->Add(pattern::StatusNew);
        run->setERHEBUNGSJAHR(QString::number(today.year()));
        run->setSELEKTIONSTYP(1);
        fSollstellung dialog;
        dialog.setParentObj(run);
        dialog.findChild<basisTextbox *>(QStringLiteral("txtSollstellungDatum"))->setText(c.typed);
        dialog.findChild<basisTextbox *>(QStringLiteral("txtBuchungsdatum"))->setText(c.typed);
        messages.clear();
        formScript = nullptr;
        click(dialog, "cmdTestlauf");
        ASSERT_FALSE(messages.empty()) << c.typed.toStdString();
        EXPECT_EQ(messages.front().text, c.refusal.isEmpty() ? QStringLiteral("Sie starten nun einen Testlauf. Es "
                                                                              "werden keine Beitragskonten belastet.")
                                                             : c.refusal)
            << c.typed.toStdString();
        errors.Clear();
        application->Sollstellungen()->Remove(run->ColIndex());
    }
}

// The details of a stored run show the fiscal year of its collection year, both days as dates. A business year from
// January is the collection year itself, also while that year still lies ahead; one from July is the one begun in the
// year before while its own start lies ahead.
TEST_F(DebitRunScreens, TheDetailsShowTheFiscalYearOfTheRunsCollectionYear)
{
    platform::setFixedNow(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
    for (const QDateTime &debitDate : {day(2026, 12, 1), day(2027, 1, 15)})
        newRun(debitDate)->Execute(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    const struct
    {
        qint16 startMonth;
        int run; // the run's place in the list: 1 collects 2026, 2 collects 2027
        const char *shown;
    } cases[] = {
        {1, 2, "01.01.2027 bis 31.12.2027"},
        {1, 1, "01.01.2026 bis 31.12.2026"},
        {7, 2, "01.07.2026 bis 30.06.2027"},
        {7, 1, "01.07.2026 bis 30.06.2027"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        application->Einstellungen()->Item(1)->setMONATWIRTSCHAFTSJAHR(c.startMonth);
        fSollstellungen list;
        list.setParentObj(application->Sollstellungen());
        platform::DataGrid *grid = list.list()->Grid();
        grid->setRow(grid->RowOfItem(c.run));
        QString shown;
        formScript = [&shown](QDialog &form) {
            if (auto *dialog = qobject_cast<fSollstellung *>(&form))
                shown = dialog->findChild<QLabel *>(QStringLiteral("lblGeschaeftsjahr"))->text();
        };
        click(list, "cmdDetails");
        EXPECT_EQ(shown, QLatin1String(c.shown));
    }
    platform::setFixedNow(QDateTime());
}

TEST_F(DebitRunScreens, ClosingANewRunWithoutChangesRemovesItFromTheList)
{
    fSollstellungen list;
    list.setParentObj(application->Sollstellungen());
    formScript = [](QDialog &form) {
        if (auto *dialog = qobject_cast<fSollstellung *>(&form))
            click(*dialog, "cmdAbbrechen");
    };
    click(list, "cmdNeueSollstellung");
    QCoreApplication::processEvents(); // the list follows the runs stored once control is back
    EXPECT_EQ(application->Sollstellungen()->CountAll(), 0);
    EXPECT_EQ(list.list()->Grid()->RowCount(), 0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(DebitRunScreens, EveryActionOfTheListNeedsTheRightToRun)
{
    execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG"));
    fSollstellungen list;
    list.setParentObj(application->Sollstellungen());
    click(list, "cmdNeueSollstellung");
    EXPECT_TRUE(formsShown.empty());
    EXPECT_EQ(application->Sollstellungen()->CountAll(), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front().title, QStringLiteral("Hinweis"));
}

} // namespace
