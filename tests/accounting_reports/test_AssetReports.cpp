// The asset schedule and the record cards on the fixture's assets, compared by text and position with the expected
// files, and their figures against the register itself.

#include "AccountingReportFixture.h"

#include "fibu/posting/clsFIBUANLAGEN.h"
#include "fibu/posting/clsFIBUANLAGENZUABGAENGE.h"
#include "reports/accounting/AssetReports.h"

namespace {

using namespace accreports;

class AssetReport : public AccountingReportFixture
{
protected:
    void SetUp() override
    {
        AccountingReportFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Collection order A, B, A: the two office items are one group of the schedule.
        asset(1, "Rasenmäher", office, "linear", 12000, 0, 0, {{1, 12000}, {3, 1200}}, 1200);
        asset(2, "Traktor", plant, "degressiv", 10000, 10000, 2000, {{3, 1600}, {2, 1000}, {4, 200}}, 0);
        asset(3, "Beamer", office, "linear", 800, 800, 800, {}, 0);
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    // An asset of the fixture year with its start values and movements (kind, amount); the year-end values are
    // what they add up to, as the register stores them.
    void asset(qint32 nr, const char *name, const QString &item, const char *method, double price, double cost0101,
               double afa0101, std::vector<std::pair<qint32, double>> movements, double firstYear)
    {
        auto a = previous->Anlagen()->Add(pattern::StatusNew);
        a->setINVENTARNUMMER(nr);
        a->setBEZEICHNUNG(QString::fromUtf8(name));
        a->setBILANZPOSTEN(item);
        a->setBILANZKONTO(1000);
        a->setGUVKONTO(4900);
        a->setAFA_METHODE(QLatin1String(method));
        a->setAFA_SATZ(20);
        a->setNUTZUNGSDAUER(5);
        a->setANSCHAFFUNG_AM(fibuDay(2025, 7, 1));
        a->setANSCHAFFUNG_PREIS(price);
        a->setANSCHAFFUNGSKOSTEN0101(cost0101);
        a->setAFA0101(afa0101);
        a->setAFA_EJ_BETRAG(firstYear);
        double cost = cost0101, afa = afa0101;
        for (const auto &[art, betrag] : movements) {
            using M = clsFIBUANLAGENZUABGAENGEItem;
            auto list = art == M::Zugang   ? a->Zugaenge()
                        : art == M::Abgang ? a->Abgaenge()
                        : art == M::AfA    ? a->ZugaengeAFA()
                                           : a->AbgaengeAFA();
            auto m = list->Add(pattern::StatusNew);
            m->setART(art);
            m->setBETRAG(betrag);
            m->setDATUM(fibuDay(2025, 7, 1));
            (art == M::Zugang   ? cost
             : art == M::Abgang ? cost
                                : afa) += (art == M::Zugang || art == M::AfA) ? betrag : -betrag;
        }
        a->setANSCHAFFUNGSKOSTEN3112(cost);
        a->setAFA3112(afa);
        a->setBUCHWERT0101(cost0101 - afa0101);
        a->setBUCHWERT3112(cost - afa);
        a->Apply();
        // Depreciation entries are the run's to write; here they stand as it leaves them.
        for (const auto &list : {a->ZugaengeAFA(), a->AbgaengeAFA()})
            for (int i = 1; i <= list->CountAll(); ++i)
                list->Item(i)->Apply();
    }

    const QString office = QStringLiteral("Betriebs- und Geschäftsausstattung");
    const QString plant = QStringLiteral("Technische Anlagen");
};

TEST_F(AssetReport, TheScheduleGroupsByItemAndItsSumsEqualTheRegister)
{
    ASSERT_TRUE(printAnlagenspiegel(club())) << errorText();
    EXPECT_EQ(previews, 1);
    expectPositions(QStringLiteral("anlagenspiegel"));
    const QStringList printed = texts(1);
    EXPECT_EQ(printed.filter(QStringLiteral("Summe ")),
              (QStringList{QStringLiteral("Summe Betriebs- und Geschäftsausstattung | 800,00 | 12.000,00 | 12.800,00 | "
                                          "800,00 | 1.200,00 | 2.000,00 | 10.800,00"),
                           QStringLiteral("Summe Technische Anlagen | 10.000,00 | 1.000,00 | 9.000,00 | 2.000,00 | "
                                          "1.600,00 | 200,00 | 3.400,00 | 5.600,00")}))
        << printed.join('\n').toStdString();
    // The grand total, column by column, is what the register's assets hold.
    const auto assets = previous->Anlagen();
    const std::pair<int, std::function<money::Amount(clsFIBUANLAGENItem &)>> columns[] = {
        {100, [](auto &a) { return money::Amount::fromDouble(a.ANSCHAFFUNGSKOSTEN0101()); }},
        {120, [](auto &a) { return a.Zugaenge()->Summe(); }},
        {140, [](auto &a) { return a.Abgaenge()->Summe(); }},
        {160, [](auto &a) { return money::Amount::fromDouble(a.ANSCHAFFUNGSKOSTEN3112()); }},
        {190, [](auto &a) { return money::Amount::fromDouble(a.AFA0101()); }},
        {210, [](auto &a) { return a.ZugaengeAFA()->Summe(); }},
        {230, [](auto &a) { return a.AbgaengeAFA()->Summe(); }},
        {250, [](auto &a) { return money::Amount::fromDouble(a.AFA3112()); }},
        {280, [](auto &a) { return money::Amount::fromDouble(a.BUCHWERT3112()); }}};
    const auto all = rows(*document(1));
    const auto total = std::find_if(all.begin(), all.end(), [](const PrintedRow &row) {
        return !row.byStart.empty() && row.byStart.begin()->second == QLatin1String("Gesamtsumme");
    });
    ASSERT_NE(total, all.end());
    for (const auto &[rightEnd, value] : columns) {
        money::Amount sum;
        for (int i = 1; i <= assets->CountAll(); ++i)
            sum += value(*assets->Item(i));
        const auto cell = total->byRightEnd.find(rightEnd);
        ASSERT_NE(cell, total->byRightEnd.end()) << rightEnd;
        EXPECT_EQ(cell->second, sum.format(QStringLiteral("##,###,##0.00"))) << rightEnd;
    }
    // The headings name the fiscal year's days.
    EXPECT_TRUE(printed.filter(QStringLiteral("01.01.25 | Zugang | Abgang | 31.12.25")).size() == 1)
        << printed.join('\n').toStdString();
    keepPdf(QStringLiteral("anlagenspiegel"));
}

TEST_F(AssetReport, TheRecordCardHasARowPerYearWithThePreviousBookValue)
{
    ASSERT_TRUE(previous->CopyAnlagenInsJahr(QStringLiteral("2026"))) << errorText();
    const auto assets = previous->Anlagen();
    ASSERT_TRUE(printKarteiblaetter(club(), {assets->Item(1), assets->Item(2), assets->Item(3)})) << errorText();
    ASSERT_EQ(drucker.Dokumente()->Count(), 3);
    EXPECT_EQ(document(1)->Name(), QStringLiteral("Karteiblatt Rasenmäher"));
    EXPECT_EQ(document(3)->Name(), QStringLiteral("Karteiblatt Beamer"));
    const QStringList card = texts(1);
    EXPECT_TRUE(card.contains(QStringLiteral("Nutzungsdauer: | 005 Jahre"))) << card.join('\n').toStdString();
    // 2025 with no previous year; 2026 starts from 2025's values and shows 2025's book value beside its own.
    EXPECT_TRUE(card.contains(QStringLiteral("2025 | Betrieb... | 0,00 | 12.000,00 | 0,00 | "
                                             "1.200,00 | 10.800,00 | 1.200,00")))
        << card.join('\n').toStdString();
    EXPECT_TRUE(card.contains(QStringLiteral("2026 | Betrieb... | 12.000,00 | 0,00 | 0,00 | "
                                             "1.200,00 | 10.800,00 | 10.800,00 | 2.400,00")))
        << card.join('\n').toStdString();
    // A previous book value of 0 leaves its cell empty.
    EXPECT_TRUE(texts(3).contains(QStringLiteral("2026 | Betrieb... | 800,00 | 0,00 | 0,00 | "
                                                 "800,00 | 0,00 | 160,00")))
        << texts(3).join('\n').toStdString();
    expectPositions(QStringLiteral("karteiblaetter"));
    keepPdf(QStringLiteral("karteiblaetter"));
}

// The fiscal year from October to September.
class AssetReportDeviatingYear : public AssetReport
{
protected:
    QString fiscalStart() const override { return QStringLiteral("01.10"); }
    QString fiscalEnd() const override { return QStringLiteral("30.09"); }
    bool withBookings() const override { return false; }
};

TEST_F(AssetReportDeviatingYear, TheScheduleHeadingsNameTheFiscalYearsFirstAndLastDay)
{
    ASSERT_TRUE(Anlagenspiegel(club())) << errorText();
    EXPECT_EQ(texts(1).filter(QStringLiteral("01.10.25 | Zugang | Abgang | 30.09.26")).size(), 1)
        << texts(1).join('\n').toStdString();
}

TEST_F(AssetReport, AYearWithoutAssetsPrintsTheHeaderAlone)
{
    // The fixture's assets go: first what the books hold of them (their depreciation entries and their values at
    // the year's start), without which an asset is not deleted.
    for (int i = previous->Anlagen()->CountAll(); i >= 1; --i) {
        const auto asset = previous->Anlagen()->Item(i);
        for (const auto &list : {asset->ZugaengeAFA(), asset->AbgaengeAFA()})
            for (int m = list->CountAll(); m >= 1; --m) {
                list->Item(m)->setStatus(pattern::StatusDeleted);
                list->Item(m)->Apply();
            }
        asset->setANSCHAFFUNGSKOSTEN0101(0);
        asset->setAFA0101(0);
        asset->setBUCHWERT0101(0);
        asset->Apply();
        asset->setStatus(pattern::StatusDeleted);
        asset->Apply();
    }
    ASSERT_EQ(errors.Count(), 0) << errorText();
    previous->Reload_Anlagenbuchhaltung();
    ASSERT_TRUE(Anlagenspiegel(club()));
    const QStringList printed = texts(1);
    EXPECT_TRUE(printed.filter(QStringLiteral("Summe")).isEmpty());
    EXPECT_TRUE(printed.filter(QStringLiteral("Gesamtsumme")).isEmpty());
    EXPECT_TRUE(printed.contains(QStringLiteral("Entwicklung des Anlagenvermögens zu Bruttowerten")));
}

} // namespace

// What the register prints stands apart: the title of the schedule and of the record card above the club's row, a
// long balance-sheet item before the inventory number.
TEST_F(AssetReport, NoTextIsPrintedOverAnother)
{
    asset(4, "Bälle", QStringLiteral("Sportgeraete"), "linear", 500, 0, 0, {{1, 500}}, 100);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_TRUE(printAnlagenspiegel(club())) << errorText();
    EXPECT_EQ(spooler::test::overprints(drucker).join(QLatin1Char('\n')).toStdString(), "");
    const QStringList printed = texts(1);
    EXPECT_TRUE(printed.contains(QStringLiteral("Sportg... | 4 | Bälle | 500,00 | 500,00 | 500,00")))
        << printed.join('\n').toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Summe Sportgeraete | 500,00 | 500,00 | 500,00")))
        << printed.join('\n').toStdString();
    const auto assets = previous->Anlagen();
    ASSERT_TRUE(printKarteiblaetter(club(), {assets->Item(1), assets->Item(4)})) << errorText();
    EXPECT_EQ(spooler::test::overprints(drucker).join(QLatin1Char('\n')).toStdString(), "");
}
