// Two volunteers of one club, each with a program of his own: one runs the debit positions, the collection and its
// bank file from their screens, the other books a member's cash payment between them from her account sheet
// ("Manuelle Buchung hinzufügen"). Nobody is collected beyond what he owes, the bank file read back as a bank reads
// it, and every open amount stays what the journals hold. Anna, Bea and Carl owe 120,00 a year each.

#include "DebitRunScreensFixture.h"
#include "DtausReader.h"
#include "OpenAmountsCheck.h"
#include "UserInput.h"
#include "WithOtherUser.h"

#include "accounts/sheet/fKontoblatt.h"
#include "controls/basisTextbox.h"
#include "controls/fAuswahl.h"
#include "controls/fPfadWaehlen.h"
#include "runs/collection/fBeitragseinzuege.h"
#include "runs/debitpositions/fSollstellung.h"
#include "runs/debitpositions/fSollstellungen.h"
#include "tavoro/collection/clsBEITRAGSEINZUG.h"
#include "tavoro/members/clsADRESSEN.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QListWidget>
#include <QTemporaryDir>

namespace {

class PaymentsBetweenRuns : public WithOtherUser<DebitRunScreensFixture>
{
protected:
    void SetUp() override
    {
        WithOtherUser::SetUp();
        membersPayByDirectDebit();
        // The dues key as the catalogue reads it when the booking's key is chosen.
        zeroNullNumbers(QStringLiteral("STAMM1"), 2001);
        // Every window of both programs as its user answers it: a run started, a collection debited, the bank
        // folder chosen; the other user's payment of 120,00 in cash on Bea's dues key.
        formScript = [this](QDialog &form) {
            if (auto *chooser = dynamic_cast<fPfadWaehlen *>(&form)) {
                chooser->Cancel = false;
                chooser->Directory = bank.path();
            } else if (auto *run = qobject_cast<runs::debitpositions::fSollstellung *>(&form)) {
                click(*run, "cmdStarten");
            } else if (form.objectName() == QLatin1String("fBeitragseinzug")) {
                click(form, "cmdSpeichern");
            } else if (auto *choice = qobject_cast<fAuswahl *>(&form)) {
                choice->lstWerte()->setCurrentRow(0); // "Normaler Beitrag"
                choice->cmdOK_Click();
            } else if (form.objectName() == QLatin1String("fManuelleBuchung")) {
                userinput::open(form);
                for (const auto &[name, typed] : {std::pair{"txtHABEN", "120,00"},
                                                  std::pair{"txtBUCH_TEXT", "Barzahlung"}, std::pair{"txtBS", "1"}})
                    EXPECT_TRUE(userinput::typeAndLeave(*form.findChild<basisTextbox *>(QLatin1String(name)),
                                                        QString::fromUtf8(typed)));
                EXPECT_TRUE(userinput::clickButton(form, "cmdSpeichern"));
            }
        };
        // The other program books on its command from Bea's account sheet.
        ASSERT_NO_FATAL_FAILURE(startOtherUser([this](const QString &) {
            clsADRESSEN members;
            members.setParent(application.get());
            members.OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR = 2"));
            accounts::sheet::fKontoblatt sheet;
            sheet.setParentObj(members.Item(1));
            userinput::open(sheet);
            if (!userinput::clickButton(sheet, "cmdManuelleBuchung"))
                return QStringLiteral("kein Knopf");
            const bool booked = scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL WHERE ADR_INR = 2 AND HABEN = 120 "
                                                      "AND BUCH_TEXT = 'Barzahlung'"))
                                    .toInt() == 1;
            return booked
                       ? QStringLiteral("gebucht")
                       : QStringLiteral("nicht gebucht: ") + formsShown.join(u',') + QLatin1Char(' ') + lastMessage();
        }));
    }

    // "Neue Sollstellung" from the run list, answered "Ja".
    void debitRun(runs::debitpositions::fSollstellungen &list)
    {
        answers = {platform::vbYes};
        click(list, "cmdNeueSollstellung");
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    // "Neue Lastschrift" › "Abbuchen" › "Ja" from the collection list.
    void collection(runs::collection::fBeitragseinzuege &list)
    {
        answers = {platform::vbYes};
        click(list, "cmdNeu");
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    // "DTAUS erzeugen" › "Ja" into the test's bank folder; the file written, read back as a bank reads it.
    DtausContent bankFile(runs::collection::fBeitragseinzuege &list)
    {
        answers = {platform::vbYes};
        click(list, "cmdDTAUS");
        EXPECT_EQ(errors.Count(), 0) << errorText();
        QDirIterator files(bank.path(), {QStringLiteral("DTAUS1.TXT")}, QDir::Files, QDirIterator::Subdirectories);
        if (!files.hasNext()) {
            ADD_FAILURE() << "no bank file";
            return {};
        }
        DtausContent file = dtausRead(dtausFileBytes(files.next()));
        EXPECT_TRUE(file.ok) << file.problems.join(u'\n').toStdString();
        return file;
    }

    // The names of the file's debits with their amounts in cents.
    static QStringList debited(const DtausContent &file)
    {
        QStringList names;
        for (const DtausDebit &debit : file.debits)
            names << QString::fromLatin1(debit.name) + QLatin1Char(':') + QString::number(debit.cents);
        return names;
    }

    QString beasBalance()
    {
        return sqliteshell::value(databasePath, QStringLiteral("SELECT ROUND(TOTAL(SOLL) - TOTAL(HABEN), 2) FROM "
                                                               "BJOURNAL WHERE ADR_INR = 2"));
    }

    QTemporaryDir bank;
};

// A runs the year's debit positions; B books Bea's payment of her 120,00; A undoes the run and runs it again, then
// collects. Bea owes nothing: her payment settles the new debit, and the bank file holds Anna and Carl alone.
TEST_F(PaymentsBetweenRuns, APaymentBetweenARunAndItsUndoSettlesTheDebitOfTheNextRun)
{
    runs::debitpositions::fSollstellungen runList;
    runList.setParentObj(application->Sollstellungen());
    ASSERT_NO_FATAL_FAILURE(debitRun(runList));
    ASSERT_EQ(other.ask(QStringLiteral("Zahlung")), QStringLiteral("gebucht"));
    messages.clear();
    answers = {platform::vbYes};
    click(runList, "cmdRueckgaengig");
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(lastMessage(), QString::fromUtf8("Die Sollstellung wurde erfolgreich rückgängig gemacht."));
    QCoreApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(debitRun(runList));
    EXPECT_EQ(beasBalance(), QStringLiteral("0.0"));

    runs::collection::fBeitragseinzuege collections(*application);
    collections.setParentObj(application->Beitragseinzug());
    ASSERT_NO_FATAL_FAILURE(collection(collections));
    const DtausContent file = bankFile(collections);
    EXPECT_EQ(debited(file),
              (QStringList{QStringLiteral("ALBRECHT, ANNA:12000"), QStringLiteral("CONRAD, CARL:12000")}));
    EXPECT_EQ(file.centSum, 24000);
    EXPECT_EQ(beasBalance(), QStringLiteral("0.0"));
    EXPECT_EQ(openamounts::disagreeing(databasePath), QStringList());
}

// A runs the debit positions and the collection; before A writes its bank file, B books Bea's payment of what the
// collection holds of her. The file leaves Bea out and says so; her settled debit is collected by no later run.
TEST_F(PaymentsBetweenRuns, APaymentWhileTheCollectionWaitsForItsBankFileLeavesThePayerOutOfTheFile)
{
    runs::debitpositions::fSollstellungen runList;
    runList.setParentObj(application->Sollstellungen());
    ASSERT_NO_FATAL_FAILURE(debitRun(runList));
    runs::collection::fBeitragseinzuege collections(*application);
    collections.setParentObj(application->Beitragseinzug());
    ASSERT_NO_FATAL_FAILURE(collection(collections));
    ASSERT_EQ(other.ask(QStringLiteral("Zahlung")), QStringLiteral("gebucht"));

    messages.clear();
    const DtausContent file = bankFile(collections);
    EXPECT_EQ(debited(file),
              (QStringList{QStringLiteral("ALBRECHT, ANNA:12000"), QStringLiteral("CONRAD, CARL:12000")}));
    EXPECT_EQ(file.centSum, 24000);
    QStringList shown;
    for (const ShownMessage &message : messages)
        shown << message.text;
    EXPECT_TRUE(shown.contains(QString::fromUtf8(
        "Diese Lastschriften konnten nicht in die Datei geschrieben werden; sie stehen in den Fehlern des "
        "Beitragseinzugs und bleiben offen:\nBerger, Bea: seit dem Beitragseinzug vom 13.12.2026 wurde gezahlt; offen "
        "sind nur noch 0,00 € der 120,00 €.")))
        << shown.join(u'\n').toStdString();
    EXPECT_EQ(beasBalance(), QStringLiteral("0.0"));
    EXPECT_EQ(openamounts::disagreeing(databasePath), QStringList());

    // The next collection finds nothing of Bea's to collect.
    ASSERT_NO_FATAL_FAILURE(collection(collections));
    EXPECT_EQ(sqliteshell::value(databasePath, QStringLiteral("SELECT COUNT(*) FROM BEITRAGSEINZUEGE_LOG WHERE "
                                                              "ADRINR = 2 AND IFNULL(KZFEHLER, 0) = 0")),
              QStringLiteral("0"));
}

} // namespace
