// One multi-page PDF per family of printouts, read back with pdftotext: the fixed-width lists with their header on
// every page (a member list and the lists of a debit-position run and of a direct-debit run), the grid printout with
// its per-page texts, the positioned account sheet and cash report. Label positions on paper are measured in
// test_LabelSheets.cpp.

#include "PdfBeispiel.h"
#include "RunListRows.h"

#include "reports/GridPrint.h"
#include "reports/MemberReports.h"
#include "spooler/PdfPrinterProvider.h"
#include "tavoro/cash/clsKASSE_BUCHUNGEN.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGEN.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/members/clsADRESSEN.h"
#include "TimeBounds.h"

#include <functional>
#include <QProcess>
#include <QStandardPaths>

namespace {

// RunListFixture supplies the runs and their lines; this class adds members with bookings and the
// way back from the spooler to text. A test fills the spooler with a report and then calls
// pdfPages(), which prints and reads in one step.
class PdfTextTest : public runlists::RunListFixture
{
protected:
    // ID, address, payer and member number are all i, so everybody pays for himself. The bookings,
    // in contrast, all go to address 1: with a count of 40 its account holds 40 debits of 10,00,
    // the 400,00 expected on the account sheet.
    void addMembers(int count)
    {
        QStringList keys;
        for (int i = 1; i <= count; ++i) {
            // The number is padded to three digits, as in "Müller 007", so that sorting by name
            // gives the same order as sorting by number.
            execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, VORNAME, NAME1, STRASSE, "
                                   "PLZ, ORT, ZAHLART, KZEHEMALIG) VALUES (?, ?, ?, ?, 'Jürgen', ?, 'Hauptstraße 1', "
                                   "'12345', 'Altdorf', 'RE', FALSE)"),
                    {i, i, i, i, QStringLiteral("Müller %1").arg(i, 3, 10, QLatin1Char('0'))});
            execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, MITGL_NR, ART, BUCH_DAT, SOLL, HABEN, BS_NR, "
                                   "KZSTORNIERT, BUCH_TEXT, NAME) VALUES (?, 1, 1, '1', ?, 10, 0, 0, FALSE, "
                                   "'Beitrag', 'Müller')"),
                    {i, day(2026, 1, 1)});
            keys << QString::number(i);
        }
        // The comma-separated form that FixedSelection takes, "1,2,3" for three members.
        allKeys = keys.join(QLatin1Char(','));
    }

    // The PDF of what the spooler holds, as text, one entry per page.
    QStringList pdfPages()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        // An empty list here means that the tool is missing. The tests look for it themselves
        // first and skip, since no page count could match.
        if (pdftotext.isEmpty())
            return {};
        drucker.setPrinterProvider(std::make_shared<spooler::PdfPrinterProvider>());
        spooler::test::PdfDatei pdf;
        drucker.DoPrint();
        QProcess run;
        // With -layout the columns keep their places on the line, and "-" as the output name sends
        // the text to standard output.
        run.start(pdftotext, {QStringLiteral("-layout"), pdf.datei(), QStringLiteral("-")});
        // The result of the wait is not looked at: after a timeout or a failed start too little
        // text comes back, and the caller's page count fails.
        run.waitForFinished(testtime::bound(30000));
        // pdftotext ends each page with a form feed, so the split leaves an empty piece after the
        // last page. It is removed below, or it would count as a page; with no output at all the
        // list ends up empty.
        QStringList pages = QString::fromUtf8(run.readAllStandardOutput()).split(QLatin1Char('\f'));
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        return pages;
    }

    QString allKeys;
};

TEST_F(PdfTextTest, EveryFamilyOfPrintoutsReadsBackFromItsPdf)
{
    // Skipping keeps a machine without the tool from reporting failures that say nothing about the
    // printouts.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // Has to come first: the selection below copies allKeys, which addMembers fills, and the runs
    // refer to these members.
    addMembers(40);
    FixedSelection selection(allKeys);
    // 120 debits of 10,00 on the accounts of members 2 to 40 (member 1's account is the account sheet's).
    execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, JB, JB2, JB3, JB4, JB5) VALUES "
                           "(901, 'A', 1, 'Fußball', 0, 0, 0, 0, 0)"));
    addRun();
    // The IDs start at 101 because addMembers has already used 1 to 40 in BJOURNAL. The remainder
    // of i by 39 runs from 0 to 38, so 2 is added to stay within 2 to 40; i = 101 gives 23 and
    // thus member 25.
    for (int i = 101; i <= 220; ++i)
        addBooking({i, 2 + i % 39, 2 + i % 39, 10, 0, 1, 11});
    // A direct-debit run collecting 10,00 from each of the 40 members.
    addCollectionRun(5, clsBEITRAGSEINZUEGEItem::Lastschrift);
    // The collection lines take a plain char pointer, so the UTF-8 bytes it points into are kept
    // here until the end of the test.
    QList<QByteArray> payerNames;
    for (int i = 1; i <= 40; ++i) {
        payerNames << QStringLiteral("Müller %1, Jürgen").arg(i, 3, 10, QLatin1Char('0')).toUtf8();
        addCollectionLine(5, {500 + i, i, i, payerNames.last().constData(), 10});
    }
    // A cash box with 90 receipts of 1,00.
    const auto box = application->Kasse_Einstellungen()->Add(pattern::StatusNew);
    box->setNR(1);
    box->setNAME(QStringLiteral("Hauptkasse"));
    box->setFIBU_KASSENKONTO(1000);
    box->Apply();
    QList<qint32> cashBookings;
    // 90 receipts of 1,00 make the 90,00 that the cash report shows as its new balance on page 2.
    for (int i = 1; i <= 90; ++i) {
        const auto booking = box->Buchungen()->Add(pattern::StatusNew);
        booking->setEINNAHMEN(1);
        booking->setBELEGNR(i);
        booking->setBELEGDATUM(day(2026, 12, 1));
        booking->setBUCHUNGSTEXT(QStringLiteral("Getränke"));
        booking->Apply();
        // Read after Apply, when the receipt is stored. Kassenbericht gets these IDs as the
        // receipts to print.
        cashBookings << booking->ID();
    }
    // The print step is a function rather than a finished printout, because the spooler can hold
    // one family at a time and is cleared between them. The page passed to expected counts from 1.
    struct Case
    {
        const char *family;
        std::function<void()> print;
        int pages;
        std::function<QStringList(int page)> expected;
    };
    // The lambdas capture by reference, so the selection, the box and the ID list have to outlive
    // the loop below.
    const Case cases[] = {
        {"fixed-width list",
         [&] {
             reports::ADR4Spalten(club(), {QStringLiteral("Bezahlt")}, {10, 0, 0, 0}, QStringLiteral("Mitgliederliste"),
                                  selection);
         },
         3,
         [](int page) {
             return QStringList{QStringLiteral("Mitgliederliste"), QStringLiteral("13.12.2026"),
                                QStringLiteral("TSV Musterstadt 1887 e.V."), QStringLiteral("Seite 00%1").arg(page),
                                QStringLiteral("Adresse (Mitglieds-Nr.)")};
         }},
        {"debit-position run list",
         [&] {
             // An ASSERT inside a lambda leaves only the lambda. The loop then still goes on to
             // its page check with whatever the spooler holds.
             auto run = storedRun();
             ASSERT_TRUE(run);
             reports::Sollstellungsliste(club(), *run);
         },
         2,
         [](int page) {
             QStringList texts{QStringLiteral("Sollstellungsliste per 15.01.2026"), QStringLiteral("13.12.2026"),
                               QStringLiteral("Seite 00%1").arg(page), QStringLiteral("Zeitraum"),
                               QStringLiteral("Haben")};
             // The totals are asked for on the last page alone: 120 debits of 10,00 make 1.200,00.
             if (page == 2)
                 texts << QStringLiteral("Summe Fußball:") << QStringLiteral("Summe der sollgestellten Beträge:")
                       << QStringLiteral("1.200,00");
             return texts;
         }},
        {"direct-debit run list",
         [&] {
             auto run = storedCollectionRun(5);
             ASSERT_TRUE(run);
             reports::Abbuchungsliste(club(), *run);
         },
         3,
         [](int page) {
             QStringList texts{QStringLiteral("Abbuchungsliste per 13.12.2026 10:30:00"), QStringLiteral("13.12.2026"),
                               QStringLiteral("Seite 00%1").arg(page), QStringLiteral("Verwendungszweck"),
                               QStringLiteral("Abbuchungsbetrag:")};
             // 40 members at 10,00 each give the 400,00, again looked for on the last page only.
             if (page == 3)
                 texts << QStringLiteral("Summe der Abbuchungen: 400,00");
             return texts;
         }},
        {"grid printout",
         [&] {
             reports::GridPrintSettings settings;
             settings.KEY = QStringLiteral("MITGLIEDER");
             // The placeholder becomes the page and the page count, "Seite 2 von 3" on the second
             // page. The total is therefore checked on every page, not just the last.
             settings.FUSS_MITTE = QStringLiteral("{SEITEXY}");
             reports::GridPrintTable table;
             table.Columns = {{QStringLiteral("NAME1"), QStringLiteral("Name"), 200}};
             for (int i = 1; i <= 200; ++i)
                 table.Rows << QStringList{QStringLiteral("Zeile %1").arg(i)};
             reports::printGrid(club(), settings, table);
         },
         3,
         [](int page) {
             return QStringList{QStringLiteral("Seite %1 von 3").arg(page), QStringLiteral("Name")};
         }},
        {"positioned account sheet",
         [&] {
             clsADRESSEN list;
             // The first address is member 1, the one that addMembers gave all its bookings.
             list.OpenCollection(QString(), 1);
             auto bookings = list.Item(1)->Kontobuchungen();
             reports::Mitgliedskontoblatt(club(), *bookings);
         },
         1,
         [](int) {
             return QStringList{QStringLiteral("KONTOBLATT FÜR: Jürgen Müller 001"), QStringLiteral("Seite:"),
                                QStringLiteral("Summe"), QStringLiteral("400,00")};
         }},
        {"positioned cash report", [&] { reports::Kassenbericht(club(), *box, cashBookings, false); }, 2,
         [](int page) {
             QStringList texts{QStringLiteral("KASSENBERICHT KONTO: 1000"), QStringLiteral("Seite:"),
                               QStringLiteral("Einnahmen"), QStringLiteral("Kost.-Tr."), QStringLiteral("Getränke")};
             if (page == 2)
                 texts << QStringLiteral("Neuer Bestand:") << QStringLiteral("90,00");
             return texts;
         }},
    };
    for (const Case &c : cases) {
        // pdfPages prints all that the spooler holds, so documents left from the family before
        // would add pages to this one.
        drucker.Clear();
        c.print();
        const QStringList pages = pdfPages();
        // Must stop the test on a mismatch: the loop below reads pages[p - 1] for each expected
        // page and would run past the end of a shorter list.
        ASSERT_EQ(pages.size(), c.pages) << c.family;
        for (int p = 1; p <= c.pages; ++p)
            for (const QString &text : c.expected(p))
                EXPECT_TRUE(pages[p - 1].contains(text)) << c.family << ", page " << p << ": " << text;
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// A grid printout never cuts a value: columns that do not fit across a portrait page go to a landscape one, and what
// does not fit there either wraps inside its column. The address list's columns are the example.
TEST_F(PdfTextTest, GridPrintoutsTurnOrWrapButNeverCut)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // Captions and address run in parallel: entry i of one belongs to entry i of the other, and a
    // case takes the first entries of both.
    const QStringList captions = {
        "M-Nr",   "Nachname", "Vorname", "Strasse", "PLZ", "Land", "Ort", "Telefon Privat", "Telefon geschäftlich",
        "E-Mail", "Bemerkung"};
    const QStringList address = {"101",
                                 "Becker",
                                 "Anna-Lena",
                                 "Friedrich-Ebert-Straße 123",
                                 "34117",
                                 "D",
                                 "Kassel",
                                 "0561 7394412",
                                 "0561 70707-123",
                                 "anna-lena.becker@turnverein-musterstadt.de",
                                 "Übungsleiterin Kinderturnen seit 2019, Kassenprüferin seit 2024, Ehrennadel Silber"};
    struct Case
    {
        const char *what;
        int columns;     // the first columns of the list
        int orientation; // as the layout says
        bool fitted;
        int format; // the page the printout takes
    };
    // The first seven columns end with the town; the tenth is the mail address and the eleventh
    // the long remark. Orientation 1 stays portrait in the first case but ends on landscape in the
    // next three, so the width needed overrides the layout's setting.
    const Case cases[] = {
        {"seven columns fit across a portrait page", 7, 1, true, prnDINA4Hoch},
        {"the address list turns to landscape", 10, 1, true, prnDINA4Quer},
        {"the address list turns to landscape unfitted too", 10, 1, false, prnDINA4Quer},
        {"with the remarks it wraps on landscape", 11, 1, true, prnDINA4Quer},
        {"with the remarks it wraps on landscape unfitted too", 11, 2, false, prnDINA4Quer},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        reports::GridPrintSettings settings;
        settings.KEY = QStringLiteral("MITGLIEDER");
        settings.AUSRICHTUNG = c.orientation;
        settings.KZFITCOLUMNS = c.fitted;
        reports::GridPrintTable table;
        // All columns ask for the same 60, whatever their content, so the differences between the
        // cases come from the captions and values.
        for (int i = 0; i < c.columns; ++i)
            table.Columns.append({captions[i], captions[i], 60});
        // Three equal rows are few enough for a single page even when the remark wraps, which the
        // page count below relies on.
        for (int row = 0; row < 3; ++row)
            table.Rows << address.mid(0, c.columns);
        drucker.Clear();
        reports::printGrid(club(), settings, table);
        // Looked up in the spooler's document, as the extracted text does not tell the paper's
        // orientation.
        EXPECT_EQ(document(1)->Seitenformat(), c.format);
        const QStringList pages = pdfPages();
        ASSERT_EQ(pages.size(), 1);
        const QString text = pages.first();
        // Every value whole: each of its words, and the short ones on one line.
        for (int i = 0; i < c.columns; ++i) {
            // Wrapping may separate words but not split one, so the words are searched for singly.
            // The mail address is a single word of 42 characters and must therefore come through
            // unbroken.
            for (const QString &word : address[i].split(QLatin1Char(' ')))
                EXPECT_TRUE(text.contains(word)) << captions[i].toStdString() << ": " << word.toStdString() << "\n"
                                                 << text.toStdString();
            // 26 is the length of "Friedrich-Ebert-Straße 123", so the street is the longest value
            // with a space that has to stay on one line; the remark may wrap.
            if (address[i].size() <= 26) {
                EXPECT_TRUE(text.contains(address[i])) << address[i].toStdString();
            }
        }
        EXPECT_TRUE(text.contains(QStringLiteral("Seite 1 von 1")));
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

} // namespace
