// Several users on one club file: this process and another user's, each with the club open on a connection of its
// own, working at the same moments. Numbers once issued never come again, and a login saved by both at once is
// saved once. The unique indexes behind it, and the messages of a save they refuse.
#include "ClubFixture.h"
#include "OtherUser.h"

#include "platform/BasicConversions.h"
#include "tavoro/core/clsUSERItem.h"
#include "tavoro/masterdata/clsSTAMM1Item.h"
#include "tavoro/masterdata/clsSTAMM2.h"
#include "tavoro/masterdata/clsSTAMM2Item.h"
#include "tavoro/members/clsADRESSEN.h"
#include "WriteCheck.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <numeric>
#include <set>

namespace {

void fillMember(clsADRESSENItem &item, const QString &name, double number)
{
    item.setANREDE(QStringLiteral("Frau"));
    item.setVORNAME(QStringLiteral("Anna"));
    item.setNAME1(name);
    item.setSTRASSE(QStringLiteral("Lindenweg 3"));
    item.setLAND(QStringLiteral("D"));
    item.setPLZ(QStringLiteral("12345"));
    item.setOrt(QStringLiteral("Musterstadt"));
    item.setGEBTAG(conv::dateTime(QDate(1980, 5, 24)));
    item.setZAHLART(QStringLiteral("RE"));
    item.setMITGL_NR(number);
}

class SeveralUsers : public ClubFixture
{
protected:
    void SetUp() override
    {
        // Each user opens the club itself, after the other user's start.
        openClub = false;
        ClubFixture::SetUp();
    }

    // Starts the other user, who opens the club with the first command and answers it and every later one with
    // `work`; then this process opens the club.
    void startOtherUser(const OtherUser::Work &work)
    {
        ASSERT_TRUE(other.start([this, work](const QString &command) -> QString {
            if (!application) {
                // The club is up to date: the other program opens it without the dictionary's check.
                clsDbLayer::setSchemaHook(nullptr);
                open(QStringLiteral("benutzer1"));
                if (errors.Count() > 0)
                    return QStringLiteral("geöffnet mit Fehlern: ") + errorText();
            }
            return work(command);
        }));
        open(QStringLiteral("benutzer0"));
    }

    // A new member with the next higher member number: the number, or why the save failed.
    QString drawMemberNumber(const QString &name)
    {
        clsADRESSEN list;
        const auto member = list.Add(pattern::StatusNew);
        // Names of their own: the same name and birthday twice is refused as the same person.
        fillMember(*member, name, -2);
        member->Apply();
        if (errors.Count() > 0 || member->MITGL_NR() <= 0) {
            const ValCollectionPtr refused = member->Validate();
            return QStringLiteral("Speichern: ") + lastError() +
                   (refused->isEmpty() ? QString() : refused->first().Beschreibung);
        }
        return QString::number(member->MITGL_NR());
    }

    // Deletes the member with the highest number, whoever drew it: "gelöscht", or why not.
    QString deleteHighestMember()
    {
        clsADRESSEN highest;
        highest.OpenCollection(
            QStringLiteral("SELECT * FROM ADRESSEN WHERE MITGL_NR = (SELECT MAX(MITGL_NR) FROM ADRESSEN)"),
            QVariantList{});
        const auto doomed = highest.Item(1);
        if (!doomed)
            return QStringLiteral("kein Mitglied zum Löschen");
        doomed->setStatus(pattern::StatusDeleted);
        doomed->Apply();
        return errors.Count() > 0 ? QStringLiteral("Löschen: ") + lastError() : QStringLiteral("gelöscht");
    }

    // A new login, written just after the other user's check of the same login: "gespeichert", or "abgelehnt|" and
    // the message. `met` tells whether the save came to the meeting with the other user: both users have checked
    // the login and found it free, and both write (each save writes in a transaction of its own, which the other
    // user's waits for).
    QString createLogin(const QString &login, bool *met)
    {
        auto user = std::make_shared<clsUSERItem>();
        user->setStatus(pattern::StatusNew);
        user->setLOGIN(login);
        const bool free = user->Validate()->isEmpty();
        other.tell(QStringLiteral("geprueft"));
        *met = other.nextLine() == QLatin1String("geprueft");
        if (!free || !*met)
            return QStringLiteral("nicht frei oder nicht getroffen");
        const qint64 before = errors.Raised();
        user->Apply();
        if (errors.Raised() == before)
            return QStringLiteral("gespeichert");
        if (errors.Raised() == before + 1)
            return QStringLiteral("abgelehnt|") + lastError();
        return QStringLiteral("mehrere Fehler: ") + errorText();
    }

    // The last error entry, for an answer.
    QString lastError() const
    {
        return errors.Count() > 0 ? errors.Item(errors.Count())->DescriptionOriginal : QString();
    }

    OtherUser other;
};

// Both users draw the next higher member number each round; then one of them deletes the member with the highest
// number, which the other user may have drawn. A number once issued never comes again, not even to the user who
// did not draw it.
TEST_F(SeveralUsers, NextHigherMemberNumbersAreNeverIssuedTwice)
{
    constexpr int rounds = 30;
    const auto name = [](int user, int round) { return QStringLiteral("Benutzer %1 Runde %2").arg(user).arg(round); };
    ASSERT_NO_FATAL_FAILURE(startOtherUser([&](const QString &command) -> QString {
        const QStringList words = command.split(QLatin1Char(' '));
        if (words[0] == QLatin1String("ziehen"))
            return drawMemberNumber(name(1, words.value(1).toInt()));
        if (words[0] == QLatin1String("loeschen"))
            return deleteHighestMember();
        return QStringLiteral("unbekannt: ") + command;
    }));
    std::vector<int> issued;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        other.tell(QStringLiteral("ziehen %1").arg(round));
        const QString mine = drawMemberNumber(name(0, round));
        const QString theirs = other.nextLine();
        for (const QString &drawn : {mine, theirs}) {
            bool isNumber = false;
            issued.push_back(drawn.toInt(&isNumber));
            ASSERT_TRUE(isNumber) << drawn.toStdString();
        }
        const QString deleted = round % 2 == 0 ? deleteHighestMember() : other.ask(QStringLiteral("loeschen"));
        ASSERT_EQ(deleted, QStringLiteral("gelöscht"));
    }
    other.end();
    std::sort(issued.begin(), issued.end());
    const int duplicates = int(issued.size() - std::set<int>(issued.begin(), issued.end()).size());
    EXPECT_EQ(duplicates, 0) << "a number was issued twice";
    // Every draw is one above everything issued before, from 1 on in a new club: no gap, no repeat.
    std::vector<int> expected(2 * rounds);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(issued, expected);

    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN")).toInt(), rounds);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT WERT FROM SATZZAEHLER WHERE TABELLE='ADRESSEN' AND FELD='MITGL_NR'")).toInt(),
        2 * rounds);
    std::cout << "[ figures  ] " << rounds
              << " rounds of two users drawing member numbers, one deleting the highest: " << issued.size()
              << " numbers issued, " << duplicates << " duplicates\n";
}

// Both users create the same login at the same moment, each after its own check found it free. The unique index
// lets one row in; the other save is refused with the users' own message, never SQLite's words.
TEST_F(SeveralUsers, TheSameLoginSavedAtOnceIsSavedOnce)
{
    constexpr int rounds = 40;
    const auto login = [](int user, int round) {
        // The other user types it in capitals: the login is the same without regard to case.
        const QString name = QStringLiteral("kasse%1").arg(round);
        return user == 0 ? name : name.toUpper();
    };
    ASSERT_NO_FATAL_FAILURE(startOtherUser([&](const QString &command) {
        bool met = false;
        return createLogin(login(1, command.section(QLatin1Char(' '), 1).toInt()), &met);
    }));
    int conflicts = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        other.tell(QStringLiteral("anlegen %1").arg(round));
        bool met = false;
        const QString mine = createLogin(login(0, round), &met);
        if (!met) {
            // The other user's answer, if any, was taken for the meeting; it would wait at a meeting of its own.
            other.kill();
            FAIL() << "the two saves did not meet: " << mine.toStdString();
        }
        const QString saves[] = {mine, other.nextLine()};
        const bool firstSaved = saves[0] == QLatin1String("gespeichert");
        const bool secondSaved = saves[1] == QLatin1String("gespeichert");
        EXPECT_NE(firstSaved, secondSaved) << "exactly one of the two saves goes through";
        const int loser = firstSaved ? 1 : 0;
        EXPECT_EQ(saves[loser].toStdString(),
                  QStringLiteral("abgelehnt|Es gibt bereits einen Benutzer %1. Bitte geben Sie einen anderen "
                                 "Benutzernamen ein.")
                      .arg(login(loser, round))
                      .toStdString());
        conflicts += saves[loser].startsWith(QLatin1String("abgelehnt|")) ? 1 : 0;
    }
    other.end();

    const int saved = scalar(QStringLiteral("SELECT COUNT(*) FROM [USER]")).toInt();
    const int duplicates = saved - scalar(QStringLiteral("SELECT COUNT(DISTINCT LOGIN) FROM [USER]")).toInt();
    EXPECT_EQ(saved, rounds);
    EXPECT_EQ(duplicates, 0);
    std::cout << "[ figures  ] " << rounds << " rounds of two users saving one login at once: " << saved
              << " logins saved, " << conflicts << " conflicts reported, " << duplicates << " duplicates\n";
}

// ---------------------------------------------------------------------------------------------------------------
// The unique indexes of a new club, and what a save reads when one refuses it.

// Another user's row of the same value, written between this item's check and its write. It goes through the
// item's own connection, inside the item's transaction where it has one (another connection would wait for it).
template <class Item> class RowWrittenFirst : public Item
{
public:
    std::function<void()> first;

protected:
    bool beforeWrite(bool inserting) override
    {
        const bool ok = Item::beforeWrite(inserting);
        first();
        return ok;
    }
};

class UniqueIndexes : public ClubFixture
{
protected:
    // Saves the item with `conflict` run just before its write; the text of the one error entry that results.
    template <class Item> QString refusedSave(RowWrittenFirst<Item> &item, const QString &conflict)
    {
        item.setStatus(pattern::StatusNew);
        item.first = [this, conflict] { execute(conflict); };
        errors.Clear();
        item.Apply();
        if (errors.Count() != 1)
            return QStringLiteral("%1 Einträge: ").arg(errors.Count()) + errorText();
        EXPECT_EQ(errors.Item(1)->NR, 3022) << "Jet's number for a value an index holds already";
        EXPECT_EQ(item.Status(), pattern::StatusNew) << "the item stays unsaved";
        return errors.Item(1)->DescriptionOriginal;
    }

    int rows(const QString &where) { return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + where).toInt(); }
};

TEST_F(UniqueIndexes, ALoginSavedMeanwhileRefusesTheSaveWithTheUsersMessage)
{
    RowWrittenFirst<clsUSERItem> user;
    user.setLOGIN(QStringLiteral("Anna"));
    EXPECT_EQ(refusedSave(user, QStringLiteral("INSERT INTO [USER] (ID, LOGIN) VALUES (900, 'anna')")),
              QStringLiteral("Es gibt bereits einen Benutzer Anna. Bitte geben Sie einen anderen Benutzernamen ein."));
    EXPECT_EQ(rows(QStringLiteral("[USER]")), 1);
}

TEST_F(UniqueIndexes, ACatalogueNumberSavedMeanwhileRefusesTheSave)
{
    const auto expectRefused = [this](auto &entry, const QString &table, const QString &art, const QString &message) {
        SCOPED_TRACE(table.toStdString());
        entry.setART(art);
        entry.setNAME(QStringLiteral("Neu"));
        // The kind of catalogue is compared without regard to case, as every text.
        EXPECT_EQ(refusedSave(entry, QStringLiteral("INSERT INTO %1 (ID, ART, NR, NAME) VALUES (900, '%2', 7, 'x')")
                                         .arg(table, art.toLower())),
                  message);
        // The save's transaction took the other row back with it.
        EXPECT_EQ(rows(table + QStringLiteral(" WHERE ART = '%1' AND NR = 7").arg(art)), 0);
    };
    RowWrittenFirst<clsSTAMM2Item> honour;
    honour.setNR(QStringLiteral("7"));
    expectRefused(honour, QStringLiteral("STAMM2"), QStringLiteral("EH"),
                  QStringLiteral("Die Nr 7 ist bereits vergeben."));
    RowWrittenFirst<clsSTAMM1Item> department;
    department.setNR(7);
    expectRefused(department, QStringLiteral("STAMM1"), QStringLiteral("A"),
                  QStringLiteral("Die Abteilungs-Nr 7 ist bereits vergeben."));
}

TEST_F(UniqueIndexes, AMemberNumberSavedMeanwhileRefusesTheSave)
{
    RowWrittenFirst<clsADRESSENItem> member;
    fillMember(member, QStringLiteral("Berger"), 12);
    EXPECT_EQ(refusedSave(member, QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, MITGL_NR, NAME1, KZEHEMALIG) "
                                                 "VALUES (900, 900, 12, 'Zweite', 0)")),
              QStringLiteral("Die Mitgliedsnummer 12 ist bereits vergeben."));
    EXPECT_EQ(rows(QStringLiteral("ADRESSEN")), 0);
}

// Straight into the table, outside any save: the index still holds, and the message is the layer's own in German.
TEST_F(UniqueIndexes, HoldForEveryWriterAndOnlyWhereTheyShould)
{
    const auto refused = [this](const QString &sql) {
        errors.Clear();
        const writecheck::TestWrites planted("a row written straight into the table, outside any save, as the test's "
                                             "case");
        const bool written = db().ExecuteSQL(sql, QStringLiteral("Test"), QStringLiteral("insert"));
        return written ? QStringLiteral("geschrieben") : errors.Item(errors.Count())->DescriptionOriginal;
    };
    const QString written = QStringLiteral("geschrieben");
    const struct
    {
        const char *sql;
        const char *outcome; // nullptr: written
    } cases[] = {
        {"INSERT INTO [USER] (ID, LOGIN) VALUES (1, 'anna')", nullptr},
        {"INSERT INTO [USER] (ID, LOGIN) VALUES (2, 'ANNA')",
         "Der Wert in LOGIN ist in der Tabelle USER bereits vergeben; ein eindeutiger Index lässt ihn kein zweites "
         "Mal zu."},
        {"INSERT INTO [USER] (ID, LOGIN) VALUES (3, 'anne')", nullptr},
        {"INSERT INTO STAMM2 (ID, ART, NR, NAME) VALUES (901, 'EH', 1, 'a')", nullptr},
        {"INSERT INTO STAMM2 (ID, ART, NR, NAME) VALUES (902, 'FU', 1, 'b')", nullptr},
        {"INSERT INTO STAMM2 (ID, ART, NR, NAME) VALUES (903, 'EH', 1, 'c')",
         "Der Wert in ART, NR ist in der Tabelle STAMM2 bereits vergeben; ein eindeutiger Index lässt ihn kein "
         "zweites Mal zu."},
        {"INSERT INTO STAMM1 (ID, ART, NR, NAME) VALUES (901, 'B', 0, 'a')", nullptr},
        {"INSERT INTO STAMM1 (ID, ART, NR, NAME) VALUES (902, 'A', 0, 'b')",
         "Der Wert in ART, NR ist in der Tabelle STAMM1 bereits vergeben; ein eindeutiger Index lässt ihn kein "
         "zweites Mal zu."},
        // Member numbers are unique among the current members; a former member keeps the number a new one may
        // get, and contacts have none.
        {"INSERT INTO ADRESSEN (ID, MITGL_NR, KZEHEMALIG) VALUES (1, 5, 0)", nullptr},
        {"INSERT INTO ADRESSEN (ID, MITGL_NR, KZEHEMALIG) VALUES (2, 5, -1)", nullptr},
        {"INSERT INTO ADRESSEN (ID, MITGL_NR, KZEHEMALIG) VALUES (3, 5, -1)", nullptr},
        {"INSERT INTO ADRESSEN (ID, MITGL_NR, KZEHEMALIG) VALUES (4, 0, 0)", nullptr},
        {"INSERT INTO ADRESSEN (ID, MITGL_NR, KZEHEMALIG) VALUES (5, 0, 0)", nullptr},
        {"INSERT INTO ADRESSEN (ID, MITGL_NR, KZEHEMALIG) VALUES (6, 5, 0)",
         "Der Wert in MITGL_NR ist in der Tabelle ADRESSEN bereits vergeben; ein eindeutiger Index lässt ihn kein "
         "zweites Mal zu."},
        {"UPDATE ADRESSEN SET KZEHEMALIG = 0 WHERE ID = 2",
         "Der Wert in MITGL_NR ist in der Tabelle ADRESSEN bereits vergeben; ein eindeutiger Index lässt ihn kein "
         "zweites Mal zu."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(refused(QString::fromUtf8(c.sql)), c.outcome ? QString::fromUtf8(c.outcome) : written);
    }
}

} // namespace

namespace {

// A catalogue entry read by both users: the other one changes it, and this one's delete of the copy it read is
// refused with the message of a refused save, the row kept with the other user's change; read again, it goes.
TEST_F(SeveralUsers, ADeleteOfARowAnotherUserChangedIsRefused)
{
    const auto readTitle = [] {
        clsSTAMM2 titles;
        titles.OpenCollection(QStringLiteral("SELECT * FROM STAMM2 WHERE ART = 'TITEL' AND NR = 1"), QVariantList{});
        return titles.Item(1);
    };
    startOtherUser([&](const QString &command) {
        if (command == QLatin1String("bereit"))
            return QStringLiteral("offen");
        const auto title = readTitle();
        if (!title)
            return QStringLiteral("fehlt");
        title->setNAME(QStringLiteral("Prof. Dr."));
        title->Apply();
        return errors.Count() > 0 ? lastError() : QStringLiteral("gespeichert");
    });
    ASSERT_EQ(other.ask(QStringLiteral("bereit")), QStringLiteral("offen"));
    const auto mine = readTitle();
    ASSERT_TRUE(mine);
    ASSERT_EQ(other.ask(QStringLiteral("speichern")), QStringLiteral("gespeichert"));

    mine->setStatus(pattern::StatusDeleted);
    mine->Apply();
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_TRUE(lastError().startsWith(QStringLiteral("Die Daten wurden mittlerweile von einem anderen Benutzer "
                                                      "geändert.")))
        << lastError().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM STAMM2 WHERE ART = 'TITEL' AND NR = 1")).toString(),
              QStringLiteral("Prof. Dr."));
    other.end();

    errors.Clear();
    const auto fresh = readTitle();
    fresh->setStatus(pattern::StatusDeleted);
    fresh->Apply();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STAMM2 WHERE ART = 'TITEL' AND NR = 1")).toInt(), 0);
}

} // namespace
