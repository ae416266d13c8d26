// Posting a batch: the member-side rows of each kind of member link, all or nothing, the refusals, a run killed
// before its commit and run again, and the posted books as hledger reckons them.

#include "BatchPostingFixture.h"
#include "OtherUser.h"
#include "SqliteShell.h"

#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/root/clsFIBUApplication.h"
#include "tavoro/collection/clsRECHNUNGEN.h"
#include "tavoro/collection/clsRECHNUNGENItem.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsADRESSENItem.h"

namespace {

class BatchPosting : public BatchPostingFixture
{
protected:
    // One booking of each member-side kind for Anna Berger, and one without a member.
    void bookEachKind()
    {
        linked(QStringLiteral("Zahlung LS"), 1, 12.50, 1);
        linked(QStringLiteral("Zahlung RE"), 1, 50.00, 5);
        linked(QStringLiteral("Spende"), 1, 25.00, 0, 3);
        linked(QStringLiteral("Rücklastschrift"), 1, 12.50, 1, 0, QStringLiteral("H"));
        entry()->setBELEG_NR(++voucher);
        save();
    }

    const QString eachKindRows =
        QStringList{
            QStringLiteral("42|1|1|0|12.5|2025-03-15|[FIBU - Zahlung LS] - Text 1|Berger, Anna|1"),
            QStringLiteral("42|1|1|0|50|2025-03-15|[FIBU - Zahlung RE] - Text 2|Berger, Anna|1"),
            QStringLiteral("42|2|3|0|25|2025-03-15|[FIBU - Spende] - Text 3|Berger, Anna|1"),
            QStringLiteral("42|1|1|12.5|0|2025-03-15|[FIBU - Rücklastschrift] - Text 4|Berger, Anna|1"),
        }
            .join(QLatin1Char('\n'));

    // Both roots of this process opened anew, on the fixture's year, with the batch of that ID as the target.
    bool reopen(qint32 batchId)
    {
        openMembers();
        user = members->CurrentUserItem();
        open();
        application->setMandantNummer(3001);
        application->setBuchungsjahrNummer(2025);
        previous = application->MyBuchungsjahr();
        const auto batches = previous ? previous->Stapel(true) : nullptr;
        const qint32 position =
            batches ? batches->GetPosByValue(QString::number(batchId), clsFIBUSTAPELItem::Prop::ID) : 0;
        target = position > 0 ? batches->Item(position) : nullptr;
        return target != nullptr;
    }

    void expectPostedOnce()
    {
        EXPECT_EQ(journalRows().toStdString(), eachKindRows.toStdString());
        EXPECT_EQ(memberCount(QStringLiteral("RECHNUNGEN_ZAHLUNGEN")), 1);
        EXPECT_TRUE(memberScalar(QStringLiteral("SELECT KZBEZAHLT FROM RECHNUNGEN WHERE ID = 5")).toBool());
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN WHERE KZGEBUCHT = FALSE")), 0);
        EXPECT_EQ(
            count(QStringLiteral("SELECT COUNT(*) FROM STAPEL WHERE KZGESCHLOSSEN = TRUE AND GESCHLOSSEN_VON = ?"),
                  {user->ID()}),
            1);
    }
};

TEST_F(BatchPosting, EachKindOfMemberLinkBooksItsMemberRows)
{
    bookEachKind();
    ASSERT_FALSE(HasFatalFailure());
    const fibu::PostingResult result = post();
    ASSERT_TRUE(result.posted) << result.message.toStdString() << errorText();
    EXPECT_EQ(result.message, QStringLiteral("Es wurden 5 Buchungen verarbeitet."));
    EXPECT_EQ(result.title, QStringLiteral("Ergebnis"));
    expectPostedOnce();

    // The member library reads its own rows as posting meant them: the invoice settled by its payment, whose
    // credit is the journal row of the invoice payment.
    clsADRESSEN addresses;
    addresses.setParent(members.get());
    addresses.OpenCollection(QString(), 1);
    ASSERT_EQ(addresses.CountAll(), 1);
    EXPECT_EQ(addresses.Item(1)->RechnungenOffen()->CountAll(), 0);
    // The member's account as the member library reckons it: 62,50 paid less the 12,50 returned debit, and the
    // donation among those the donation receipts list.
    EXPECT_EQ(addresses.Item(1)->Kontobuchungen()->Kontostand(), money::Amount::fromCents(-5000));
    const std::shared_ptr<clsBJOURNAL> donations =
        addresses.Item(1)->KontospendenAlle(fibuDay(2025, 1, 1), fibuDay(2025, 12, 31), true);
    ASSERT_EQ(donations->CountAll(), 1);
    EXPECT_EQ(donations->Kontostand3(), money::Amount::fromCents(2500));
    EXPECT_EQ(memberScalar(QStringLiteral("SELECT B.BUCH_TEXT FROM RECHNUNGEN_ZAHLUNGEN Z INNER JOIN BJOURNAL B ON "
                                          "B.ID = Z.ID_BJOURNAL WHERE Z.ID_RECHNUNG = 5"))
                  .toString(),
              QStringLiteral("[FIBU - Zahlung RE] - Text 2"));
    // Every account the batch touched was posted up to the batch's end.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KONTEN WHERE NR IN (1200, 8400) AND GEBUCHT_AM = ?"),
                    {fibuDay(2025, 3, 31)}),
              2);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(BatchPosting, ALinkThatCannotBeBookedStopsThePostingWithNothingWritten)
{
    linked(QStringLiteral("Zahlung LS"), 1, 12.50, 1);
    linked(QStringLiteral("zahlung re"), 1, 50.00, 6); // paid already
    linked(QStringLiteral("Zahlung LS"), 2, 10.00, 1); // a former member
    save();
    ASSERT_FALSE(HasFatalFailure());

    const fibu::PostingResult result = post();
    EXPECT_FALSE(result.posted);
    EXPECT_TRUE(result.message.contains(QStringLiteral("Beleg 2 vom 15.03.2025"))) << result.message.toStdString();
    EXPECT_TRUE(result.message.contains(QStringLiteral("Beleg 3 vom 15.03.2025"))) << result.message.toStdString();
    EXPECT_FALSE(result.message.contains(QStringLiteral("Beleg 1 "))) << result.message.toStdString();
    EXPECT_EQ(memberCount(QStringLiteral("BJOURNAL")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN WHERE KZGEBUCHT = TRUE")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STAPEL WHERE KZGESCHLOSSEN = TRUE")), 0);
}

TEST_F(BatchPosting, RefusalsWriteNothing)
{
    linked(QStringLiteral("Zahlung LS"), 1, 12.50, 1);
    save();
    ASSERT_FALSE(HasFatalFailure());
    struct Case
    {
        const char *what;
        std::function<void()> arrange;
        QString message;
    };
    const std::vector<Case> cases = {
        {"an earlier batch is open",
         [this] {
             auto earlier = previous->Stapel(true)->Add(pattern::StatusNew);
             earlier->setNR(0);
             earlier->setNAME(QStringLiteral("Februar"));
             earlier->setVON(fibuDay(2025, 2, 1));
             earlier->setBIS(fibuDay(2025, 2, 28));
             earlier->Apply();
         },
         QStringLiteral("Der vorherige Stapel wurde noch nicht verbucht, bitte verbuchen Sie diesen Stapel zuerst.")},
        {"the right is withdrawn",
         [this] { memberSql(QStringLiteral("DELETE FROM RECHTEZUORDNUNG WHERE NR_RECHT = 213")); }, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        const fibu::PostingResult result = post();
        EXPECT_FALSE(result.posted);
        if (!c.message.isEmpty())
            EXPECT_EQ(result.message, c.message);
        else
            EXPECT_EQ(result.title, QStringLiteral("Hinweis"));
        EXPECT_EQ(memberCount(QStringLiteral("BJOURNAL")), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STAPEL WHERE KZGESCHLOSSEN = TRUE")), 0);
    }
}

TEST_F(BatchPosting, AClientWithoutOpenItemsPostsWithoutTheMemberSide)
{
    client->setKZBU_OP(false);
    client->Apply();
    linked(QStringLiteral("Zahlung LS"), 2, 12.50, 1); // even a former member does not stop it
    save();
    ASSERT_FALSE(HasFatalFailure());
    const fibu::PostingResult result = post();
    EXPECT_TRUE(result.posted) << result.message.toStdString();
    EXPECT_EQ(memberCount(QStringLiteral("BJOURNAL")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN WHERE KZGEBUCHT = TRUE")), 1);
}

TEST_F(BatchPosting, ARunKilledBeforeItsCommitLeavesBothFilesAndRunAgainGivesTheBooksOfOneRun)
{
    bookEachKind();
    ASSERT_FALSE(HasFatalFailure());
    const qint32 batchId = target->ID();
    // The other program opens the club itself.
    target.reset();
    previous.reset();
    client.reset();
    application.reset();
    user.reset();
    members.reset();
    OtherUser other;
    ASSERT_TRUE(other.start([&](const QString &) -> QString {
        clsDbLayer::setSchemaHook(nullptr);
        if (!reopen(batchId))
            return QStringLiteral("kein Stapel: ") + errorText();
        post([&](const QString &step) {
            if (step == QLatin1String("Beide Seiten geschrieben")) {
                other.tell(QStringLiteral("mitte"));
                other.nextLine(); // killed while waiting here
            }
        });
        return QStringLiteral("ganz: ") + errorText();
    }));
    ASSERT_EQ(other.ask(QStringLiteral("buchen")), QStringLiteral("mitte"));
    other.kill();

    ASSERT_TRUE(reopen(batchId)) << errorText();
    // Both sides were written, neither was committed: the member database and the year's file, as the sqlite3 shell
    // reads them, hold nothing of the posting.
    const QString memberFile = basAllgemein::DBLayer()->DBName();
    const QString yearFile = previous->myDbLayer()->DBName();
    EXPECT_EQ(sqliteshell::value(memberFile, QStringLiteral("SELECT count(*) FROM BJOURNAL")), QStringLiteral("0"));
    EXPECT_EQ(sqliteshell::value(memberFile, QStringLiteral("SELECT count(*) FROM RECHNUNGEN_ZAHLUNGEN")),
              QStringLiteral("0"));
    EXPECT_EQ(sqliteshell::value(yearFile, QStringLiteral("SELECT count(*) FROM BUCHUNGEN WHERE KZGEBUCHT <> 0")),
              QStringLiteral("0"));
    EXPECT_EQ(sqliteshell::value(yearFile, QStringLiteral("SELECT count(*) FROM STAPEL WHERE KZGESCHLOSSEN <> 0")),
              QStringLiteral("0"));
    const fibu::PostingResult result = post();
    ASSERT_TRUE(result.posted) << result.message.toStdString() << errorText();
    expectPostedOnce();
}

TEST_F(BatchPosting, AMemberRowOfAnEarlierRunCountsOnlyWithTheBookingsAmount)
{
    const auto payment = linked(QStringLiteral("Zahlung LS"), 1, 15.00, 1);
    save();
    ASSERT_FALSE(HasFatalFailure());
    // What a posting of an older version, stopped between its two commits, left on the member side when the booking
    // still said 12,50.
    memberSql(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, ART, BS_NR, SOLL, HABEN, BUCH_DAT, BUCH_TEXT, NAME, "
                             "WKZ, BJOID_ID) VALUES (900, 42, '1', 1, 0, 12.5, ?, '[FIBU - Zahlung LS] - Text 1', "
                             "'Berger, Anna', '1', ?)"),
              {fibuDay(2025, 3, 15), payment->ID()});
    ASSERT_FALSE(HasFatalFailure());

    fibu::PostingResult result = post();
    EXPECT_FALSE(result.posted);
    EXPECT_EQ(result.message.toStdString(),
              "Der Stapel wurde nicht verbucht:\nBeleg 1 vom 15.03.2025 (Text 1): auf dem Mitgliedskonto steht aus "
              "einem früheren Verbuchen schon 12,50 statt 15,00; bitte berichtigen Sie zuerst das Mitgliedskonto.");
    EXPECT_EQ(memberCount(QStringLiteral("BJOURNAL")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STAPEL WHERE KZGESCHLOSSEN = TRUE")), 0);

    // Once the member account says what the booking says, the row counts as written and is not written twice.
    memberSql(QStringLiteral("UPDATE BJOURNAL SET HABEN = 15 WHERE ID = 900"));
    result = post();
    EXPECT_TRUE(result.posted) << result.message.toStdString() << errorText();
    EXPECT_EQ(memberCount(QStringLiteral("BJOURNAL")), 1);
    EXPECT_EQ(memberScalar(QStringLiteral("SELECT SUM(HABEN) FROM BJOURNAL WHERE ADR_INR = 42")).toDouble(), 15.0);
}

TEST_F(BatchPosting, HledgerAgreesWithThePostedBatch)
{
    if (hledger::executable().isEmpty())
        GTEST_SKIP() << "hledger ist nicht installiert (scripts/install-deps.sh installiert es): der Abgleich der "
                        "Salden mit hledger entfällt.";
    bookEachKind();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(post().posted) << errorText();
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN WHERE KZGEBUCHT = TRUE")), 5);
    expectHledgerAgrees(*previous);
}

} // namespace
