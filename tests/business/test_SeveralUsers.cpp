// Several users on one club file: two processes that open the club themselves and work at the same moments,
// meeting through pipes. Numbers once issued never come again, and a login saved by both at once is saved once.
// The unique indexes behind it, and the messages of a save they refuse.
#include "ClubFixture.h"

#include "platform/BasicConversions.h"
#include "tavoro/core/clsUSERItem.h"
#include "tavoro/masterdata/clsSTAMM1Item.h"
#include "tavoro/masterdata/clsSTAMM2Item.h"
#include "tavoro/members/clsADRESSEN.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <numeric>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// One of the two processes: where it meets the other and where it writes what it did.
class Peer
{
public:
    Peer(int toOther, int fromOther, QString report) : m_toOther(toOther), m_fromOther(fromOther), m_report(report) {}

    // Both processes have come this far; false when the other has gone.
    bool meet() const
    {
        char token = 'x';
        return write(m_toOther, &token, 1) == 1 && read(m_fromOther, &token, 1) == 1;
    }

    void report(const QString &line) { m_lines << line; }

    bool writeReport() const
    {
        QFile file(m_report);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
            return false;
        QTextStream out(&file);
        for (const QString &line : m_lines)
            out << line << '\n';
        return true;
    }

private:
    int m_toOther;
    int m_fromOther;
    QString m_report;
    QStringList m_lines;
};

class SeveralUsers : public ClubFixture
{
protected:
    void SetUp() override
    {
        // Each process opens the club itself: no connection crosses the fork.
        openClub = false;
        ClubFixture::SetUp();
    }

    // Runs `work` in two processes (0 and 1) at once and gives back each one's report lines. A process that fails
    // says why in its last line; its exit closes its pipe, so the other one stops at its next meeting.
    std::vector<QStringList> inTwoProcesses(const std::function<bool(int process, Peer &peer)> &work)
    {
        int zeroToOne[2];
        int oneToZero[2];
        if (pipe(zeroToOne) != 0 || pipe(oneToZero) != 0)
            return {};
        pid_t children[2];
        for (int process = 0; process < 2; ++process) {
            children[process] = fork();
            if (children[process] != 0)
                continue;
            const int toOther = process == 0 ? zeroToOne[1] : oneToZero[1];
            const int fromOther = process == 0 ? oneToZero[0] : zeroToOne[0];
            for (const int end : {zeroToOne[0], zeroToOne[1], oneToZero[0], oneToZero[1]}) {
                if (end != toOther && end != fromOther)
                    close(end);
            }
            Peer peer(toOther, fromOther, reportPath(process));
            // The schema library's dictionary connection was opened before the fork; the club is up to date.
            clsDbLayer::setSchemaHook(nullptr);
            open(QStringLiteral("benutzer%1").arg(process));
            bool ok = errors.Count() == 0;
            if (!ok)
                peer.report(QStringLiteral("geöffnet mit Fehlern: ") + errorText());
            ok = ok && work(process, peer);
            _exit(peer.writeReport() && ok ? 0 : 1);
        }
        for (const int end : {zeroToOne[0], zeroToOne[1], oneToZero[0], oneToZero[1]})
            close(end);
        std::vector<QStringList> reports;
        for (int process = 0; process < 2; ++process) {
            int status = 0;
            EXPECT_EQ(waitpid(children[process], &status, 0), children[process]);
            QFile file(reportPath(process));
            file.open(QIODevice::ReadOnly | QIODevice::Text);
            reports.push_back(QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts));
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "process " << process << ": " << reports.back().value(reports.back().size() - 1).toStdString();
        }
        return reports;
    }

    QString reportPath(int process) const { return folder.filePath(QStringLiteral("bericht%1.txt").arg(process)); }

    // The last error entry, for a process's report.
    QString lastError() const { return errors.Count() > 0 ? errors.Item(errors.Count())->DescriptionOriginal : QString(); }
};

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

// Both processes draw the next higher member number each round; then one of them deletes the member with the
// highest number, which the other process may have drawn. A number once issued never comes again, not even to
// the process that did not draw it.
TEST_F(SeveralUsers, NextHigherMemberNumbersAreNeverIssuedTwice)
{
    constexpr int rounds = 30;
    const std::vector<QStringList> reports = inTwoProcesses([this](int process, Peer &peer) {
        for (int round = 0; round < rounds; ++round) {
            clsADRESSEN list;
            const auto member = list.Add(pattern::StatusNew);
            // Names of their own: the same name and birthday twice is refused as the same person.
            fillMember(*member, QStringLiteral("Prozess %1 Runde %2").arg(process).arg(round), -2);
            member->Apply();
            if (errors.Count() > 0 || member->MITGL_NR() <= 0) {
                const ValCollectionPtr refused = member->Validate();
                peer.report(QStringLiteral("Speichern: ") + lastError() +
                            (refused->isEmpty() ? QString() : refused->first().Beschreibung));
                return false;
            }
            peer.report(QString::number(member->MITGL_NR()));
            if (!peer.meet())
                return false;
            if (round % 2 == process) {
                clsADRESSEN highest;
                highest.OpenCollection(
                    QStringLiteral("SELECT * FROM ADRESSEN WHERE MITGL_NR = (SELECT MAX(MITGL_NR) FROM ADRESSEN)"),
                    QVariantList{});
                const auto doomed = highest.Item(1);
                if (!doomed) {
                    peer.report(QStringLiteral("kein Mitglied zum Löschen"));
                    return false;
                }
                doomed->setStatus(pattern::StatusDeleted);
                doomed->Apply();
                if (errors.Count() > 0) {
                    peer.report(QStringLiteral("Löschen: ") + lastError());
                    return false;
                }
            }
            if (!peer.meet())
                return false;
        }
        return true;
    });
    ASSERT_EQ(reports.size(), 2u);
    std::vector<int> issued;
    for (const QStringList &report : reports) {
        ASSERT_EQ(report.size(), rounds) << report.join(QLatin1Char('\n')).toStdString();
        for (const QString &line : report)
            issued.push_back(line.toInt());
    }
    std::sort(issued.begin(), issued.end());
    EXPECT_EQ(std::set<int>(issued.begin(), issued.end()).size(), issued.size()) << "a number was issued twice";
    // Every draw is one above everything issued before, from 1 on in a new club: no gap, no repeat.
    std::vector<int> expected(2 * rounds);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(issued, expected);

    open();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN")).toInt(), rounds);
    EXPECT_EQ(scalar(QStringLiteral("SELECT WERT FROM SATZZAEHLER WHERE TABELLE='ADRESSEN' AND FELD='MITGL_NR'"))
                  .toInt(),
              2 * rounds);
}

// A user item that lets the other process catch up after its own validation, just before it writes: both have
// found the login free, and both write.
class UserSavedAtOnce : public clsUSERItem
{
public:
    explicit UserSavedAtOnce(const Peer &peer) : m_peer(peer) {}

protected:
    bool beforeWrite(bool inserting) override { return clsUSERItem::beforeWrite(inserting) && m_peer.meet(); }

private:
    const Peer &m_peer;
};

// Both processes create the same login at the same moment, each after its own check found it free. The unique
// index lets one row in; the other save is refused with the users' own message, never SQLite's words.
TEST_F(SeveralUsers, TheSameLoginSavedAtOnceIsSavedOnce)
{
    constexpr int rounds = 40;
    const auto login = [](int process, int round) {
        // The second process types it in capitals: the login is the same without regard to case.
        const QString name = QStringLiteral("kasse%1").arg(round);
        return process == 0 ? name : name.toUpper();
    };
    const std::vector<QStringList> reports = inTwoProcesses([&](int process, Peer &peer) {
        for (int round = 0; round < rounds; ++round) {
            auto user = std::make_shared<UserSavedAtOnce>(peer);
            user->setStatus(pattern::StatusNew);
            user->setLOGIN(login(process, round));
            const qint64 before = errors.Raised();
            user->Apply();
            if (errors.Raised() == before)
                peer.report(QStringLiteral("gespeichert"));
            else if (errors.Raised() == before + 1)
                peer.report(QStringLiteral("abgelehnt|") + lastError());
            else {
                peer.report(QStringLiteral("mehrere Fehler: ") + errorText());
                return false;
            }
        }
        return true;
    });
    ASSERT_EQ(reports.size(), 2u);
    ASSERT_EQ(reports[0].size(), rounds) << reports[0].join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(reports[1].size(), rounds) << reports[1].join(QLatin1Char('\n')).toStdString();
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        const bool firstSaved = reports[0][round] == QLatin1String("gespeichert");
        const bool secondSaved = reports[1][round] == QLatin1String("gespeichert");
        EXPECT_NE(firstSaved, secondSaved) << "exactly one of the two saves goes through";
        const int loser = firstSaved ? 1 : 0;
        EXPECT_EQ(reports[size_t(loser)][round].toStdString(),
                  QStringLiteral("abgelehnt|Es gibt bereits einen Benutzer %1. Bitte geben Sie einen anderen "
                                 "Benutzernamen ein.")
                      .arg(login(loser, round))
                      .toStdString());
    }

    open();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM [USER]")).toInt(), rounds);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT LOGIN) FROM [USER]")).toInt(), rounds);
}

// ---------------------------------------------------------------------------------------------------------------
// The unique indexes of a new club, and what a save reads when one refuses it.

// Another user's row of the same value, written between this item's check and its write. It goes through the
// item's own connection, inside the item's transaction where it has one (another connection would wait for it).
template <class Item>
class RowWrittenFirst : public Item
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
    template <class Item>
    QString refusedSave(RowWrittenFirst<Item> &item, const QString &conflict)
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
    expectRefused(honour, QStringLiteral("STAMM2"), QStringLiteral("EH"), QStringLiteral("Die Nr 7 ist bereits vergeben."));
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
