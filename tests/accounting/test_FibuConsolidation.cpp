/*
 * Checks how the fiscal years of several clients are consolidated into one new client. The tests
 * make clients with year databases, call MandantenKonsulidieren and then look at the new year's
 * tables, the error collection and the accounting's folder on disk. The call returns a position in
 * MANDANTEN, and 0 stands for a refusal. Set-up and call share one error collection, so it is
 * checked or cleared before each consolidation. The tests of a refusal also demand an unchanged
 * number of clients and no hidden working file left behind.
 */
#include "FibuFixture.h"
#include "FibuYearRows.h"
#include "SwappedFolders.h"

#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "platform/MakeFolders.h"

#include <QFileInfo>

#include <functional>

using FibuConsolidation = FibuFixture;

namespace {

// Batch and running number are 1 in every row, so they collide between bookings and the
// consolidation has to hand out new ones. BELEG_DAT takes a Jet day number, 45700 being 12
// February 2025, and KZGEBUCHT -1 is Jet's true. One amount serves both sides because the tax is
// 0.
void consolidationBooking(clsDbLayer *year, int id, int konto, int gegenkonto, double betrag)
{
    yearExec(year,
             QStringLiteral("INSERT INTO BUCHUNGEN (ID, STAPELNR, LFD_NR, KONTO, GEGENKONTO, HABEN_SOLL, BETRAGSOLL, "
                            "BETRAGHABEN, STEUERBETRAG, BUCHTEXT, BELEG_DAT, KZGEBUCHT) "
                            "VALUES (?, 1, 1, ?, ?, 'S', ?, ?, 0, 'Beitrag', 45700, -1)"),
             {id, konto, gegenkonto, betrag, betrag});
}

} // namespace

TEST_F(FibuConsolidation, TwoClientsBecomeOneWithTheMastersChartTheirAccountsAndAllBookings)
{
    auto master = clientWithYears(3001, {2025});
    auto other = clientWithYears(3002, {2025});
    clsDbLayer *a = master->Buchungsjahre()->Item(1)->myDbLayer();
    clsDbLayer *b = other->Buchungsjahre()->Item(1)->myDbLayer();
    fillSmallChart(a, 500);
    fillSmallChart(b, 20, QStringLiteral("Anders"));
    // Account 8400 exists in both years, and the later date, 45800, lies with the client that is
    // not the master. That tells taking the later date apart from simply keeping the master's.
    yearExec(a, QStringLiteral("UPDATE KONTEN SET GEBUCHT_AM = 45700 WHERE NR = 8400"));
    yearExec(b, QStringLiteral("UPDATE KONTEN SET GEBUCHT_AM = 45800, NAME = 'Anders' WHERE NR = 8400"));
    // Group 23 is an ID within this client's own database. IDs may differ in the merged year, so
    // the check further down goes by the group's key.
    yearExec(b, QStringLiteral(
                    "INSERT INTO KONTEN (ID, NR, NAME, BIL_GUV, ID_KONTENGRUPPE) VALUES (40, 1200, 'Bank', 1, 23)"));
    yearExec(b, QStringLiteral("INSERT INTO STEUERSAETZE (ID, NR, BEZEICHNUNG, PROZENTSATZ, ART, USTKONTO, TYP) "
                               "VALUES (41, 2, 'USt 7 %', 7, 'i.H.', '1771', 1)"));
    consolidationBooking(a, 1, 1200, 8400, 100);
    consolidationBooking(a, 2, 1200, 8400, 50);
    // Repeats ID 1 of the master's year: IDs copied unchanged would clash in the merged table.
    consolidationBooking(b, 1, 1200, 8401, 30);
    ASSERT_EQ(errors.Count(), 0) << errorText();

    QList<qint32> steps;
    // Has to be set before the call. The list is captured by reference and must outlive the
    // consolidation.
    application->setAblauf([&steps](qint32 value, const QString &) { steps << value; });
    const qint32 position =
        application->MandantenKonsulidieren(QStringLiteral("Gesamtverein"), 2025, master->ID(), {other->ID()});
    ASSERT_GT(position, 0) << errorText();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(steps.first(), 0);
    EXPECT_EQ(steps.last(), 100);

    auto merged = application->MANDANTEN()->Item(position);
    EXPECT_EQ(merged->KURZNAME(), QStringLiteral("Gesamtverein"));
    EXPECT_TRUE(merged->KZKONSULIDIERT());
    // The new client also becomes the current one, as the very object held in the list.
    EXPECT_EQ(application->MyMandant().get(), merged.get());
    clsDbLayer *year = merged->Buchungsjahre()->Item(1)->myDbLayer();
    ASSERT_TRUE(year && year->IsOpen());
    EXPECT_EQ(year->DBName(), yearFile(merged->NR(), 2025));
    // The master's account keeps its values; only its last posting moves on to the later one.
    EXPECT_EQ(yearScalar(year, QStringLiteral("SELECT NAME FROM KONTEN WHERE NR = 8400")).toString(),
              QStringLiteral("Erlöse 19 %"));
    EXPECT_EQ(yearScalar(year, QStringLiteral("SELECT GEBUCHT_AM FROM KONTEN WHERE NR = 8400")).toDateTime(),
              conv::fromJetDate(45800));
    // The other client's account comes in its group, found by key.
    EXPECT_EQ(
        yearScalar(year, QStringLiteral("SELECT G.KEY FROM KONTEN K JOIN KONTENGRUPPEN G ON G.ID = K.ID_KONTENGRUPPE "
                                        "WHERE K.NR = 1200"))
            .toString(),
        QStringLiteral("1.1"));
    EXPECT_EQ(yearScalar(year, QStringLiteral("SELECT COUNT(*) FROM STEUERSAETZE")).toInt(), 2);
    // One posted batch with every booking, numbered by its own ID.
    EXPECT_EQ(yearScalar(year, QStringLiteral(
                                   "SELECT COUNT(*) FROM STAPEL WHERE KZGESCHLOSSEN <> 0 AND NAME = 'Konsolidierung'"))
                  .toInt(),
              1);
    EXPECT_EQ(yearScalar(year, QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN")).toInt(), 3);
    // 100 + 50 from the master and 30 from the other client.
    EXPECT_EQ(yearScalar(year, QStringLiteral("SELECT SUM(BETRAGSOLL) FROM BUCHUNGEN")).toDouble(), 180.0);
    // Counts the rows breaking the rule, so 0 is the wanted result. The comparison with the
    // subquery relies on the year having a single batch.
    EXPECT_EQ(yearScalar(year, QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN WHERE LFD_NR <> ID OR STAPELNR <> "
                                              "(SELECT ID FROM STAPEL)"))
                  .toInt(),
              0);
    // The names start with a dot: without QDir::Hidden the list would be empty on Unix even with
    // files left behind.
    EXPECT_TRUE(QDir(clubPath(QStringLiteral("FIBU")))
                    .entryList({QStringLiteral(".konsolidierung*")}, QDir::Files | QDir::Hidden)
                    .isEmpty());
}

// Two sources that cannot be used: an ID that no client has, and a client with the year 2024 only
// while 2025 is asked for.
TEST_F(FibuConsolidation, AMissingSourceMakesNoClientAtAll)
{
    auto master = clientWithYears(3001, {2025});
    auto noYear = clientWithYears(3002, {2024});
    const int clientsBefore = scalar(QStringLiteral("SELECT COUNT(*) FROM MANDANTEN")).toInt();
    for (const QList<qint32> &marked : {QList<qint32>{9999}, QList<qint32>{noYear->ID()}}) {
        // Otherwise the first round's message would satisfy the second round's check.
        errors.Clear();
        EXPECT_EQ(application->MandantenKonsulidieren(QStringLiteral("Gesamt"), 2025, master->ID(), marked), 0);
        EXPECT_GT(errors.Count(), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MANDANTEN")).toInt(), clientsBefore);
    }
    EXPECT_TRUE(QDir(clubPath(QStringLiteral("FIBU")))
                    .entryList({QStringLiteral(".konsolidierung*")}, QDir::Files | QDir::Hidden)
                    .isEmpty());
}

// The accounting's folder or the new client's folder renamed away the moment the consolidation made or opened it, and
// a link to a folder of the user's put in its place: the consolidated year is built in the folder as it is held, so
// nothing lands where the link points, the consolidation names the folder replaced, and no client is left.
TEST_F(FibuConsolidation, AFolderSwappedForALinkWhileTheYearIsBuiltTakesNothingThroughIt)
{
    auto master = clientWithYears(3001, {2025});
    auto other = clientWithYears(3002, {2025});
    fillSmallChart(master->Buchungsjahre()->Item(1)->myDbLayer(), 500);
    fillSmallChart(other->Buchungsjahre()->Item(1)->myDbLayer(), 20, QStringLiteral("Anders"));
    ASSERT_EQ(errors.Count(), 0) << errorText();
    const QString accountingFolder = QDir::cleanPath(clubPath(QStringLiteral("FIBU")));
    const QStringList clientFolders = {accountingFolder + QStringLiteral("/3001"),
                                       accountingFolder + QStringLiteral("/3002")};
    const int clientsBefore = scalar(QStringLiteral("SELECT COUNT(*) FROM MANDANTEN")).toInt();
    const struct
    {
        const char *what;
        std::function<bool(const QString &)> swapped;
    } folders[] = {
        {"the accounting's folder", [&](const QString &path) { return path == accountingFolder; }},
        {"the new client's folder",
         [&](const QString &path) {
             // The new client's number is not known beforehand, so its folder is whatever lies
             // below the accounting's folder and is not one of the two known: FIBU/3001 is passed
             // over, FIBU/3003 would match.
             return path.startsWith(accountingFolder + QLatin1Char('/')) && !clientFolders.contains(path);
         }},
    };
    for (const auto &folder : folders) {
        SCOPED_TRACE(folder.what);
        errors.Clear();
        QString made;
        {
            const testfiles::SwappedFolders swapped(testfiles::FolderSwap::LinkInItsPlace,
                                                    [&](const QString &path, int) { return folder.swapped(path); });
            EXPECT_EQ(
                application->MandantenKonsulidieren(QStringLiteral("Gesamtverein"), 2025, master->ID(), {other->ID()}),
                0);
            // Without a swap the checks below would judge an undisturbed run.
            ASSERT_EQ(swapped.changed().size(), 1) << swapped.made().join(QLatin1Char(' ')).toStdString();
            EXPECT_EQ(swapped.outsideChanged(), "");
            made = swapped.changed().front();
            // The link goes first because the rename needs the name to be free. The next round
            // needs the real folder back, with the clients' years in it.
            ASSERT_TRUE(QFile::remove(made));
            ASSERT_TRUE(QDir().rename(made + QStringLiteral(".weg"), made));
        }
        // Replaced while the consolidation worked in it, or found a link where it looked for it again: named either
        // way.
        EXPECT_TRUE(errorText().contains(QStringLiteral("Der Ordner %1 wurde, während das Programm in ihn schrieb, "
                                                        "umbenannt oder durch etwas anderes ersetzt")
                                             .arg(QDir::toNativeSeparators(made))) ||
                    errorText().contains(platform::folderLinkRefusal(made)))
            << errorText();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MANDANTEN")).toInt(), clientsBefore);
        EXPECT_TRUE(QDir(accountingFolder)
                        .entryList({QStringLiteral(".konsolidierung*")}, QDir::Files | QDir::Hidden)
                        .isEmpty());
        // Demanded of the new client's folder only. A folder that no longer exists gives an empty
        // list and passes as well.
        EXPECT_TRUE(QDir(made).entryList({QStringLiteral("*.mdb")}, QDir::Files | QDir::Hidden).isEmpty() ||
                    made == accountingFolder);
    }
}
