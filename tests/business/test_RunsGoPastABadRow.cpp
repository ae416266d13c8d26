// One row a run cannot take stops no run: each run of the club meets one such row (an invoice of bookings without a
// dues key, a fee or charge the database refuses, a payer who left since the run, a payer without bank data), takes
// everything else, and names that row where its user reads the run's result. The sqlite3 shell reads what stays
// stored.

#include "CollectionRunFixture.h"
#include "SqliteShell.h"

#include "tavoro/collection/CollectionBankFile.h"
#include "tavoro/members/clsARBEITSDIENST_SETZEN.h"

#include <functional>
#include <ostream>

namespace {

class RunsGoPastABadRow;

struct BadRowCase
{
    const char *name;
    // The bad row; then the run, which answers what it reported of the row.
    std::function<void(RunsGoPastABadRow &)> bad;
    std::function<QStringList(RunsGoPastABadRow &)> run;
    // What the run reported, and what it stored of the others (and of the bad row), as the shell reads it.
    QStringList reported;
    const char *stored;
    QStringList expected;
};

void PrintTo(const BadRowCase &c, std::ostream *os)
{
    *os << c.name;
}

class RunsGoPastABadRow : public CollectionRunFixture, public ::testing::WithParamInterface<BadRowCase>
{
public:
    using ClubFixture::execute;
    using ClubFixture::folder;

    void SetUp() override
    {
        CollectionRunFixture::SetUp();
        addPayersForEveryRun();
        // Dora's invoice, as old as Carl's.
        execute(QStringLiteral("INSERT INTO RECHNUNGEN (ID, ADR_INR, DATUM, KZBEZAHLT, MAHNSTUFE, GRUPPIERUNG) VALUES "
                               "(71, 4, ?, False, 0, 1)"),
                {conv::dateTime(platform::today().addDays(-20))});
        execute(
            QStringLiteral("INSERT INTO RECHNUNGEN_POS (ID, ID_RECHNUNG, POS, BS_NR, BETRAG, NOTIZ) VALUES (71, 71, "
                           "1, 10, 30, 'Beitrag')"));
    }

    // A run of that kind over the club, executed; its error lines' texts, with the payer's name.
    QStringList runOf(qint32 art)
    {
        const auto run = newRun(art);
        if (art == clsBEITRAGSEINZUEGEItem::Mahnlauf)
            run->setOPOSDATUM(conv::dateTime(platform::today()));
        run->Execute(nullptr, false);
        EXPECT_EQ(errors.Count(), 0) << errorText();
        lastRun = run;
        return errorLines(*run);
    }

    static QStringList errorLines(clsBEITRAGSEINZUEGEItem &run)
    {
        QStringList lines;
        for (const pattern::ItemPtr &item : run.Fehler()->items()) {
            const auto &line = static_cast<const clsBEITRAGSEINZUEGE_LOGItem &>(*item);
            lines << line.ZAHLERFULLNAME() + QStringLiteral(": ") + line.FEHLERTEXT();
        }
        return lines;
    }

    // The work duty charge over the club: the errors it leaves for its user.
    QStringList chargeWorkDuty()
    {
        execute(QStringLiteral("UPDATE ABTEILUNGEN SET ARBD_SOLL = 10, ARBD_IST = 2, ARBD_GELDWERT = 5"));
        const auto run = application->ARBEITSDIENST_SETZEN();
        run->SELEKTIONSTYP = 1;
        run->Execute(nullptr, 2);
        QStringList texts;
        for (qint32 index = 1; index <= errors.Count(); ++index)
            texts << errors.Item(index)->DescriptionFrontend;
        errors.Clear();
        return texts.filter(QStringLiteral("Arbeitsdienst"));
    }

    std::shared_ptr<clsBEITRAGSEINZUEGEItem> lastRun;
};

TEST_P(RunsGoPastABadRow, TheRunTakesTheOthersAndNamesTheRow)
{
    const BadRowCase &c = GetParam();
    c.bad(*this);
    EXPECT_EQ(c.run(*this).join(u'\n').toStdString(), c.reported.join(u'\n').toStdString());
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(sqliteshell::rows(databasePath, QString::fromUtf8(c.stored)).join(u' ').toStdString(),
              c.expected.join(u' ').toStdString());
}

// The database refuses a booking of Carl's of that text.
const QString refuseTrigger = QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON BJOURNAL WHEN NEW.ADR_INR = 3 AND "
                                             "instr(NEW.BUCH_TEXT, '%1') = 1 BEGIN SELECT RAISE(ABORT, 'gesperrt'); "
                                             "END");

const BadRowCase badRowCases[] = {
    {"DunningAnInvoiceWithoutDuesKey",
     [](RunsGoPastABadRow &t) { t.execute(QStringLiteral("UPDATE RECHNUNGEN_POS SET BS_NR = 0 WHERE ID = 70")); },
     [](RunsGoPastABadRow &t) { return t.runOf(clsBEITRAGSEINZUEGEItem::Mahnlauf); },
     {},
     "SELECT ID || ':' || MAHNSTUFE FROM RECHNUNGEN ORDER BY ID",
     {QStringLiteral("70:1"), QStringLiteral("71:1")}},
    {"DunningAFeeTheDatabaseRefuses",
     [](RunsGoPastABadRow &t) { t.execute(refuseTrigger.arg(QStringLiteral("Mahnung"))); },
     [](RunsGoPastABadRow &t) { return t.runOf(clsBEITRAGSEINZUEGEItem::Mahnlauf); },
     {QStringLiteral("Carl Adam: Die Rechnung vom 23.11.2026 wurde nicht gemahnt: Die SQL-Anweisung ist "
                     "fehlgeschlagen: gesperrt")},
     "SELECT ID || ':' || MAHNSTUFE FROM RECHNUNGEN ORDER BY ID",
     {QStringLiteral("70:0"), QStringLiteral("71:1")}},
    {"DirectDebitAPayerWithoutBankCode",
     [](RunsGoPastABadRow &t) { t.execute(QStringLiteral("UPDATE ADRESSEN SET BLZ = '' WHERE ADR_INR = 4")); },
     [](RunsGoPastABadRow &t) { return t.runOf(clsBEITRAGSEINZUEGEItem::Lastschrift); },
     {QStringLiteral("Dora Berg: BLZ ist nicht eingetragen.")},
     "SELECT ID || ':' || IFNULL(ID_LASTSCHRIFTENPOS, 0) FROM BJOURNAL WHERE SOLL > 0 ORDER BY ID",
     {QStringLiteral("101:1"), QStringLiteral("102:1"), QStringLiteral("103:1"), QStringLiteral("104:1"),
      QStringLiteral("106:0")}},
    {"BankFileAPayerWhoLeftSinceTheRun",
     [](RunsGoPastABadRow &t) {
         t.runOf(clsBEITRAGSEINZUEGEItem::Lastschrift);
         t.execute(QStringLiteral("UPDATE ADRESSEN SET KZEHEMALIG = -1 WHERE ADR_INR = 4"));
     },
     [](RunsGoPastABadRow &t) {
         const collection::BankFile file = collection::writeBankFile(*t.lastRun, t.folder.path());
         EXPECT_TRUE(file.ok) << file.Fehler.join(u'\n').toStdString();
         return file.Abgelehnt;
     },
     {QString::fromUtf8("Berg, Dora: ist kein Mitglied mehr (ausgetreten oder gelöscht).")},
     "SELECT ID || ':' || IFNULL(ID_LASTSCHRIFTENPOS, 0) FROM BJOURNAL WHERE SOLL > 0 ORDER BY ID",
     {QStringLiteral("101:1"), QStringLiteral("102:1"), QStringLiteral("103:1"), QStringLiteral("104:1"),
      QStringLiteral("106:0")}},
    {"WorkDutyAChargeTheDatabaseRefuses",
     [](RunsGoPastABadRow &t) { t.execute(refuseTrigger.arg(QStringLiteral("Ersatzleistung"))); },
     [](RunsGoPastABadRow &t) { return t.chargeWorkDuty(); },
     {QString::fromUtf8("Die Ersatzleistung Arbeitsdienst von Carl Adam (Abteilung 1) wurde nicht gebucht; die "
                        "übrigen Mitglieder sind belastet.")},
     "SELECT CAST(ADR_INR AS INTEGER) || ':' || SOLL FROM BJOURNAL WHERE BUCH_TEXT COLLATE BINARY LIKE "
     "'Ersatzleistung%' ORDER BY ADR_INR, ID",
     {QStringLiteral("1:40.0"), QStringLiteral("1:40.0"), QStringLiteral("2:40.0"), QStringLiteral("4:40.0")}},
};

INSTANTIATE_TEST_SUITE_P(Runs, RunsGoPastABadRow, ::testing::ValuesIn(badRowCases),
                         [](const ::testing::TestParamInfo<BadRowCase> &info) { return std::string(info.param.name); });

} // namespace
