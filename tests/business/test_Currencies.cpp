// The currency catalogue: the euro as currency 1 of every club, and currencies saved, read and exported without
// change history.

#include "ClubFixture.h"

#include "tavoro/dues/clsWAEHRUNGEN.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Exercises the currency collection against the fixture's club database: opening it by a bound
// statement, by ID or whole, then reading, saving, exporting and copying its items. Items are
// changed in memory, and Apply writes the insert, update or delete that their status calls for.
// The error collection is checked after each save, and the stored rows are read back by plain SQL
// or a second collection, so that an object's own memory cannot hide a failed write.
class Currencies : public ClubFixture
{
};

TEST_F(Currencies, EveryClubHasTheEuroAsCurrencyOne)
{
    clsWAEHRUNGEN currencies;
    currencies.OpenCollection(QStringLiteral("SELECT * FROM WAEHRUNGEN WHERE ID=?"), QVariantList{1});
    ASSERT_EQ(currencies.CountAll(), 1);
    EXPECT_EQ(currencies.Item(1)->Kuerzel(), QStringLiteral("EUR"));
    EXPECT_EQ(currencies.Item(1)->NAME(), QStringLiteral("Euro"));
    EXPECT_DOUBLE_EQ(currencies.Item(1)->KursEuro(), 1);

    // A currency number that is no row gives the readers nothing.
    for (int wkz : {0, 2}) {
        // A lookup without a row leaves the collection empty, and Item(1) then gives a null
        // pointer.
        clsWAEHRUNGEN none;
        none.OpenCollection(QStringLiteral("SELECT * FROM WAEHRUNGEN WHERE ID=?"), QVariantList{wkz});
        EXPECT_EQ(none.Item(1), nullptr) << wkz;
    }
}

TEST_F(Currencies, SavedWithoutHistory)
{
    // Emptied first, so that the count of 0 at the end covers exactly the insert, the update and
    // the delete below.
    execute(QStringLiteral("DELETE FROM HISTORY"));
    clsWAEHRUNGEN currencies;
    const auto franc = currencies.Add(pattern::StatusNew);
    franc->setKuerzel(QStringLiteral("CHF"));
    franc->setNAME(QStringLiteral("Schweizer Franken"));
    franc->setKursEuro(0.95);
    franc->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    const int id = franc->ID();
    ASSERT_GT(id, 1);
    EXPECT_EQ(franc->Status(), pattern::StatusUnchanged);
    EXPECT_EQ(franc->LUSER(), QStringLiteral("admin"));

    clsWAEHRUNGEN all;
    all.OpenCollection();
    ASSERT_EQ(all.CountAll(), 2) << "the whole table without a statement";
    // The text argument looks the item up by its ID, while the integer argument used elsewhere
    // takes the position.
    const auto loaded = all.Item(QString::number(id));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->NAME(), QStringLiteral("Schweizer Franken"));
    // Exact equality needs a clock that stands still between the save and this call.
    EXPECT_EQ(loaded->LAENDERUNG(), platform::now());
    EXPECT_FALSE(loaded->IsChanged());

    // A text with an apostrophe is stored as it stands.
    loaded->setNAME(QStringLiteral("Franc d'Suisse"));
    loaded->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name FROM WAEHRUNGEN WHERE ID=?"), {id}).toString(),
              QStringLiteral("Franc d'Suisse"));

    loaded->setStatus(pattern::StatusDeleted);
    loaded->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(loaded->Status(), pattern::StatusDeleted);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ID FROM WAEHRUNGEN WHERE ID=?"), {id}).isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM HISTORY")).toInt(), 0);
}

TEST_F(Currencies, ExportAndCopy)
{
    const QString file = folder.filePath(QStringLiteral("waehrungen.txt"));
    clsWAEHRUNGEN empty;
    ASSERT_TRUE(empty.SaveToFile(file));
    EXPECT_EQ(QFileInfo(file).size(), 0);

    clsWAEHRUNGEN currencies;
    currencies.OpenCollection(QString(), 1);
    ASSERT_TRUE(currencies.SaveToFile(file));
    QFile text(file);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    // Only the first fields are compared; the rest of the line is left open.
    EXPECT_TRUE(text.readAll().startsWith("1;EUR;Euro;1;"));

    clsWAEHRUNGEN copies;
    const auto copy = std::dynamic_pointer_cast<clsWAEHRUNGENItem>(currencies.CreateCopy(&copies, 1));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Status(), pattern::StatusNew);
    EXPECT_EQ(copy->ID(), 0);
    EXPECT_EQ(copy->Kuerzel(), QStringLiteral("EUR"));
}

} // namespace
