/*
 * Checks the import of older accounting data from DBF files into new clients, fiscal years, master
 * data and bookings. importTables describes the source files as text, perldbf::make turns that
 * into real files in a temporary folder, and Datenimport reads them from there. The results are
 * checked by SQL in the year databases, in the client list and in the import's report. The choice
 * of client and year and the flag for bookings decide how much is read, and a damaged file must
 * stop the import before the first write.
 */
#include "FibuFixture.h"
#include "FibuYearRows.h"
#include "PerlDbf.h"

#include "fibu/lifecycle/clsFIBUDatenimport.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"

#include <QFileInfo>

namespace {

// The older data of two clients: 12 with the years 2004 (every file) and 2005 (no folder), 13 with a fiscal year
// from July to June and the year 2004 without a folder.
QString importTables(const QString &root)
{
    // Ends in a slash because the placeholder is followed directly by the file name, as in
    // %2KOST.DBF.
    const QString y = root + QStringLiteral("/12/2004/");
    // Each TABLE line starts a file, FIELD lines give name, type, length and decimals, and ROW
    // lines hold the values in field order, parted by bars. The booking's expected values hang
    // together across tables: account 8400 names tax key 3 in KONTEN, key 3 has 19 % and account
    // 1776 in KONST1. Both paths are put in by one arg call, so a percent sign inside a path is
    // not taken for a placeholder.
    return QStringLiteral(
               "TABLE %1/MANDANT.DBF 3 1\n"
               "FIELD NR N 5 0\nFIELD KURZNAME C 30 0\nFIELD USTVA_ZR C 15 0\nFIELD FA C 20 0\nFIELD STNR C 20 0\n"
               "FIELD WJ_VON C 4 0\nFIELD WJ_BIS C 4 0\nFIELD ERSTES_BJ D 8 0\nFIELD BU_KOST C 1 0\nFIELD BU_UST C 1 "
               "0\n"
               "FIELD BU_OP C 1 0\nFIELD BERATER_NR N 7 0\nFIELD BERAT_NAME C 20 0\nFIELD MANDANT_NR N 5 0\n"
               "FIELD KONTR_ZAHL N 3 0\n"
               "ROW 12|Sportverein Grün-Weiß|1/4-jährlich|Finanzamt "
               "Süd|12/345/67890|0101|3112|20040101|J|J|N|1234567|Steuerbüro|42|7\n"
               "ROW 13|Förderverein||||0107|3006||N|N|N||||\n"
               "TABLE %1/12/BJ.DBF 3 1\nFIELD BJ N 4 0\nROW 2004\nROW 2005\nROW \n"
               "TABLE %1/13/BJ.DBF 3 1\nFIELD BJ N 4 0\nROW 2004\n"
               "TABLE %2KONST1.DBF 3 1\n"
               "FIELD ST_SCHL N 2 0\nFIELD NAME C 20 0\nFIELD BEMESSUNG C 6 0\nFIELD ST_SATZ N 5 2\nFIELD ST_ART C 10 "
               "0\n"
               "FIELD UST_KTO N 4 0\n"
               "ROW 3|USt 19 %|netto|19|Umsatz|1776\nROW 2|VSt 7 %|brutto|7|Vorsteuer|1571\n"
               "TABLE %2KOST.DBF 3 1\nFIELD ART C 1 0\nFIELD EA C 1 0\nFIELD NR N 3 0\nFIELD NAME C 20 0\n"
               "FIELD ETAT1 N 10 2\nFIELD ETAT12 N 10 2\n"
               "ROW S|E|10|Jugend's Abteilung|100.5|20\nROW T|A|20|Sommerfest|0|\n"
               "TABLE %2KONTEN.DBF 3 1\nFIELD NR N 4 0\nFIELD NAME C 30 0\nFIELD BIL_GUV C 1 0\nFIELD AUTO_UST N 2 0\n"
               "FIELD BU_KOST1 C 1 0\nFIELD BU_KOST2 C 1 0\nFIELD KOST1 N 3 0\nFIELD KOST2 N 3 0\n"
               "ROW 8400|Erlöse 19 %|g|3|J|n|10|\nROW 1200|Bank|b||n|n||\nROW 1776|Umsatzsteuer|b||n|n||\n"
               "ROW 4900|Kosten|g||J|J||\nROW 1571|Vorsteuer 7 %|b||n|n||\nROW 9000|Saldenvortrag|b||n|n||\n"
               "TABLE %2KONST2.DBF 3 1\nFIELD SV_SK N 4 0\nFIELD MAN_MWST1 N 4 0\nFIELD MAN_MWST2 N 4 0\n"
               "FIELD MAN_VST1 N 4 0\nFIELD MAN_VST2 N 4 0\nROW 9000|1776|0|1571|\n"
               "TABLE %2ABR_LFD.DBF 3 1\nFIELD ABR_NR C 5 0\nFIELD ABR_ZEITR C 12 0\nFIELD GEBUCHT C 1 0\n"
               "ROW 00001|010104310104|J\nROW 0002|010204280204|N\n"
               "TABLE %2ABR00001.DBF 3 1\nFIELD LFD_NR N 5 0\nFIELD KONTO N 8 0\nFIELD GGKTO N 8 0\nFIELD SOLL_HAB C 1 "
               "0\n"
               "FIELD BETRAG N 12 2\nFIELD BELEG_DAT D 8 0\nFIELD BELEG_NR N 8 0\nFIELD BUCHTEXT C 40 0\n"
               "FIELD K_KOST1 N 3 0\nFIELD K_KOST2 N 3 0\nFIELD G_KOST1 N 3 0\nFIELD G_KOST2 N 3 0\n"
               "ROW 1|8400|1200|H|119|20040115|501|Beiträge|10|||\n"
               "ROW 2|1200|8400|H|119|20040116|502|Rückbuchung||||\n"
               "ROW 3|204900|1200|S|100|20040117|503|Peter's Auslagen||||\n"
               "ROW 4|41200|1776|S|50|20040118|504|||||\n")
        .arg(root, y);
}

// A row of BUCHUNGEN as it should look after the import. soll and haben differ by the tax: one is
// the gross and the other the net amount. The text also labels a failed check.
struct ImportedBooking
{
    int konto, gegenkonto;
    const char *side;
    double soll, haben, steuer;
    int steuerkonto;
    const char *text;
};

} // namespace

class FibuDataImport : public FibuFixture
{
protected:
    // The folders have to exist before the tables are written into them. Client 13 gets no folder
    // for 2004 and client 12 none for 2005, although their BJ tables list these years.
    void makeOldData()
    {
        ASSERT_TRUE(QDir(old.path()).mkpath(QStringLiteral("12/2004")));
        ASSERT_TRUE(QDir(old.path()).mkpath(QStringLiteral("13")));
        ASSERT_EQ(perldbf::make(importTables(old.path())), QString());
    }

    // Lives as long as the test and is deleted with its content afterwards.
    QTemporaryDir old;
};

TEST_F(FibuDataImport, OlderClientsYearsMasterDataAndBookingsBecomeNewOnes)
{
    // The source files are written with Perl, so this comes before they are made.
    SKIP_WITHOUT_PERL_XBASE();
    makeOldData();
    auto import = application->Datenimport();
    EXPECT_EQ(import->MandantenDaten(old.path()),
              QStringList({QStringLiteral("12 - Sportverein Grün-Weiß"), QStringLiteral("13 - Förderverein")}));
    // The third row of BJ.DBF is empty and must not show up as a year.
    EXPECT_EQ(import->BuchungsjahreDaten(old.path() + QStringLiteral("/12")),
              QStringList({QStringLiteral("2004"), QStringLiteral("2005")}));

    // The word for everything is accepted with a capital or a small letter. The last argument asks
    // for the bookings too.
    ASSERT_TRUE(import->Datenimport(old.path(), QStringLiteral("Alle"), QStringLiteral("alle"), true))
        << import->Bericht().join(QLatin1Char('\n')).toStdString() << errorText().toStdString();
    ASSERT_EQ(errors.Count(), 0) << errorText();

    auto clients = application->MANDANTEN();
    ASSERT_EQ(clients->CountAll(), 2);
    auto sport = clients->Item(1);
    EXPECT_EQ(sport->KURZNAME(), QStringLiteral("Import - Sportverein Grün-Weiß"));
    EXPECT_GT(sport->NR(), 3000) << "new clients carry new numbers";
    EXPECT_TRUE(sport->KZUSTVOR());
    // The old wording 1/4-jährlich is translated to the word the new data uses.
    EXPECT_EQ(sport->USTVORINTERVALL(), QStringLiteral("vierteljährlich"));
    EXPECT_EQ(sport->DATEV_BERATERNR(), QStringLiteral("1234567"));
    EXPECT_TRUE(sport->KZBU_KOST());
    EXPECT_FALSE(sport->KZBU_OP());
    auto years = sport->Buchungsjahre(true);
    ASSERT_EQ(years->CountAll(), 2);
    // The latest imported year becomes the current one, even though its folder is missing.
    EXPECT_EQ(sport->AktuellesBuchungsjahr(), 2005);

    clsDbLayer *y2004 = years->Item(1)->myDbLayer();
    // The basis of the tax is translated: netto becomes i.H., tax on top of the amount, and brutto
    // becomes v.H., tax contained in it.
    EXPECT_EQ(yearScalar(y2004, QStringLiteral("SELECT ART FROM STEUERSAETZE WHERE NR = 3")).toString(),
              QStringLiteral("i.H."));
    EXPECT_EQ(yearScalar(y2004, QStringLiteral("SELECT ART FROM STEUERSAETZE WHERE NR = 2")).toString(),
              QStringLiteral("v.H."));
    EXPECT_EQ(yearScalar(y2004, QStringLiteral("SELECT TYP FROM STEUERSAETZE WHERE NR = 2")).toInt(), 2);
    // The apostrophe in the source is replaced by an acute accent, in names as well as in booking
    // texts.
    EXPECT_EQ(yearScalar(y2004, QStringLiteral("SELECT NAME FROM KOSTENGRUPPEN WHERE TYP = 1 AND NR = 10")).toString(),
              QStringLiteral("Jugend´s Abteilung"));
    EXPECT_EQ(yearScalar(y2004, QStringLiteral("SELECT JANUAR FROM KOSTENGRUPPEN WHERE NR = 10")).toDouble(), 100.5);
    EXPECT_EQ(yearScalar(y2004, QStringLiteral("SELECT NR_STEUER FROM KONTEN WHERE NR = 8400")).toInt(), 3);
    // Six accounts come from KONTEN.DBF, 9000 among them. The template has 9000 already, so a
    // second one would make seven.
    EXPECT_EQ(yearScalar(y2004, QStringLiteral("SELECT COUNT(*) FROM KONTEN")).toInt(), 6) << "9000 once";
    EXPECT_TRUE(yearScalar(y2004, QStringLiteral("SELECT KZSTEUERKONTO FROM KONTEN WHERE NR = 1776")).toBool());
    // KONST2.DBF has five account fields, three of them filled: 9000, 1776 and 1571. The 0 and the
    // empty field are not accounts.
    EXPECT_EQ(yearScalar(y2004, QStringLiteral("SELECT COUNT(*) FROM STEUERFESTKONTEN")).toInt(), 3);
    // The batch of four characters is left out.
    EXPECT_EQ(yearScalar(y2004, QStringLiteral("SELECT COUNT(*) FROM STAPEL")).toInt(), 1);
    EXPECT_EQ(yearScalar(y2004, QStringLiteral("SELECT NAME FROM STAPEL")).toString(),
              QStringLiteral("Import aus ABR00001"));
    EXPECT_TRUE(yearScalar(y2004, QStringLiteral("SELECT KZGESCHLOSSEN FROM STAPEL")).toBool());

    // In the order of LFD_NR, since the loop below walks both lists in step. The first source row
    // credits 8400 against 1200 with 119; turned round it debits 1200 with 119.00, leaving 119 /
    // 1.19 = 100.00 net and 19.00 tax. In the third, 204900 splits into tax key 2 and account
    // 4900, and 100 + 7 % gives 107.00.
    const ImportedBooking expected[] = {
        // Account 8400 carries 19 % included: turned round, the account on the contra side.
        {1200, 8400, "S", 119.00, 100.00, 19.00, 1776, "Beiträge"},
        // Taxed through the contra account: not turned round.
        {1200, 8400, "H", 100.00, 119.00, 19.00, 1776, "Rückbuchung"},
        // Tax key 2 in the leading digits, 7 % added to the net amount of 100.
        {1200, 4900, "H", 100.00, 107.00, 7.00, 1571, "Peter´s Auslagen"},
        // Five digits: no tax key, turned round all the same.
        {1776, 1200, "H", 50.00, 50.00, 0.00, 0, "kein Buchungstext"},
    };
    const DBRecordsetPtr rows = y2004->OpenRecordset(
        QStringLiteral("SELECT KONTO, GEGENKONTO, HABEN_SOLL, BETRAGSOLL, BETRAGHABEN, STEUERBETRAG, STEUERKONTO, "
                       "BUCHTEXT, KZGEBUCHT FROM BUCHUNGEN ORDER BY LFD_NR"),
        {}, QStringLiteral("Test"), QStringLiteral("bookings"));
    // Has to stop the test on a mismatch, because the loop moves on without asking for the end of
    // the rows.
    ASSERT_EQ(rows->RecordCount(), 4);
    for (const ImportedBooking &b : expected) {
        EXPECT_EQ(rows->Value(0).toInt(), b.konto) << b.text;
        EXPECT_EQ(rows->Value(1).toInt(), b.gegenkonto) << b.text;
        EXPECT_EQ(rows->Value(2).toString(), QString::fromLatin1(b.side)) << b.text;
        EXPECT_DOUBLE_EQ(rows->Value(3).toDouble(), b.soll) << b.text;
        EXPECT_DOUBLE_EQ(rows->Value(4).toDouble(), b.haben) << b.text;
        EXPECT_DOUBLE_EQ(rows->Value(5).toDouble(), b.steuer) << b.text;
        EXPECT_EQ(rows->Value(6).toInt(), b.steuerkonto) << b.text;
        // Read as UTF-8, as the texts hold umlauts and accents that Latin-1 would garble.
        EXPECT_EQ(rows->Value(7).toString(), QString::fromUtf8(b.text));
        EXPECT_TRUE(rows->Value(8).toBool());
        rows->MoveNext();
    }
    // The accounts' last postings moved to the batch's end.
    EXPECT_EQ(yearScalar(y2004, QStringLiteral("SELECT GEBUCHT_AM FROM KONTEN WHERE NR = 8400")).toDateTime(),
              fibuDay(2004, 1, 31));
    // The year without a folder is there, with the template's content.
    EXPECT_EQ(yearScalar(years->Item(2)->myDbLayer(), QStringLiteral("SELECT COUNT(*) FROM KONTEN")).toInt(), 1);

    // WJ_VON 0107 and WJ_BIS 3006 are day and month, so the year 2004 runs from 1 July 2004 to 30
    // June 2005 and carries both years in its name.
    auto foerder = clients->Item(2);
    EXPECT_TRUE(foerder->KZABWEICHEND());
    auto deviating = foerder->Buchungsjahre(true)->Item(1);
    EXPECT_EQ(deviating->NAME(), QStringLiteral("2004/2005"));
    EXPECT_EQ(deviating->VON(), fibuDay(2004, 7, 1));
    EXPECT_EQ(deviating->BIS(), fibuDay(2005, 6, 30));
    // A missing folder is only mentioned in the report; the error collection was empty after the
    // import.
    EXPECT_TRUE(import->Bericht().join(QLatin1Char('\n')).contains(QStringLiteral("Ordner fehlt")));
}

// The client is still taken over, but neither 2004 nor 2005 from its BJ table is made.
TEST_F(FibuDataImport, YearChoiceNoneMakesTheCurrentYearOnly)
{
    SKIP_WITHOUT_PERL_XBASE();
    makeOldData();
    auto import = application->Datenimport();
    ASSERT_TRUE(import->Datenimport(old.path(), QStringLiteral("12"), QStringLiteral("keine"), true)) << errorText();
    auto clients = application->MANDANTEN();
    ASSERT_EQ(clients->CountAll(), 1);
    auto years = clients->Item(1)->Buchungsjahre(true);
    ASSERT_EQ(years->CountAll(), 1);
    EXPECT_EQ(years->Item(1)->JAHR(), 2026);
}

TEST_F(FibuDataImport, ADamagedFileIsRefusedBeforeAnythingIsWritten)
{
    SKIP_WITHOUT_PERL_XBASE();
    makeOldData();
    // The booking file of the batch loses its last record.
    const QString bookings = old.path() + QStringLiteral("/12/2004/ABR00001.DBF");
    QFile file(bookings);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // A record here takes 103 bytes, the deletion mark and 102 bytes of fields. Cutting 30 bytes
    // leaves the fourth one incomplete while the header still counts it.
    file.resize(file.size() - 30);
    file.close();

    auto import = application->Datenimport();
    EXPECT_FALSE(import->Datenimport(old.path(), QStringLiteral("alle"), QStringLiteral("alle"), true));
    EXPECT_GT(errors.Count(), 0);
    EXPECT_TRUE(import->Bericht().first().startsWith(QStringLiteral("Es wurde nichts eingelesen")))
        << import->Bericht().first().toStdString();
    // The damage sits in the bookings, the last thing an import would reach. Clients, years and
    // folders must all be absent, so every file has to be checked before the first write.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MANDANTEN")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGSJAHR")).toInt(), 0);
    EXPECT_TRUE(QDir(clubPath(QStringLiteral("FIBU"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

    // Without the bookings the same files are fine.
    errors.Clear();
    // With the last argument false the damaged booking file is not needed, which shows that the
    // refusal came from it alone.
    EXPECT_TRUE(import->Datenimport(old.path(), QStringLiteral("12"), QStringLiteral("2004"), false)) << errorText();
}
