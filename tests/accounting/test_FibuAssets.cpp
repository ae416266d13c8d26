/*
 * Checks how the items of a year's asset register are validated, written, reloaded, deleted and
 * copied, together with the movements that hang on each asset. The helpers only add and fill items
 * in memory; rows reach the database when a test calls Apply on the asset or on a movement.
 * Validate returns its complaints as a list, while a refused Apply leaves its message in the
 * shared errors collection, which a test must clear before it counts again. Stored results are
 * read back through Reload_Anlagenbuchhaltung or counted directly in the tables.
 */
#include "FibuBalanceFixture.h"

#include "fibu/posting/clsFIBUANLAGEN.h"
#include "fibu/posting/clsFIBUANLAGENZUABGAENGE.h"

// The fixed-asset register of a fiscal year with the movements of its assets.
class FibuAssets : public FibuBalances
{
protected:
    // Fills each field whose absence the first test sees refused, so that a test can clear one and
    // expect exactly one message. The item already lies in the register of the previous year but
    // has no row until the caller applies it.
    std::shared_ptr<clsFIBUANLAGENItem> asset(qint32 inventory, const QString &name)
    {
        auto item = previous->Anlagen()->Add(pattern::StatusNew);
        item->setINVENTARNUMMER(inventory);
        item->setBEZEICHNUNG(name);
        item->setBILANZPOSTEN(QStringLiteral("Betriebs- und Geschäftsausstattung"));
        item->setBILANZKONTO(420);
        item->setGUVKONTO(4830);
        item->setAFA_METHODE(QStringLiteral("linear"));
        return item;
    }

    // The caller has to pair art and list itself: the tests use 1 with Zugaenge, 2 with Abgaenge
    // and 3 with ZugaengeAFA. The item is added but not saved.
    std::shared_ptr<clsFIBUANLAGENZUABGAENGEItem> movement(clsFIBUANLAGENZUABGAENGE &list, qint32 art, double betrag)
    {
        auto item = list.Add(pattern::StatusNew);
        item->setART(art);
        item->setBETRAG(betrag);
        item->setDATUM(fibuDay(2025, 5, 1));
        item->setGRUND(QStringLiteral("Neuanlage von Rasenmäher"));
        return item;
    }

    // Returns -1 when the query gives no rows, so that a failed statement cannot pass for an
    // expected count of 0.
    qint32 count(const QString &sql)
    {
        const DBRecordsetPtr rows =
            previous->myDbLayer()->OpenRecordset(sql, {}, QStringLiteral("Test"), QStringLiteral("count"));
        return rows && rows->RecordCount() > 0 ? rows->Value(0).toInt() : -1;
    }
};

TEST_F(FibuAssets, TheChecksOfAnAssetInTheirOrder)
{
    auto blank = previous->Anlagen()->Add(pattern::StatusNew);
    ValCollectionPtr messages = blank->Validate();
    // The blank item lacks every field and still yields one message: validation stops at the first
    // failure, and the inventory number comes first.
    ASSERT_EQ(messages->size(), 1);
    EXPECT_EQ(messages->at(0).Beschreibung,
              QStringLiteral("Die Eingabe im Feld INVENTARNUMMER ist ungültig, bitte korrigieren Sie Ihre Eingabe."));
    struct Case
    {
        const char *field;
        std::function<void(clsFIBUANLAGENItem &)> clear;
        const char *key;
    };
    // The label in the message and the KEY are separate columns because they differ for one field:
    // GUV-KONTO is shown, GUVKONTO is the key.
    for (const Case &test :
         std::vector<Case>{{"BEZEICHNUNG", [](auto &a) { a.setBEZEICHNUNG(QString()); }, "BEZEICHNUNG"},
                           {"BILANZPOSTEN", [](auto &a) { a.setBILANZPOSTEN(QString()); }, "BILANZPOSTEN"},
                           {"BILANZKONTO", [](auto &a) { a.setBILANZKONTO(0); }, "BILANZKONTO"},
                           {"GUV-KONTO", [](auto &a) { a.setGUVKONTO(0); }, "GUVKONTO"}}) {
        auto item = asset(5, QStringLiteral("Rasenmäher"));
        test.clear(*item);
        messages = item->Validate();
        ASSERT_EQ(messages->size(), 1) << test.field;
        EXPECT_EQ(messages->at(0).Beschreibung,
                  QStringLiteral("Die Eingabe im Feld %1 ist ungültig, bitte korrigieren Sie Ihre Eingabe.")
                      .arg(QLatin1String(test.field)));
        EXPECT_EQ(messages->at(0).KEY, QLatin1String(test.key));
    }

    auto saved = asset(17, QStringLiteral("Rasenmäher"));
    saved->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // A stored asset that is changed keeps its number 17; the uniqueness check must not take its
    // own row for a duplicate.
    saved->setBEZEICHNUNG(QStringLiteral("Aufsitzmäher"));
    EXPECT_TRUE(saved->Validate()->isEmpty());
    auto twin = asset(17, QStringLiteral("Zwilling"));
    messages = twin->Validate();
    ASSERT_EQ(messages->size(), 1);
    EXPECT_EQ(messages->at(0).Beschreibung, QStringLiteral("Diese Inventarnummer [17] ist bereits vergeben."));
    EXPECT_EQ(messages->at(0).ART, vartWertNichtEindeutig);
}

TEST_F(FibuAssets, AnAssetIsWrittenWithItsAdditionsAndDeletedWithAllItsMovements)
{
    auto item = asset(1, QStringLiteral("Rasenmäher"));
    EXPECT_EQ(item->Zugaenge()->CountAll(), 0);
    movement(*item->Zugaenge(), 1, 1000);
    movement(*item->Zugaenge(), 1, 200);
    // A movement saved before its asset is refused: it would belong to no asset.
    auto early = movement(*item->Abgaenge(), 2, 50);
    early->Apply();
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_TRUE(errors.Item(1)->DescriptionOriginal.contains(QStringLiteral("Anlage muss zuerst gespeichert")));
    errors.Clear();

    item->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // Applying the asset also writes its waiting movements: the two additions and the disposal
    // that was refused before, hence three rows.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ANLAGENZUABGAENGE WHERE ID_ANLAGE = %1").arg(item->ID())), 3);
    auto depreciation = movement(*item->ZugaengeAFA(), 3, 120);
    depreciation->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();

    previous->Reload_Anlagenbuchhaltung();
    auto loaded = previous->Anlagen()->Item(1);
    // The sums come from the stored rows now: 1000 + 200 in additions, 50 in disposals and 120 in
    // depreciation.
    EXPECT_EQ(loaded->Zugaenge()->Summe(), euro(1200));
    EXPECT_EQ(loaded->Abgaenge()->Summe(), euro(50));
    EXPECT_EQ(loaded->ZugaengeAFA()->Summe(), euro(120));
    // A movement marked for deletion still counts until it is gone.
    loaded->Zugaenge()->Item(2)->setStatus(pattern::StatusDeleted);
    EXPECT_EQ(loaded->Zugaenge()->Summe(), euro(1200));

    // A changed amount is written with its history.
    auto changed = loaded->Zugaenge()->Item(1);
    changed->setBETRAG(12.5);
    platform::setFixedNow(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    RecordingHistory history;
    changed->Apply(&history);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // The test sets BETRAG alone; LAENDERUNG is in the history because Apply changes it as well.
    EXPECT_EQ(history.fields(), (QStringList{QStringLiteral("BETRAG"), QStringLiteral("LAENDERUNG")}));

    // While its depreciation stands in the books, the asset stays, with a notice.
    loaded->setStatus(pattern::StatusDeleted);
    loaded->Apply();
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_TRUE(errors.Item(1)->KZHinweis);
    EXPECT_EQ(errors.Item(1)->DescriptionOriginal.toStdString(),
              "Die Anlage 1 \"Rasenmäher\" kann nicht gelöscht werden: die Fortschreibung hat ihre Abschreibung von "
              "120,00 gebucht, die in der Finanzbuchhaltung steht. Scheidet die Anlage aus, erfassen Sie bitte einen "
              "Abgang.");
    errors.Clear();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ANLAGEN")), 1);
    // Two additions, one disposal and one depreciation: the refused delete took no movement with
    // it, not even the addition marked as deleted above.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ANLAGENZUABGAENGE")), 4);

    // Without it the asset goes with every movement it has.
    loaded->setStatus(pattern::StatusUnchanged);
    auto booked = loaded->ZugaengeAFA()->Item(1);
    booked->setStatus(pattern::StatusDeleted);
    // The depreciation has to be gone from the table before the asset is applied, or the delete
    // would be refused again.
    booked->Apply();
    loaded->setStatus(pattern::StatusDeleted);
    loaded->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ANLAGENZUABGAENGE")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ANLAGEN")), 0);
}

TEST_F(FibuAssets, AssetsAreFoundByTheirNumberAndCopied)
{
    for (qint32 inventory : {112, 12, 7})
        asset(inventory, QStringLiteral("Anlage %1").arg(inventory))->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    previous->Reload_Anlagenbuchhaltung();
    auto register_ = previous->Anlagen();
    // Without the last argument a part of the value is enough: 112 contains 12 and lies at
    // position 1. With it the whole value must match, which gives position 2.
    EXPECT_EQ(register_->GetPosByValue(QStringLiteral("12"), QStringLiteral("INVENTARNUMMER")), 1);
    EXPECT_EQ(
        register_->GetPosByValue(QStringLiteral("12"), QStringLiteral("INVENTARNUMMER"), QString(), QString(), true),
        2);

    clsFIBUANLAGEN next;
    // Without a position the whole register is copied and no single item is returned. The copies
    // are new items with ID 0 that keep their inventory numbers.
    EXPECT_EQ(register_->CreateCopy(&next), nullptr);
    ASSERT_EQ(next.CountAll(), 3);
    EXPECT_EQ(next.Item(3)->Status(), pattern::StatusNew);
    EXPECT_EQ(next.Item(3)->ID(), 0);
    EXPECT_EQ(next.Item(3)->INVENTARNUMMER(), 7);
    // Into the same year the copy keeps its number and is refused.
    auto twin = std::static_pointer_cast<clsFIBUANLAGENItem>(register_->CreateCopy(register_.get(), 3));
    EXPECT_EQ(twin->Validate()->at(0).KEY, QStringLiteral("INVENTARNUMMER"));
}
