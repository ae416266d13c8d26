// Every road that deletes members asks what other books hold of each (members::setOtherBooks, which the program
// answers with the accounting's bookings): the address's own delete refuses a member another book keeps with that
// book's reason as a notice, "Austritte löschen" passes over her and deletes the others, and a book that could not be
// read deletes nobody. Three former members of 30 June 2026: one no book names, one a book keeps, one whose book
// fails to be read.

#include "ClubFixture.h"

#include "platform/MessageBoxes.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsADRESSENItem.h"
#include "tavoro/members/MemberInOtherBooks.h"

#include <algorithm>
#include <functional>

namespace {

const QString keptReason = QStringLiteral("Dieses Mitglied kann nicht gelöscht werden, da Buchungen der "
                                          "Finanzbuchhaltung es nennen.");

class MemberInOtherBooks : public ClubFixture
{
protected:
    void SetUp() override
    {
        ClubFixture::SetUp();
        for (const qint32 id : {unnamed, kept, unread}) {
            execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, MITGLIED, NAME1, VORNAME, "
                                   "OFFEN, KZEHEMALIG) VALUES (?, ?, ?, ?, True, 'Mitglied', 'Vorname', 0, False)"),
                    {id, id * 10, id * 10, id * 10});
            execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, EINTRITT, AUSTRITT, AKTIV) "
                                   "VALUES (?, ?, 0, ?, ?, 'A')"),
                    {id, id * 10, day(2000, 1, 1), day(2026, 6, 30)});
        }
        // The other book: keeps the second member, and cannot be read for the third when it fails.
        members::setOtherBooks([this](const members::NamedMember &member, const QString &objekt,
                                      const QString &routine) -> std::optional<QString> {
            asked << member.id;
            EXPECT_EQ(member.adrInr, member.id * 10);
            EXPECT_EQ(member.mitglNr, member.id * 10);
            if (member.id == unread && failing) {
                const QString failure = QStringLiteral("Das Buchungsjahr kann nicht gelesen werden.");
                errors.Add(0, failure, failure, objekt, routine);
                return std::nullopt;
            }
            return member.id == kept ? keptReason : QString();
        });
    }

    bool stored(qint32 id)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE ID = ?"), {id}).toInt() == 1;
    }

    // The address's own delete, as the record and the address list make it.
    bool deleteAddress(qint32 id)
    {
        clsADRESSEN list;
        list.setParent(application.get());
        list.OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN WHERE ID = ?"), QVariantList{id});
        if (list.CountAll() != 1)
            return false;
        const auto address = list.Item(1);
        address->setStatus(pattern::StatusDeleted);
        address->Apply();
        return stored(id) == false;
    }

    static constexpr qint32 unnamed = 1;
    static constexpr qint32 kept = 2;
    static constexpr qint32 unread = 3;
    bool failing = false;
    QList<qint32> asked;
};

TEST_F(MemberInOtherBooks, TheAddresssDeleteKeepsWhomAnotherBookKeepsAndTellsWhy)
{
    const struct
    {
        qint32 id;
        bool failing;
        bool deleted;
        const char *told; // the one entry raised, as a notice or as an error; "" for none
        bool notice;
    } cases[] = {
        {kept, false, false,
         "Dieses Mitglied kann nicht gelöscht werden, da Buchungen der Finanzbuchhaltung es nennen.", true},
        {unread, true, false, "Das Buchungsjahr kann nicht gelesen werden.", false},
        {unnamed, false, true, "", false},
        {unread, false, true, "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        failing = c.failing;
        asked.clear();
        errors.Clear();
        EXPECT_EQ(deleteAddress(c.id), c.deleted);
        EXPECT_EQ(asked, QList<qint32>{c.id});
        EXPECT_EQ(stored(c.id), !c.deleted);
        if (*c.told == '\0') {
            EXPECT_EQ(errors.Count(), 0) << errorText();
            continue;
        }
        ASSERT_EQ(errors.Count(), 1) << errorText();
        EXPECT_EQ(errors.Item(1)->DescriptionOriginal.toStdString(), c.told);
        EXPECT_EQ(errors.Item(1)->KZHinweis, c.notice);
    }
}

TEST_F(MemberInOtherBooks, AustritteLoeschenPassesOverWhomAnotherBookKeepsAndDeletesNobodyWhenABookIsUnread)
{
    // A book that fails to be read stops the run: nobody is deleted, also not whom it asked before.
    failing = true;
    EXPECT_EQ(application->DeleteEhemalige(platform::vbNo, day(2026, 12, 1)), 0);
    EXPECT_TRUE(asked.contains(unread));
    for (const qint32 id : {unnamed, kept, unread})
        EXPECT_TRUE(stored(id)) << id;
    errors.Clear();

    failing = false;
    asked.clear();
    EXPECT_EQ(application->DeleteEhemalige(platform::vbNo, day(2026, 12, 1)), 2);
    EXPECT_EQ(errors.Count(), 0) << errorText();
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (QList<qint32>{unnamed, kept, unread}));
    EXPECT_FALSE(stored(unnamed));
    EXPECT_TRUE(stored(kept));
    EXPECT_FALSE(stored(unread));
}

} // namespace
