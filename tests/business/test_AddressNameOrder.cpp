// The order in which the runs take their members: by surname and first name in the German order, members of one
// name in the order they were stored, each member's rows in the order given. A run over a few of the club's
// addresses has SQLite sort its own; a run over many reads the place of every address from the index of the names.
// Both give the same order.

#include "ClubFixture.h"

#include "core/AddressNameOrder.h"
#include "SqliteDatabase.h"
#include "StatementRecorder.h"

namespace {

class AddressNameOrder : public ClubFixture
{
protected:
    void SetUp() override
    {
        ClubFixture::SetUp();
        // Stored against the order of their names; 7 and 5 have one name in two cases, 7 stored first.
        addAddress(4, QStringLiteral("Zeller"), QStringLiteral("Zora"));
        addAddress(7, QStringLiteral("müller"), QStringLiteral("Hans"));
        addAddress(6, QStringLiteral("Äbi"), QStringLiteral("Xaver"));
        addAddress(5, QStringLiteral("Müller"), QStringLiteral("Hans"));
        addAddress(8, QStringLiteral("Müller"), QStringLiteral("Anton"));
        for (qint32 key = 100; key < 140; ++key)
            addAddress(key, QStringLiteral("Mitglied"), QStringLiteral("Nr. %1").arg(key));
    }

    void addAddress(qint32 key, const QString &name, const QString &firstName)
    {
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, NAME1, VORNAME, GEBTAG, "
                               "ZAHLART, WKZ, KZEHEMALIG) VALUES (?, ?, ?, ?, ?, ?, ?, 'RE', 1, 0)"),
                {key, key, key, key, name, firstName, day(1980, 1, 1 + key % 28)});
    }

    // The keys of the rows' addresses in the order the runs take them, and whether the names of the whole club were
    // read for it.
    QStringList ordered(const QList<qint32> &keys, bool *wholeClub)
    {
        std::vector<qint64> addressRows;
        for (const qint32 key : keys) {
            const QVariant row = scalar(QStringLiteral("SELECT rowid FROM ADRESSEN WHERE ADR_INR = ?"), {key});
            addressRows.push_back(row.isValid() ? row.toLongLong() : 1000000 + key);
        }
        std::vector<size_t> positions;
        const StatementRecorder recorder(db().database()->handle());
        EXPECT_TRUE(
            tavoro::rowsInNameOrder(db(), QStringLiteral("Test"), QStringLiteral("ordered"), addressRows, positions))
            << errorText();
        *wholeClub = recorder.started(QStringLiteral("json_each")) == 0;
        QStringList result;
        for (const size_t position : positions)
            result << QString::number(keys[qsizetype(position)]);
        return result;
    }
};

TEST_F(AddressNameOrder, AFewAddressesAndAllOfThemComeInTheSameOrder)
{
    // Six rows of five addresses of 45 (one member with two rows), and a row whose address was stored after the
    // run read it, which comes last.
    bool wholeClub = true;
    EXPECT_EQ(ordered({4, 7, 999, 6, 5, 8, 7}, &wholeClub), (QStringList{"6", "8", "7", "7", "5", "4", "999"}));
    EXPECT_FALSE(wholeClub);
    // Every address: the others' name comes between.
    QList<qint32> all{4, 7, 6, 5, 8};
    QStringList others;
    for (qint32 key = 139; key >= 100; --key)
        all << key;
    for (qint32 key = 100; key < 140; ++key)
        others << QString::number(key);
    const QStringList expected = QStringList{"6"} + others + QStringList{"8", "7", "5", "4"};
    EXPECT_EQ(ordered(all, &wholeClub), expected);
    EXPECT_TRUE(wholeClub);
}

} // namespace
