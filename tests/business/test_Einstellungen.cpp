// The club's settings row: load rules, the getters that decide values, validation and the save.

#include "ClubFixture.h"

#include "pattern/HistoryWriter.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"

#include <QSignalSpy>

namespace {

// Runs the club's settings row through load, edit, validation and save, and compares what the
// getters return with what the column then holds. Most tests change the row by SQL, load an item
// through settings() and check it; the others start from the loaded item and change it by its
// setters. An item keeps the values it was loaded with, so settings() has to be called after the
// SQL that prepares the row. Saves go through Apply(), and their outcome is read back by SQL or
// from the shared error list.
class Einstellungen : public ClubFixture
{
protected:
    // The collection is a local, so the caller keeps just the item. Positions start at 1, and an
    // empty table would give a null pointer here.
    std::shared_ptr<clsEINSTELLUNGENItem> settings()
    {
        auto collection = std::make_shared<clsEINSTELLUNGEN>();
        collection->OpenCollection();
        return collection->Item(1);
    }
};

TEST_F(Einstellungen, TheClubDatabaseComesWithOneSettingsRow)
{
    auto collection = application->Einstellungen();
    ASSERT_TRUE(collection);
    EXPECT_EQ(collection->CountAll(), 1);
    EXPECT_EQ(application->Einstellungen(), collection) << "the root holds the collection until Reload";
    application->Reload();
    // The old collection is still held, so its address cannot be reused and the inequality proves
    // that a new one was made.
    EXPECT_NE(application->Einstellungen(), collection);

    execute(QStringLiteral("DELETE FROM EINSTELLUNGEN"));
    auto empty = std::make_shared<clsEINSTELLUNGEN>();
    empty->OpenCollection();
    EXPECT_EQ(empty->CountAll(), 0);
    EXPECT_FALSE(empty->Item(1));
}

TEST_F(Einstellungen, NullColumnsLoadByTheirRules)
{
    // The NULLs cover three rules: template numbers become -99, a plain number 0, a text empty.
    // The 17 shows that a stored template number passes through unchanged.
    execute(QStringLiteral("UPDATE EINSTELLUNGEN SET VORLAGEMAHNSTUFE1 = NULL, VORLAGEMAHNSTUFE2_GESAMT = NULL, "
                           "ALTER3 = NULL, VEREINORT = NULL, RECHNUNGSVORLAGE = 17"));
    auto item = settings();
    EXPECT_EQ(item->VORLAGEMAHNSTUFE1(), -99);
    EXPECT_EQ(item->VORLAGEMAHNSTUFE2_GESAMT(), -99);
    EXPECT_EQ(item->RECHNUNGSVORLAGE(), 17);
    EXPECT_EQ(item->ALTER3(), 0);
    EXPECT_EQ(item->VEREINORT(), QString());
    // Replacing NULLs at load is no edit, so the item must not ask to be saved.
    EXPECT_EQ(item->Status(), pattern::StatusUnchanged);

    // A 16-bit template column cannot hold more than 32767: the load ends with an error.
    execute(QStringLiteral("UPDATE EINSTELLUNGEN SET RECHNUNGSVORLAGE_GESAMT = 40000"));
    auto overflow = std::make_shared<clsEINSTELLUNGEN>();
    overflow->OpenCollection();
    // The row is dropped whole rather than loaded with a cut value.
    EXPECT_EQ(overflow->CountAll(), 0);
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("OpenCollection"));
}

TEST_F(Einstellungen, MonthOfTheDuesYear)
{
    // 0 and 13 lie outside the months 1 to 12 and read as 1; 12 is the upper limit and stays.
    for (const auto &[stored, read] : {std::pair{0, 1}, {13, 1}, {12, 12}, {7, 7}}) {
        execute(QStringLiteral("UPDATE EINSTELLUNGEN SET MONATWIRTSCHAFTSJAHR = ?"), {stored});
        auto item = settings();
        EXPECT_EQ(item->MONATWIRTSCHAFTSJAHR(), read) << stored;
        item->setVerein(QStringLiteral("TSV"));
        item->Apply();
        // The test sets just the club name, yet the corrected month reaches the table: a stored 13
        // is 1 after the save.
        EXPECT_EQ(scalar(QStringLiteral("SELECT MONATWIRTSCHAFTSJAHR FROM EINSTELLUNGEN")).toInt(), read) << stored;
    }
}

TEST_F(Einstellungen, DonationTemplatesComplete)
{
    struct Case
    {
        bool party;
        int t1, t2, t3, t4, t5, t6, t7, t8;
        bool complete;
    };
    // Without the party flag, templates 4, 5, 6 and 8 may be missing (first row). With it, a
    // missing 5 is enough to fail (second row). A 0 in template 7 counts as missing too (third
    // row).
    const Case cases[] = {
        {false, 1, 2, 3, -99, -99, -99, 7, -99, true},
        {true, 1, 2, 3, 4, -99, 6, 7, 8, false},
        {false, 1, 2, 3, 4, 5, 6, 0, 8, false},
        {true, 1, 2, 3, 4, 5, 6, 7, 8, true},
    };
    // One item serves every case, so each round must set all nine values, or one left from the
    // round before would decide the result.
    auto item = settings();
    for (const Case &c : cases) {
        item->setKZPOLITISCH(c.party);
        item->setVORLAGESPENDENART1(c.t1);
        item->setVORLAGESPENDENART2(c.t2);
        item->setVORLAGESPENDENART3(c.t3);
        item->setVORLAGESPENDENART4(c.t4);
        item->setVORLAGESPENDENART5(c.t5);
        item->setVORLAGESPENDENART6(c.t6);
        item->setVORLAGESPENDENART7(c.t7);
        item->setVORLAGESPENDENART8(c.t8);
        EXPECT_EQ(item->SpendenvorlagenVollstaendig(), c.complete) << c.party << c.t5 << c.t7;
    }
}

TEST_F(Einstellungen, TheClubBankCodeStaysAsTypedAndAWrongOneIsReported)
{
    auto item = settings();
    EXPECT_TRUE(item->Validate()->isEmpty()) << "an empty club name or bank code is no fault";
    // Seven digits, and codes no bank has (they begin with 0 or 9).
    for (const QString &wrong : {QStringLiteral("1234567"), QStringLiteral("03705019"), QStringLiteral("93705019")}) {
        SCOPED_TRACE(wrong.toStdString());
        item->setBLZ(wrong);
        EXPECT_EQ(item->BLZ(), wrong);
        const ValCollectionPtr messages = item->Validate();
        ASSERT_EQ(messages->size(), 1);
        EXPECT_EQ(messages->at(0).KEY, QStringLiteral("BLZ"));
        item->Apply();
        // A code that fails validation keeps Apply() from writing, so the column still reads as
        // empty.
        EXPECT_EQ(scalar(QStringLiteral("SELECT BLZ FROM EINSTELLUNGEN")).toString(), QString());
    }

    // The same item goes on after three refused saves; a refusal must leave it able to save once
    // the code is right.
    item->setBLZ(QStringLiteral("37050198"));
    EXPECT_TRUE(item->Validate()->isEmpty());
    item->Apply();
    EXPECT_EQ(scalar(QStringLiteral("SELECT BLZ FROM EINSTELLUNGEN")).toString(), QStringLiteral("37050198"));
}

TEST_F(Einstellungen, ASecondSaveWritesEveryColumnChangedSinceTheLoad)
{
    auto item = settings();
    // The spy has to be attached before the setter runs, or the signal is missed.
    QSignalSpy changed(item.get(), &pattern::ItemBase::Changed);
    item->setVerein(QStringLiteral("TSV Musterstadt"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("VEREIN"));
    EXPECT_EQ(changed.at(0).at(2).toString(), QStringLiteral("TSV Musterstadt"));
    EXPECT_EQ(item->Status(), pattern::StatusChanged);
    item->Apply();

    item->setBANKNAME(QStringLiteral("Sparkasse"));
    // VEREIN was already written by the first Apply() but is named again: changes are tracked from
    // the load, not from the last save.
    const pattern::Statement second = item->updateStatement();
    EXPECT_TRUE(second.sql.contains(QStringLiteral("VEREIN=?"))) << second.sql;
    EXPECT_TRUE(second.sql.contains(QStringLiteral("BANKNAME=?"))) << second.sql;
    EXPECT_TRUE(item->IsDirty());
}

TEST_F(Einstellungen, SavingWritesNoHistory)
{
    struct Recorder : pattern::HistoryWriter
    {
        void AddChange(const pattern::HistoryChange &) override { ++count; }
        int count = 0;
    };
    auto recorder = std::make_shared<Recorder>();
    // The lambda holds its own reference to the recorder. The same recorder is also handed to
    // Apply(), so a change reported by either way would be counted.
    basAllgemein::setHistoryFactory([recorder] { return recorder; });
    auto item = settings();
    item->setKONTO(QStringLiteral("123456"));
    item->Apply(recorder.get());
    // Checked first because a failed save would leave the count at 0 as well.
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(recorder->count, 0);
}

TEST_F(Einstellungen, CopyLeavesTheCollectiveReceiptTemplates)
{
    execute(QStringLiteral("UPDATE EINSTELLUNGEN SET VORLAGESPENDENART_SAMMEL_VEREIN = 5, VEREIN = 'TSV'"));
    auto collection = std::make_shared<clsEINSTELLUNGEN>();
    collection->OpenCollection();
    auto copy = std::dynamic_pointer_cast<clsEINSTELLUNGENItem>(collection->CreateCopy(collection.get(), 1));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Verein(), QStringLiteral("TSV"));
    // The source holds 5, so 0 shows that this property was left out, while the club name was
    // carried over.
    EXPECT_EQ(copy->VORLAGESPENDENART_SAMMEL_VEREIN(), 0);
}

} // namespace
