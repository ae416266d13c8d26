// What hangs on an address from the dues and text side: bookings and donations by kind and period, open and paid
// invoices, letter folders, the currency, and the dues and ranges of its memberships.

#include "ClubFixture.h"

#include "platform/BasicConversions.h"
#include "tavoro/collection/clsRECHNUNGEN.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/dues/clsWAEHRUNGEN.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/texts/clsTXORDNER.h"

namespace {

class AdressenAccounts : public ClubFixture
{
protected:
    void SetUp() override
    {
        ClubFixture::SetUp();
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, NAME1, VORNAME, WKZ, "
                               "KZEHEMALIG) VALUES (1, 42, 42, 7, 'Berger', 'Anna', 1, 0), "
                               "(2, 43, 43, 0, 'Kunz', 'Karl', 1, 0)"));
        // Bookings of every kind of both addresses; one donation is cancelled, one is a debit.
        execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, ART, BUCH_DAT, SOLL, HABEN, KZSTORNIERT) VALUES "
                               "(1, 42, '1', ?, 30, 0, 0), (2, 42, '2', ?, 0, 50, 0), (3, 42, '3', ?, 5, 0, 0), "
                               "(4, 42, '4', ?, 0, 20, 0), (5, 42, '2', ?, 0, 10, -1), (6, 42, '2', ?, 8, 0, 0), "
                               "(7, 43, '1', ?, 99, 0, 0), (8, 42, '1', ?, 12, 0, 0)"),
                {day(2026, 1, 5), day(2026, 2, 1), day(2026, 3, 1), day(2026, 4, 1), day(2026, 5, 1), day(2026, 6, 1),
                 day(2026, 1, 5), day(2025, 7, 1)});
        member = loaded(42);
    }

    std::shared_ptr<clsADRESSENItem> loaded(qint32 key)
    {
        lists.push_back(std::make_shared<clsADRESSEN>());
        lists.back()->OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR=?"), QVariantList{key});
        return lists.back()->Item(1);
    }

    static QList<qint32> ids(const pattern::CollectionBase &collection)
    {
        QList<qint32> found;
        for (const pattern::ItemPtr &item : collection.items())
            found << item->ID();
        return found;
    }

    std::vector<std::shared_ptr<clsADRESSEN>> lists;
    std::shared_ptr<clsADRESSENItem> member;
};

TEST_F(AdressenAccounts, BookingsAndDonationsByKindAndPeriod)
{
    QDateTime from;
    QDateTime to;
    const auto bookings = member->Kontobuchungen(QString(), &from, &to);
    EXPECT_EQ(from, day(1900, 1, 1));
    EXPECT_EQ(to, day(2199, 12, 31));
    EXPECT_EQ(ids(*bookings), (QList<qint32>{1, 3, 4, 8}));
    EXPECT_EQ(bookings->ART(), QStringLiteral("'1','3','4'"));
    // The balance of the account counts the same kinds: 30 + 5 + 12 - 20.
    EXPECT_EQ(bookings->Kontostand(), money::Amount::fromCents(2700));

    QDateTime year = day(2026, 1, 1);
    QDateTime spring = day(2026, 3, 31);
    EXPECT_EQ(ids(*member->Kontobuchungen(QString(), &year, &spring)), (QList<qint32>{1, 3}));
    EXPECT_EQ(ids(*member->Kontospenden()), (QList<qint32>{2, 5, 6}));
    EXPECT_EQ(ids(*member->KontospendenAlle(day(2026, 1, 1), day(2026, 12, 31))), (QList<qint32>{2, 4, 5, 6}));
    // For the collective receipt only credits that count as donations and were not cancelled.
    EXPECT_EQ(ids(*member->KontospendenAlle(day(2026, 1, 1), day(2026, 12, 31), true)), (QList<qint32>{2, 4}));
    // A statement of the caller's own loads the collection, which keeps the kinds its balance counts.
    const auto own = member->Kontobuchungen(QStringLiteral("SELECT * FROM BJOURNAL WHERE ID=7"));
    EXPECT_EQ(ids(*own), (QList<qint32>{7}));
    EXPECT_EQ(own->ART(), QStringLiteral("'1','3','4'"));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(AdressenAccounts, InvoicesFoldersAndCurrency)
{
    execute(QStringLiteral("INSERT INTO RECHNUNGEN (ID, ADR_INR, KZBEZAHLT) VALUES (1, 42, 0), (2, 42, -1), "
                           "(3, 43, 0), (4, 42, 0)"));
    // Beside the standard folders "Briefe" (1) and "Vorlagen" (2) of every club.
    execute(QStringLiteral("INSERT INTO TXORDNER (ID, NAME, KZSTANDARD, KZVORLAGENORDNER) VALUES (3, 'Eigene', 0, 0)"));
    EXPECT_EQ(ids(*member->RechnungenOffen()), (QList<qint32>{1, 4}));
    EXPECT_EQ(ids(*member->RechnungenBezahlt()), (QList<qint32>{2}));
    const auto folders = member->TXOrdner();
    EXPECT_EQ(ids(*folders), (QList<qint32>{1}));
    EXPECT_EQ(folders->ADR_INROwner(), 42);
    const auto currency = member->Waehrung();
    ASSERT_TRUE(currency);
    EXPECT_EQ(currency->Kuerzel(), QStringLiteral("EUR"));

    // Held until ClearChilds.
    EXPECT_EQ(member->RechnungenOffen(), member->RechnungenOffen());
    const auto before = member->RechnungenOffen();
    member->ClearChilds();
    EXPECT_NE(member->RechnungenOffen(), before);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(AdressenAccounts, DuesAndRangesOfTheMemberships)
{
    execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, BERECH_ART, ZW, ABTEILUNG_NR, JB, JB2, JB3, JB4, "
                           "JB5) VALUES (900, 'B', 5, 'Jugend', '1', 1, 0, 60, 0, 0, 0, 0), "
                           "(901, 'B', 9, 'Tennis', '1', 1, 4, 45.5, 0, 0, 0, 0)"));
    execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV) VALUES (1, 42, 0, 'A'), "
                           "(2, 42, 4, 'A')"));
    execute(QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ART, ADR_INR, NR_ABTEILUNG, NR_BS) VALUES "
                           "(1, 'B', 42, 0, 5), (2, 'B', 42, 4, 9)"));
    const struct
    {
        qint16 von, bis;
        bool abt, bs;
    } cases[] = {
        {0, 0, true, false}, {1, 3, false, false}, {3, 5, true, true}, {5, 9, false, true}, {-1, -1, true, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(member->HasABT(c.von, c.bis), c.abt) << c.von << '-' << c.bis;
        EXPECT_EQ(member->HasBS(c.von, c.bis), c.bs) << c.von << '-' << c.bis;
    }
    EXPECT_EQ(member->LaufenderBeitrag(), money::Amount::fromCents(10550));
    // An address without any membership is in every department range that starts below 0.
    const auto contact = loaded(43);
    EXPECT_TRUE(contact->HasABT(-1, 3));
    EXPECT_FALSE(contact->HasABT(0, 3));
    EXPECT_TRUE(contact->LaufenderBeitrag().isZero());
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

} // namespace
