// The standard chart of accounts the program ships: its text's rules, the sample client the club gets from it, the
// update that writes it anew, and a new client that takes it over through the client's own take-over.

#include "FibuFixture.h"
#include "FibuYearRows.h"

#include "fibu/lifecycle/StandardCharts.h"
#include "WriteCheck.h"

#include <QSet>

namespace {

// A chart that keeps every rule; the cases below break one each.
const char *const smallChart = R"(
MANDANT 1000 | Kleiner Kontenrahmen
RUBRIK 1 | Gewinn- und Verlustrechnung
RUBRIK 1.1 | A Ideeller Bereich
RUBRIK 1.1.1 | Einnahmen
RUBRIK 1.1.1.1 | Beiträge
RUBRIK 2 | BWA
RUBRIK 2.1 | Erlöse
RUBRIK 3 | Haushaltsplan
WIE-GUV 3
RUBRIK 4 | Plan-Ist
STEUER 2 | Umsatzsteuer 19 % | 19 | i.H. | 1860 | Umsatzsteuer
FESTKONTO Saldokonto | 9000 | Saldokonto
GRUPPE 1 | 1 Finanzkonten | Bilanz
KONTO 1100 | Bank
KONTO 1860 | Umsatzsteuer 19 %
GRUPPE 2 | 2 Ideeller Bereich | GuV
GRUPPE 2.1 | Einnahmen
KONTO 2000 | Mitgliedsbeiträge | GuV 1.1.1.1 | BWA 2.1 | Steuer 2
KONTO 9000 | Saldenvorträge
)";

// Reads the results through a connection of its own, apart from the objects that wrote them. The
// helpers compare accounts and rubrics by number and key, because IDs may differ from one year's
// database to the next.
class FibuStandardCharts : public FibuFixture
{
protected:
    // The shipped chart's year database of the club, opened by a connection of the test's own.
    std::unique_ptr<clsDbLayer> chartYear()
    {
        // Can only be opened after the chart was installed, since the sample's year file does not
        // exist before. A failed opening is recorded through EXPECT, and the layer is returned all
        // the same.
        auto layer = std::make_unique<clsDbLayer>();
        layer->setErrors(&errors);
        EXPECT_TRUE(layer->OpenIt(yearFile(1000, 2026), false, true)) << errorText();
        return layer;
    }

    // The charts are parsed once and kept in a static, so the reference stays valid for all tests.
    static const fibu::StandardChart &shipped()
    {
        static const std::vector<fibu::StandardChart> charts = fibu::shippedStandardCharts();
        EXPECT_EQ(charts.size(), 1u);
        return charts.front();
    }

    // The key of the rubric an account of the year links to in a column (ID_GUV ...); "" for none.
    static QString linkedRubric(clsDbLayer *year, qint32 account, const char *column)
    {
        return yearScalar(year,
                          QStringLiteral("SELECT r.KEY FROM KONTEN k JOIN AUSWERTUNGSGRUPPEN r ON r.ID = k.%1 "
                                         "WHERE k.NR = ?")
                              .arg(QLatin1String(column)),
                          {account})
            .toString();
    }

    // Returned as a set, so the tests compare which accounts are marked without depending on the
    // order of the rows.
    static QSet<qint32> taxAccounts(clsDbLayer *year)
    {
        QSet<qint32> found;
        year->ReadRows(QStringLiteral("SELECT NR FROM KONTEN WHERE KZSTEUERKONTO = TRUE"), {}, QStringLiteral("Test"),
                       QStringLiteral("taxAccounts"), [&found](DBRecordset &row) {
                           found.insert(row.Value(0).toInt());
                           return true;
                       });
        return found;
    }
};

TEST_F(FibuStandardCharts, EveryProfitAndLossAccountOfTheShippedChartHasItsPlaceInTheEvaluations)
{
    const fibu::StandardChart &chart = shipped();
    EXPECT_EQ(chart.number, 1000);
    EXPECT_EQ(chart.name, QStringLiteral("Standardkontenrahmen Sportverein"));
    for (const fibu::StandardChart::Account &account : chart.accounts) {
        // An account without a rubric would drop out of the profit and loss and of the budget plan.
        if (!account.balanceSheet && account.nr != 9000) {
            // Both links are needed for each account outside the balance sheet; 9000 is the one
            // exception by number.
            EXPECT_FALSE(account.guv.isEmpty()) << account.nr;
            EXPECT_FALSE(account.bwa.isEmpty()) << account.nr;
        }
        // The balance sheet prints 30 characters of a name.
        EXPECT_LE(account.name.size(), 30) << account.nr;
    }
    // The four spheres each end in a result of their own.
    QStringList spheres;
    // Picks the second level of the profit-and-loss tree: one dot and a start of "1.". So 1.1
    // counts, while 1.1.1 has two dots and 2.1 belongs to another tree. The list is compared with
    // its order.
    for (const fibu::StandardChart::Rubric &rubric : chart.rubrics)
        if (rubric.key.count(QLatin1Char('.')) == 1 && rubric.key.startsWith(QLatin1String("1.")))
            spheres << rubric.name;
    EXPECT_EQ(spheres, (QStringList{QStringLiteral("A Ideeller Bereich"), QStringLiteral("B Vermögensverwaltung"),
                                    QStringLiteral("C Zweckbetrieb sportliche Veranstaltungen"),
                                    QStringLiteral("D Wirtschaftlicher Geschäftsbetrieb")}));
    // A set, so several fixed accounts of one kind are allowed, but each of the kinds 1, 2 and 3
    // must occur.
    QSet<qint32> fixedKinds;
    for (const fibu::StandardChart::FixedAccount &fixed : chart.fixedAccounts)
        fixedKinds.insert(fixed.typ);
    EXPECT_EQ(fixedKinds, (QSet<qint32>{1, 2, 3}));
}

TEST_F(FibuStandardCharts, ABrokenChartIsRefusedWithItsLine)
{
    QString failure;
    // The unbroken chart has to pass first; otherwise a case below could be refused for a reason
    // other than its own.
    ASSERT_TRUE(fibu::StandardChart::parse(QString::fromUtf8(smallChart), &failure)) << failure.toStdString();
    struct Case
    {
        // Replaced wherever it occurs, so the text must fit one place. The bar in "RUBRIK 1.1.1 |"
        // keeps it from matching 1.1.1.1.
        const char *from; // a line of the small chart ...
        const char *to;   // ... as the case writes it
        // Part of the expected message; the rest of the wording is free.
        const char *failure;
    };
    const Case cases[] = {
        {"MANDANT 1000 |", "MANDANT 3001 |", "Zeile 2: Die Mandantennummer \"3001\" ist keine Zahl von 1 bis 2999."},
        {"RUBRIK 1.1.1 |", "RUBRIK 1.1.2 |", "Zeile 6: Die Rubrik 1.1.1.1 steht nicht unter einer Rubrik 1.1.1."},
        {"RUBRIK 2.1 |", "RUBRIK 5.1 |", "beginnt nicht mit der Art 1 bis 4"},
        {"WIE-GUV 3", "RUBRIK 3.1 | Eigene\nWIE-GUV 3", "Zeile 11: Die Rubriken der Art 3 folgen dem GuV-Baum"},
        {"GRUPPE 1 | 1 Finanzkonten | Bilanz", "GRUPPE 1 | 1 Finanzkonten",
         "Die oberste Kontengruppe 1 nennt nicht \"Bilanz\" oder \"GuV\"."},
        {"KONTO 1100 | Bank", "KONTO 1100 | Bank | GuV 1.1.1.1", "steht in einer Bilanzgruppe und hat eine GuV-Rubrik"},
        {"KONTO 1860 |", "KONTO 1100 |", "Zeile 16: Das Konto 1100 gibt es schon."},
        {"| GuV 1.1.1.1 |", "| GuV 1.1.1 |", "Zeile 19: Das Konto 2000 hängt an der Rubrik 1.1.1, unter der weitere"},
        {"| BWA 2.1 |", "| BWA 1.1.1.1 |", "die keine Rubrik der Art 2 ist"},
        {"| Steuer 2", "| Steuer 7", "Zeile 19: Das Konto 2000 nennt den Steuerschlüssel 7, den es nicht gibt."},
        {"| 1860 | Umsatzsteuer", "| 2000 | Umsatzsteuer", "Das Sammelkonto 2000 ist kein Bilanzkonto."},
        {"| 19 | i.H.", "| 19 | netto", "Die Berechnung \"netto\" ist weder \"i.H.\" noch \"v.H.\"."},
        {"FESTKONTO Saldokonto | 9000 | Saldokonto",
         "FESTKONTO Saldokonto | 9000 | Saldokonto\nFESTKONTO Umsatzsteuerkonto | 1860 | USt",
         "Das Sammelkonto 1860 ist zugleich Festkonto"},
        {"FESTKONTO Saldokonto", "FESTKONTO Vorsteuerkonto", "Das Festkonto 9000 ist kein Bilanzkonto."},
        {"RUBRIK 4 | Plan-Ist", "", "Die oberste Rubrik 4 fehlt."},
        {"GRUPPE 2.1 | Einnahmen", "GRUPPE 2.1 | Einnahmen\nRECHNUNG 1", "Zeile 19: Unbekannte Angabe \"RECHNUNG\"."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.to);
        // Each case starts from the unbroken text, so the faults do not add up.
        QString text = QString::fromUtf8(smallChart);
        // Without this a case whose text no longer occurs in the small chart would leave it whole,
        // and the failure would not show why.
        ASSERT_TRUE(text.contains(QString::fromUtf8(c.from)));
        text.replace(QString::fromUtf8(c.from), QString::fromUtf8(c.to));
        // Emptied so that the message of the case before cannot satisfy the check.
        failure.clear();
        EXPECT_FALSE(fibu::StandardChart::parse(text, &failure));
        EXPECT_TRUE(failure.contains(QString::fromUtf8(c.failure))) << failure.toStdString();
    }
}

TEST_F(FibuStandardCharts, TheClubGetsTheChartAsASampleClientWithItsFirstYear)
{
    // Noted before the installation, to show afterwards that it was left alone.
    const qint32 lastClient = user->LETZTERMANDANT();
    ASSERT_TRUE(fibu::installStandardCharts()) << errorText();
    // The sample is marked read-only, which sets it apart from a client of the user's own.
    EXPECT_EQ(scalar(QStringLiteral("SELECT KZREADONLY FROM MANDANTEN WHERE NR = 1000")).toBool(), true);
    EXPECT_EQ(scalar(QStringLiteral("SELECT KURZNAME FROM MANDANTEN WHERE NR = 1000")).toString(),
              QStringLiteral("Standardkontenrahmen Sportverein"));
    // Neither a switch to the sample nor the user's last client.
    EXPECT_EQ(user->LETZTERMANDANT(), lastClient);
    EXPECT_EQ(application->MyMandant(), nullptr);

    const auto year = chartYear();
    const fibu::StandardChart &chart = shipped();
    EXPECT_EQ(yearScalar(year.get(), QStringLiteral("SELECT COUNT(*) FROM KONTEN")).toInt(),
              int(chart.accounts.size()));
    // An account with its group, its rubric in each tree (budget plan and plan/actual after the profit and loss)
    // and its tax key; a balance-sheet account without rubrics.
    EXPECT_EQ(yearScalar(year.get(), QStringLiteral("SELECT KEY_KONTENGRUPPE FROM KONTEN WHERE NR = 6000")).toString(),
              QStringLiteral("6.1"));
    const std::pair<const char *, const char *> links[] = {
        {"ID_GUV", "1.4.1.1"}, {"ID_BWA", "2.2"}, {"ID_HAUSHALT", "3.4.1.1"}, {"ID_PLANIST", "4.4.1.1"}};
    for (const auto &[column, key] : links)
        EXPECT_EQ(linkedRubric(year.get(), 6000, column), QLatin1String(key)) << column;
    EXPECT_EQ(yearScalar(year.get(), QStringLiteral("SELECT NR_STEUER FROM KONTEN WHERE NR = 6000")).toInt(), 2);
    // 1 marks an account of the balance sheet, which is why 1100 has no rubric in the next check.
    EXPECT_EQ(yearScalar(year.get(), QStringLiteral("SELECT BIL_GUV FROM KONTEN WHERE NR = 1100")).toInt(), 1);
    EXPECT_EQ(linkedRubric(year.get(), 1100, "ID_GUV"), QString());
    // The screens number new children after the shipped ones; groups and lines are told apart.
    EXPECT_EQ(yearScalar(year.get(), QStringLiteral("SELECT KEYZAEHLER FROM KONTENGRUPPEN WHERE KEY = '2'")).toInt(),
              4);
    EXPECT_EQ(
        yearScalar(year.get(), QStringLiteral("SELECT KEYZAEHLER FROM AUSWERTUNGSGRUPPEN WHERE KEY = '1.1'")).toInt(),
        2);
    EXPECT_EQ(yearScalar(year.get(), QStringLiteral("SELECT TYP FROM AUSWERTUNGSGRUPPEN WHERE KEY = '3.1.1'")).toInt(),
              1);
    EXPECT_EQ(
        yearScalar(year.get(), QStringLiteral("SELECT TYP FROM AUSWERTUNGSGRUPPEN WHERE KEY = '3.1.1.1'")).toInt(), 2);
    // The accounts that collect tax and the fixed tax accounts are tax accounts, no other.
    EXPECT_EQ(taxAccounts(year.get()), (QSet<qint32>{1800, 1810, 1820, 1850, 1860, 1870}));
    // Compared with the chart's full number of tax keys, so a key without the standard mark would
    // show as a difference.
    EXPECT_EQ(
        yearScalar(year.get(), QStringLiteral("SELECT COUNT(*) FROM STEUERSAETZE WHERE KZSTANDARD = TRUE")).toInt(),
        int(chart.taxKeys.size()));
    EXPECT_EQ(yearScalar(year.get(), QStringLiteral("SELECT KONTO FROM STEUERFESTKONTEN WHERE TYP = 2")).toInt(), 1820);
}

TEST_F(FibuStandardCharts, AnUpdateWritesTheChartAnewAndLeavesACurrentOneAlone)
{
    ASSERT_TRUE(fibu::installStandardCharts()) << errorText();
    const auto year = chartYear();
    // Noted after the first installation. If the second one added accounts again, the highest ID
    // would not stay the same.
    const QVariant written = yearScalar(year.get(), QStringLiteral("SELECT MAX(ID) FROM KONTEN"));
    ASSERT_TRUE(fibu::installStandardCharts()) << errorText();
    EXPECT_EQ(yearScalar(year.get(), QStringLiteral("SELECT MAX(ID) FROM KONTEN")), written);
    // The second installation found the sample by its number and created no further client.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MANDANTEN")).toInt(), 1);

    // The sample as the user left it, holding an older version of the chart.
    for (const char *sql : {"UPDATE KONTEN SET NAME = 'Geändert' WHERE NR = 2000", "DELETE FROM STEUERSAETZE",
                            "UPDATE PARAMETER SET WERT = 'alt' WHERE FELD = 'STANDARDKONTENRAHMEN'"}) {
        // The three statements rename an account, empty the tax keys and age the stored mark of
        // the chart's version. The last one matters most: as the first half of the test shows, an
        // installation leaves a chart alone that it takes for current.
        const writecheck::TestWrites planted("the sample as the user left it, written by hand");
        ASSERT_TRUE(year->ExecuteSQL(QString::fromUtf8(sql))) << errorText();
    }
    // Now the mark is out of date, so the chart is written again. The account has its shipped name
    // back and the tax keys are complete, which shows that the user's changes to the sample do not
    // last.
    ASSERT_TRUE(fibu::installStandardCharts()) << errorText();
    EXPECT_EQ(yearScalar(year.get(), QStringLiteral("SELECT NAME FROM KONTEN WHERE NR = 2000")).toString(),
              QStringLiteral("Mitgliedsbeiträge"));
    EXPECT_EQ(yearScalar(year.get(), QStringLiteral("SELECT COUNT(*) FROM STEUERSAETZE")).toInt(),
              int(shipped().taxKeys.size()));
}

TEST_F(FibuStandardCharts, AClientOfTheUsersOwnWithTheChartsNumberKeepsWhatItHolds)
{
    // Same number and year as the sample would have, but created like an ordinary client, so the
    // installation meets a year it must not write to.
    auto own = clientWithYears(1000, {2026});
    ASSERT_EQ(errors.Count(), 0) << errorText();
    clsDbLayer *year = own->Buchungsjahre()->Item(1)->myDbLayer();
    {
        const writecheck::TestWrites planted("an account of the user's own, planted");
        // A number and name the test can call the user's own; the objects have no part in this
        // insert.
        ASSERT_TRUE(year->ExecuteSQL(QStringLiteral("INSERT INTO KONTEN (ID, NR, NAME) VALUES (77, 4711, 'Eigenes')")));
    }
    ASSERT_TRUE(fibu::installStandardCharts()) << errorText();
    // Had the shipped chart been written into this year, the count would be far above 2.
    EXPECT_EQ(yearScalar(year, QStringLiteral("SELECT COUNT(*) FROM KONTEN")).toInt(), 2);
    // The client must not be turned into a read-only sample either.
    EXPECT_FALSE(scalar(QStringLiteral("SELECT KZREADONLY FROM MANDANTEN WHERE NR = 1000")).toBool());
}

TEST_F(FibuStandardCharts, ANewClientTakesTheChartOverWithItsLinks)
{
    auto client = newClient(0, QStringLiteral("TSV Musterstadt"));
    // The client is stored before the take-over, which then works on an existing client.
    client->Apply(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // The take-over of a standard chart brings the chart into the club first.
    ASSERT_TRUE(client->UebernahmeDaten(QStringLiteral("1|1000"))) << errorText();
    // The same object, not merely the same number: the new client is current after the take-over,
    // and the year asked for next is its own.
    ASSERT_EQ(application->MyMandant(), client);
    clsDbLayer *year = application->MyBuchungsjahr()->myDbLayer();
    const fibu::StandardChart &chart = shipped();
    // The numbers must match exactly. A new year already has top rubrics, and these must not stand
    // beside those of the chart as duplicates.
    const std::pair<const char *, int> counts[] = {{"KONTEN", int(chart.accounts.size())},
                                                   {"KONTENGRUPPEN", int(chart.groups.size())},
                                                   {"STEUERSAETZE", int(chart.taxKeys.size())},
                                                   {"STEUERFESTKONTEN", int(chart.fixedAccounts.size())},
                                                   {"AUSWERTUNGSGRUPPEN", int(chart.rubrics.size())}};
    for (const auto &[table, count] : counts)
        EXPECT_EQ(yearScalar(year, QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toInt(), count)
            << table;
    // The link is followed by ID inside the new year's database, so it holds only if the IDs were
    // matched to the rubrics copied there.
    EXPECT_EQ(linkedRubric(year, 2000, "ID_GUV"), QStringLiteral("1.1.1.1"));
    EXPECT_EQ(linkedRubric(year, 2000, "ID_HAUSHALT"), QStringLiteral("3.1.1.1"));
    // Joined through ID_KONTENGRUPPE and not read from the key in the account's row, so it checks
    // that the group's ID is right in the new year as well.
    EXPECT_EQ(yearScalar(year, QStringLiteral("SELECT g.KEY FROM KONTEN k JOIN KONTENGRUPPEN g ON g.ID = "
                                              "k.ID_KONTENGRUPPE WHERE k.NR = 4000"))
                  .toString(),
              QStringLiteral("5.1"));
    // The same six accounts as in the sample: the tax marks are taken over with the accounts.
    EXPECT_EQ(taxAccounts(year), (QSet<qint32>{1800, 1810, 1820, 1850, 1860, 1870}));
    // The new client is a client of its own, not a sample.
    EXPECT_FALSE(client->KZREADONLY());
}

} // namespace
