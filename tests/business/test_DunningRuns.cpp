// Dunning runs: levels, waiting days, fees, notices, the cut-off, the minimum amount, the department and the
// dunning block, as a table of cases; each case is one payer with one invoice, dunned by a run of its own.

#include "CollectionRunFixture.h"
#include "SqliteShell.h"

#include "platform/BasicConversions.h"
#include "platform/clsError.h"
#include "tavoro/collection/clsRECHNUNGENItem.h"

namespace {

struct DunningCase
{
    const char *what;
    qint32 level;      // the invoice's level before
    qint32 ageDays;    // days from the invoice date to today
    qint64 totalCents; // the invoice's one position
    bool paid = false;
    bool block = false;    // the payer's dunning block
    qint32 cutOffDays = 0; // the run's cut-off relative to the invoice date
    qint64 minimumCents = 0;
    qint32 department = -1;
    // Expected:
    qint32 newLevel = -1;       // -1: the invoice is left alone
    const char *fee = nullptr;  // the fee booking's debit; nullptr: no booking
    const char *text = nullptr; // the start of the protocol line's text
};

} // namespace

class DunningRuns : public CollectionRunFixture
{
protected:
    void addInvoice(qint32 id, qint32 payer, qint32 ageDays, qint32 level, qint64 cents, bool paid)
    {
        execute(QStringLiteral("INSERT INTO RECHNUNGEN (ID, ADR_INR, DATUM, KZBEZAHLT, MAHNSTUFE, GRUPPIERUNG) VALUES "
                               "(?, ?, ?, ?, ?, 1)"),
                {id, payer, conv::dateTime(platform::today().addDays(-ageDays)), paid, level});
        execute(QStringLiteral("INSERT INTO RECHNUNGEN_POS (ID, ID_RECHNUNG, POS, BS_NR, BETRAG, NOTIZ) VALUES (?, ?, "
                               "1, 10, ?, 'Beitrag')"),
                {id, id, money::Amount::fromCents(cents).toDouble()});
    }
};

TEST_F(DunningRuns, LevelsWaitingDaysAndFeesFollowTheSettings)
{
    // Waiting days 14, 28, 42 and 30 for the court stage; fees 0 (no booking of 0,00), 2,50, 5,00 and none.
    const std::vector<DunningCase> cases{
        {"level 0, exactly 14 days: waits", 0, 14, 3000},
        {"level 0, 15 days: level 1, its fee of 0 not booked", 0, 15, 3000, false, false, 0, 0, -1, 1, nullptr,
         "Mahnung #1 vom "},
        {"level 1, 29 days: level 2", 1, 29, 3000, false, false, 0, 0, -1, 2, "2.5", "Mahnung #2 vom "},
        {"level 2, 42 days: waits", 2, 42, 3000},
        {"level 2, 43 days: level 3", 2, 43, 3000, false, false, 0, 0, -1, 3, "5", "Mahnung #3 vom "},
        {"level 3, 30 days: waits", 3, 30, 3000},
        {"level 3, 31 days: court stage without fee", 3, 31, 3000, false, false, 0, 0, -1, 4, nullptr,
         "Mahnbescheid vom "},
        {"level 4: final", 4, 400, 3000},
        {"paid", 0, 100, 3000, true},
        {"dunning block", 0, 100, 3000, false, true},
        {"dated after the cut-off", 0, 100, 3000, false, false, -1},
        {"total below the minimum by a cent", 0, 100, 999, false, false, 0, 1000},
        {"total equal to the minimum", 0, 100, 1000, false, false, 0, 1000, -1, 1, nullptr, "Mahnung #1 vom "},
        {"no position of the department", 0, 100, 3000, false, false, 0, 0, 2},
        {"a position of the department", 0, 100, 3000, false, false, 0, 0, 1, 1, nullptr, "Mahnung #1 vom "},
    };
    qint32 payer = 0;
    for (const DunningCase &c : cases) {
        SCOPED_TRACE(c.what);
        ++payer;
        addAddress(payer, QStringLiteral("Vorname"), QStringLiteral("Zahler %1").arg(payer), 0, QStringLiteral("RE"));
        addKeyOf(payer, 1, 10);
        execute(QStringLiteral("UPDATE ADRESSEN SET KZMAHNSPERRE = ? WHERE ADR_INR = ?"), {c.block, payer});
        addInvoice(payer, payer, c.ageDays, c.level, c.totalCents, c.paid);

        const auto run = newRun(clsBEITRAGSEINZUEGEItem::Mahnlauf);
        run->setSELEKTIONSTYP(2);
        run->setSELKRITERIUM1(QString::number(c.department));
        run->setMAHNBETRAG(money::Amount::fromCents(c.minimumCents).toDouble());
        run->setOPOSDATUM(conv::dateTime(platform::today().addDays(-c.ageDays + c.cutOffDays)));
        FixedSelection selection{QString::number(payer)};
        const QString storedRuns = QStringLiteral("SELECT COUNT(*) FROM BEITRAGSEINZUEGE WHERE ART = 3");
        const qint32 runsBefore = scalar(storedRuns).toInt();
        run->Execute(&selection, false);
        if (c.newLevel < 0) {
            // A run that dunns nothing says so and is not kept.
            ASSERT_EQ(errors.Count(), 1) << errorText();
            EXPECT_TRUE(errors.Item(1)->KZHinweis);
            EXPECT_EQ(errors.Item(1)->DescriptionFrontend,
                      QStringLiteral("Es wurde keine Rechnung gefunden, die gemahnt werden kann; der Mahnlauf wurde "
                                     "nicht gespeichert."));
            errors.Clear();
            EXPECT_EQ(run->Status(), pattern::StatusNew);
            EXPECT_EQ(scalar(storedRuns).toInt(), runsBefore);
        }
        ASSERT_EQ(errors.Count(), 0) << errorText();

        const qint32 level = scalar(QStringLiteral("SELECT MAHNSTUFE FROM RECHNUNGEN WHERE ID = ?"), {payer}).toInt();
        const qint32 notices =
            scalar(QStringLiteral("SELECT COUNT(*) FROM RECHNUNGEN_MAHNUNGEN WHERE ID_RECHNUNG = ?"), {payer}).toInt();
        const QVariant fee = scalar(QStringLiteral("SELECT SOLL FROM BJOURNAL WHERE ADR_INR = ? AND "
                                                   "ID_LASTSCHRIFTENPOS = -1 AND ID_LASTSCHRIFT = ?"),
                                    {payer, run->ID()});
        if (c.newLevel < 0) {
            EXPECT_EQ(level, c.level);
            EXPECT_EQ(notices, 0);
            EXPECT_FALSE(fee.isValid());
            EXPECT_EQ(run->Protokoll()->CountAll(), 0);
            continue;
        }
        EXPECT_EQ(level, c.newLevel);
        EXPECT_EQ(notices, 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT MAHNSTUFE FROM ADRESSEN WHERE ADR_INR = ?"), {payer}).toInt(),
                  c.newLevel);
        if (c.fee)
            EXPECT_EQ(fee.toString(), QString::fromLatin1(c.fee));
        else
            EXPECT_FALSE(fee.isValid());
        ASSERT_EQ(run->Protokoll()->CountAll(), 1);
        const auto line = run->Protokoll()->Item(1);
        EXPECT_TRUE(line->BUCHUNGSTEXT().startsWith(QString::fromUtf8(c.text))) << line->BUCHUNGSTEXT().toStdString();
        ASSERT_TRUE(line->Rechnung());
        EXPECT_EQ(line->Rechnung()->ID(), payer);
        EXPECT_EQ(line->AbteilungsCountMahnung(), 1);
        EXPECT_EQ(line->MAHNSTUFE_ALT(), c.level);
        EXPECT_EQ(line->MAHNSTUFE_NEU(), c.newLevel);
        EXPECT_EQ(line->amount(), money::Amount::fromDouble(line->MAHNGEBUEHR()));
        EXPECT_EQ(money::Amount::fromDouble(line->MAHN_OFFENERBETRAGNEU()) -
                      money::Amount::fromDouble(line->MAHN_OFFENERBETRAGALT()),
                  line->amount());
    }
}

TEST_F(DunningRuns, FeesAreNeverCollectedAndUndoRemovesThemButKeepsTheLevels)
{
    addAddress(1, QStringLiteral("Anna"), QStringLiteral("Müller"));
    addKeyOf(1, 1, 10);
    addInvoice(1, 1, 40, 1, 3000, false);
    // A dunning run cannot be tried out: it would have to write its notices. Refused, it leaves the invoice, the
    // journal and the runs as they were.
    const auto test = newRun(clsBEITRAGSEINZUEGEItem::Mahnlauf);
    test->Execute(nullptr, true);
    EXPECT_EQ(errors.Count(), 1);
    EXPECT_TRUE(errorText().contains(QStringLiteral("Ein Mahnlauf kann nicht als Testlauf ausgeführt werden.")))
        << errorText().toStdString();
    errors.Clear();
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAHNSTUFE FROM RECHNUNGEN WHERE ID = 1")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BEITRAGSEINZUEGE")).toInt(), 0);

    // A run without a time of execution takes the moment it runs, and the user who runs it; its fee carries the day.
    const auto run = newRun(clsBEITRAGSEINZUEGEItem::Mahnlauf);
    run->setDATUM_ZEIT(QDateTime());
    run->Execute(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_EQ(scalar(QStringLiteral("SELECT MAHNSTUFE FROM RECHNUNGEN WHERE ID = 1")).toInt(), 2);
    EXPECT_EQ(run->DATUM_ZEIT(), platform::now());
    EXPECT_EQ(run->AUSGEFUEHRTUSER(), QStringLiteral("admin"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT BUCH_TEXT FROM BJOURNAL WHERE ID_LASTSCHRIFTENPOS = -1")).toString(),
              QStringLiteral("Mahnung #2 vom 13.12.2026"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT BUCH_DAT FROM BJOURNAL WHERE ID_LASTSCHRIFTENPOS = -1")).toDateTime(),
              conv::dateTime(platform::today()));

    const auto debit = newRun(clsBEITRAGSEINZUEGEItem::Lastschrift);
    debit->Execute(nullptr, true);
    EXPECT_EQ(debit->Protokoll()->CountAll(), 0);

    // The fee is owed: the payer's open amount counts it.
    const QString owed = QStringLiteral("SELECT OFFEN FROM ADRESSEN WHERE ADR_INR = 1");
    ASSERT_EQ(sqliteshell::value(databasePath, owed),
              sqliteshell::value(databasePath, QStringLiteral("SELECT TOTAL(SOLL) FROM BJOURNAL WHERE ADR_INR = 1")));
    ASSERT_NE(sqliteshell::value(databasePath, owed), QStringLiteral("0.0"));

    run->Undo();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL WHERE ID_LASTSCHRIFTENPOS = -1")).toInt(), 0);
    // With the fee gone the payer owes nothing again, as his journal says.
    EXPECT_EQ(sqliteshell::value(databasePath, QStringLiteral("SELECT OFFEN || '/' || OFFEN_ZAHLER FROM ADRESSEN "
                                                              "WHERE ADR_INR = 1")),
              QStringLiteral("0.0/0.0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAHNSTUFE FROM RECHNUNGEN WHERE ID = 1")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BEITRAGSEINZUEGE WHERE ART = 3")).toInt(), 0);
    // The notice keeps the level it gave, and names neither the run nor the fee that went.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(MAHNSTUFE || ':' || ID_BEITRAGSEINZUG || ':' || ID_BJOURNAL) "
                                    "FROM RECHNUNGEN_MAHNUNGEN WHERE ID_RECHNUNG = 1"))
                  .toString(),
              QStringLiteral("2:0:0"));
}
