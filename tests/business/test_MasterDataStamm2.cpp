// Simple catalogues: validation, the renumbering carried into the referring table of each catalogue (all or
// nothing), and the two questions asked before an entry is deleted.

#include "ClubFixture.h"

#include "tavoro/masterdata/clsSTAMM2.h"

namespace {

// Works on a collection held in m_rows, which either helper replaces. A test can therefore still
// query the collection after saving the entry, as the last test does with GetIDs, but only for the
// most recent entry.
class MasterDataStamm2 : public ClubFixture
{
protected:
    // NR is bound as a number, so text that is no number would search for NR 0. ART and NR
    // together name an entry, since the same number may occur in several catalogues.
    std::shared_ptr<clsSTAMM2Item> entry(const QString &art, const QString &nr)
    {
        m_rows = std::make_shared<clsSTAMM2>();
        m_rows->OpenCollection(QStringLiteral("SELECT * FROM STAMM2 WHERE ART=? AND NR=?"),
                               QVariantList{art, nr.toDouble()});
        return m_rows->Item(1);
    }

    // Only fills a new entry; the test itself calls Validate or Apply. NR is passed as text, which
    // lets the validation cases hand in an empty or non-numeric number.
    std::shared_ptr<clsSTAMM2Item> added(const QString &art, const QString &nr, const QString &name)
    {
        m_rows = std::make_shared<clsSTAMM2>();
        auto item = m_rows->Add(pattern::StatusNew);
        item->setART(art);
        item->setNR(nr);
        item->setNAME(name);
        return item;
    }

    std::shared_ptr<clsSTAMM2> m_rows;
};

TEST_F(MasterDataStamm2, ValidationStopsAtTheFirstFailedRule)
{
    struct Case
    {
        const char *art;
        const char *nr;
        const char *name;
        QStringList expected;
    };
    // The first row lacks both number and name but expects only the NR message, which shows that
    // checking ends at the first failure. TITEL 2 has to be taken in the club's data already,
    // while 2 in EH has to be free.
    const Case cases[] = {
        {"EH", "", "", {QStringLiteral("NR:0:Bitte weisen Sie eine gültige Nr zu.")}},
        {"EH", "abc", "Ehrennadel", {QStringLiteral("NR:0:Bitte weisen Sie eine gültige Nr zu.")}},
        {"EH", "-2", "Ehrennadel", {QStringLiteral("NR:0:Bitte weisen Sie eine gültige Nr zu.")}},
        {"EH", "4", "", {QStringLiteral("NAME:0:Bitte weisen Sie einen Namen zu.")}},
        {"TITEL", "2", "Dipl.-Ing.", {QStringLiteral("NR:2:Die Nr 2 ist bereits vergeben.")}},
        {"EH", "2", "Goldene Nadel", {}}, // the same number in another catalogue
        {"eh", "1", "Silberne Nadel", {}},
    };
    // No case is saved, so an accepted entry such as EH 2 cannot take a number from a later case.
    for (const Case &c : cases) {
        auto item = added(QString::fromLatin1(c.art), QString::fromLatin1(c.nr), QString::fromUtf8(c.name));
        EXPECT_EQ(texts(*item->Validate()), c.expected) << c.art << " " << c.nr;
    }

    // A collection that holds a message already comes back unchanged.
    auto brought = std::make_shared<ValCollection>();
    brought->append({QStringLiteral("anderes"), QStringLiteral("X"), vartFalscheingabe});
    // This entry has no number and would earn a message of its own; a size of 1 instead of 2 shows
    // that nothing was appended.
    EXPECT_EQ(added(QStringLiteral("EH"), QString(), QString())->Validate(brought)->size(), 1);
    // Failed rules are reported through the returned collection alone and raise no entry in the
    // error list.
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// For each catalogue with references: the entry renumbered from 3 to 7 moves its references; other rows stay.
TEST_F(MasterDataStamm2, RenumberingIsCarriedIntoTheReferringTable)
{
    struct Case
    {
        const char *art;
        const char *table;
        const char *column;
    };
    const Case cases[] = {{"EH", "EHRUNGEN", "NR_EH"},
                          {"FU", "FUNKTIONEN", "NR_FU"},
                          {"KM", "KOMMUNIKATION", "NR"},
                          {"ME", "MERKMALE", "NR"},
                          {"WO", "ADRESSEN", "WOHNGEBIET"}};
    // One counter serves the catalogue and the referring tables. Each case uses four IDs: EH takes
    // 901 for its entry and 902 to 904 for the references, FU starts at 905.
    qint32 id = 900;
    for (const Case &c : cases) {
        const QString art = QString::fromLatin1(c.art);
        const QString table = QString::fromLatin1(c.table);
        const QString column = QString::fromLatin1(c.column);
        // Emptying the catalogue first makes the row inserted next the only one with number 3 and
        // leaves 7 free.
        execute(QStringLiteral("DELETE FROM STAMM2 WHERE ART=?"), {art});
        execute(QStringLiteral("INSERT INTO STAMM2 (ID, ART, NR, NAME) VALUES (?, ?, 3, 'Drei')"), {++id, art});
        // Two references to 3 have to move; the one to 4 is the control. After the renumbering the
        // counts are two for 7, one for 4 and none for 3. Table and column names are put in with
        // arg because SQL placeholders can bind only values.
        for (int value : {3, 3, 4})
            execute(QStringLiteral("INSERT INTO %1 (ID, %2) VALUES (?, ?)").arg(table, column), {++id, value});

        // A name change touches only the catalogue.
        auto item = entry(art, QStringLiteral("3"));
        ASSERT_TRUE(item) << c.art;
        item->setNAME(QStringLiteral("Drei neu"));
        item->Apply();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2=3").arg(table, column)).toInt(), 2) << c.art;

        // The same item is saved a second time, so the references must be sought under the 3 it
        // held before this change, even though a save already lies between loading and
        // renumbering.
        item->setNR(QStringLiteral("7"));
        item->Apply();
        ASSERT_EQ(errors.Count(), 0) << c.art << errorText().toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2=7").arg(table, column)).toInt(), 2) << c.art;
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2=4").arg(table, column)).toInt(), 1) << c.art;
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2=3").arg(table, column)).toInt(), 0) << c.art;
        EXPECT_FALSE(item->IsDirty()) << c.art;
    }
}

TEST_F(MasterDataStamm2, CataloguesWithoutReferencesChangeOnlyTheirRow)
{
    // Donation kind 3 and dues key 3 share BJOURNAL.BS_NR; a kind of contribution is a booking's ART.
    execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ART, BS_NR) VALUES (1, '2', 3)"));
    execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ART, BS_NR) VALUES (2, '3', 3)"));
    // Three columns hold 3, so a change carried into one of them by mistake would break the joined
    // "333" checked at the end.
    execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, BEITR_ART, ZW, BERECH_ART, JB, JB2, JB3, JB4, JB5) "
                           "VALUES (77, 'B', 5, 'Schlüssel', 3, 3, '3', 0, 0, 0, 0, 0)"));
    for (const char *art : {"BA", "SPENDE", "ANREDE", "TITEL", "ZAHLW", "BERART"}) {
        auto item = entry(QString::fromLatin1(art), QStringLiteral("3"));
        ASSERT_TRUE(item) << art;
        item->setNR(QStringLiteral("60"));
        item->Apply();
        ASSERT_EQ(errors.Count(), 0) << art << errorText().toStdString();
        // The row is read back by its ID, because its number has just changed.
        EXPECT_EQ(scalar(QStringLiteral("SELECT NR FROM STAMM2 WHERE ID=?"), {item->ID()}).toInt(), 60) << art;
    }
    // The & joins the columns as text: ART 2 and BS_NR 3 give "23". Had BS_NR followed a
    // renumbering to 60, this would read "260".
    EXPECT_EQ(scalar(QStringLiteral("SELECT ART & BS_NR FROM BJOURNAL WHERE ID=1")).toString(), QStringLiteral("23"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ART & BS_NR FROM BJOURNAL WHERE ID=2")).toString(), QStringLiteral("33"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT BEITR_ART & ZW & BERECH_ART FROM STAMM1 WHERE ID=77")).toString(),
              QStringLiteral("333"));
}

TEST_F(MasterDataStamm2, AFailingReferenceRollsTheRenumberingBack)
{
    execute(QStringLiteral("INSERT INTO STAMM2 (ID, ART, NR, NAME) VALUES (901, 'EH', 3, 'Ehrennadel')"));
    execute(QStringLiteral("INSERT INTO EHRUNGEN (ID, NR_EH) VALUES (1, 3)"));
    // The trigger aborts every UPDATE on EHRUNGEN while STAMM2 stays writable, so the save fails
    // at the reference and not at the catalogue row.
    ASSERT_TRUE(db().ExecuteNative(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON EHRUNGEN BEGIN "
                                                  "SELECT RAISE(ABORT, 'gesperrt'); END"),
                                   {}, QStringLiteral("Test"), QStringLiteral("trigger")));
    auto item = entry(QStringLiteral("EH"), QStringLiteral("3"));
    item->setNR(QStringLiteral("7"));
    item->setNAME(QStringLiteral("Goldene Ehrennadel"));
    item->Apply();
    ASSERT_EQ(errors.Count(), 1);
    // QString compares case-sensitively, and the reported name is spelled differently from the
    // class clsSTAMM2Item.
    EXPECT_EQ(errors.Item(1)->Objekt, QStringLiteral("clsStamm2Item"));
    // Number and name were changed in one save, so both must be back: "3Ehrennadel" and not
    // "7Goldene Ehrennadel".
    EXPECT_EQ(scalar(QStringLiteral("SELECT NR & NAME FROM STAMM2 WHERE ID=901")).toString(),
              QStringLiteral("3Ehrennadel"));
    // The object in memory returns to the stored values too; otherwise it would show a number the
    // database does not hold.
    EXPECT_EQ(item->NR(), QStringLiteral("3"));
    EXPECT_EQ(item->NAME(), QStringLiteral("Ehrennadel"));
    // The failed save must also close its transaction, not just undo its writes.
    EXPECT_EQ(db().TransactionLevel(), 0);
}

TEST_F(MasterDataStamm2, InUseAndStandardEntries)
{
    // KZSTANDARD is True here and the case for EH 3 still expects false, so the flag does not
    // decide the answer for this catalogue.
    execute(QStringLiteral("INSERT INTO STAMM2 (ID, ART, NR, NAME, KZSTANDARD) VALUES (901, 'EH', 3, 'Nadel', True)"));
    execute(QStringLiteral("INSERT INTO STAMM2 (ID, ART, NR, NAME) VALUES (902, 'WO', 2, 'Nord')"));
    execute(QStringLiteral("INSERT INTO STAMM2 (ID, ART, NR, NAME) VALUES (903, 'FU', 5, 'Kassenwart')"));
    execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, WOHNGEBIET) VALUES (1, 1, 2)"));
    // This booking puts BA 3 in use, while BA 1 stays unused. A booking's ART thus counts as a
    // use, although renumbering a BA entry leaves that column alone.
    execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ART) VALUES (1, '3')"));

    struct Case
    {
        const char *art;
        const char *nr;
        bool inUse;
        bool standard;
    };
    const Case cases[] = {{"EH", "3", false, false}, // an honour is never a standard entry
                          {"WO", "2", true, false},  {"FU", "5", false, false},    {"BA", "3", true, true},
                          {"BA", "1", false, true},  {"ANREDE", "1", false, true}, // salutations are stored as names
                          {"KM", "5", false, true}};
    // BA, ANREDE and KM entries are not inserted above and have to come from the club's data; the
    // assertion names the catalogue if one is lacking.
    for (const Case &c : cases) {
        auto item = entry(QString::fromLatin1(c.art), QString::fromLatin1(c.nr));
        ASSERT_TRUE(item) << c.art;
        EXPECT_EQ(item->KZinUSE(), c.inUse) << c.art << " " << c.nr;
        EXPECT_EQ(item->KZisSTANDARD(), c.standard) << c.art << " " << c.nr;
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(MasterDataStamm2, NewEntriesTakeTheirSavedCopy)
{
    auto item = added(QStringLiteral("FU"), QStringLiteral("4"), QStringLiteral("Jugendwart"));
    item->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // After the insert the entry must count as stored: neither new nor changed.
    EXPECT_EQ(item->Status(), pattern::StatusUnchanged);
    EXPECT_FALSE(item->IsDirty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT NR FROM STAMM2 WHERE ID=?"), {item->ID()}).toDouble(), 4.0);
    // The collection was filled before the entry was saved, yet it must report the ID the entry
    // has now.
    EXPECT_EQ(m_rows->GetIDs(), QString::number(item->ID()));
}

} // namespace
