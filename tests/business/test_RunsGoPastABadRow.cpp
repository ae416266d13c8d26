// One row a run cannot take stops no run: each run of the club meets one such row (a dues key without booking text,
// an invoice of bookings without a dues key, a fee or charge the database refuses, a payer who left since the run, a
// payer without bank data, a dues key the catalogue lacks), takes everything else, and names that row where its user
// reads the run's result. The sqlite3 shell reads what stays stored.

#include "CollectionRunFixture.h"
#include "DebitPositionFixture.h"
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
    using CollectionRunFixture::addBooking;
    using CollectionRunFixture::addKeyOf;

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
        return errorLines<clsBEITRAGSEINZUEGE_LOGItem>(*run->Fehler());
    }

    // The debit-position run over the club at the start of the year: its error lines' texts, with the member's name.
    QStringList debitPositions()
    {
        const auto run = debitposition::newDebitRun(*application, day(2026, 1, 15));
        run->Execute(nullptr, false);
        EXPECT_EQ(errors.Count(), 0) << errorText();
        return errorLines<clsSOLLSTELLUNG_LOGItem>(*run->Fehler());
    }

    // The error lines of a run's list, each as its payer's name and text.
    template <class Line, class List> static QStringList errorLines(List &list)
    {
        QStringList lines;
        for (const pattern::ItemPtr &item : list.items()) {
            const auto &line = static_cast<const Line &>(*item);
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
    {"DebitPositionsAKeyWithoutBookingText",
     [](RunsGoPastABadRow &t) {
         // Dora plays tennis besides, on a key whose booking text nobody entered.
         t.addKeyOf(4, 2, 20);
         t.execute(QStringLiteral("UPDATE ABTEILUNGEN SET AKTIV = 'A'"));
         t.execute(QStringLiteral("UPDATE STAMM1 SET ZEICHEN1 = '' WHERE ART = 'B' AND NR = 20"));
     },
     [](RunsGoPastABadRow &t) { return t.debitPositions(); },
     {QString::fromUtf8("Berg, Dora: Für den Beitragsschlüssel 20 ist kein Buchungstext hinterlegt.")},
     "SELECT CAST(ADR_INR AS INTEGER) || ':' || CAST(MITGL_NR AS INTEGER) || ':' || BS_NR || ':' || SOLL FROM "
     "BJOURNAL WHERE IFNULL(ID_SOLLSTELLUNG, 0) <> 0 AND SOLL > 0 ORDER BY ID",
     // Everyone's football dues, Ben's on his account and on Anna's, who pays for him.
     {QStringLiteral("3:1003:10:30.0"), QStringLiteral("4:1004:10:30.0"), QStringLiteral("1:1001:10:30.0"),
      QStringLiteral("1:1002:10:30.0"), QStringLiteral("2:1002:10:30.0")}},
    {"InvoicesAKeyTheCatalogueLacks",
     [](RunsGoPastABadRow &t) {
         t.execute(QStringLiteral("UPDATE ADRESSEN SET ZAHLART = 'RE'"));
         // Dora holds a key the catalogue no longer knows, with a debit of 5,00.
         t.addKeyOf(4, 1, 30);
         t.addBooking(107, 4, 4, 30, 5, 0, QStringLiteral("Sonderbeitrag"));
     },
     [](RunsGoPastABadRow &t) { return t.runOf(clsBEITRAGSEINZUEGEItem::Rechnung); },
     {QString::fromUtf8("Dora Berg: Beitragsschlüssel-Nr <<30>> nicht gefunden.")},
     "SELECT CAST(R.ADR_INR AS INTEGER) || ':' || P.BS_NR || ':' || P.BETRAG FROM RECHNUNGEN AS R INNER JOIN "
     "RECHNUNGEN_POS AS P ON P.ID_RECHNUNG = R.ID WHERE R.ID NOT IN (70, 71) ORDER BY R.ADR_INR, P.POS",
     // Each payer's invoice, Dora's with the debit of that key, which stays hers to pay.
     {QStringLiteral("1:10:29.4"), QStringLiteral("1:10:0.1"), QStringLiteral("1:10:0.2"), QStringLiteral("3:10:10.0"),
      QStringLiteral("3:10:-10.0"), QStringLiteral("4:10:12.34"), QStringLiteral("4:30:5.0")}},
    {"DunningAnInvoiceWithoutDuesKey",
     [](RunsGoPastABadRow &t) { t.execute(QStringLiteral("UPDATE RECHNUNGEN_POS SET BS_NR = 0 WHERE ID = 70")); },
     [](RunsGoPastABadRow &t) { return t.runOf(clsBEITRAGSEINZUEGEItem::Mahnlauf); },
     {},
     "SELECT ID || ':' || MAHNSTUFE FROM RECHNUNGEN ORDER BY ID",
     {QStringLiteral("70:1"), QStringLiteral("71:1")}},
    {"DunningAFeeTheDatabaseRefuses",
     [](RunsGoPastABadRow &t) {
         // The first level's fee, which the club may set to 0 (and then books none).
         t.execute(QStringLiteral("UPDATE EINSTELLUNGEN SET MAHNGEBUEHR1 = 1.5"));
         t.execute(refuseTrigger.arg(QStringLiteral("Mahnung")));
     },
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
