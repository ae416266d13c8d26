// The debit, invoice and dunning lists of collection runs and the error list of a direct-debit run.

#include "RunListRows.h"

#include "reports/MemberReports.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE_LOG.h"
#include "tavoro/core/clsEINSTELLUNGENItem.h"

#include <string>

using runlists::CollectionLine;
using runlists::DunningLine;

namespace {

constexpr int kDebitRun = 5, kInvoiceRun = 6, kDunningRun = 7;

class CollectionRunListsTest : public runlists::RunListFixture
{
protected:
    // Carla (member 8) pays for herself, Ben and Mia; Dora's debit is set off completely by a credit; Emil pays
    // for himself and for Finn, whose amounts net to zero; Ida's invoice line names no member; three addresses
    // without member number; Maximilian has a long name and a member number of nine digits.
    void SetUp() override
    {
        RunListFixture::SetUp();
        execute(QStringLiteral(
            "INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, VORNAME, NAME1, ZAHLART, KZEHEMALIG, BLZ, "
            "KONTO_NR) VALUES (21, 21, 21, 8, 'Carla', 'Berger', 'LS', FALSE, '50010517', '4711'), "
            "(22, 22, 21, 9, 'Ben', 'Berger', 'LS', FALSE, '', ''), "
            "(23, 23, 21, 10, 'Mia', 'Berger', 'LS', FALSE, '', ''), "
            "(24, 24, 24, 11, 'Dora', 'Fischer', 'LS', FALSE, '37050198', '98765'), "
            "(25, 25, 25, 12, 'Emil', 'Graf', 'LS', FALSE, '37040044', '555'), "
            "(26, 26, 25, 13, 'Finn', 'Graf', 'LS', FALSE, '', ''), "
            "(27, 27, 27, 14, 'Ida', 'Hoffmann', 'RE', FALSE, '', ''), "
            "(28, 28, 28, 0, '', 'Förderverein Jugend', 'RE', FALSE, '', ''), "
            "(29, 29, 29, 0, '', 'Stadtwerke', 'RE', FALSE, '', ''), "
            "(31, 31, 31, 123456789, 'Maximilian', 'Oberhauser-Wittgenstein', 'RE', FALSE, '', '')"));
        execute(QStringLiteral("UPDATE EINSTELLUNGEN SET MAHNGEBUEHR1 = 0, MAHNGEBUEHR2 = 2.5, MAHNGEBUEHR3 = 5, "
                               "MAHNSTUFE1ANZTAGE = 14, MAHNSTUFE2ANZTAGE = 28, MAHNSTUFE3ANZTAGE = 42"));
        auto settings = application->Einstellungen()->Item(1);
        settings->setMAHNGEBUEHR2(2.5);
        settings->setMAHNGEBUEHR3(5);
        settings->setMAHNSTUFE1ANZTAGE(14);
        settings->setMAHNSTUFE2ANZTAGE(28);
        settings->setMAHNSTUFE3ANZTAGE(42);
    }

    void addDebitRun()
    {
        addCollectionRun(kDebitRun, clsBEITRAGSEINZUEGEItem::Lastschrift);
        for (const CollectionLine &l :
             {CollectionLine{501, 24, 24, "Fischer, Dora", 30},
              CollectionLine{502, 24, 24, "Fischer, Dora", -30, "Gutschrift"},
              CollectionLine{503, 21, 21, "Berger, Carla", 120, "Jahresbeitrag Fußball 2026"},
              CollectionLine{504, 21, 22, "Berger, Carla", 48, "Jugendbeitrag"},
              // 34 characters bring the line to 70: kept whole.
              CollectionLine{505, 21, 23, "Berger, Carla", 48, "Jugendbeitrag Tennis 2026 Sommer 1"},
              // 35 characters bring it to 71: cut to 68.
              CollectionLine{506, 25, 25, "Graf, Emil", 45, "Jahresbeitrag Fußball 2026 Senioren"},
              CollectionLine{507, 25, 26, "Graf, Emil", 20},
              CollectionLine{508, 25, 26, "Graf, Emil", -20, "Gutschrift"}})
            addCollectionLine(kDebitRun, l);
    }

    void addInvoiceRun()
    {
        addCollectionRun(kInvoiceRun, clsBEITRAGSEINZUEGEItem::Rechnung);
        for (const CollectionLine &l :
             {CollectionLine{601, 21, 21, "Berger, Carla", 120, "Rechnung 2026/001"},
              // 32 characters bring the line to 68: kept whole; 34 bring it to 70: cut to 69. Ida's line names
              // nobody and is left out.
              CollectionLine{602, 21, 22, "Berger, Carla", 48, "Jugendbeitrag Tennis 2026 Sommer"},
              CollectionLine{603, 21, 23, "Berger, Carla", 48, "Jugendbeitrag Tennis 2026 Sommer 1"},
              CollectionLine{604, 27, 99, "Hoffmann, Ida", 25}})
            addCollectionLine(kInvoiceRun, l);
    }

    void addDunningRun()
    {
        addCollectionRun(kDunningRun, clsBEITRAGSEINZUEGEItem::Mahnlauf);
        addDunningLine(kDunningRun, {701, 21, "Berger, Carla", 168, 0, 0, 168, 1});
        addDunningLine(kDunningRun, {702, 31, "Oberhauser-Wittgenstein, Maximilian", 45.5, 1, 2.5, 48, 2});
    }

    // The list a function prints of a stored run, with the error count.
    QStringList printed(void (*list)(const reports::ReportClub &, clsBEITRAGSEINZUEGEItem &), int run)
    {
        auto item = storedCollectionRun(run);
        EXPECT_TRUE(item);
        if (!item)
            return {};
        list(club(), *item);
        return printout();
    }
};

// Each list of a small run compared line by line with its reviewed printout, and who opens the preview.
TEST_F(CollectionRunListsTest, TheListsOfTheRuns)
{
    addDebitRun();
    addInvoiceRun();
    addDunningRun();
    for (int id = 901; id <= 903; ++id)
        addCollectionError(kDebitRun, id, 22, QStringLiteral("Die Bankverbindung des Zahlers fehlt."));
    addCollectionError(kDebitRun, 904, 28, QStringLiteral("Keine Mitgliedsnummer."));
    addCollectionError(kDebitRun, 905, 29, QStringLiteral("Keine Mitgliedsnummer."));
    addCollectionError(kDebitRun, 906, 98, QStringLiteral("Die Adresse gibt es nicht mehr."));
    addCollectionError(kDebitRun, 907, 25, QStringLiteral("Das Konto ist gesperrt."));
    struct Case
    {
        const char *name;
        void (*list)(const reports::ReportClub &, clsBEITRAGSEINZUEGEItem &);
        int run;
        QStringList windows;
    };
    const QString on = QStringLiteral("Warten an"), off = QStringLiteral("Warten aus"),
                  printer = QStringLiteral("Drucker"), preview = QStringLiteral("Vorschau");
    const Case cases[] = {
        {"Abbuchungsliste", reports::Abbuchungsliste, kDebitRun, {on, printer, off}},
        {"Rechnungsliste", reports::Rechnungsliste, kInvoiceRun, {on, printer, off}},
        {"Mahnlauf", reports::Mahnlauf, kDunningRun, {printer, preview}},
        {"Fehlerprotokoll", reports::Fehlerprotokoll, kDebitRun, {printer}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        windows.clear();
        auto run = storedCollectionRun(c.run);
        ASSERT_TRUE(run);
        c.list(club(), *run);
        EXPECT_EQ(errors.Count(), 0) << errorText();
        EXPECT_EQ(windows, c.windows);
        EXPECT_EQ(drucker.Dokumente()->Count(), 1);
        expectPrintout(QString::fromUtf8(c.name));
    }
}

// Without protocol lines the debit and invoice lists print one subtotal and the total of 0,00, the dunning list
// and the error list say that there is nothing.
TEST_F(CollectionRunListsTest, RunsWithoutLines)
{
    addCollectionRun(kDebitRun, clsBEITRAGSEINZUEGEItem::Lastschrift);
    addCollectionRun(kInvoiceRun, clsBEITRAGSEINZUEGEItem::Rechnung);
    addCollectionRun(kDunningRun, clsBEITRAGSEINZUEGEItem::Mahnlauf);
    const QString rule = QStringLiteral("|") + QStringLiteral("- ").repeated(39) + QStringLiteral(" -");
    struct Case
    {
        const char *name;
        void (*list)(const reports::ReportClub &, clsBEITRAGSEINZUEGEItem &);
        int run;
        QStringList last;
    };
    const Case cases[] = {
        {"Abbuchungsliste",
         reports::Abbuchungsliste,
         kDebitRun,
         {QStringLiteral("*|") + QString(36, QLatin1Char(' ')) + QStringLiteral("Abbuchungsbetrag:") +
              QString(23, QLatin1Char(' ')) + QStringLiteral("0,00"),
          rule, QStringLiteral("|"), QStringLiteral("*|Summe der Abbuchungen: 0,00")}},
        {"Rechnungsliste",
         reports::Rechnungsliste,
         kInvoiceRun,
         {QStringLiteral("*|") + QString(36, QLatin1Char(' ')) + QStringLiteral("Rechnungsbetrag:") +
              QString(24, QLatin1Char(' ')) + QStringLiteral("0,00"),
          rule, QStringLiteral("|"), QStringLiteral("*|Summe der Rechnungen: 0,00")}},
        {"Mahnlauf",
         reports::Mahnlauf,
         kDunningRun,
         {QStringLiteral("|-Keine Daten gefunden-"), QStringLiteral("|"),
          QStringLiteral("|Summe offener Beträge: 0,00 €")}},
        {"Fehlerprotokoll", reports::Fehlerprotokoll, kDebitRun, {QStringLiteral("|- keine Fehler aufgetreten -")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList lines = printed(c.list, c.run);
        ASSERT_GE(lines.size(), c.last.size());
        EXPECT_EQ(lines.mid(lines.size() - c.last.size()), c.last) << lines.join(QLatin1Char('\n'));
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// A run not stored yet has nothing to set off in the table: the debit list prints every line, Dora's and Finn's
// included.
TEST_F(CollectionRunListsTest, ADebitListOfARunNotStored)
{
    addDebitRun();
    auto run = storedCollectionRun(kDebitRun);
    ASSERT_TRUE(run);
    ASSERT_EQ(run->Protokoll()->CountAll(), 8);
    run->setID(0);
    reports::Abbuchungsliste(club(), *run);
    EXPECT_EQ(errors.Count(), 0) << errorText();
    const QStringList lines = printout();
    EXPECT_TRUE(lines.contains(
        QStringLiteral("|[00011] Dora Fischer                Gutschrift                            -30,00")))
        << lines.join(QLatin1Char('\n'));
    EXPECT_EQ(lines.filter(QStringLiteral("[00013] Finn Graf")).size(), 2);
    EXPECT_EQ(lines.last(), QStringLiteral("*|Summe der Abbuchungen: 261,00"));
}

// What cannot be printed: an amount too wide for its field (a line's and then its subtotal) prints empty with an
// error under XF_RightAlign and the list goes on; a debit line whose payer or member is gone records an error and
// the list goes on; a dunning line whose payer is gone ends the dunning list without preview.
TEST_F(CollectionRunListsTest, WhatCannotBePrinted)
{
    addDebitRun();
    addDunningRun();
    struct Case
    {
        const char *what;
        const char *sql;
        void (*list)(const reports::ReportClub &, clsBEITRAGSEINZUEGEItem &);
        int run;
        int errorCount;
        const char *procedure;   // of the first error
        std::string printedLine; // a line that must be there
        const char *lastLine;
        bool previewed;
    };
    const char *debitTotal = "*|Summe der Abbuchungen: 261,00";
    const char *carlaDunned = "|8         Berger, Carla            168,00 €     0      0,00 €    168,00 €      1";
    const Case cases[] = {
        {"a debit of ten million", "UPDATE BEITRAGSEINZUEGE_LOG SET BETRAG = 10000000 WHERE ID = 503",
         reports::Abbuchungsliste, kDebitRun, 2, "XF_RightAlign",
         "|[00008] Carla Berger                Jahresbeitrag Fußball 2026        ",
         "*|Summe der Abbuchungen: 10.000.141,00", false},
        {"a member paid for who is gone", "UPDATE BEITRAGSEINZUEGE_LOG SET ADRINR_ZAHLUNGFUER = 77 WHERE ID = 504",
         reports::Abbuchungsliste, kDebitRun, 1, "Abbuchungsliste",
         "|Berger, Carla                       Jugendbeitrag                          48,00", debitTotal, false},
        {"a payer who is gone", "UPDATE BEITRAGSEINZUEGE_LOG SET ADRINR = 77 WHERE ID IN (506, 507, 508)",
         reports::Abbuchungsliste, kDebitRun, 1, "Abbuchungsliste", "|Graf, Emil                          BLZ , Kto. ",
         debitTotal, false},
        {"a dunning fee of a hundred thousand", "UPDATE BEITRAGSEINZUEGE_LOG SET MAHNGEBUEHR = 100000 WHERE ID = 702",
         reports::Mahnlauf, kDunningRun, 1, "XF_RightAlign",
         "|12345678  Oberhauser-Wittgenste     45,50 €     1" + std::string(17, ' ') + "48,00 €      2",
         "|Summe offener Beträge: 216,00 €", true},
        {"a dunned payer who is gone", "UPDATE BEITRAGSEINZUEGE_LOG SET ADRINR = 78 WHERE ID = 702", reports::Mahnlauf,
         kDunningRun, 1, "Mahnlauf", carlaDunned, carlaDunned, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        errors.Clear();
        windows.clear();
        execute(QString::fromUtf8(c.sql));
        const QStringList lines = printed(c.list, c.run);
        ASSERT_EQ(errors.Count(), c.errorCount) << errorText();
        EXPECT_EQ(errors.Item(1)->Routine, QString::fromUtf8(c.procedure));
        EXPECT_EQ(windows.contains(QStringLiteral("Vorschau")), c.previewed);
        EXPECT_TRUE(lines.contains(QString::fromStdString(c.printedLine))) << lines.join(QLatin1Char('\n'));
        EXPECT_EQ(lines.last(), QString::fromUtf8(c.lastLine));
        // Each case starts from the fixture's rows.
        execute(QStringLiteral("DELETE FROM BEITRAGSEINZUEGE_LOG"));
        execute(QStringLiteral("DELETE FROM BEITRAGSEINZUEGE"));
        addDebitRun();
        addDunningRun();
    }
}

} // namespace
