/*
 * Sets up a spooler that prints without a printer or a window, fills the previous fiscal year with
 * a small set of bookings and gives tests the means to read the printed pages back. SetUp first
 * lets the base fixture open the databases, then replaces the spooler's handlers and calls
 * makeYear, whose tax keys, cost groups and members must be there before the bookings that refer
 * to them by number. Tests print through drucker and compare either rows of text or the places of
 * the runs with an expected file. TearDown puts the replaced handlers back.
 */
#pragma once
// The fixture year of the accounting's printouts: the balances' client with tax keys, a cost centre for costs and
// one for revenue, a member and a former member, and two closed batches: an opening balance, a sale with output
// tax for the former member, an expense with input tax on the cost centre, a refund on the same cost centre in the
// second batch. The club's spooler prints on a fake printer; pages are read back run by run with their places.

#include "FibuBalanceFixture.h"
#include "PrintedPages.h"
#include "SpoolerTestSupport.h"

#include "fibu/masterdata/clsFIBUKOSTENGRUPPEN.h"
#include "platform/FileDialogs.h"
#include "reports/accounting/AccountingReports.h"
#include "spooler/clsDokument.h"
#include "spooler/clsDokumente.h"
#include "spooler/clsDruckspooler.h"
#include "spooler/clsSeite.h"
#include "spooler/clsSeiten.h"
#include "spooler/PdfPrinterProvider.h"
#include "spooler/RecordingTarget.h"
#include "spooler/SpoolerWindows.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "WriteCheck.h"

#include <QDir>
#include <QFile>

class AccountingReportFixture : public FibuBalances
{
protected:
    void SetUp() override
    {
        FibuBalances::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so without this check the
        // code below would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        printer = std::make_shared<spooler::test::FakePrinterProvider>();
        printer->setMargins(0, 0, 0, 0);
        drucker.setPrinterProvider(printer);
        drucker.setErrors(&errors);
        m_previousChoice = spooler::setPrinterChoiceHandler([](const std::shared_ptr<spooler::PrinterProvider> &) {});
        // The handler counts previews and opens nothing. It captures this fixture, so it must not
        // stay installed after the fixture is gone.
        m_previousPreview = spooler::setPreviewHandler([this](const std::shared_ptr<clsDokumente> &) { ++previews; });
        {
            const writecheck::TestWrites planted("the club's name written by hand");
            ASSERT_TRUE(
                members->ExecuteSQL(QStringLiteral("UPDATE EINSTELLUNGEN SET VEREIN = 'TSV Musterstadt 1887 e.V.'")));
        }
        // The statement changes the table and this call the item in memory, so both hold the same
        // club name.
        members->Einstellungen()->Item(1)->setVerein(QStringLiteral("TSV Musterstadt 1887 e.V."));
        makeYear();
    }

    // The handlers go back before the base fixture is taken down. They are moved out, so this can
    // be done once per SetUp.
    void TearDown() override
    {
        spooler::setPrinterChoiceHandler(std::move(m_previousChoice));
        spooler::setPreviewHandler(std::move(m_previousPreview));
        FibuBalances::TearDown();
    }

    // The deviating year's variant has the master data but no batch.
    virtual bool withBookings() const { return true; }

    accreports::AccountingClub club() { return {drucker, *members, *application}; }

    // Runs as the last step of SetUp. A fatal failure noted here keeps GoogleTest from running the
    // test body.
    void makeYear()
    {
        {
            const writecheck::TestWrites planted("members planted by statement");
            ASSERT_TRUE(members->ExecuteSQL(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, MITGL_NR, NAME1, "
                                                           "KZEHEMALIG) VALUES (71, 71, 1001, 'Aktiv', FALSE)")));
        }
        {
            const writecheck::TestWrites planted("members planted by statement");
            ASSERT_TRUE(members->ExecuteSQL(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, MITGL_NR, NAME1, "
                                                           "KZEHEMALIG) VALUES (72, 72, 1002, 'Ehemalig', TRUE)")));
        }
        outputTax(*previous, 1);
        // Tax key 2 is the one the expense booking names: 19 % on 50 gives the 9.50 booked on
        // account 1576.
        auto input = previous->Steuersaetze()->Add(pattern::StatusNew);
        input->setNR(2);
        input->setBEZEICHNUNG(QStringLiteral("Vorsteuer 19 %"));
        input->setPROZENTSATZ(19);
        input->setART(QStringLiteral("i.H."));
        input->setTYP(2);
        input->setUSTKONTO(QStringLiteral("1576"));
        input->Apply();
        costGroup(10, QStringLiteral("Jugendabteilung"), 1, 2, 100);
        costGroup(20, QStringLiteral("Sommerfest"), 1, 1, 50);
        costGroup(30, QStringLiteral("Trainingslager"), 1, 2, 0);
        ASSERT_EQ(errors.Count(), 0) << errorText();
        // A derived fixture that returns false gets members, tax keys and cost groups only; first
        // and second then stay null.
        if (!withBookings())
            return;

        first = batch(*previous, 1);
        first->setVON(fibuDay(2025, 1, 1));
        first->setBIS(fibuDay(2025, 3, 31));
        first->Apply();
        bookRow(*first, {2025, 1, 1}, "S", 1200, 9000, 500, 500, 0, 0, 0, 0, 0, 0, "Eröffnungsbilanz Bank");
        // The gross amount stands on the side named by the letter: with "S", 119 in debit is 100
        // in credit plus 19 tax on account 1776. The zero and the 20 after the tax key are the two
        // cost centre fields, and 72 is the member.
        bookRow(*first, {2025, 2, 14}, "S", 1200, 8400, 119, 100, 1776, 19, 1, 0, 20, 72, "Beitrag Sommerfest");
        // With "H" the gross amount is the credit one: 59.50 = 50 + 9.50 tax.
        bookRow(*first, {2025, 3, 2}, "H", 1200, 4900, 50, 59.5, 1576, 9.5, 2, 0, 10, 71, "Trikots Jugend");
        // Posted once all three rows are applied, so that the batch is complete when Buchen runs.
        first->Buchen(1);
        second = batch(*previous, 2);
        second->setVON(fibuDay(2025, 4, 1));
        second->setBIS(fibuDay(2025, 6, 30));
        second->Apply();
        // No tax, so both amounts are equal. The date lies in the second batch's range, April to
        // June.
        bookRow(*second, {2025, 4, 3}, "S", 1200, 4900, 20, 20, 0, 0, 0, 0, 30, 0, "Erstattung Trainingslager");
        bookRow(*second, {2025, 5, 3}, "S", 1000, 1200, 200, 200, 0, 0, 0, 0, 0, 0, "Bargeld");
        second->Buchen(1);
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    void costGroup(qint32 nr, const QString &name, qint32 typ, qint32 art, double monthly)
    {
        auto groups = previous->Kostengruppen();
        auto item = groups->Add(pattern::StatusNew);
        item->setNR(nr);
        item->setNAME(name);
        item->setTYP(typ);
        item->setART(art);
        // One amount goes into all twelve months through pointers to the setters, so a monthly 100
        // makes 1200 for the year.
        for (auto setter : {&clsFIBUKOSTENGRUPPENItem::setJANUAR, &clsFIBUKOSTENGRUPPENItem::setFEBRUAR,
                            &clsFIBUKOSTENGRUPPENItem::setMAERZ, &clsFIBUKOSTENGRUPPENItem::setAPRIL,
                            &clsFIBUKOSTENGRUPPENItem::setMAI, &clsFIBUKOSTENGRUPPENItem::setJUNI,
                            &clsFIBUKOSTENGRUPPENItem::setJULI, &clsFIBUKOSTENGRUPPENItem::setAUGUST,
                            &clsFIBUKOSTENGRUPPENItem::setSEPTEMBER, &clsFIBUKOSTENGRUPPENItem::setOKTOBER,
                            &clsFIBUKOSTENGRUPPENItem::setNOVEMBER, &clsFIBUKOSTENGRUPPENItem::setDEZEMBER})
            ((*item).*setter)(monthly);
        item->Apply();
    }

    // Zero for the tax account, tax key, cost centres or member means the booking has none. The
    // batch must already have its ID, which is copied into the booking.
    void bookRow(clsFIBUSTAPELItem &target, QDate date, const char *side, qint32 konto, qint32 gegenkonto, double soll,
                 double haben, qint32 steuerkonto, double steuer, qint32 steuerNr, qint32 kst1, qint32 kst2,
                 qint32 member, const char *text)
    {
        auto booking = target.Buchungen()->Add(pattern::StatusNew);
        booking->setSTAPELNR(target.ID());
        booking->setBELEG_DAT(conv::dateTime(date));
        // Voucher number and running number are the same and go on across batches: the first batch
        // gets 1 to 3, the second 4 and 5.
        booking->setBELEG_NR(++voucher);
        booking->setLFD_NR(voucher);
        booking->setHABEN_SOLL(QString::fromLatin1(side));
        booking->setKONTO(konto);
        booking->setGEGENKONTO(gegenkonto);
        booking->setBETRAGSOLL(soll);
        booking->setBETRAGHABEN(haben);
        booking->setSTEUERKONTO(steuerkonto);
        booking->setSTEUERBETRAG(steuer);
        booking->setNR_STEUER(steuerNr);
        booking->setnr_kostenstelle1(kst1);
        booking->setnr_kostenstelle2(kst2);
        booking->setID_MITGLIED(member);
        if (member > 0) {
            // A member's payment as the posting of the member accounts writes it.
            booking->setBUCHUNGSART(QStringLiteral("Zahlung LS"));
            booking->setID_BJOURNAL(1);
        }
        // The text is read as UTF-8 because it may hold umlauts, as in "Eröffnungsbilanz".
        booking->setBUCHTEXT(QString::fromUtf8(text));
        booking->Apply();
        // A failure here leaves only bookRow; makeYear goes on with the next row and checks the
        // error count again at its end.
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    // Documents are counted from 1: with two in the spooler, 2 gives the last and 3 gives null.
    std::shared_ptr<clsDokument> document(int index)
    {
        return drucker.Dokumente()->Count() >= index ? drucker.Dokumente()->Item(qint16(index)) : nullptr;
    }

    static spooler::RecordingTarget drawPage(clsDokument &d, int page) { return spooler::test::drawPage(d, page); }

    using PrintedRow = spooler::test::PrintedRow;
    static std::vector<PrintedRow> rows(clsDokument &d) { return spooler::test::printedRows(d); }

    // The texts of a document's rows, each row's runs joined by " | " in the order of their places.
    QStringList texts(int index)
    {
        QStringList lines;
        // The document must exist, since the pointer is dereferenced without a check. A test that
        // is unsure asks document() first.
        for (const PrintedRow &row : rows(*document(index))) {
            QStringList parts;
            for (const auto &[x, text] : row.byStart)
                if (!text.trimmed().isEmpty())
                    parts << text;
            // Blank runs and rows without text are dropped, so a position in the list is not the
            // row's number on the page. Runs "12", " " and "Bank" become "12 | Bank".
            if (!parts.isEmpty())
                lines << parts.join(QStringLiteral(" | "));
        }
        return lines;
    }

    // The first row of a document that begins with the text, as texts() writes it; "" when there is none.
    std::string lineOf(int index, const QString &start)
    {
        // The comparison respects case and begins at the row's first run that is not blank.
        for (const QString &line : texts(index))
            if (line.startsWith(start))
                return line.toStdString();
        return std::string();
    }

    // The name picks the expected file, name plus ".txt", in a directory fixed when the tests are
    // built.
    void expectPositions(const QString &name)
    {
        spooler::test::expectLinesInFile(QStringLiteral(KALVERA_ACCOUNTING_REPORTS_EXPECTED_DIR "/") + name +
                                             QStringLiteral(".txt"),
                                         spooler::test::positions(drucker), name);
    }

    // Prints every document of the spooler into PDFs in the test's folder, as the PDF printer prints them.
    void keepPdf(const QString &name)
    {
        const QDir pdfs(folder.filePath(QStringLiteral("pdf")));
        QDir().mkpath(pdfs.path());
        int job = 0;
        // Answers each question for a file name in place of a dialog, counting up: "x" gives
        // x-1.pdf, then x-2.pdf. The handler refers to local variables, so it has to be replaced
        // before this method returns. The local previous hides the fiscal year of the same name.
        auto previous = platform::setFileDialogHandler(
            [&](platform::FileDialogKind, const QString &, const QString &, const QString &) {
                return pdfs.filePath(QStringLiteral("%1-%2.pdf").arg(name).arg(++job));
            });
        drucker.setPrinterProvider(std::make_shared<spooler::PdfPrinterProvider>());
        drucker.DoPrint();
        // The fake printer comes back so that later printing in the same test writes no files.
        drucker.setPrinterProvider(printer);
        platform::setFileDialogHandler(std::move(previous));
    }

    clsDruckspooler drucker;
    std::shared_ptr<spooler::test::FakePrinterProvider> printer;
    int previews = 0;
    double voucher = 0;
    // The two posted batches, set by makeYear and null when withBookings() is false.
    std::shared_ptr<clsFIBUSTAPELItem> first;
    std::shared_ptr<clsFIBUSTAPELItem> second;

private:
    // What was installed before SetUp, kept for TearDown to restore.
    spooler::PrinterChoiceHandler m_previousChoice;
    spooler::PreviewHandler m_previousPreview;
};
