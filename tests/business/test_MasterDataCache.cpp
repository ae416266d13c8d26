// The catalogue cache: one shared collection per catalogue until the root's Reload, the uncached questions about
// a department's dues keys, and the save of all loaded catalogues in one transaction.

#include "ClubFixture.h"

#include "platform/BasicConversions.h"
#include "tavoro/masterdata/clsBLZ.h"
#include "tavoro/masterdata/clsPLZ.h"
#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/masterdata/clsSTAMM2.h"
#include "tavoro/masterdata/clsSTAMMDATEN.h"

namespace {

// Adds two helpers that work on the database past the cache: one stores dues keys, the other makes
// a table refuse updates so that a save fails halfway.
class MasterDataCache : public ClubFixture
{
protected:
    // Dues keys are the rows with ART 'B' in STAMM1, the table that also holds the departments
    // under 'A'. A key must be stored before the cached list of keys is first read, or that list
    // will not contain it.
    void addKey(qint32 id, double nr, qint32 abteilung)
    {
        execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, ABTEILUNG_NR, ZW, ZEICHEN1, JB, JB2, JB3, JB4, "
                               "JB5) VALUES (?, 'B', ?, 'Schlüssel', ?, 1, 'Beitrag', 0, 0, 0, 0, 0)"),
                {id, nr, abteilung});
    }

    // RAISE(ABORT) undoes the failing statement but leaves the surrounding transaction open with
    // its earlier changes. Those disappear only if the saving code rolls back, which is what the
    // tests check. Inserts and reads still work.
    void refuseUpdatesOf(const QString &table)
    {
        // A failed ASSERT in a helper leaves the helper, not the calling test.
        ASSERT_TRUE(db().ExecuteNative(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE UPDATE ON %1 BEGIN "
                                                      "SELECT RAISE(ABORT, 'gesperrt'); END")
                                           .arg(table),
                                       {}, QStringLiteral("Test"), QStringLiteral("refuseUpdatesOf")));
    }
};

TEST_F(MasterDataCache, EachCatalogueIsReadOnceAndShared)
{
    auto cache = application->Stammdaten();
    ASSERT_TRUE(cache);
    EXPECT_EQ(application->Stammdaten(), cache);
    EXPECT_EQ(cache->Parent(), application.get());

    auto anreden = cache->ANREDE();
    EXPECT_EQ(anreden->CountAll(), 5);
    EXPECT_EQ(anreden->NAME(), QStringLiteral("Anreden"));
    EXPECT_EQ(anreden->Parent(), cache.get());
    EXPECT_EQ(cache->Spendenschluessel()->NAME(), QStringLiteral("Spendenschlüssel"));
    EXPECT_EQ(cache->Spendenschluessel()->Item(1)->NAME(), QStringLiteral("Geldspende"));

    // A second get returns the same collection, with its unsaved edits and without reading again.
    anreden->Item(1)->setNAME(QStringLiteral("Herrn"));
    // The sixth entry goes into the table behind the cache's back. The count stays at 5 until the
    // Reload and is 6 afterwards.
    execute(QStringLiteral("INSERT INTO STAMM2 (ID, ART, NR, NAME) VALUES (900, 'ANREDE', 6, 'Divers')"));
    EXPECT_EQ(cache->ANREDE(), anreden);
    EXPECT_EQ(cache->ANREDE()->CountAll(), 5);
    EXPECT_EQ(cache->ANREDE()->Item(1)->NAME(), QStringLiteral("Herrn"));

    // After the root's Reload the catalogue is read again into a new collection.
    application->Reload();
    auto fresh = application->Stammdaten();
    // The old cache and its collection are still held here, so a new object cannot have the same
    // address by chance and the comparison is reliable.
    EXPECT_NE(fresh, cache);
    EXPECT_NE(fresh->ANREDE(), anreden);
    EXPECT_EQ(fresh->ANREDE()->CountAll(), 6);

    // The other catalogues, each with its statement.
    EXPECT_EQ(fresh->Abteilungen()->CountAll(), 1);
    EXPECT_EQ(fresh->Abteilungen()->Item(1)->NAME(), QStringLiteral("Hauptverein"));
    EXPECT_EQ(fresh->Kommunikationen()->CountAll(), 9);
    EXPECT_EQ(fresh->Beitragsarten()->CountAll(), 4);
    EXPECT_EQ(fresh->TITEL()->Item(3)->NAME(), QStringLiteral("Prof. Dr."));
    // A catalogue without entries is still a collection with its name, not a null pointer.
    EXPECT_EQ(fresh->Ehrungen()->CountAll(), 0);
    EXPECT_EQ(fresh->Ehrungen()->NAME(), QStringLiteral("Ehrungen"));
    EXPECT_EQ(fresh->Banken()->CountAll(), 0);
    EXPECT_EQ(fresh->PLZ()->CountAll(), 0);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(MasterDataCache, DuesKeysOfADepartmentAndTheirUse)
{
    addKey(501, 7, 3);
    addKey(502, 4, 3);
    addKey(503, 5, 2);
    auto cache = application->Stammdaten();
    // Key 7 is stored before key 4, yet 4 comes first: the keys are sorted by NR. Key 503 of
    // department 2 is missing here but counts in the full list of three.
    auto first = cache->BeitragsschluesselAbteilung(3);
    auto second = cache->BeitragsschluesselAbteilung(3);
    EXPECT_NE(first, second) << "read anew on every call";
    ASSERT_EQ(first->CountAll(), 2);
    EXPECT_EQ(first->Item(1)->NR(), 4);
    EXPECT_EQ(first->Item(2)->NR(), 7);
    EXPECT_EQ(cache->Beitragsschluessel()->CountAll(), 3);

    // Two current key assignments and three current memberships of department 3 make six pairs.
    const QDateTime lastYear = conv::dateTime(QDate(2025, 6, 30));
    const QDateTime thisYear = conv::dateTime(QDate(2026, 6, 30));
    // Assignment 1 has no end and 2 ends in June 2026, so both count; 3 ended in 2025 and does
    // not.
    for (const auto &[id, end] : {std::pair{1, QVariant()}, {2, QVariant(thisYear)}, {3, QVariant(lastYear)}})
        execute(QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, NR_ABTEILUNG, NR_BS, DATUM2) VALUES (?, 3, 7, ?)"),
                {id, end});
    // The count is a product, so two current assignments with no membership give 2 * 0 = 0.
    EXPECT_EQ(cache->UsedCount(3), 0) << "no membership yet";
    // A missing leaving date and the zero date both mean that the member has not left. With the
    // one in 2026 that makes three, and the exit in 2025 drops out: 2 * 3 = 6.
    for (const auto &[id, exit] : {std::pair{1, QVariant()},
                                   {2, QVariant(conv::dateTime(conv::zeroDate()))},
                                   {3, QVariant(thisYear)},
                                   {4, QVariant(lastYear)}})
        execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, NR_ABTEILUNG, AUSTRITT) VALUES (?, 3, ?)"), {id, exit});
    EXPECT_EQ(cache->UsedCount(3), 6);
    // Department 2 has a key, but neither an assignment nor a membership.
    EXPECT_EQ(cache->UsedCount(2), 0);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(MasterDataCache, ApplySavesTheLoadedCataloguesTogether)
{
    auto cache = application->Stammdaten();
    auto titel = cache->TITEL();
    auto arten = cache->Beitragsarten();
    titel->Item(1)->setNAME(QStringLiteral("Dr. med."));
    // A new entry is given its ART here. The catalogues share the table STAMM2, and 'BA' is what
    // places the entry among the kinds of dues.
    auto neu = arten->Add(pattern::StatusNew);
    neu->setART(QStringLiteral("BA"));
    neu->setNR(QStringLiteral("5"));
    neu->setNAME(QStringLiteral("Umlage"));
    cache->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM STAMM2 WHERE ART='TITEL' AND NR=1")).toString(),
              QStringLiteral("Dr. med."));
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM STAMM2 WHERE ART='BA' AND NR=5")).toString(),
              QStringLiteral("Umlage"));
    // After a successful save the entry counts as unchanged, so a later save has nothing to write
    // for it.
    EXPECT_FALSE(titel->Item(1)->IsDirty());
    // Level 0 shows that the save closed the transaction it opened. This must hold after a failure
    // too, or later work would run inside a transaction left open.
    EXPECT_EQ(db().TransactionLevel(), 0);

    // A failure in a later catalogue takes back the earlier ones: one transaction for all.
    arten->Item(2)->setNAME(QStringLiteral("Spenden"));
    auto bank = cache->Banken()->Add(pattern::StatusNew);
    bank->setBLZ(37040044);
    bank->setBANKNAME(QStringLiteral("Bank"));
    // The bank is new and will be inserted, so the trigger must stand on INSERT; refuseUpdatesOf
    // would not stop it.
    ASSERT_TRUE(db().ExecuteNative(QStringLiteral("CREATE TRIGGER refuse_BLZ BEFORE INSERT ON BLZ BEGIN "
                                                  "SELECT RAISE(ABORT, 'gesperrt'); END"),
                                   {}, QStringLiteral("Test"), QStringLiteral("trigger")));
    cache->Apply();
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM STAMM2 WHERE ART='BA' AND NR=2")).toString(),
              QStringLiteral("Spende"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BLZ")).toInt(), 0);
    EXPECT_EQ(db().TransactionLevel(), 0);
    // Nothing looks saved that the rollback took back: the edited entry shows the stored name again and stays
    // changed, the new bank stays new with what was typed.
    EXPECT_EQ(arten->Item(2)->NAME(), QStringLiteral("Spende"));
    EXPECT_EQ(arten->Item(2)->Status(), pattern::StatusChanged);
    EXPECT_EQ(bank->Status(), pattern::StatusNew);
    // The ID stays 0 because no row exists. Status and ID together let a later save insert the
    // bank.
    EXPECT_EQ(bank->ID(), 0);
    EXPECT_EQ(bank->BANKNAME(), QStringLiteral("Bank"));
}

TEST_F(MasterDataCache, DepartmentsAndDonationKindsAreNotSavedByTheCache)
{
    auto cache = application->Stammdaten();
    auto abteilungen = cache->Abteilungen();
    abteilungen->Item(1)->setNAME(QStringLiteral("TSV"));
    // Apply passes over the department list without reporting an error. The edit stays in memory,
    // still marked as changed, and the table keeps the old name.
    cache->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM STAMM1 WHERE ART='A' AND NR=0")).toString(),
              QStringLiteral("Hauptverein"));
    EXPECT_EQ(abteilungen->Item(1)->Status(), pattern::StatusChanged);
    EXPECT_TRUE(abteilungen->Item(1)->IsDirty()) << "no saved copy renewed";
}

TEST_F(MasterDataCache, AnErrorEarlierInTheOperationSavesNothingAndRestoresTheSavedCopies)
{
    auto cache = application->Stammdaten();
    auto titel = cache->TITEL();
    titel->Item(1)->setNAME(QStringLiteral("Dr. phil."));
    {
        // The scope marks one operation, and the braces end it before the second save. An error
        // raised inside it makes Apply give up, although the catalogue itself has nothing wrong.
        pattern::ErrorScope operation(basAllgemein::memberContext());
        basAllgemein::ErrorHandling(1, QStringLiteral("früherer Fehler"), QStringLiteral("Test"),
                                    QStringLiteral("Test"));
        cache->Apply();
    }
    // Apply adds no error of its own; the one counted here is the earlier one.
    EXPECT_EQ(errors.Count(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM STAMM2 WHERE ART='TITEL' AND NR=1")).toString(),
              QStringLiteral("Dr."));
    // The typed name is gone from memory as well, so the edit has to be made again before the next
    // save.
    EXPECT_EQ(titel->Item(1)->NAME(), QStringLiteral("Dr."));
    EXPECT_EQ(db().TransactionLevel(), 0);

    // The error of that earlier work, still in the collection, does not stop the next save.
    titel->Item(1)->setNAME(QStringLiteral("Dr. phil."));
    // The same edit now goes through outside the scope. The count remains 1, so what matters is an
    // error within the current operation, not an old one in the collection.
    cache->Apply();
    EXPECT_EQ(errors.Count(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM STAMM2 WHERE ART='TITEL' AND NR=1")).toString(),
              QStringLiteral("Dr. phil."));
}

// Key number 3 is referred to from BEITRAGSSCHLUESSEL and BJOURNAL, and a new number must reach
// both together with STAMM1. The changed kind of dues is unrelated and shows that the whole save
// stands or falls as one.
TEST_F(MasterDataCache, ARenumberedDuesKeyFailsTogetherWithTheOtherCatalogues)
{
    addKey(501, 3, 0);
    execute(QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, NR_ABTEILUNG, NR_BS) VALUES (1, 0, 3)"));
    execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ART, BS_NR) VALUES (1, '1', 3)"));
    auto cache = application->Stammdaten();
    cache->Beitragsarten()->Item(1)->setNAME(QStringLiteral("Mitgliedsbeitrag"));
    auto key = cache->Beitragsschluessel()->Item(1);
    key->setNR(9);
    // The update of the journal is refused, so neither the key, nor its other reference, nor the
    // kind of dues may keep a new value.
    refuseUpdatesOf(QStringLiteral("BJOURNAL"));
    cache->Apply();
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NR FROM STAMM1 WHERE ID=501")).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NR_BS FROM BEITRAGSSCHLUESSEL WHERE ID=1")).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM STAMM2 WHERE ART='BA' AND NR=1")).toString(),
              QStringLiteral("Beitrag"));
    // The object shows the stored number again, so memory and table agree after the rollback.
    EXPECT_EQ(key->NR(), 3);

    // Without the obstacle the same save carries the number into its references.
    errors.Clear();
    ASSERT_TRUE(db().ExecuteNative(QStringLiteral("DROP TRIGGER refuse_BJOURNAL"), {}, QStringLiteral("Test"),
                                   QStringLiteral("trigger")));
    // The failed save put the key back to 3, so the 9 must be set again; otherwise there would be
    // no new number to carry over.
    key->setNR(9);
    cache->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT NR_BS FROM BEITRAGSSCHLUESSEL WHERE ID=1")).toInt(), 9);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BS_NR FROM BJOURNAL WHERE ID=1")).toInt(), 9);
}

} // namespace
