// The print dialog of the budget/actual comparison per account, driven by its controls' names: the account range
// and kind it hands the report, and the report it runs from the menu unless it was cancelled.

#include "PrintDialogFixture.h"

#include "accounting/printing/fFIBUDruckeigenschaftenGUV.h"
#include "controls/basisTextbox.h"
#include "platform/Dialogs.h"
#include "spooler/clsDokument.h"
#include "spooler/clsDokumente.h"
#include "spooler/SpoolerWindows.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace accounting::printing;

// Checks what the dialog's controls become in the choice handed to the report, then runs the
// report through its menu function. SetUp replaces the printer choice and the preview with
// handlers, so a run shows up in `previews` and in the spooler's documents. It books nothing; a
// test that needs figures calls bookTheYear() first.
class BudgetActualPrintDialog : public PrintDialogFixture
{
protected:
    void SetUp() override
    {
        PrintDialogFixture::SetUp();
        // Stops here when the base setup failed fatally, since its assertion ends only its own
        // function.
        if (HasFatalFailure())
            return;
        drucker.setErrors(&errors);
        m_choice = spooler::setPrinterChoiceHandler([](const std::shared_ptr<spooler::PrinterProvider> &) {});
        m_preview = spooler::setPreviewHandler([this](const std::shared_ptr<clsDokumente> &) { ++previews; });
    }

    void TearDown() override
    {
        // The preview handler captures this fixture and must be out before it is destroyed.
        spooler::setPreviewHandler(std::move(m_preview));
        spooler::setPrinterChoiceHandler(std::move(m_choice));
        PrintDialogFixture::TearDown();
    }

    int previews = 0;

private:
    spooler::PrinterChoiceHandler m_choice;
    spooler::PreviewHandler m_preview;
};

TEST_F(BudgetActualPrintDialog, RangeAndKindOfAccounts)
{
    fFIBUDruckeigenschaftenGUV dialog(club());
    dialog.LoadData();
    keepPicture(dialog, "druckeigenschaften-soll-ist.png");
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Druckeigenschaften ..."));
    // The preset upper bound stands whole.
    EXPECT_EQ(find<basisTextbox>(dialog, "txtBIS")->Text(), QStringLiteral("999999"));
    EXPECT_TRUE(find<QRadioButton>(dialog, "optMonat")->isChecked());
    accreports::AccountBudgetChoice preset = dialog.choice();
    // 0 stands for both kinds of accounts, the same value that "Beides" gives below.
    EXPECT_EQ(preset.bilGuv, 0);
    EXPECT_EQ(preset.vonKonto, 1);
    EXPECT_EQ(preset.bisKonto, 999999);
    EXPECT_EQ(preset.links, 2.0f);

    struct Case
    {
        const char *kind, *von, *bis;
        qint32 bilGuv, first, last;
    };
    // The kinds map to 1, 2 and 0. An emptied upper bound arrives as 0 and does not fall back to
    // the preset 999999, and the blank in " 12" is ignored. All three fields are set in each pass
    // because the dialog is reused.
    for (const Case &c : std::vector<Case>{{"Bilanz-Konten", "1000", "1999", 1, 1000, 1999},
                                           {"GuV-Konten", "4000", "", 2, 4000, 0},
                                           {"Beides", " 12", "8999", 0, 12, 8999}}) {
        find<basisTextbox>(dialog, "txtAuswahl")->setText(QString::fromUtf8(c.kind));
        find<basisTextbox>(dialog, "txtVON")->setText(QString::fromUtf8(c.von));
        find<basisTextbox>(dialog, "txtBIS")->setText(QString::fromUtf8(c.bis));
        const accreports::AccountBudgetChoice chosen = dialog.choice();
        EXPECT_EQ(chosen.bilGuv, c.bilGuv) << c.kind;
        EXPECT_EQ(chosen.vonKonto, c.first) << c.von;
        EXPECT_EQ(chosen.bisKonto, c.last) << c.bis;
    }

    // The option has to change as well as the list, since the dialog opened on the month. The
    // second quarter then runs from 1 April to 30 June.
    find<QRadioButton>(dialog, "optQuartal")->click();
    find<QComboBox>(dialog, "txtQuartal")->setCurrentText(QStringLiteral("2. Quartal 2025"));
    EXPECT_EQ(dialog.choice().von, QDate(2025, 4, 1));
    EXPECT_EQ(dialog.choice().bis, QDate(2025, 6, 30));
}

TEST_F(BudgetActualPrintDialog, MenuRunsTheReportUnlessCancelled)
{
    bookTheYear();
    // Must be in place before the menu function is called, because that function opens the dialog
    // itself.
    auto previous = platform::setFormHandler([](QDialog &form) {
        if (auto *cancel = form.findChild<QPushButton *>(QStringLiteral("cmdAbbrechen")))
            cancel->click();
    });
    printSollIstVergleich(club(), nullptr);
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(drucker.Dokumente()->Count(), 0);

    // Replaces the cancelling handler; `previous` keeps the original for the end. The whole fiscal
    // year is chosen, so the period does not depend on today's date.
    platform::setFormHandler([](QDialog &form) {
        form.findChild<QRadioButton *>(QStringLiteral("optWJ"))->click();
        form.findChild<QPushButton *>(QStringLiteral("cmdVorschau"))->click();
    });
    printSollIstVergleich(club(), nullptr);
    platform::setFormHandler(std::move(previous));
    EXPECT_EQ(previews, 1);
    // Exactly one document also shows that the cancelled run left nothing behind in the spooler.
    ASSERT_EQ(drucker.Dokumente()->Count(), 1);
    EXPECT_EQ(drucker.Dokumente()->Item(1)->Name(), QStringLiteral("Soll-Ist-Vergleich"));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

} // namespace
