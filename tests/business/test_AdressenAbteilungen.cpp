// Department memberships of a member: owned by the address item, keyed by department number, saved with the
// owner's key and with change rows.

#include "ClubFixture.h"

#include "pattern/HistoryWriter.h"
#include "platform/BasicConversions.h"
#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsARBEITSDIENST.h"

namespace {

// Stores one member, loads it and puts an empty membership collection under it by hand. The tests
// add rows to that collection or load them into it, then compare the items with the stored columns
// and the recorded changes.
class AdressenAbteilungen : public ClubFixture
{
protected:
    void SetUp() override
    {
        ClubFixture::SetUp();
        history = std::make_shared<RecordingHistory>();
        // The factory hands out the one recorder of the fixture, so change rows of an Apply
        // without a history of its own can be read from history.
        basAllgemein::setHistoryFactory([this] { return history; });
        // ID 1 and ADR_INR 42 differ, so a test can tell whether the owner's key or its row ID was
        // used.
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, MITGL_NR, VORNAME, NAME1, ZAHLART) VALUES (1, 42, "
                               "7, 'Anna', 'Berger', 'RE')"));
        addresses.OpenCollection(QString(), 1);
        member = addresses.Item(1);
        memberships = std::make_shared<clsABTEILUNGEN>();
        memberships->setParent(member.get());
    }

    // A column name can't be bound as a value, so it is put into the statement; the ID is bound.
    QVariant stored(const QString &column, int id)
    {
        return scalar(QStringLiteral("SELECT %1 FROM ABTEILUNGEN WHERE ID=?").arg(column), {id});
    }

    std::shared_ptr<RecordingHistory> history;
    clsADRESSEN addresses;
    std::shared_ptr<clsADRESSENItem> member;
    // Declared after member, so it is destroyed before the item it was given as a raw parent
    // pointer.
    std::shared_ptr<clsABTEILUNGEN> memberships;
};

TEST_F(AdressenAbteilungen, OwnerKindAndWorkDutyFlag)
{
    const auto membership = memberships->Add(pattern::StatusUnchanged, 0, 3);
    EXPECT_EQ(membership->ADR_INR(), 42) << "the owner's key";
    // For a membership with an owner the setter has no effect on the key: 42 is read again, not 5.
    membership->setADR_INR(5);
    EXPECT_EQ(membership->ADR_INR(), 42);

    // Set back first, so that the change seen below can come from setting ART alone. ART still
    // reads empty afterwards, yet the item counts as changed.
    membership->setStatus(pattern::StatusUnchanged);
    membership->setART(QStringLiteral("A"));
    EXPECT_EQ(membership->ART(), QString());
    EXPECT_EQ(membership->Status(), pattern::StatusChanged);

    struct Case
    {
        double soll;
        const char *arbdJn;
    };
    // The hours of the membership set the flag of the owner. 0.5 must give "J", which a value cut
    // to a whole number would miss, and the final 0 shows that the flag also goes back to "N".
    for (const Case &c : {Case{0, "N"}, Case{10, "J"}, Case{0.5, "J"}, Case{0, "N"}}) {
        membership->setARBD_SOLL(c.soll);
        EXPECT_EQ(member->ARBD_JN(), QString::fromLatin1(c.arbdJn)) << c.soll;
    }
}

TEST_F(AdressenAbteilungen, LoadKeysByDepartment)
{
    execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV, BEI_KUE_JN, ART) VALUES (1, 42, "
                           "0, 'A', TRUE, 'A')"));
    execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV) VALUES (2, 42, 0, 'P')"));
    execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV) VALUES (3, 42, 5, 'A')"));
    memberships->OpenCollection(QStringLiteral("SELECT * FROM ABTEILUNGEN WHERE ADR_INR=? ORDER BY NR_ABTEILUNG ASC"),
                                QVariantList{42});
    ASSERT_EQ(memberships->CountAll(), 3);
    // A text asks for the key, a number for the position: Item("5") is department 5, Item(2) the
    // second row loaded.
    EXPECT_EQ(memberships->Item("0")->ID(), 1);
    EXPECT_EQ(memberships->Item("5")->ID(), 3);
    EXPECT_EQ(memberships->Item(2)->ID(), 2) << "the second of department 0 is held without key";
    // The row was stored with BEI_KUE_JN TRUE, yet the getter reads false.
    EXPECT_FALSE(memberships->Item(1)->KZBEI_KUE_JN());
    EXPECT_EQ(memberships->Item(1)->Status(), pattern::StatusUnchanged);
    // The list keeps duplicates, so department 0 appears twice.
    EXPECT_EQ(memberships->GetNRs(), QStringLiteral("0,0,5"));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(AdressenAbteilungen, InsertUpdateAndDelete)
{
    execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, JB, JB2, JB3, JB4, JB5) VALUES (1000, 'A', 55, "
                           "'Fußball', 0, 0, 0, 0, 0)"));
    const auto membership = memberships->Add(pattern::StatusNew, 0, 55);
    membership->setNR_ABTEILUNG(55);
    membership->setEINTRITT(day(2026, 12, 1));
    membership->Apply();
    EXPECT_EQ(membership->Status(), pattern::StatusNew) << "AKTIV is required";
    const QString required = QStringLiteral("Aktiv/Passiv ist nicht ausgefüllt. Dies ist ein Pflichtfeld.");
    // The caller never validated: the refused save tells the user why.
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->DescriptionOriginal, required);
    EXPECT_TRUE(errors.OnlyNotices());
    // Cleared because the checks after the next save expect no entries at all.
    errors.Clear();
    EXPECT_EQ(membership->Validate()->first().Beschreibung, required);

    membership->setAKTIV(QStringLiteral("A"));
    membership->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // Read only after the save has succeeded; the statements below look the row up by it.
    const int id = membership->ID();
    EXPECT_EQ(stored(QStringLiteral("ADR_INR"), id).toInt(), 42);
    EXPECT_TRUE(stored(QStringLiteral("AUSTRITT"), id).isNull()) << "no exit date is stored as none";
    EXPECT_EQ(stored(QStringLiteral("EINTRITT"), id).toDateTime(), day(2026, 12, 1));
    EXPECT_EQ(membership->Abteilung(), QStringLiteral("Fußball"));
    EXPECT_EQ(membership->STAMM1Abteilung()->CountAll(), 1);
    EXPECT_TRUE(history->changes.empty()) << "an insert writes no change rows";

    // The zero date is how a date is cleared in memory; the column must then hold NULL and not
    // that date.
    membership->setEINTRITT(conv::dateTime(conv::zeroDate()));
    membership->setAKTIV(QStringLiteral("P"));
    membership->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_TRUE(stored(QStringLiteral("EINTRITT"), id).isNull()) << "a cleared date is written as none";
    QStringList fields;
    for (const pattern::HistoryChange &change : history->changes) {
        fields << change.Feld;
        EXPECT_EQ(change.ADR_INR, 42);
    }
    // The lists are compared in order and length, so a further changed column or another order
    // fails as well.
    EXPECT_EQ(fields, (QStringList{QStringLiteral("EINTRITT"), QStringLiteral("AKTIV")}));

    // A recorder of its own keeps the deletion apart from the two changes recorded above.
    RecordingHistory deletions;
    membership->setStatus(pattern::StatusDeleted);
    membership->Apply(&deletions);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ID FROM ABTEILUNGEN WHERE ID=?"), {id}).isNull());
    // A deletion is one row for the whole record: no field name, the department as the old value
    // and a fixed word as the new one.
    ASSERT_EQ(deletions.changes.size(), 1u);
    EXPECT_EQ(deletions.changes[0].TABELLE, QStringLiteral("ABTEILUNGEN"));
    EXPECT_EQ(deletions.changes[0].Feld, QString());
    EXPECT_EQ(deletions.changes[0].WERTALT.toString(), QStringLiteral("Abteilung 55"));
    EXPECT_EQ(deletions.changes[0].WERTNEU.toString(), QStringLiteral("GELÖSCHT"));
}

TEST_F(AdressenAbteilungen, WorkDutyEntriesOfTheDepartment)
{
    // Membership ID 9 and department 5 differ on purpose of the check: entry 1 matches department
    // and member, entry 2 carries the membership's ID, entry 3 the right department of another
    // member. Matching by ID would find entry 2, leaving out the member would add entry 3.
    execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV) VALUES (9, 42, 5, 'A')"));
    execute(QStringLiteral("INSERT INTO ARBEITSDIENST (ID, ID_ABT, ADR_INR, STUNDEN) VALUES (1, 5, 42, 2)"));
    execute(QStringLiteral("INSERT INTO ARBEITSDIENST (ID, ID_ABT, ADR_INR, STUNDEN) VALUES (2, 9, 42, 3)"));
    execute(QStringLiteral("INSERT INTO ARBEITSDIENST (ID, ID_ABT, ADR_INR, STUNDEN) VALUES (3, 5, 43, 4)"));
    memberships->OpenCollection(QStringLiteral("SELECT * FROM ABTEILUNGEN WHERE ADR_INR=?"), QVariantList{42});
    const auto entries = memberships->Item("5")->ARBEITSDIENST();
    ASSERT_EQ(entries->CountAll(), 1) << "by department number and member, not by the membership's ID";
    EXPECT_EQ(entries->Item(1)->ID(), 1);
    // The second call returns the same collection, not a newly loaded one.
    EXPECT_EQ(memberships->Item("5")->ARBEITSDIENST(), entries);
}

} // namespace
