// A member's account sheet after the runs of a year: the debit of a debit-position run and the credit booked when the
// collection run's bank file was written name the member alike in the column "Mitglied".

#include "DebitRunScreensFixture.h"

#include "accounts/sheet/bapiKONTOBLATT.h"
#include "accounts/sheet/fKontoblatt.h"
#include "controls/fPfadWaehlen.h"
#include "platform/DataGrid.h"
#include "runs/collection/fBeitragseinzuege.h"
#include "tavoro/collection/clsBEITRAGSEINZUG.h"
#include "tavoro/members/clsADRESSEN.h"

#include <QAbstractButton>
#include <QDir>
#include <QTemporaryDir>

namespace {

class AccountSheetAfterRuns : public DebitRunScreensFixture
{
};

TEST_F(AccountSheetAfterRuns, DebitsAndCollectedCreditsNameTheMemberAlike)
{
    // The three members pay by direct debit; the club has its account.
    execute(QStringLiteral("UPDATE ADRESSEN SET ZAHLART = 'LS', BLZ = '50010517', KONTO_NR = '4711', WKZ = 1"));
    execute(QStringLiteral("UPDATE EINSTELLUNGEN SET VEREIN = 'SV Grün-Weiß', BLZ = '37050198', KONTO = '1234567'"));
    execute(QStringLiteral("INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, NR_RECHT) VALUES (2, 1, 116)"));
    const auto debitRun = newRun(day(2026, 1, 15));
    debitRun->Execute(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();

    // "Neue Lastschrift" › "Abbuchen" › Ja, then "DTAUS erzeugen" into a folder of the test.
    QTemporaryDir bank;
    formScript = [&bank](QDialog &form) {
        if (auto *chooser = dynamic_cast<fPfadWaehlen *>(&form)) {
            chooser->Cancel = false;
            chooser->Directory = bank.path();
        } else if (form.objectName() == QLatin1String("fBeitragseinzug")) {
            form.findChild<QAbstractButton *>(QStringLiteral("cmdSpeichern"))->click();
        }
    };
    runs::collection::fBeitragseinzuege list(*application);
    list.setParentObj(application->Beitragseinzug());
    answers = {platform::vbYes};
    click(list, "cmdNeu");
    answers = {platform::vbYes};
    click(list, "cmdDTAUS");
    ASSERT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL WHERE HABEN <> 0")).toInt(), 3) << errorText();

    clsADRESSEN members;
    members.OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR = 1"), 1);
    accounts::sheet::fKontoblatt sheet;
    sheet.setParentObj(members.Item(1));
    platform::DataGrid &grid = *sheet.bapiKONTOBLATT_Buchungen()->Grid();
    ASSERT_EQ(grid.ItemCount(), 2);
    QStringList named;
    for (int row = 1; row <= grid.RowCount(); ++row)
        if (!grid.CellText(row, QStringLiteral("Mitglied")).isEmpty())
            named << grid.CellText(row, QStringLiteral("Mitglied"));
    EXPECT_EQ(named.join(QStringLiteral(" | ")).toStdString(), "Albrecht, Anna | Albrecht, Anna");
}

} // namespace
