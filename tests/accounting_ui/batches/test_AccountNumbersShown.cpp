// An account number below 1000 as the treasurer meets it on the way from typing a booking to its journal: the booking
// entry's grid, the batch's bookings view and the printed journal show the sports equipment account as the chart
// holds it, 0300, not 300.

#include "PdfPrinting.h"
#include "ThreeYearClubFixture.h"

#include "accounting/batches/BatchPrinters.h"
#include "accounting/entry/bapiFIBUSTAPELBUCHUNGEN.h"
#include "reports/accounting/AccountingReports.h"

#include <QAction>
#include <QMenu>
#include <QRegularExpression>

namespace {

class AccountNumbersShown : public ThreeYearClubFixture
{
protected:
    void SetUp() override
    {
        ThreeYearClubFixture::SetUp();
        accounting::batches::BatchPrinters printers;
        printers.journal = [this](qint32 batchId) {
            return accreports::printJournal({pdf.drucker, *application, *accounting}, batchId);
        };
        accounting::batches::setBatchPrinters(printers);
    }
    void TearDown() override
    {
        accounting::batches::setBatchPrinters({});
        ThreeYearClubFixture::TearDown();
    }

    PdfPrinting pdf{errors};
};

TEST_F(AccountNumbersShown, TheSportsEquipmentAccountIs0300FromTheEntryToTheJournal)
{
    const QString name = QStringLiteral("Dezember 2028");
    ASSERT_NO_FATAL_FAILURE(newBatch(name, QDate(2028, 12, 1), QDate(2028, 12, 31)));
    ASSERT_NO_FATAL_FAILURE(type(name, {{"05.12.2028", "Ballautomat", "1190,00", '+', "0300", "1100"}}));

    // The entry's grid on the batch: the stored line and the new one.
    {
        accounting::entry::conFIBUSBUCHEN entry;
        entry.setReadOnly(false);
        entry.setParentObj(batchNamed(name)->Buchungen());
        platform::DataGrid &grid = *entry.Entry()->Grid();
        ASSERT_EQ(grid.RowCount(), 2);
        const int stored = grid.CellText(1, QStringLiteral("BUCHTEXT")) == QLatin1String("Ballautomat") ? 1 : 2;
        EXPECT_EQ(grid.CellText(stored, QStringLiteral("KONTO")), QStringLiteral("0300"));
        EXPECT_EQ(grid.CellText(stored, QStringLiteral("GEGENKONTO")), QStringLiteral("1100"));
    }
    ASSERT_NO_FATAL_FAILURE(post(name));

    // The batch list's "Buchungen ansehen", and its context menu's journal.
    accounting::batches::conFIBUSTAPEL batches;
    batches.resize(900, 600);
    batches.SetParentObj();
    userinput::open(batches);
    ASSERT_TRUE(userinput::clickRowShowing(*batches.list()->grid(), QStringLiteral("NAME"), name));
    QStringList shown;
    formScript = [&shown](QDialog &form) {
        if (auto *grid = form.findChild<platform::DataGrid *>())
            for (int row = 1; row <= grid->RowCount(); ++row)
                shown << grid->CellText(row, QStringLiteral("KONTO")) + QLatin1Char('/') +
                             grid->CellText(row, QStringLiteral("GEGENKONTO"));
    };
    click(*batches.list(), "cmdBuchungenAnsehen");
    formScript = nullptr;
    EXPECT_EQ(shown, QStringList{QStringLiteral("0300/1100")});

    batches.list()->preparePopup();
    QAction *journal = batches.list()->popup()->findChild<QAction *>(QStringLiteral("mnuPopUpJournal"));
    ASSERT_TRUE(journal && journal->isEnabled());
    journal->trigger();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    if (!PdfPrinting::canRead())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString printed = pdf.printedText();
    // The booking's two lines, account and counter account each way.
    const QStringList lines = printed.split(QLatin1Char('\n')).filter(QStringLiteral("Ballautomat"));
    ASSERT_EQ(lines.size(), 2) << printed.toStdString();
    EXPECT_TRUE(lines[0].contains(QRegularExpression(QStringLiteral("\\s0300\\s+1100\\s")))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(QRegularExpression(QStringLiteral("\\s1100\\s+0300\\s")))) << lines[1].toStdString();
}

} // namespace
