// The collection runs of a new club in the program's frame, as its treasurer reaches them: the run list opened from
// the menu "Beitragseinzug" stays open while the first run is started, its bank file refused (the club has no bank
// account yet), the run undone and the next run started with the club's account typed in.

#include "FrameFixture.h"
#include "StoredRows.h"

#include "controls/basisTextbox.h"
#include "controls/fPfadWaehlen.h"
#include "dblayer/clsDbLayer.h"
#include "runs/collection/CollectionScreens.h"
#include "runs/collection/fBeitragseinzuege.h"
#include "runs/collection/fBeitragseinzug.h"
#include "runs/debitpositions/DebitRunScreens.h"
#include "shell/fMDIChild.h"
#include "tavoro/core/clsApplication.h"
#include "WriteCheck.h"

#include <QAbstractButton>
#include <QDir>

namespace {

// Starts the program's frame on a club, plants two members with charged dues and plays a
// treasurer's whole session through the menu. The test sets one handler for the dialogs; it clicks
// their buttons by object name, while the shared answer decides the message boxes and the messages
// are collected. Afterwards the dialog order, the messages and the rows in the club's database are
// compared. The frame must be started before any row is planted, because the database layer is
// reached through it.
class CollectionRunInFrame : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        runs::debitpositions::registerScreens();
        runs::collection::registerScreens();
    }

    // The inner block ends the TestWrites object right after the statement, so it covers the
    // planted row and not what the program writes later. A failed ASSERT leaves only this helper;
    // the caller goes on.
    void execute(const QString &sql, const QVariantList &values = {})
    {
        {
            const writecheck::TestWrites planted("a test's own rows, planted by statement");
            ASSERT_TRUE(layer().ExecuteNative(sql, values, QStringLiteral("Test"), QStringLiteral("execute")))
                << sql.toStdString();
        }
    }

    // Valid only once kalvera::Main has created the frame, since it goes through CurrentFrame
    // without a check.
    clsDbLayer &layer() { return *shell::CurrentFrame()->ParentObj()->context().DBLayer(); }

    // Two members paying by direct debit with a yearly dues key of the whole club (department 0), their dues of
    // the year charged by a debit-position run.
    void chargeTwoMembers()
    {
        // Number 20 and the amount 120 tie the rows together: the members' BEITRAGSSCHLUESSEL rows
        // and their bookings below name the same 20, and each booking charges the same 120.
        execute(QStringLiteral(
            "INSERT INTO STAMM1 (ID, ART, NR, NAME, ZEICHEN1, BEITR_ART, ABTEILUNG_NR, BERECH_ART, ZW, JB, JB2, JB3, "
            "JB4, JB5, ANZ_PERS1, ANZ_PERS2, ANZ_PERS3, ANZ_PERS4, ANZ_PERS5, BIS_ALTER, NR_VERBAND, ABT_ADINR) "
            "VALUES (9020, 'B', 20, 'Vereinsbeitrag', 'Vereinsbeitrag', 1, 0, '1', 1, 120, 0, 0, 0, 0, 0, 0, 0, 0, "
            "0, 0, 0, 0)"));
        const struct
        {
            qint32 adrInr;
            const char *vorname, *name, *konto;
        } members[] = {{1, "Anna", "Müller", "4711"}, {2, "Bernd", "Schulz", "98765"}};
        // Each table has its own ID range plus the member's key: member 1 gets address 9101,
        // department row 9201, dues key 9301 and booking 9501, with member number 1001.
        for (const auto &m : members) {
            execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, VORNAME, NAME1, "
                                   "KZEHEMALIG, ZAHLART, BLZ, KONTO_NR, WKZ, OFFEN, OFFEN_ZAHLER) VALUES (?, ?, ?, ?, "
                                   "?, ?, False, 'LS', '50010517', ?, 1, 120, 0)"),
                    {9100 + m.adrInr, m.adrInr, m.adrInr, 1000 + m.adrInr, QString::fromUtf8(m.vorname),
                     QString::fromUtf8(m.name), QString::fromUtf8(m.konto)});
            execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG) VALUES (?, ?, 0)"),
                    {9200 + m.adrInr, m.adrInr});
            execute(QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ART, ADR_INR, NR_ABTEILUNG, NR_BS) VALUES (?, "
                                   "'B', ?, 0, 20)"),
                    {9300 + m.adrInr, m.adrInr});
            execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, MITGL_NR, ART, BUCH_DAT, SOLL, HABEN, BS_NR, "
                                   "BUCH_TEXT, BJOKZVERARBEITET, ID_SOLLSTELLUNG) VALUES (?, ?, ?, '1', '2026-01-01', "
                                   "120, 0, 20, 'Vereinsbeitrag', False, 9400)"),
                    {9500 + m.adrInr, m.adrInr, 1000 + m.adrInr});
        }
        // The debit-position run that both bookings name by 9400. It is planted unlocked, so the
        // lock checked at the end of the test can only come from the collection runs.
        execute(QStringLiteral("INSERT INTO SOLLSTELLUNGEN (ID, ERHEBUNGSJAHR, KZGESPERRT) VALUES (9400, '2026', "
                               "False)"));
    }

    QString clubDatabase() { return layer().DBName(); }
};

TEST_F(CollectionRunInFrame, ANewRunAfterARefusedBankFileAndItsUndoRunsInTheSameWindow)
{
    ASSERT_NE(kalvera::Main(QString()), nullptr) << messages.join(u'\n').toStdString();
    // Drops what the start of the program showed, so that the checks below see only the messages
    // of the runs.
    messages.clear();
    fMDI *frame = shell::CurrentFrame();
    ASSERT_NE(frame, nullptr);
    chargeTwoMembers();

    // The club's account typed into the run's dialog, or none.
    QString clubBlz;
    QString clubKonto;
    QStringList steps;
    const QString bankFolder = QDir(data()).filePath(QStringLiteral("Bank"));
    ASSERT_TRUE(QDir().mkpath(bankFolder));
    // The handler is entered again while it is still running: a click on cmdNeu in the list opens
    // the run dialog, whose own call happens inside that click. The name is noted on entry, so
    // steps holds the dialogs in the order they opened.
    otherForm = [&](QDialog &form) {
        const QString name = form.objectName();
        steps << name;
        if (auto *chooser = dynamic_cast<fPfadWaehlen *>(&form)) {
            chooser->Cancel = false;
            chooser->Directory = bankFolder;
            return;
        }
        const auto click = [&form](const char *button) {
            auto *control = form.findChild<QAbstractButton *>(QLatin1String(button));
            ASSERT_NE(control, nullptr) << button;
            control->click();
        };
        if (name == QLatin1String("fBeitragseinzuege")) {
            click("cmdNeu"); // "Neue Lastschrift" › Abbuchen › Ja
            answer = platform::vbYes;
            click("cmdDTAUS"); // refused: the club has no bank code
            // The undo can succeed because the refused bank file left the run unlocked; a locked
            // run would be turned down.
            click("cmdRueckgaengig");
            clubBlz = QStringLiteral("37050198");
            clubKonto = QStringLiteral("1234567");
            answer = platform::vbNo; // the account is not taken into the settings
            click("cmdNeu");
            click("cmdSchliessen");
        } else if (name == QLatin1String("fBeitragseinzug")) {
            // On the first run the account is still empty and the fields stay as the dialog filled
            // them. The list's branch sets the account after the undo, so only the second run has
            // it typed in.
            if (!clubBlz.isEmpty()) {
                form.findChild<basisTextbox *>(QStringLiteral("txtBLZVereinskonto"))->setText(clubBlz);
                form.findChild<basisTextbox *>(QStringLiteral("txtKontoNrVereinskonto"))->setText(clubKonto);
            }
            // Starting the run needs a Yes, whatever the list's branch has set. The earlier answer
            // is put back after the click, so on the second run the No is in force again for
            // questions that come later.
            const int before = answer;
            answer = platform::vbYes;
            click("cmdSpeichern");
            answer = before;
        } else {
            form.reject();
        }
    };
    answer = platform::vbYes;
    // The whole session runs inside this call, which returns once the handler has clicked
    // cmdSchliessen in the list.
    frame->MenuClick(QStringLiteral("mnuBeitragswesenBeitragseinzug"));

    EXPECT_EQ(steps, (QStringList{QStringLiteral("fBeitragseinzuege"), QStringLiteral("fBeitragseinzug"),
                                  QStringLiteral("fBeitragseinzugErgebnis"), QStringLiteral("fPfadWaehlen"),
                                  QStringLiteral("fBeitragseinzug"), QStringLiteral("fBeitragseinzugErgebnis")}))
        << messages.join(u'\n').toStdString();
    EXPECT_TRUE(
        messages.contains(QStringLiteral("Hinweis: Konto des Auftraggebers: Die Bankleitzahl „“ hat nicht genau "
                                         "8 Ziffern.")))
        << messages.join(u'\n').toStdString();
    EXPECT_TRUE(messages.contains(QStringLiteral("Hinweis: Die Lastschrift wurde erfolgreich rückgängig gemacht.")));
    for (const QString &shown : std::as_const(messages))
        EXPECT_FALSE(shown.contains(QStringLiteral("kann nicht durchgeführt werden"))) << shown.toStdString();
    // What the file holds: one run, on the club's account, that collected both members' dues; the debit-position
    // run locked.
    EXPECT_EQ(
        storedRows(clubDatabase(), QStringLiteral("SELECT BLZVEREINSKONTO, KONTOVEREINSKONTO FROM BEITRAGSEINZUEGE")),
        "37050198|1234567");
    // The subquery relies on a single run being left. Both bookings point to it, so the undo had
    // released them for the second run.
    EXPECT_EQ(storedRows(clubDatabase(),
                         QStringLiteral("SELECT COUNT(*) FROM BJOURNAL WHERE ID_LASTSCHRIFTENPOS = (SELECT ID "
                                        "FROM BEITRAGSEINZUEGE)")),
              "2");
    EXPECT_EQ(storedRows(clubDatabase(), QStringLiteral("SELECT KZGESPERRT <> 0 FROM SOLLSTELLUNGEN")), "1");
}

} // namespace
