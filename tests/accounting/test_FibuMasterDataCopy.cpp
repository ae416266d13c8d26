#include "FibuFixture.h"
#include "FibuYearRows.h"

#include "fibu/masterdata/clsFIBUSTEUERSAETZE.h"
#include "fibu/posting/clsFIBUANLAGENItem.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"

class FibuMasterDataCopy : public FibuFixture
{
protected:
    // Two clients with a year each: the source's and the target's year databases.
    void twoClients()
    {
        source = clientWithYears(3001, {2025});
        target = clientWithYears(3002, {2025});
        from = source->Buchungsjahre()->Item(1)->myDbLayer();
        to = target->Buchungsjahre()->Item(1)->myDbLayer();
    }

    std::shared_ptr<clsFIBUMANDANTENItem> source;
    std::shared_ptr<clsFIBUMANDANTENItem> target;
    clsDbLayer *from = nullptr;
    clsDbLayer *to = nullptr;
};

namespace {

// Each account of a year by number with what it points at, told by natural keys: its main account's number, its
// group's key, its profit-and-loss rubric's key.
QStringList copyChartByKeys(clsDbLayer *year)
{
    QStringList lines;
    const DBRecordsetPtr rows = year->OpenRecordset(
        QStringLiteral("SELECT K.NR, M.NR, G.KEY, R.KEY, K.ETATLFTJAHR, K.ETATKOMJAHR, K.KZSTEUERKONTO FROM KONTEN K "
                       "LEFT JOIN KONTEN M ON M.ID = K.ID_ID LEFT JOIN KONTENGRUPPEN G ON G.ID = K.ID_KONTENGRUPPE "
                       "LEFT JOIN AUSWERTUNGSGRUPPEN R ON R.ID = K.ID_GUV ORDER BY K.NR"),
        {}, QStringLiteral("Test"), QStringLiteral("chart"));
    for (; rows && !rows->Eof(); rows->MoveNext()) {
        QStringList parts;
        for (int i = 0; i < 4; ++i)
            parts << rows->Value(i).toString();
        parts << QString::number(rows->Value(4).toDouble()) << QString::number(rows->Value(5).toDouble())
              << QString::number(rows->Value(6).toBool() ? 1 : 0);
        lines << parts.join(QLatin1Char('/'));
    }
    return lines;
}

// The writer and time of change each row of a year's table carries, one line per pair that occurs.
QStringList copyStamps(clsDbLayer *year, const QString &table)
{
    QStringList lines;
    const DBRecordsetPtr rows =
        year->OpenRecordset(QStringLiteral("SELECT DISTINCT LUSER, LAENDERUNG FROM %1").arg(table), {},
                            QStringLiteral("Test"), QStringLiteral("stamps"));
    for (; rows && !rows->Eof(); rows->MoveNext())
        lines << rows->Value(0).toString() + QLatin1Char('|') +
                     rows->Value(1).toDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss"));
    return lines;
}

} // namespace

TEST_F(FibuMasterDataCopy, TakesEveryAreaOverUnderTheTargetsOwnIdsWithLinksByKey)
{
    twoClients();
    fillSmallChart(from, 500);
    // The target's own rows go, whatever their IDs.
    fillSmallChart(to, 20, QStringLiteral("Alt"));
    ASSERT_EQ(errors.Count(), 0) << errorText();

    EXPECT_TRUE(application->GlobalCopyAuswertungen(to, from));
    EXPECT_TRUE(application->GlobalCopyKontenrahmen(to, from, false));
    EXPECT_TRUE(application->GlobalCopySteuersaetze(to, from));
    EXPECT_TRUE(application->GlobalCopySteuerfestkonten(to, from));
    EXPECT_TRUE(application->GlobalCopyBuchungsvorlagen(to, from));
    EXPECT_TRUE(application->GlobalCopyKostengruppen(to, from, target->ID()));
    application->GlobalUpdateSteuerschluesselKonten(to);
    ASSERT_EQ(errors.Count(), 0) << errorText();

    // The same chart, told by keys; budgets stay behind, the tax accounts are flagged anew.
    EXPECT_EQ(copyChartByKeys(to).join(QLatin1Char(' ')).toStdString(),
              QStringList({QStringLiteral("1576////0/0/1"), QStringLiteral("1776////0/0/1"),
                           QStringLiteral("8400//1.1/1.1/0/0/0"), QStringLiteral("8401/8400/1.1//0/0/0"),
                           QStringLiteral("9000////0/0/0")})
                  .join(QLatin1Char(' '))
                  .toStdString());
    // No ID came over from the source.
    EXPECT_EQ(yearScalar(to, QStringLiteral("SELECT COUNT(*) FROM KONTEN WHERE ID >= 500")).toInt(), 0);
    EXPECT_EQ(yearScalar(to, QStringLiteral("SELECT COUNT(*) FROM KONTENGRUPPEN")).toInt(), 2);
    EXPECT_EQ(yearScalar(to, QStringLiteral("SELECT NAME FROM KONTENGRUPPEN WHERE KEY = '1'")).toString(),
              QStringLiteral("Einnahmen"));
    EXPECT_EQ(yearScalar(to, QStringLiteral("SELECT P.KEY FROM KONTENGRUPPEN G JOIN KONTENGRUPPEN P ON P.ID = G.ID_ID "
                                            "WHERE G.KEY = '1.1'"))
                  .toString(),
              QStringLiteral("1"));
    EXPECT_EQ(yearScalar(to, QStringLiteral("SELECT COUNT(*) FROM AUSWERTUNGSGRUPPEN")).toInt(), 5);
    EXPECT_EQ(yearScalar(to, QStringLiteral("SELECT P.KEY FROM AUSWERTUNGSGRUPPEN G JOIN AUSWERTUNGSGRUPPEN P ON "
                                            "P.ID = G.ID_ID WHERE G.KEY = '1.1'"))
                  .toString(),
              QStringLiteral("1"));
    EXPECT_EQ(
        yearScalar(to, QStringLiteral("SELECT COUNT(*) FROM STEUERSAETZE WHERE NR = 3 AND USTKONTO = '1776'")).toInt(),
        1);
    EXPECT_EQ(yearScalar(to, QStringLiteral("SELECT COUNT(*) FROM STEUERFESTKONTEN")).toInt(), 2);
    EXPECT_EQ(yearScalar(to, QStringLiteral("SELECT COUNT(*) FROM BUCHUNGSVORLAGEN")).toInt(), 1);
    EXPECT_EQ(yearScalar(to, QStringLiteral("SELECT ID_MANDANT FROM KOSTENGRUPPEN WHERE NR = 10")).toInt(),
              target->ID());
    // Every row the copy wrote carries the writer's stamp: the user who copied and the time of the copy.
    const QStringList copied{QStringLiteral("admin|2026-12-13T10:30:00")};
    for (const char *table : {"KONTENGRUPPEN", "KONTEN", "AUSWERTUNGSGRUPPEN", "STEUERSAETZE", "STEUERFESTKONTEN",
                              "BUCHUNGSVORLAGEN", "KOSTENGRUPPEN"})
        EXPECT_EQ(copyStamps(to, QLatin1String(table)), copied) << table;
}

TEST_F(FibuMasterDataCopy, CopyingARubricTreeKeepsTheTargetAccountsOnTheirRubricsByKey)
{
    twoClients();
    fillSmallChart(from, 500);
    fillSmallChart(to, 20);
    const int rubric = yearScalar(to, QStringLiteral("SELECT ID FROM AUSWERTUNGSGRUPPEN WHERE KEY = '1.1'")).toInt();
    yearExec(to,
             QStringLiteral("INSERT INTO PLANBETRAEGE (ID, ID_AUSWERTUNGSGRUPPE, KEY_AUSWERTUNGSGRUPPE, JAHR, BETRAG) "
                            "VALUES (90, ?, '1.1', 2025, 1000)"),
             {rubric});

    ASSERT_TRUE(application->GlobalCopyAuswertungen(to, from)) << errorText();
    EXPECT_EQ(yearScalar(to, QStringLiteral("SELECT R.KEY FROM KONTEN K JOIN AUSWERTUNGSGRUPPEN R ON R.ID = K.ID_GUV "
                                            "WHERE K.NR = 8400"))
                  .toString(),
              QStringLiteral("1.1"));
    EXPECT_EQ(yearScalar(to, QStringLiteral("SELECT R.KEY FROM PLANBETRAEGE P JOIN AUSWERTUNGSGRUPPEN R ON "
                                            "R.ID = P.ID_AUSWERTUNGSGRUPPE"))
                  .toString(),
              QStringLiteral("1.1"));
}

TEST_F(FibuMasterDataCopy, ASourceThatCannotBeReadLeavesTheTargetAsItWas)
{
    twoClients();
    fillSmallChart(to, 20);
    yearExec(from, QStringLiteral("DROP TABLE KONTEN"));
    const QStringList before = copyChartByKeys(to);

    EXPECT_FALSE(application->GlobalCopyKontenrahmen(to, from, true));
    EXPECT_GT(errors.Count(), 0);
    EXPECT_EQ(copyChartByKeys(to), before);
    EXPECT_EQ(yearScalar(to, QStringLiteral("SELECT COUNT(*) FROM KONTENGRUPPEN")).toInt(), 2);
}

TEST_F(FibuMasterDataCopy, AYearTakesOverTheEarlierYearWithTheBudgetMovedOn)
{
    auto client = clientWithYears(3001, {2025, 2026});
    auto earlier = client->Buchungsjahre()->Item(1);
    auto later = client->Buchungsjahre()->Item(2);
    fillSmallChart(earlier->myDbLayer(), 500);
    yearExec(earlier->myDbLayer(), QStringLiteral("UPDATE KONTEN SET GEBUCHT_AM = 46000 WHERE NR = 8400"));

    // In the carry-over dialog's order: the chart before the rubrics, so that the accounts find no rubric of the
    // source's keys when they are copied and take their links with the rubrics.
    later->CopyKostengruppen(earlier.get());
    later->CopyKontenrahmen(earlier.get());
    later->CopySteuersaetze(earlier.get());
    later->CopyFestkonten(earlier.get());
    later->CopyAuswertungsgruppen(earlier.get());
    later->CopyBuchtexte(earlier.get());
    ASSERT_EQ(errors.Count(), 0) << errorText();

    clsDbLayer *to = later->myDbLayer();
    EXPECT_EQ(copyChartByKeys(to).join(QLatin1Char(' ')).toStdString(),
              QStringList({QStringLiteral("1576////0/0/1"), QStringLiteral("1776////0/0/1"),
                           QStringLiteral("8400//1.1/1.1/250.5/0/0"), QStringLiteral("8401/8400/1.1//0/0/0"),
                           QStringLiteral("9000////0/0/0")})
                  .join(QLatin1Char(' '))
                  .toStdString());
    EXPECT_TRUE(yearScalar(to, QStringLiteral("SELECT GEBUCHT_AM FROM KONTEN WHERE NR = 8400")).isNull());
    EXPECT_EQ(copyStamps(to, QStringLiteral("KOSTENGRUPPEN")),
              QStringList{QStringLiteral("IMPORT|2026-12-13T10:30:00")});
    EXPECT_EQ(yearScalar(to, QStringLiteral("SELECT ID_MANDANT FROM KOSTENGRUPPEN")).toInt(), client->ID());
    // The year's lists show the copied rows.
    EXPECT_EQ(later->Steuersaetze()->CountAll(), 1);
}

TEST_F(FibuMasterDataCopy, BudgetAmountsGoToThePlanActualRubricsOfTheSameKey)
{
    auto client = clientWithYears(3001, {2025});
    auto year = client->Buchungsjahre()->Item(1);
    clsDbLayer *db = year->myDbLayer();
    const int hh =
        yearScalar(db, QStringLiteral("SELECT ID FROM AUSWERTUNGSGRUPPEN WHERE ART = 3 AND KEY = '3'")).toInt();
    const int pi =
        yearScalar(db, QStringLiteral("SELECT ID FROM AUSWERTUNGSGRUPPEN WHERE ART = 4 AND KEY = '4'")).toInt();
    yearExec(
        db,
        QStringLiteral("INSERT INTO AUSWERTUNGSGRUPPEN (ID, ID_ID, ART, KEY, KEYZAEHLER, NAME, KZSTANDARD, TYP) VALUES "
                       "(801, ?, 3, '3.2', 0, 'Sport', 0, 2), (802, ?, 3, '3.3', 0, 'Kultur', 0, 2), "
                       "(803, ?, 4, '4.2', 0, 'Sport', 0, 2)"),
        {hh, hh, pi});
    yearExec(db,
             QStringLiteral(
                 "INSERT INTO PLANBETRAEGE (ID, ID_AUSWERTUNGSGRUPPE, KEY_AUSWERTUNGSGRUPPE, JAHR, BETRAG) VALUES "
                 "(901, 801, '3.2', 2025, 1500), (902, 801, '3.2', 2026, 1600), (903, 802, '3.3', 2025, 99), "
                 "(904, 803, '4.2', 2025, 1), (905, ?, '3', 2025, 5000)"),
             {hh});

    ASSERT_TRUE(year->CopyPlanbetraegeHHPI()) << errorText();
    EXPECT_EQ(yearScalar(db, QStringLiteral(
                                 "SELECT BETRAG FROM PLANBETRAEGE WHERE ID_AUSWERTUNGSGRUPPE = 803 AND JAHR = 2025"))
                  .toDouble(),
              1500.0);
    EXPECT_EQ(yearScalar(db, QStringLiteral(
                                 "SELECT BETRAG FROM PLANBETRAEGE WHERE ID_AUSWERTUNGSGRUPPE = 803 AND JAHR = 2026"))
                  .toDouble(),
              1600.0);
    // No twin of 3.3, and the top rubric's own amounts stay where they are.
    EXPECT_EQ(yearScalar(db, QStringLiteral("SELECT COUNT(*) FROM PLANBETRAEGE")).toInt(), 6);
}

// Carrying the fixed assets of a year into a later year of the same client.

class FibuAssetCarry : public FibuFixture
{
protected:
    void SetUp() override
    {
        FibuFixture::SetUp();
        client = clientWithYears(3001, {2025, 2026});
        application->setMandantNummer(3001);
        earlier = client->Buchungsjahre()->Item(1);
        from = earlier->myDbLayer();
        to = client->Buchungsjahre()->Item(2)->myDbLayer();
        // 100 straight-line on the purchase price; 101 declining, its year-end depreciation 0 and so taken from its
        // movements (added 150.10 and 50.20, 20.10 disposed of, one addition of another kind); 102 is in 2026 already.
        yearExec(from, QStringLiteral(
                           "INSERT INTO ANLAGEN (ID, INVENTARNUMMER, BEZEICHNUNG, BILANZPOSTEN, BILANZKONTO, GUVKONTO, "
                           "ANSCHAFFUNG_AM, ANSCHAFFUNG_PREIS, NUTZUNGSDAUER, AFA_METHODE, AFA_SATZ, ABSCHREIBUNGSART, "
                           "KZUMGESTELLT, ANSCHAFFUNGSKOSTEN3112, AFA3112, BUCHWERT3112, AFA_EJ_MONATE, KZUEBERTRAGEN) "
                           "VALUES (500, 100, 'Rasenmäher', 'A II', 200, 4830, 45300, 1000, 5, 'linear', 20, 1, 0, "
                           "1000, 400, 600, 6, 0), "
                           "(501, 101, 'Vereinsbus', 'A II', 210, 4831, 45000, 30000, 8, 'degressiv', 25, 2, 1, "
                           "30000, 0, 12000, 12, 0), "
                           "(502, 102, 'Flutlicht', 'A II', 220, 4832, 44000, 5000, 10, 'linear', 10, 1, 0, 5000, "
                           "2000, 3000, 12, 0)"));
        yearExec(from, QStringLiteral("INSERT INTO ANLAGENZUABGAENGE (ID, ID_ANLAGE, BETRAG, ART) VALUES "
                                      "(1, 501, 150.10, 3), (2, 501, 50.20, 3), (3, 501, 20.10, 4), (4, 501, 999, 1)"));
        yearExec(to, QStringLiteral("INSERT INTO ANLAGEN (ID, INVENTARNUMMER, BEZEICHNUNG, BUCHWERT3112) VALUES "
                                    "(1, 102, 'Flutlicht (erfasst)', 2500)"));
    }

    // Each asset of a year database by inventory number with its name, opening and year-end values.
    static QStringList assets(clsDbLayer *year)
    {
        QStringList lines;
        const DBRecordsetPtr rows = year->OpenRecordset(
            QStringLiteral("SELECT INVENTARNUMMER, BEZEICHNUNG, BILANZKONTO, GUVKONTO, AFA_METHODE, AFA_SATZ, "
                           "KZUMGESTELLT, ANSCHAFFUNGSKOSTEN0101, AFA0101, BUCHWERT0101, AFA3112, BUCHWERT3112, "
                           "AFA_EJ_MONATE, AFA_EJ_BETRAG FROM ANLAGEN ORDER BY INVENTARNUMMER"),
            {}, QStringLiteral("Test"), QStringLiteral("assets"));
        for (; rows && !rows->Eof(); rows->MoveNext()) {
            QStringList parts;
            for (int i = 0; i < rows->FieldCount(); ++i)
                parts << (rows->Value(i).isNull() ? QStringLiteral("-") : rows->Value(i).toString());
            lines << parts.join(QLatin1Char('/'));
        }
        return lines;
    }

    std::shared_ptr<clsFIBUMANDANTENItem> client;
    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> earlier;
    clsDbLayer *from = nullptr;
    clsDbLayer *to = nullptr;
};

TEST_F(FibuAssetCarry, AssetsTheLaterYearLacksGoThereWithTheirYearEndValuesAsOpeningValues)
{
    EXPECT_TRUE(earlier->CopyAnlagenInsJahr(QStringLiteral("2026")));
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(
        assets(to).join(QLatin1Char('\n')).toStdString(),
        QStringList({QStringLiteral("100/Rasenmäher/200/4830/linear/20/false/1000/400/600/400/600/12/200"),
                     QStringLiteral("101/Vereinsbus/210/4831/degressiv/25/true/30000/180.2/12000/180.2/12000/12/0"),
                     QStringLiteral("102/Flutlicht (erfasst)/-/-/-/-/false/-/-/-/-/2500/-/-")})
            .join(QLatin1Char('\n'))
            .toStdString());
    // The later year issued the IDs; the carried assets are marked in the earlier year, the one left alone is not.
    EXPECT_EQ(yearScalar(to, QStringLiteral("SELECT COUNT(*) FROM ANLAGEN WHERE ID >= 500")).toInt(), 0);
    EXPECT_EQ(yearScalar(from, QStringLiteral("SELECT GROUP_CONCAT(INVENTARNUMMER) FROM (SELECT INVENTARNUMMER FROM "
                                              "ANLAGEN WHERE KZUEBERTRAGEN ORDER BY INVENTARNUMMER)"))
                  .toString(),
              QStringLiteral("100,101"));
    // The carried assets carry the writer's stamp of the carry, the one the later year held keeps its own.
    EXPECT_EQ(copyStamps(to, QStringLiteral("ANLAGEN WHERE INVENTARNUMMER <> 102")),
              QStringList{QStringLiteral("admin|2026-12-13T10:30:00")});
    EXPECT_EQ(copyStamps(to, QStringLiteral("ANLAGEN WHERE INVENTARNUMMER = 102")), QStringList{QStringLiteral("|")});
    // Carried again, nothing is doubled.
    EXPECT_TRUE(earlier->CopyAnlagenInsJahr(QStringLiteral("2026")));
    EXPECT_EQ(yearScalar(to, QStringLiteral("SELECT COUNT(*) FROM ANLAGEN")).toInt(), 3);
}

// Every column of an asset is either carried into the later year as it stands (marked so in the asset's column
// list) or one the year change writes itself or leaves to the later year; a column added without that decision
// fails here instead of vanishing at the next year change. The marked ones arrive as they were.
TEST_F(FibuAssetCarry, EveryAssetColumnIsCarriedAsItStandsOrSetByTheYearChange)
{
    // The key, the writer and the stamp; the opening values made of the year-end ones, the first year's
    // depreciation and the marks of the register; and what the later year computes or records itself: its
    // year-end purchase cost, its disposals and its special depreciation.
    QSet<QString> setByTheYearChange;
    for (const char *name :
         {"ID", "LUSER", "LAENDERUNG", "ANSCHAFFUNGSKOSTEN0101", "AFA0101", "BUCHWERT0101", "AFA3112", "BUCHWERT3112",
          "AFA_EJ_MONATE", "AFA_EJ_BETRAG", "KZSCHONGEBUCHT", "KZFORTSCHREIBUNG", "KZUEBERTRAGEN", "LETZTER_ABGANG",
          "AFA_SONDER1_BEZ", "AFA_SONDER1_BETRAG", "AFA_SONDER2_BEZ", "AFA_SONDER2_BETRAG", "ANSCHAFFUNGSKOSTEN3112"})
        setByTheYearChange.insert(QLatin1String(name));
    QStringList carried;
    QStringList undecided;
    for (const pattern::ColumnLayout &column : clsFIBUANLAGENItem::tableLayout().columns) {
        const QString name = QLatin1String(column.column);
        const bool marked = column.flags & pattern::CarriedIntoNextYear;
        if (marked)
            carried << name;
        if (marked == setByTheYearChange.contains(name))
            undecided << name;
    }
    EXPECT_TRUE(undecided.isEmpty()) << "carried and set by the year change, or neither: "
                                     << undecided.join(QStringLiteral(", ")).toStdString();
    ASSERT_FALSE(carried.isEmpty());

    ASSERT_TRUE(earlier->CopyAnlagenInsJahr(QStringLiteral("2026"))) << errorText();
    for (const char *asset : {"100", "101"}) {
        const QString row = QStringLiteral("SELECT %1 FROM ANLAGEN WHERE INVENTARNUMMER = %2")
                                .arg(carried.join(QStringLiteral(", ")), QLatin1String(asset));
        const DBRecordsetPtr before = from->OpenRecordset(row, {}, QStringLiteral("Test"), QStringLiteral("before"));
        const DBRecordsetPtr after = to->OpenRecordset(row, {}, QStringLiteral("Test"), QStringLiteral("after"));
        ASSERT_TRUE(before && before->RecordCount() == 1 && after && after->RecordCount() == 1) << asset;
        for (int c = 0; c < carried.size(); ++c)
            EXPECT_EQ(after->Value(c), before->Value(c)) << asset << " " << carried.at(c).toStdString();
    }
}

TEST_F(FibuAssetCarry, AMissingYearOrAFailedWriteCarriesNothing)
{
    EXPECT_FALSE(earlier->CopyAnlagenInsJahr(QStringLiteral("2030")));
    EXPECT_EQ(yearScalar(to, QStringLiteral("SELECT COUNT(*) FROM ANLAGEN")).toInt(), 1);

    // The second asset's insert fails: the first is taken back with it, and nothing is marked.
    yearExec(to, QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON ANLAGEN WHEN NEW.INVENTARNUMMER = 101 BEGIN "
                                "SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_FALSE(earlier->CopyAnlagenInsJahr(QStringLiteral("2026")));
    EXPECT_GE(errors.Count(), 1);
    EXPECT_EQ(yearScalar(to, QStringLiteral("SELECT COUNT(*) FROM ANLAGEN")).toInt(), 1);
    EXPECT_EQ(yearScalar(from, QStringLiteral("SELECT COUNT(*) FROM ANLAGEN WHERE KZUEBERTRAGEN")).toInt(), 0);
}
