// The print dialogs of the accounting's reports, driven by their controls' names on a year with two closed batches:
// which batches and figures the account sheets get, what the cost dialogs hand the reports, and what they refuse.
// Each dialog's picture is kept under the build folder.

#include "PrintDialogFixture.h"
#include "ShownMessage.h"

#include "PrintedPages.h"

#include "accounting/printing/fFIBUDruckeigenschaften.h"
#include "accounting/printing/fFIBUDruckeigenschaftenGUV.h"
#include "accounting/printing/fFIBUDruckeigenschaftenKostenarten.h"
#include "accounting/printing/fFIBUDruckeigenschaftenKostenstellen.h"
#include "accounting/printing/fFIBUKontenrahmenDruckSelektion.h"
#include "accounting/printing/fFIBUKontoblaetterDruck.h"
#include "controls/basisTextbox.h"
#include "platform/Clock.h"
#include "platform/DataGrid.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "reports/accounting/Evaluations.h"
#include "spooler/clsDokument.h"
#include "spooler/clsDokumente.h"
#include "spooler/clsDruckspooler.h"
#include "spooler/PdfPrinterProvider.h"
#include "spooler/SpoolerWindows.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"

#include <QComboBox>
#include <QDir>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

using namespace accounting::printing;

// Clicks the dialogs' real buttons while no window waits for a user: handlers installed in SetUp
// count the previews, record the message boxes and answer them with `answer`. SetUp also books and
// posts two batches, so there is something to choose and to print. The tests then compare a
// dialog's result and choice(), or read the printed pages back through printedAccounts() and
// printedRow(). Tests that need a form answered or a file name chosen install a further handler
// and put the earlier one back themselves. TearDown returns the handlers SetUp replaced.
class AccountingPrintDialogs : public PrintDialogFixture
{
protected:
    void SetUp() override
    {
        FibuBalances::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so this one has to
        // stop by itself before it books on accounts that may not be there.
        if (HasFatalFailure())
            return;
        drucker.setPrinterProvider(std::make_shared<spooler::PdfPrinterProvider>());
        drucker.setErrors(&errors);
        // The empty handler stands in for the printer choice, so printing goes on without a
        // window.
        m_choice = spooler::setPrinterChoiceHandler([](const std::shared_ptr<spooler::PrinterProvider> &) {});
        m_preview = spooler::setPreviewHandler([this](const std::shared_ptr<clsDokumente> &) { ++previews; });
        m_messages = platform::setMessageBoxHandler([this](const QString &text, int style, const QString &title) {
            shown.push_back({text, style, title});
            return answer;
        });
        // Batch 1 gets 10.00 on 1 March and batch 2 gets 20.00 on 1 June, both on 1200 against
        // 8400. The different months and amounts let a test tell from a sum which batches went
        // into it. The order of `batches` follows the batch numbers, which the cost type test
        // relies on.
        for (qint32 nr : {1, 2}) {
            auto target = batch(*previous, nr);
            book(*target, {{2025, nr * 3, 1}, QStringLiteral("S"), 1200, 8400, 10.0 * nr, 10.0 * nr});
            target->Buchen(1);
            batches.push_back(target);
        }
    }

    // The preview and message handlers capture this fixture, so they must be gone before it is
    // destroyed. They are taken back in the reverse order of SetUp, ahead of the base's own
    // TearDown.
    void TearDown() override
    {
        platform::setMessageBoxHandler(std::move(m_messages));
        spooler::setPreviewHandler(std::move(m_preview));
        spooler::setPrinterChoiceHandler(std::move(m_choice));
        FibuBalances::TearDown();
    }

    // The chart's range dialog answered with the two bounds typed and the button pressed; the previous form handler
    // is the caller's to put back.
    static platform::FormHandler answerChartRange(const QString &von, const QString &bis, const char *button)
    {
        // The texts are captured by value because the handler runs after this function has
        // returned. The bounds are typed before the click, since the click is what makes the
        // dialog act on them.
        return platform::setFormHandler([von, bis, button](QDialog &form) {
            find<basisTextbox>(form, "txtVON")->setText(von);
            find<basisTextbox>(form, "txtBIS")->setText(bis);
            find<QPushButton>(form, button)->click();
        });
    }

    // The account numbers the printed pages show, in the order printed.
    QStringList printedAccounts()
    {
        // Matches a text of exactly four digits that ends the line: "|8400" counts, while "|30,00"
        // and "|8400 x" do not. The column plays no part, so this suits pages where account
        // numbers are the only such texts.
        static const QRegularExpression number(QStringLiteral("\\|(\\d{4})$"));
        QStringList found;
        for (const QString &line : spooler::test::positions(drucker))
            if (const auto match = number.match(line); match.hasMatch())
                found << match.captured(1);
        return found;
    }

    // The texts of the printed row whose first text is `start`, joined by " | ".
    QString printedRow(const QString &start)
    {
        // The map sorts its keys as strings, so when two rows begin with `start`, the one with the
        // smaller key is returned, which need not be the upper one on the page.
        QMap<QString, QStringList> rows; // by page and height
        QString page;
        for (const QString &line : spooler::test::positions(drucker)) {
            if (line.startsWith(QLatin1String("===")))
                page = line;
            const qsizetype bar = line.indexOf(QLatin1Char('|'));
            if (bar < 0 || line.startsWith(QLatin1String("===")))
                continue;
            // The second blank-separated field before the bar is the height, so "20 55|8400" goes
            // under "55" of its page. Texts at one height gather into one row, in the order they
            // are listed.
            rows[page + line.left(bar).simplified().section(QLatin1Char(' '), 1, 1)] << line.mid(bar + 1);
        }
        for (const QStringList &texts : rows)
            if (!texts.isEmpty() && texts.first() == start)
                return texts.join(QStringLiteral(" | "));
        // A missing row gives an empty string, so the caller's comparison fails and shows the text
        // it expected.
        return QString();
    }

    int previews = 0;
    // Questions are agreed to unless a test sets another answer before it clicks.
    int answer = platform::vbYes;
    std::vector<ShownMessage> shown;
    std::vector<std::shared_ptr<clsFIBUSTAPELItem>> batches;

private:
    spooler::PrinterChoiceHandler m_choice;
    spooler::PreviewHandler m_preview;
    platform::MessageBoxHandler m_messages;
};

// Follows one batch through refusal, preview, printing and release. The steps build on each other:
// the second dialog can refuse the batch only because the first one's sheets were printed before
// it opened.
TEST_F(AccountingPrintDialogs, AccountSheetsOfTheSecondBatchOpenWithTheFirstAndMarkItOnceItIsPrinted)
{
    fFIBUKontoblaetterDruck dialog(club());
    keepPicture(dialog, "kontoblaetter-druck.png");
    auto *grid = find<platform::DataGrid>(dialog, "GridEX");
    ASSERT_EQ(grid->ItemCount(), 2);

    // Row 0 holds no batch, so the click must end in a message. The dialog stays usable, as the
    // next click on it succeeds.
    grid->setRow(0);
    find<QPushButton>(dialog, "cmdDrucken")->click();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("Es wurde kein Stapel ausgewählt.")));

    grid->setRow(grid->RowOfItem(2));
    find<QPushButton>(dialog, "cmdDrucken")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(previews, 1);
    // Bank, sales: each sheet opens with the first batch's figures (its last booking of 1 March).
    ASSERT_EQ(drucker.Dokumente()->Count(), 2);
    EXPECT_EQ(drucker.Dokumente()->Item(1)->Name(), QStringLiteral("Kontoblatt 1200"));

    // Printed into a PDF, the batch is marked: choosing it again is refused.
    const QString pdf = folder.filePath(QStringLiteral("kontoblaetter.pdf"));
    // The handler names the PDF in place of a file dialog. It refers to the local `pdf`, so it is
    // taken out again right after DoPrint().
    auto previous = platform::setFileDialogHandler(
        [&pdf](platform::FileDialogKind, const QString &, const QString &, const QString &) { return pdf; });
    drucker.DoPrint();
    platform::setFileDialogHandler(std::move(previous));
    fFIBUKontoblaetterDruck again(club());
    auto *grid2 = find<platform::DataGrid>(again, "GridEX");
    grid2->setRow(grid2->RowOfItem(2));
    // Emptied so that the count below covers this click alone and not the earlier "kein Stapel"
    // message.
    shown.clear();
    find<QPushButton>(again, "cmdDrucken")->click();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("Stapel wurde schon gedruckt")));

    // "Beginn von vorn" asks, then frees every batch.
    shown.clear();
    find<QPushButton>(again, "cmdDruckVonVorn")->click();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, QStringLiteral("Frage"));
    // The same click that was refused above now goes through, with no row chosen anew in between.
    find<QPushButton>(again, "cmdDrucken")->click();
    EXPECT_EQ(again.result(), QDialog::Accepted);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(AccountingPrintDialogs, CostReportDialogOffersTheFiscalYearsMonthsAndRefusesAnEndBeforeTheStart)
{
    fFIBUDruckeigenschaftenKostenstellen dialog(club());
    dialog.LoadData();
    keepPicture(dialog, "kostenstellen-druck.png");
    auto *months = find<QComboBox>(dialog, "txtMonat");
    ASSERT_EQ(months->count(), 12);
    EXPECT_EQ(months->itemText(2), QStringLiteral("März 2025"));
    EXPECT_EQ(find<QComboBox>(dialog, "txtQuartal")->itemText(0), QStringLiteral("1. Quartal 2025"));
    // Index 2 is March because the list starts with the fiscal year's first month, here January.
    // The choice turns the entry into the month's first and last day.
    months->setCurrentIndex(2);
    EXPECT_EQ(dialog.choice().von, QDate(2025, 3, 1));
    EXPECT_EQ(dialog.choice().bis, QDate(2025, 3, 31));

    // March is still selected in the month list, but the period option decides which control
    // counts, so the whole year comes out.
    find<QRadioButton>(dialog, "optWJ")->setChecked(true);
    EXPECT_EQ(dialog.choice().von, QDate(2025, 1, 1));
    EXPECT_EQ(dialog.choice().bis, QDate(2025, 12, 31));

    find<QRadioButton>(dialog, "optDatum")->setChecked(true);
    find<basisTextbox>(dialog, "txtDatumVON")->setText(QStringLiteral("01.06.2025"));
    find<basisTextbox>(dialog, "txtDatumBIS")->setText(QStringLiteral("01.05.2025"));
    find<QPushButton>(dialog, "cmdVorschau")->click();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("Das Ende des Zeitraums liegt vor seinem Anfang")));
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    // One day before the fiscal year begins. The end is still 01.05.2025, so the order of the two
    // dates is right and the refusal can come from the year's bounds alone.
    find<basisTextbox>(dialog, "txtDatumVON")->setText(QStringLiteral("31.12.2024"));
    find<QPushButton>(dialog, "cmdVorschau")->click();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[1].text.startsWith(QStringLiteral("Das Datum liegt ausserhalb des Wirtschaftsjahres")));

    // Dates left open: the report takes the fiscal year's bounds.
    find<basisTextbox>(dialog, "txtDatumVON")->setText(QString());
    find<basisTextbox>(dialog, "txtDatumBIS")->setText(QString());
    find<QPushButton>(dialog, "cmdVorschau")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // An invalid date is how the dialog hands on a bound left open; it does not fill in the year's
    // first day itself.
    EXPECT_FALSE(dialog.choice().von.isValid());
    EXPECT_FALSE(dialog.Cancel());
    EXPECT_EQ(dialog.choice().links, 2.0f);
    EXPECT_EQ(dialog.choice().to, 9999999);
}

TEST_F(AccountingPrintDialogs, EveryPeriodDialogOpensOnTodaysMonthAndQuarter)
{
    // The clock must stand before the dialogs load, as they pick their month and quarter from it.
    // 14 August lies in July to September, hence the third quarter.
    platform::setFixedNow(QDateTime(QDate(2025, 8, 14), QTime(10, 0)));
    fFIBUDruckeigenschaftenKostenstellen costs(club());
    costs.LoadData();
    fFIBUDruckeigenschaften evaluation(club());
    evaluation.LoadData(QString());
    fFIBUDruckeigenschaftenGUV budgetActual(club());
    budgetActual.LoadData();
    for (QDialog *dialog : std::initializer_list<QDialog *>{&costs, &evaluation, &budgetActual}) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        EXPECT_TRUE(find<QRadioButton>(*dialog, "optMonat")->isChecked());
        EXPECT_EQ(find<QComboBox>(*dialog, "txtMonat")->currentText(), QStringLiteral("August 2025"));
        EXPECT_EQ(find<QComboBox>(*dialog, "txtQuartal")->currentText(), QStringLiteral("3. Quartal 2025"));
    }
    EXPECT_EQ(costs.choice().von, QDate(2025, 8, 1));
    EXPECT_EQ(costs.choice().bis, QDate(2025, 8, 31));
    // The fixed time is shared beyond this test, so it is cleared at the end. The checks above are
    // EXPECTs, which do not return early, so a failed one still leads here.
    platform::setFixedNow(QDateTime());
}

TEST_F(AccountingPrintDialogs, TheBalanceSheetWithDatesLeftOpenPrintsUpToTheFiscalYearsBounds)
{
    // The two posted batches: 10,00 sold on 1 March, 20,00 on 1 June.
    const struct
    {
        const char *von, *bis, *period, *sales;
    } cases[] = {{"", "", "01.01.2025 - 31.12.2025", "30,00"},
                 {"", "31.03.2025", "01.01.2025 - 31.03.2025", "10,00"},
                 {"01.04.2025", "", "01.04.2025 - 31.12.2025", "20,00"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.von) + " - " + c.bis);
        previews = 0;
        // Installed before printEvaluation(), which opens its dialog and returns after it is
        // answered. The reference to `c` holds because the handler is taken out within the same
        // pass.
        auto previous = platform::setFormHandler([&c](QDialog &form) {
            find<QRadioButton>(form, "optDatum")->click();
            find<basisTextbox>(form, "txtDatumVON")->setText(QLatin1String(c.von));
            find<basisTextbox>(form, "txtDatumBIS")->setText(QLatin1String(c.bis));
            find<QPushButton>(form, "cmdVorschau")->click();
        });
        printEvaluation(club(), QString(), &accreports::printSuSa, nullptr);
        platform::setFormHandler(std::move(previous));
        EXPECT_EQ(previews, 1);
        EXPECT_EQ(printedRow(QStringLiteral("Auswahlzeitraum:")),
                  QStringLiteral("Auswahlzeitraum: | ") + QLatin1String(c.period));
        // The whole row is compared: with the end at 31.03.2025 the June sale drops out and 10,00
        // remains, with the start at 01.04.2025 the March sale does, leaving 20,00.
        EXPECT_EQ(printedRow(QStringLiteral("8400")), QStringLiteral("8400 | Erlöse 19 % | ") + QLatin1String(c.sales));
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(AccountingPrintDialogs, CostTypeDialogChoosesEveryBatchAndTheWholeRangeAtFirst)
{
    fFIBUDruckeigenschaftenKostenarten dialog(club());
    dialog.SetKostenart(2);
    dialog.setBatches(closedBatches(club()));
    keepPicture(dialog, "kostenarten-druck.png");
    const accreports::CostTypeChoice first = dialog.choice();
    EXPECT_EQ(first.batches, (QList<qint32>{batches[0]->ID(), batches[1]->ID()}));
    EXPECT_EQ(first.kontoFrom, 1);
    EXPECT_EQ(first.kontoTo, 9999);
    EXPECT_EQ(first.to, 9999999);
    EXPECT_FALSE(first.von.isValid());
    find<basisTextbox>(dialog, "txtKostenstelleBIS")->setText(QString());
    EXPECT_EQ(dialog.choice().to, 9999999) << "an emptied bound takes the field's first value";

    // Cancel prints nothing.
    answer = platform::vbOK;
    // Forms without the button are passed over, which is why this looks the control up directly
    // and not through find(), where a missing one fails the test.
    auto previous = platform::setFormHandler([](QDialog &form) {
        if (auto *cancel = form.findChild<QPushButton *>(QStringLiteral("cmdAbbrechen")))
            cancel->click();
    });
    // True means cancelled here and false means the list was run, the reverse of
    // Print_Kontenplan().
    EXPECT_TRUE(printKostenartenListe(club(), 1, nullptr));
    EXPECT_EQ(previews, 0);
    // The returned handler is dropped on purpose: `previous` already holds the one to restore, and
    // this would be the cancelling one.
    platform::setFormHandler([](QDialog &form) {
        if (auto *preview = form.findChild<QPushButton *>(QStringLiteral("cmdVorschau")))
            preview->click();
    });
    EXPECT_FALSE(printKostenartenListe(club(), 1, nullptr));
    EXPECT_EQ(previews, 1);
    ASSERT_EQ(drucker.Dokumente()->Count(), 1);
    EXPECT_EQ(drucker.Dokumente()->Item(1)->Name(), QStringLiteral("Kostenarten / -stellenliste"));
    platform::setFormHandler(std::move(previous));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(AccountingPrintDialogs, ChartRangeBoundsTheAccountsAndWhatIsNoNumberStandsForTheWholeRange)
{
    struct Case
    {
        const char *von, *bis;
        QStringList accounts;
    };
    const QStringList all{QStringLiteral("1000"), QStringLiteral("1200"), QStringLiteral("1576"),
                          QStringLiteral("1776"), QStringLiteral("4900"), QStringLiteral("8400"),
                          QStringLiteral("9000")};
    // Both bounds are inclusive: 1100 to 4900 gives 1200, 1576, 1776 and 4900, and 1200 to 1200
    // gives one account. "1,4" still lets 1000 in, while 8400 shuts out 9000. A reversed range
    // gives no accounts, yet it is previewed and reported as printed.
    for (const Case &test : {Case{"1100", "4900", all.mid(1, 4)}, Case{"1200", "1200", {all[1]}}, Case{"", "abc", all},
                             Case{"1,4", "8400", all.mid(0, 6)}, Case{"5000", "1000", {}}}) {
        auto previous = answerChartRange(QLatin1String(test.von), QLatin1String(test.bis), "cmdStarten");
        previews = 0;
        EXPECT_TRUE(Print_Kontenplan(club(), nullptr)) << test.von << "-" << test.bis;
        platform::setFormHandler(std::move(previous));
        EXPECT_EQ(previews, 1);
        // Expects this case's accounts and no others, so the pages of the pass before must no
        // longer be listed. Joined strings make a mismatch easy to read.
        EXPECT_EQ(printedAccounts().join(' ').toStdString(), test.accounts.join(' ').toStdString())
            << test.von << "-" << test.bis;
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(AccountingPrintDialogs, ChartRangeDialogOpensOnTheWholeRangeAndCancellingPrintsNothing)
{
    fFIBUKontenrahmenDruckSelektion dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Selektion"));
    EXPECT_EQ(dialog.firstAccount(), 1);
    EXPECT_EQ(dialog.lastAccount(), 9999);
    keepPicture(dialog, "kontenplan-selektion.png");

    // The bounds typed are valid and would cover accounts, so it is the cancel button alone that
    // keeps the chart from being printed.
    auto previous = answerChartRange(QStringLiteral("1000"), QStringLiteral("2000"), "cmdAbbrechen");
    EXPECT_FALSE(Print_Kontenplan(club(), nullptr));
    platform::setFormHandler(std::move(previous));
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(drucker.Dokumente()->Count(), 0);
}

} // namespace
