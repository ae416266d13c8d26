// Two volunteers of one club, each with a program of his own: A runs the collections and writes their bank files
// from the run list, B books on the members' account sheets ("Manuelle Buchung hinzufügen") and changes who pays for
// whom. Nobody is left uncollected, nobody is asked to pay twice without a word, and a booking goes to the payer the
// member has when it is saved. Every step is read back from the database; the bank file as a bank reads it.
// Anna, Bea and Carl pay for themselves; the Dahls are a family: Doris and Frank, and their son Emil.

#include "DebitRunScreensFixture.h"
#include "DtausReader.h"
#include "OpenAmountsCheck.h"
#include "UserInput.h"
#include "WithOtherUser.h"

#include "accounts/sheet/fKontoblatt.h"
#include "controls/basisCheckbox.h"
#include "controls/basisTextbox.h"
#include "controls/fAuswahl.h"
#include "controls/fPfadWaehlen.h"
#include "pattern/UnitOfWork.h"
#include "platform/DataGrid.h"
#include "runs/collection/bapiLASTSCHRIFTGRID.h"
#include "runs/collection/fBeitragseinzuege.h"
#include "tavoro/collection/clsBEITRAGSEINZUG.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/members/clsADRESSEN.h"

#include <map>
#include <QCheckBox>
#include <QDirIterator>
#include <QListWidget>
#include <QTemporaryDir>

namespace {

// What the manual booking dialog is given: the choice of kind, the amounts, the text and the key ("" for "Kein
// Beitragsschlüssel").
struct TypedBooking
{
    int kind = 0; // 0 "Normaler Beitrag", 1 "Beitrag als Spende"
    QString soll;
    QString haben;
    QString text;
    QString key;
};

class PayersBetweenUsers : public WithOtherUser<DebitRunScreensFixture>
{
protected:
    void SetUp() override
    {
        WithOtherUser::SetUp();
        // The Dahls: Emil is paid for by his father, and holds a key of dues booked as a donation besides.
        addKey({.nr = 2, .jb = 60, .beitrArt = 4});
        addMember({.adrInr = 4, .name1 = "Dahl", .vorname = "Doris"});
        addMember({.adrInr = 5, .name1 = "Dahl", .vorname = "Emil", .payer = 6});
        addMember({.adrInr = 6, .name1 = "Dahl", .vorname = "Frank"});
        assign({.id = 13, .adrInr = 5, .nrBs = 1});
        assign({.id = 14, .adrInr = 5, .nrBs = 2});
        membersPayByDirectDebit(QStringLiteral("Postbank"));
        zeroNullNumbers(QStringLiteral("STAMM1"), 2001);
        zeroNullNumbers(QStringLiteral("STAMM1"), 2002);
        // Every window of both programs as its user answers it.
        formScript = [this](QDialog &form) {
            if (auto *chooser = dynamic_cast<fPfadWaehlen *>(&form)) {
                chooser->Cancel = false;
                chooser->Directory = bank.path();
            } else if (form.objectName() == QLatin1String("fBeitragseinzug")) {
                click(form, "cmdSpeichern");
            } else if (auto *choice = qobject_cast<fAuswahl *>(&form)) {
                choice->lstWerte()->setCurrentRow(typed.kind);
                choice->cmdOK_Click();
            } else if (form.objectName() == QLatin1String("fManuelleBuchung")) {
                userinput::open(form);
                const auto type = [&form](const char *name, const QString &text) {
                    if (!text.isEmpty())
                        EXPECT_TRUE(userinput::typeAndLeave(*form.findChild<basisTextbox *>(QLatin1String(name)), text))
                            << name;
                };
                type("txtSOLL", typed.soll);
                type("txtHABEN", typed.haben);
                type("txtBUCH_TEXT", typed.text);
                type("txtBS", typed.key);
                if (typed.key.isEmpty())
                    EXPECT_TRUE(userinput::clickAtCentre(
                        *form.findChild<basisCheckbox *>(QStringLiteral("chkKeinBS"))->checkBox()));
                EXPECT_TRUE(userinput::clickButton(form, "cmdSpeichern"));
            }
        };
        // B's program: "öffne <address>" opens the member's account sheet and keeps it open, "schließe <address>"
        // closes it; "buche <address> <kind> <debit> <credit> <text> <key> [ja|nein]" books on it ("-" for an empty
        // value), answering a question as told; "zahler <address> <payer>" saves the member with another payer. Each
        // answers what it stored or why not, with the messages it was shown.
        ASSERT_NO_FATAL_FAILURE(startOtherUser([this](const QString &command) { return otherProgram(command); }));
    }

    // The windows go before the club they show.
    void TearDown() override
    {
        m_runList.reset();
        sheets.clear();
        WithOtherUser::TearDown();
    }

    // B's answer to a command, as text a failure shows.
    std::string ask(const QString &command) { return other.ask(command).toStdString(); }

    QString otherProgram(const QString &command)
    {
        const QStringList words = command.split(u' ');
        const qint32 address = words.value(1).toInt();
        if (words.first() == QLatin1String("zahler"))
            return changePayer(address, words.value(2).toInt()) ? QStringLiteral("gespeichert") : errorText();
        if (words.first() == QStringLiteral("schließe")) {
            sheets.erase(address);
            return QStringLiteral("zu");
        }
        accounts::sheet::fKontoblatt &sheet = openSheet(address);
        if (words.first() == QStringLiteral("öffne"))
            return QStringLiteral("offen");
        const auto value = [&words](int index) {
            return words.value(index) == QLatin1String("-") ? QString() : words.value(index);
        };
        typed = {words.value(2).toInt(), value(3), value(4), value(5), value(6)};
        answers.clear();
        if (words.size() > 7)
            answers = {words.value(7) == QLatin1String("ja") ? platform::vbYes : platform::vbNo};
        messages.clear();
        formsShown.clear();
        const qint64 before = bookings();
        if (!userinput::clickButton(sheet, "cmdManuelleBuchung"))
            return QStringLiteral("kein Knopf");
        QStringList shown = shownTexts();
        if (bookings() == before && shown.isEmpty())
            shown << formsShown.join(u',') << errorText();
        return (bookings() > before ? QStringLiteral("gebucht") : QStringLiteral("nicht gebucht")) +
               (shown.isEmpty() ? QString() : QStringLiteral(": ") + shown.join(QStringLiteral(" | ")));
    }

    // The member's account sheet of this program, opened once and held open, as its user leaves it on the screen.
    accounts::sheet::fKontoblatt &openSheet(qint32 address)
    {
        auto &[members, sheet] = sheets[address];
        if (!sheet) {
            members = std::make_unique<clsADRESSEN>();
            members->setParent(application.get());
            members->OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR = ?"), {address});
            sheet = std::make_unique<accounts::sheet::fKontoblatt>();
            sheet->setParentObj(members->Item(1));
            userinput::open(*sheet);
        }
        return *sheet;
    }

    // The member saved with another payer, as his record saves him.
    bool changePayer(qint32 address, qint32 payer)
    {
        clsADRESSEN members;
        members.setParent(application.get());
        members.OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR = ?"), {address});
        const auto member = members.Item(1);
        pattern::UnitOfWork work(member->context());
        work.keep(*member);
        member->setZAHL_ADINR(payer);
        member->Apply();
        return work.commit();
    }

    // A's run list of direct-debit runs, opened once and held open.
    runs::collection::fBeitragseinzuege &runList()
    {
        if (!m_runList) {
            m_runList = std::make_unique<runs::collection::fBeitragseinzuege>(*application);
            m_runList->setParentObj(application->Beitragseinzug());
        }
        return *m_runList;
    }

    // A's run list: "Neue Lastschrift" › "Abbuchen" › "Ja".
    void collection(runs::collection::fBeitragseinzuege &list)
    {
        answers = {platform::vbYes};
        click(list, "cmdNeu");
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    // "DTAUS erzeugen" › "Ja" for the run at that position of A's list.
    void writeBankFileOf(runs::collection::fBeitragseinzuege &list, int position)
    {
        platform::DataGrid &grid = *list.Lastschriften()->Grid();
        grid.setRow(grid.RowOfItem(position));
        messages.clear();
        answers = {platform::vbYes};
        click(list, "cmdDTAUS");
        EXPECT_EQ(errors.Count(), 0) << errorText();
    }

    // The bank files in the bank folder, each as "NAME:cents" of its debits.
    QStringList bankFiles()
    {
        QStringList files;
        QDirIterator found(bank.path(), {QStringLiteral("DTAUS1.TXT")}, QDir::Files, QDirIterator::Subdirectories);
        while (found.hasNext()) {
            const DtausContent file = dtausRead(dtausFileBytes(found.next()));
            EXPECT_TRUE(file.ok) << file.problems.join(u'\n').toStdString();
            QStringList debits;
            for (const DtausDebit &debit : file.debits)
                debits << QString::fromLatin1(debit.name) + QLatin1Char(':') + QString::number(debit.cents);
            files << debits.join(u',');
        }
        files.sort();
        return files;
    }

    QString balance(qint32 account)
    {
        return sqliteshell::value(databasePath,
                                  QStringLiteral("SELECT ROUND(TOTAL(SOLL) - TOTAL(HABEN), 2) FROM BJOURNAL WHERE "
                                                 "ADR_INR = %1")
                                      .arg(account));
    }

    // "account:member number" of each booking of that text, in the order written.
    QStringList bookedAs(const QString &text)
    {
        return sqliteshell::rows(
            databasePath, QStringLiteral("SELECT CAST(ADR_INR AS INTEGER) || ':' || CAST(MITGL_NR AS INTEGER) FROM "
                                         "BJOURNAL WHERE BUCH_TEXT COLLATE BINARY = '%1' ORDER BY ID")
                              .arg(text));
    }

    TypedBooking typed;
    std::map<qint32, std::pair<std::unique_ptr<clsADRESSEN>, std::unique_ptr<accounts::sheet::fKontoblatt>>> sheets;
    QTemporaryDir bank;

private:
    std::unique_ptr<runs::collection::fBeitragseinzuege> m_runList;
};

// B books Bea's debit of 30,00; A collects it; B books her cash payment of 10,00 before A writes the bank file. The
// file is refused for her, and the run, which then collects nothing, goes with it: her debit is open again, and the
// next run collects the 20,00 she still owes.
TEST_F(PayersBetweenUsers, APartlyPaidPayerIsCollectedByTheNextRun)
{
    ASSERT_EQ(ask(QStringLiteral("buche 2 0 30,00 - Nachzahlung 1")), "gebucht");
    runs::collection::fBeitragseinzuege &list = runList();
    ASSERT_NO_FATAL_FAILURE(collection(list));
    ASSERT_EQ(ask(QStringLiteral("buche 2 0 - 10,00 Barzahlung 1")), "gebucht");

    ASSERT_NO_FATAL_FAILURE(writeBankFileOf(list, 1));
    EXPECT_EQ(shownTexts().value(1),
              QString::fromUtf8(
                  "Es gibt keine Lastschrift, die in eine Bankdatei geschrieben werden kann; es wurde keine Datei "
                  "erstellt.\nBerger, Bea: seit dem Beitragseinzug vom 13.12.2026 wurde gezahlt; offen sind nur noch "
                  "20,00 € der 30,00 €.\nDer Beitragseinzug zieht damit nichts ein und wurde gelöscht; was er "
                  "einziehen sollte, ist wieder offen und wird vom nächsten Beitragseinzug eingezogen."));
    EXPECT_EQ(bankFiles(), QStringList());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BEITRAGSEINZUEGE")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL WHERE IFNULL(ID_LASTSCHRIFTENPOS, 0) <> 0")).toInt(),
              0);
    EXPECT_EQ(list.Lastschriften()->Grid()->RowCount(), 0);

    ASSERT_NO_FATAL_FAILURE(collection(list));
    ASSERT_NO_FATAL_FAILURE(writeBankFileOf(list, 1));
    EXPECT_EQ(bankFiles(), QStringList{QStringLiteral("BERGER, BEA:2000")});
    EXPECT_EQ(balance(2), QStringLiteral("0.0"));
    EXPECT_EQ(openamounts::disagreeing(databasePath), QStringList());
}

// A payer refused while the file holds others is open again at once: the next run collects him.
TEST_F(PayersBetweenUsers, APayerRefusedBesideOthersIsCollectedByTheNextRun)
{
    ASSERT_EQ(ask(QStringLiteral("buche 1 0 40,00 - Nachzahlung 1")), "gebucht");
    ASSERT_EQ(ask(QStringLiteral("buche 2 0 30,00 - Nachzahlung 1")), "gebucht");
    runs::collection::fBeitragseinzuege &list = runList();
    ASSERT_NO_FATAL_FAILURE(collection(list));
    ASSERT_EQ(ask(QStringLiteral("buche 2 0 - 10,00 Barzahlung 1")), "gebucht");
    ASSERT_NO_FATAL_FAILURE(writeBankFileOf(list, 1));
    EXPECT_EQ(bankFiles(), QStringList{QStringLiteral("ALBRECHT, ANNA:4000")});

    ASSERT_NO_FATAL_FAILURE(collection(list));
    ASSERT_NO_FATAL_FAILURE(writeBankFileOf(list, 2));
    EXPECT_EQ(bankFiles(), (QStringList{QStringLiteral("ALBRECHT, ANNA:4000"), QStringLiteral("BERGER, BEA:2000")}));
    EXPECT_EQ(balance(1), QStringLiteral("0.0"));
    EXPECT_EQ(balance(2), QStringLiteral("0.0"));
    EXPECT_EQ(openamounts::disagreeing(databasePath), QStringList());
}

// A collects Anna's debit in one run and Carl's in a later one, and writes the later run's file first: the earlier
// run, without a file of its own, stays open to its undo, and the run after the undo collects Anna.
TEST_F(PayersBetweenUsers, ABankFileLocksItsOwnRunAlone)
{
    runs::collection::fBeitragseinzuege &list = runList();
    ASSERT_EQ(ask(QStringLiteral("buche 1 0 40,00 - Nachzahlung 1")), "gebucht");
    ASSERT_NO_FATAL_FAILURE(collection(list));
    ASSERT_EQ(ask(QStringLiteral("buche 3 0 50,00 - Nachzahlung 1")), "gebucht");
    ASSERT_NO_FATAL_FAILURE(collection(list));
    ASSERT_NO_FATAL_FAILURE(writeBankFileOf(list, 2));
    EXPECT_EQ(bankFiles(), QStringList{QStringLiteral("CONRAD, CARL:5000")});
    EXPECT_EQ(sqliteshell::rows(databasePath, QStringLiteral("SELECT ID || ':' || (IFNULL(KZGESPERRT, 0) <> 0) "
                                                             "FROM BEITRAGSEINZUEGE ORDER BY ID")),
              (QStringList{QStringLiteral("1:0"), QStringLiteral("2:1")}));

    platform::DataGrid &grid = *list.Lastschriften()->Grid();
    grid.setRow(grid.RowOfItem(1));
    messages.clear();
    answers = {platform::vbYes};
    click(list, "cmdRueckgaengig");
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(shownTexts().last(), QStringLiteral("Die Lastschrift wurde erfolgreich rückgängig gemacht."));
    ASSERT_NO_FATAL_FAILURE(collection(list));
    ASSERT_NO_FATAL_FAILURE(writeBankFileOf(list, 2));
    EXPECT_EQ(bankFiles(), (QStringList{QStringLiteral("ALBRECHT, ANNA:4000"), QStringLiteral("CONRAD, CARL:5000")}));
    EXPECT_EQ(openamounts::disagreeing(databasePath), QStringList());
}

// B books Emil's debit of 30,00 while his mother pays for him: it stands on her account. B then makes his father his
// payer. The mother still owes it, and the next run collects it from her; the father's account is left alone.
TEST_F(PayersBetweenUsers, TheOldPayersOpenDebitOfAMemberWhoMovedToAnotherPayerIsCollected)
{
    ASSERT_EQ(ask(QStringLiteral("zahler 5 4")), "gespeichert");
    ASSERT_EQ(ask(QStringLiteral("buche 5 0 30,00 - Nachzahlung 1")), "gebucht");
    // On the mother's account for Emil, and on his account with its transfer to hers.
    ASSERT_EQ(bookedAs(QStringLiteral("Nachzahlung")), (QStringList{QStringLiteral("4:105"), QStringLiteral("5:105")}));
    ASSERT_EQ(ask(QStringLiteral("zahler 5 6")), "gespeichert");

    runs::collection::fBeitragseinzuege &list = runList();
    ASSERT_NO_FATAL_FAILURE(collection(list));
    ASSERT_NO_FATAL_FAILURE(writeBankFileOf(list, 1));
    EXPECT_EQ(bankFiles(), QStringList{QStringLiteral("DAHL, DORIS:3000")});
    EXPECT_EQ(balance(4), QStringLiteral("0.0"));
    EXPECT_EQ(balance(6), QStringLiteral("0.0"));
    EXPECT_EQ(openamounts::disagreeing(databasePath), QStringList());
}

// Bea's debit went to the bank with a written file; B then books her cash payment of it. B is asked, with the file
// and its day named: "Nein" books nothing, "Ja" books the payment.
TEST_F(PayersBetweenUsers, APaymentOfWhatAWrittenBankFileCollectsIsAsked)
{
    ASSERT_EQ(ask(QStringLiteral("buche 2 0 30,00 - Nachzahlung 1")), "gebucht");
    runs::collection::fBeitragseinzuege &list = runList();
    ASSERT_NO_FATAL_FAILURE(collection(list));
    ASSERT_NO_FATAL_FAILURE(writeBankFileOf(list, 1));
    ASSERT_EQ(bankFiles(), QStringList{QStringLiteral("BERGER, BEA:3000")});
    const QString file =
        QDir::toNativeSeparators(scalar(QStringLiteral("SELECT DTADATEI FROM BEITRAGSEINZUEGE")).toString());
    const QString question = QString::fromUtf8("Die Beiträge „Schlüssel 1“ von Bea Berger über 30,00 € werden bereits "
                                               "mit der Bankdatei vom 13.12.2026 („%1“) eingezogen; offen sind nur "
                                               "noch 0,00 €. Mit einer Zahlung von 30,00 € würde doppelt gezahlt.\n\n"
                                               "Möchten Sie die Zahlung trotzdem buchen?")
                                 .arg(file)
                                 .replace(u'\n', u' '); // as B's answer comes, in one line

    EXPECT_EQ(ask(QStringLiteral("buche 2 0 - 30,00 Barzahlung 1 nein")),
              QString(QStringLiteral("nicht gebucht: ") + question).toStdString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL WHERE BUCH_TEXT = 'Barzahlung'")).toInt(), 0);
    EXPECT_EQ(ask(QStringLiteral("buche 2 0 - 30,00 Barzahlung 1 ja")),
              QString(QStringLiteral("gebucht: ") + question).toStdString());
    EXPECT_EQ(balance(2), QStringLiteral("-30.0"));
    // A payment of what is still open asks nothing.
    EXPECT_EQ(ask(QStringLiteral("buche 1 0 40,00 - Nachzahlung 1")), "gebucht");
    EXPECT_EQ(ask(QStringLiteral("buche 1 0 - 40,00 Barzahlung 1")), "gebucht");
    EXPECT_EQ(openamounts::disagreeing(databasePath), QStringList());
}

// B has Emil's account sheet open while his father pays for him. A makes his mother his payer (or lets him pay for
// himself) and books 25,00 of his dues. B's cash payment of them, "Normaler Beitrag" or "Beitrag als Spende", goes to
// the payer Emil has when it is saved, and B is told so; the father's account is left alone.
TEST_F(PayersBetweenUsers, AStalePayerInAnOpenAccountSheetIsNotBookedOn)
{
    const struct
    {
        const char *what;
        int kind;
        const char *key;
        qint32 payer;
        const char *told;
    } cases[] = {
        {"dues, now paid by the mother", 0, "1", 4,
         "Emil Dahl wird mittlerweile von Doris Dahl bezahlt; die Buchung steht deshalb auf dem Konto von Doris Dahl."},
        {"dues as a donation, now paid by the mother", 1, "2", 4,
         "Emil Dahl wird mittlerweile von Doris Dahl bezahlt; die Buchung steht deshalb auf dem Konto von Doris Dahl."},
        {"dues, now paid by himself", 0, "1", 5,
         "Emil Dahl zahlt mittlerweile selbst; die Buchung steht deshalb auf dem eigenen Konto."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        execute(QStringLiteral("DELETE FROM BJOURNAL"));
        execute(QStringLiteral("UPDATE ADRESSEN SET ZAHL_ADINR = 6 WHERE ADR_INR = 5"));
        ASSERT_EQ(ask(QStringLiteral("öffne 5")), "offen");

        // A: the new payer, and 25,00 of Emil's dues on his account.
        ASSERT_TRUE(changePayer(5, c.payer)) << errorText();
        typed = {c.kind, QStringLiteral("25,00"), QString(), QStringLiteral("Beitrag"), QString::fromLatin1(c.key)};
        {
            accounts::sheet::fKontoblatt sheet;
            clsADRESSEN members;
            members.setParent(application.get());
            members.OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR = 5"));
            sheet.setParentObj(members.Item(1));
            userinput::open(sheet);
            ASSERT_TRUE(userinput::clickButton(sheet, "cmdManuelleBuchung"));
        }
        ASSERT_EQ(balance(c.payer), QStringLiteral("25.0"));

        EXPECT_EQ(ask(QStringLiteral("buche 5 %1 - 25,00 Barzahlung %2").arg(c.kind).arg(c.key)),
                  std::string("gebucht: ") + c.told);
        // On the new payer's account for Emil (and, when that is not his own, on his with its transfer there).
        const QStringList booked = c.payer == 5 ? QStringList{QStringLiteral("5:105")}
                                                : QStringList{QStringLiteral("4:105"), QStringLiteral("5:105")};
        EXPECT_EQ(bookedAs(QStringLiteral("Barzahlung")), booked);
        EXPECT_EQ(balance(c.payer), QStringLiteral("0.0"));
        EXPECT_EQ(balance(6), QStringLiteral("0.0"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL WHERE ADR_INR = 6")).toInt(), 0);
        EXPECT_EQ(openamounts::disagreeing(databasePath), QStringList());
        ASSERT_EQ(ask(QStringLiteral("schließe 5")), "zu");
    }
}

} // namespace
