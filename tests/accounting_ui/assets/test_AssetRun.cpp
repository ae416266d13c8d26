#include "AssetFixture.h"

#include "accounting/assets/AssetRun.h"
#include "accounting/assets/AssetValues.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"

namespace assets = accounting::assets;

class AssetRun : public AssetFixture
{
protected:
    void yearAccounts()
    {
        yearRow(QStringLiteral("INSERT INTO KONTEN (ID, NR, NAME, NR_STEUER, KZKOSTENSTELLE, KZKOSTENTRAEGER) "
                               "VALUES (?, ?, ?, 0, 0, 0)"),
                {{15, 420, QStringLiteral("Betriebs- und Geschäftsausstattung")},
                 {16, 4830, QStringLiteral("Abschreibungen auf Sachanlagen")}});
    }

    // An asset bought on 1 July 2026 for `price`, with that addition, as the dialog stores it.
    void boughtMidYear(qint32 nr, const QString &name, const QString &method, double price, double rate,
                       double firstYear)
    {
        auto asset = year->Anlagen()->Add(pattern::StatusNew);
        asset->setINVENTARNUMMER(nr);
        asset->setBEZEICHNUNG(name);
        asset->setBILANZPOSTEN(QStringLiteral("Betriebs- und Geschäftsausstattung"));
        asset->setBILANZKONTO(420);
        asset->setGUVKONTO(4830);
        asset->setAFA_METHODE(method);
        asset->setANSCHAFFUNG_AM(conv::dateTime(QDate(2026, 7, 1)));
        asset->setANSCHAFFUNG_PREIS(price);
        asset->setAFA_SATZ(rate);
        asset->setAFA_EJ_MONATE(6);
        asset->setAFA_EJ_BETRAG(firstYear);
        asset->setABSCHREIBUNGSART(2);
        asset->setKZSCHONGEBUCHT(true);
        auto addition = asset->Zugaenge()->Add(pattern::StatusNew);
        addition->setART(clsFIBUANLAGENZUABGAENGEItem::Zugang);
        addition->setDATUM(asset->ANSCHAFFUNG_AM());
        addition->setBETRAG(price);
        assets::storeYearEndValues(*asset);
        asset->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    // The run from the register with a new batch over December of the current year.
    void runWithNewBatch()
    {
        const QString jahr = QString::number(year->JAHR());
        formScript = [&](QDialog &form) {
            type(form, "txtVON", QStringLiteral("01.12.") + jahr);
            type(form, "txtBIS", QStringLiteral("31.12.") + jahr);
            click(form, "cmdFortschreibung");
        };
        EXPECT_TRUE(assets::Fortschreibung(nullptr));
        formScript = {};
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    // An addition or disposal of the current year, entered with the asset and stored as the asset's dialog stores
    // it (with the year-end values that follow).
    void movement(qint32 nr, qint32 art, double amount)
    {
        year->Reload_Anlagenbuchhaltung();
        const auto assets = year->Anlagen();
        for (int position = 1; position <= assets->CountAll(); ++position) {
            const auto asset = assets->Item(position);
            if (asset->INVENTARNUMMER() != nr)
                continue;
            const auto entry = (art == clsFIBUANLAGENZUABGAENGEItem::Zugang ? asset->Zugaenge() : asset->Abgaenge())
                                   ->Add(pattern::StatusNew);
            entry->setART(art);
            entry->setDATUM(conv::dateTime(QDate(year->JAHR(), 5, 1)));
            entry->setBETRAG(amount);
            assets::storeYearEndValues(*asset);
            asset->Apply();
        }
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    double bookValue(qint32 nr)
    {
        return yearScalar(QStringLiteral("SELECT BUCHWERT3112 FROM ANLAGEN WHERE INVENTARNUMMER = ?"), {nr}).toDouble();
    }

    // The next fiscal year made, the assets carried into it, and that year current with the asset accounts.
    void carryIntoNextYear()
    {
        const qint32 next = year->JAHR() + 1;
        client->NeuesBuchungsjahr(next)->Apply();
        answers = {platform::vbYes};
        assets::InsNaechsteBJ(nullptr);
        EXPECT_EQ(lastMessage(), QStringLiteral("Das Kopieren der Anlagen war erfolgreich.")) << errorText();
        accounting->ChangeMandantbyColIndex(1, next);
        year = accounting->MyBuchungsjahr();
        ASSERT_EQ(year->JAHR(), next);
        yearAccounts();
    }
};

TEST_F(AssetRun, ThreeYearsOfStraightLineAndDecliningBalanceMatchTheFiguresComputedByHand)
{
    // Straight-line: 12.000 over 5 years is 2.400 a year, half of it in the half year of 2026.
    boughtMidYear(1, QStringLiteral("Rasenmäher"), QStringLiteral("linear"), 12000, 20, 1200);
    // Declining balance: useful life 4 would give 25 %; the register caps the rate at 20 %, applied to the book
    // value, for 6 months in the first year.
    boughtMidYear(2, QStringLiteral("Traktor"), QStringLiteral("degressiv"), 10000, 20, 0);
    struct Year
    {
        double linear, declining;
    };
    // The second year adds 1.000 to the mower and takes 500 off the tractor. Straight-line depreciates the
    // acquisition price whatever is added later (the register's rule); declining balance the book value.
    const Year expected[] = {
        {12000 - 1200, 10000 - 1000}, {12000 - 1200 + 1000 - 2400, 9000 - 500 - 1700}, {9400 - 2400, 6800 - 1360}};
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            carryIntoNextYear();
        if (i == 1) {
            movement(1, clsFIBUANLAGENZUABGAENGEItem::Zugang, 1000);
            movement(2, clsFIBUANLAGENZUABGAENGEItem::Abgang, 500);
        }
        runWithNewBatch();
        EXPECT_DOUBLE_EQ(bookValue(1), expected[i].linear) << year->JAHR();
        EXPECT_DOUBLE_EQ(bookValue(2), expected[i].declining) << year->JAHR();
        // One new batch "Fortschreibung" numbered 1 in a year without batches, with one booking per asset.
        EXPECT_EQ(yearScalar(QStringLiteral("SELECT NR FROM STAPEL WHERE NAME = 'Fortschreibung'")).toInt(), 1);
        EXPECT_EQ(yearScalar(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN WHERE KONTO = 4830 AND GEGENKONTO = 420"))
                      .toInt(),
                  2);
        EXPECT_EQ(yearScalar(QStringLiteral("SELECT COUNT(*) FROM ANLAGEN WHERE KZFORTSCHREIBUNG = TRUE")).toInt(), 2);
    }

    // A second run in the same year books nothing more.
    runWithNewBatch();
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN")).toInt(), 2);
    EXPECT_DOUBLE_EQ(bookValue(1), 7000);
}

TEST_F(AssetRun, AStraightLineAssetBooksItsRemainderInItsLastYear)
{
    // Bought on 1 July over three years: half a year first, then a third of the price a year, and in the fourth
    // year what is left, down to 0 or, under the residual rule 1, to the memo value of 0,51.
    boughtMidYear(1, QStringLiteral("Laptop"), QStringLiteral("linear"), 800, 100.0 / 3, 133.33);
    boughtMidYear(2, QStringLiteral("Beamer"), QStringLiteral("linear"), 1200, 100.0 / 3, 200);
    yearRow(QStringLiteral("UPDATE ANLAGEN SET ABSCHREIBUNGSART = 1 WHERE INVENTARNUMMER = ?"), {{2}});
    struct Year
    {
        double laptop, beamer;
    };
    const Year expected[] = {{666.67, 1000}, {400, 600}, {133.33, 200}, {0, 0.51}, {0, 0.51}};
    const Year booked[] = {{133.33, 200}, {266.67, 400}, {266.67, 400}, {133.33, 199.49}, {0, 0}};
    for (int i = 0; i < 5; ++i) {
        if (i > 0)
            carryIntoNextYear();
        runWithNewBatch();
        SCOPED_TRACE(year->JAHR());
        EXPECT_DOUBLE_EQ(bookValue(1), expected[i].laptop);
        EXPECT_DOUBLE_EQ(bookValue(2), expected[i].beamer);
        // What the year's batch booked for each asset, as stored.
        for (const auto &[name, amount] :
             {std::pair{"Laptop", booked[i].laptop}, std::pair{"Beamer", booked[i].beamer}})
            EXPECT_DOUBLE_EQ(yearScalar(QStringLiteral("SELECT COALESCE(SUM(BETRAGSOLL), 0) FROM BUCHUNGEN WHERE "
                                                       "KONTO = 4830 AND GEGENKONTO = 420 AND BUCHTEXT = ?"),
                                        {QVariant(QStringLiteral("AfA ") + QLatin1String(name))})
                                 .toDouble(),
                             amount)
                << name;
    }
}

TEST_F(AssetRun, DatesOutsideTheYearAreRefusedAndCancellingChangesNothing)
{
    boughtMidYear(1, QStringLiteral("Rasenmäher"), QStringLiteral("linear"), 12000, 20, 1200);
    struct Case
    {
        const char *von, *bis, *message;
    };
    for (const Case &test :
         {Case{"", "31.12.2026", "Die Eingabe im Feld DATUM VON ist ungültig, bitte korrigieren Sie Ihre Eingabe."},
          Case{"01.12.2025", "31.12.2026",
               "Die Eingabe im Feld DATUM VON ist ungültig, Datum liegt ausserhalb des Buchungsjahres, bitte "
               "korrigieren Sie Ihre Eingabe."},
          Case{"01.12.2026", "01.01.2027",
               "Die Eingabe im Feld DATUM BIS ist ungültig, Datum liegt ausserhalb des Buchungsjahres, bitte "
               "korrigieren Sie Ihre Eingabe."}}) {
        messages.clear();
        formScript = [&](QDialog &form) {
            type(form, "txtVON", QLatin1String(test.von));
            type(form, "txtBIS", QLatin1String(test.bis));
            click(form, "cmdFortschreibung");
            EXPECT_EQ(lastMessage(), QString::fromUtf8(test.message));
            click(form, "cmdAbbrechen");
        };
        EXPECT_FALSE(assets::Fortschreibung(nullptr)) << test.von << " " << test.bis;
    }
    formScript = {};
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT COUNT(*) FROM STAPEL")).toInt(), 0);
    EXPECT_DOUBLE_EQ(bookValue(1), 12000);
}

TEST_F(AssetRun, AnOpenBatchChosenInTheListTakesTheBookings)
{
    boughtMidYear(1, QStringLiteral("Rasenmäher"), QStringLiteral("linear"), 12000, 20, 1200);
    yearRow(
        QStringLiteral("INSERT INTO STAPEL (ID, NR, NAME, VON, BIS, KZGESCHLOSSEN) VALUES (?, ?, ?, ?, ?, 0)"),
        {{61, 4, QStringLiteral("Dezember"), conv::dateTime(QDate(2026, 12, 1)), conv::dateTime(QDate(2026, 12, 31))}});
    formScript = [&](QDialog &form) {
        choose(*form.findChild<platform::DataGrid *>(QStringLiteral("GridEX")), 1);
        click(form, "cmdFortschreibung");
    };
    EXPECT_TRUE(assets::Fortschreibung(nullptr));
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT COUNT(*) FROM STAPEL")).toInt(), 1);
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT BETRAGSOLL FROM BUCHUNGEN WHERE STAPELNR = 61")).toDouble(), 1200.0);
}

// The run's new batch takes the year's next number, not the one after the batch that comes last in the table.
TEST_F(AssetRun, TheNewBatchTakesTheYearsNextNumber)
{
    boughtMidYear(1, QStringLiteral("Rasenmäher"), QStringLiteral("linear"), 12000, 20, 1200);
    yearRow(
        QStringLiteral("INSERT INTO STAPEL (ID, NR, NAME, VON, BIS, KZGESCHLOSSEN) VALUES (?, ?, ?, ?, ?, 1)"),
        {{61, 5, QStringLiteral("November"), conv::dateTime(QDate(2026, 11, 1)), conv::dateTime(QDate(2026, 11, 30))},
         {62, 2, QStringLiteral("Februar"), conv::dateTime(QDate(2026, 2, 1)), conv::dateTime(QDate(2026, 2, 28))}});
    runWithNewBatch();
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT NR FROM STAPEL WHERE NAME = 'Fortschreibung'")).toInt(), 6);
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN WHERE STAPELNR = (SELECT ID FROM STAPEL "
                                        "WHERE NAME = 'Fortschreibung')"))
                  .toInt(),
              1);
}

TEST_F(AssetRun, TheCarryOverWithoutANextYearSaysWhichYearToCreate)
{
    answers = {platform::vbYes};
    assets::InsNaechsteBJ(nullptr);
    EXPECT_EQ(lastMessage(), QStringLiteral("Es existiert kein folgendes Buchungsjahr, bitte legen Sie zuerst das "
                                            "Buchungsjahr 2027 an."));
}
