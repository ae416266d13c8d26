// The new line that always ends the batch: filled from the line before, numbered on from the stored bookings, and
// the grid's rows as the batch holds them.

#include "BookingEntryFixture.h"

#include "fibu/posting/clsFIBUBUCHUNGENItem.h"

#include <QCheckBox>

namespace {

using accounting::entry::bapiFIBUSTAPELBUCHUNGEN;

// Stores bookings straight through the batch, opens the entry on them and compares the form's
// fields, labels and grid with what was stored. The bookings go in before openEntry(), so that the
// form meets them as existing lines when it builds the new one. One test then books further lines
// through the form itself, each starting from the line before it; another chooses a grid row and
// reads that booking back from the fields.
class BookingEntryNextLine : public BookingEntryFixture
{
protected:
    // lfd serves as running number, voucher number, day in February 2026 and part of the text, so
    // it has to stay between 1 and 28 and a field's value tells which line it came from: "Zeile 5"
    // is the line stored with 5.
    void store(qint32 lfd, const char *side, double gross, qint32 kst1, qint32 kst2)
    {
        auto booking = batch->Buchungen()->Add(pattern::StatusNew);
        booking->setLFD_NR(lfd);
        booking->setBELEG_NR(lfd);
        booking->setBELEG_DAT(day(2026, 2, lfd));
        booking->setBUCHTEXT(QStringLiteral("Zeile %1").arg(lfd));
        booking->setHABEN_SOLL(QLatin1String(side));
        booking->setKONTO(4400);
        booking->setGEGENKONTO(8400);
        // Both amounts get the same value whichever side is booked; only HABEN_SOLL tells the
        // sides apart.
        booking->setBETRAGSOLL(gross);
        booking->setBETRAGHABEN(gross);
        booking->setnr_kostenstelle1(kst1);
        booking->setnr_kostenstelle2(kst2);
        booking->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }
};

// The first line of an empty batch starts at the batch's first day, and, with "automatisch hochzählen" ticked as the
// entry opens, at voucher 1: counting up has no voucher 0.
TEST_F(BookingEntryNextLine, TheFirstLineOfAnEmptyBatchStartsAtTheBatchsBeginning)
{
    openEntry();
    ASSERT_TRUE(window->findChild<QCheckBox *>(QStringLiteral("chkBelegnummerAuto"))->isChecked());
    EXPECT_EQ(field("txtBELEG_DAT")->Text(), QStringLiteral("01.01.2026"));
    EXPECT_EQ(field("txtBELEG_NR")->Text(), QStringLiteral("1"));
    EXPECT_EQ(label("lblLFD_NR"), QStringLiteral("00001"));
    EXPECT_EQ(label("lblZeitraum"), QStringLiteral("01.01.2026 - 31.03.2026"));
    EXPECT_EQ(label("lblAbrechnungsnummer"), QStringLiteral("1"));
    EXPECT_EQ(focusName(), QStringLiteral("txtBELEG_DAT"));
}

TEST_F(BookingEntryNextLine, TheNextLineTakesTheLineBeforeAndTheHighestRunningNumber)
{
    // Running numbers 1 and 5 stored: the bookings between were deleted.
    store(1, "S", 10, 0, 0);
    // The gap separates the highest number from the count: the next line is 5 + 1 = 6, where
    // counting two bookings would give 3.
    store(5, "S", 20, 0, 0);
    bapiFIBUSTAPELBUCHUNGEN &form = openEntry();
    EXPECT_EQ(label("lblLFD_NR"), QStringLiteral("00006"));
    EXPECT_EQ(field("txtBUCHTEXT")->Text(), QStringLiteral("Zeile 5"));
    EXPECT_EQ(field("txtKONTO")->Text(), QStringLiteral("4400"));
    EXPECT_EQ(field("txtGEGENKONTO")->Text(), QStringLiteral("8400"));

    struct Case
    {
        bool automatic;
        const char *next;
    };
    for (const Case test : {Case{true, "18"}, Case{false, "17"}}) {
        SCOPED_TRACE(test.automatic);
        // 17 is typed anew in each round, so the second case does not start from the 18 the first
        // one left.
        ASSERT_TRUE(userinput::typeInto(*field("txtBELEG_NR")->textBox(), QStringLiteral("17")));
        window->findChild<QCheckBox *>(QStringLiteral("chkBelegnummerAuto"))->setChecked(test.automatic);
        ASSERT_TRUE(userinput::typeInto(*field("txtBETRAG")->textBox(), QStringLiteral("5")));
        press(Qt::Key_Plus, Qt::KeypadModifier);
        ASSERT_TRUE(userinput::typeInto(*field("txtKostenstelle1")->textBox(), QStringLiteral("10")));
        // Return leaves the field, which turns the typed 10 into the name "Jugend" and moves the
        // number to Caption2, as checked after the booking.
        press(Qt::Key_Return);
        ASSERT_TRUE(userinput::typeInto(*field("txtKostentraeger1")->textBox(), QStringLiteral("20")));
        press(Qt::Key_Return);
        ASSERT_TRUE(userinput::typeInto(*field("txtKostenstelle2")->textBox(), QStringLiteral("10")));
        press(Qt::Key_Return);
        ASSERT_TRUE(form.Buchen()) << lastMessage().toStdString();
        EXPECT_EQ(field("txtBELEG_NR")->Text(), QLatin1String(test.next));
        // The cost objects stay for the next booking.
        EXPECT_EQ(field("txtKostenstelle1")->Text(), QStringLiteral("Jugend"));
        EXPECT_EQ(field("txtKostenstelle1")->Caption2(), QStringLiteral("10"));
    }
    // The two rounds took 6 and 7.
    EXPECT_EQ(label("lblLFD_NR"), QStringLiteral("00008"));
}

TEST_F(BookingEntryNextLine, TheGridShowsTheSideAndTheContraSidesCostCentre)
{
    store(1, "S", 10, 10, 0);
    // Cost centre 10 on both sides still appears once in the grid's column.
    store(2, "H", 20, 10, 10);
    bapiFIBUSTAPELBUCHUNGEN &form = openEntry();
    platform::DataGrid &grid = *form.Grid();
    ASSERT_EQ(grid.RowCount(), 3);
    struct Row
    {
        int row;
        const char *soll, *haben, *kostenstelle;
    };
    for (const Row &row :
         {Row{1, "10,00", "", "[10] Jugend"}, Row{2, "", "20,00", "[10] Jugend"}, Row{3, "", "", ""}}) {
        SCOPED_TRACE(row.row);
        EXPECT_EQ(grid.CellText(row.row, QStringLiteral("BETRAGSOLL")), QLatin1String(row.soll));
        EXPECT_EQ(grid.CellText(row.row, QStringLiteral("BETRAGHABEN")), QLatin1String(row.haben));
        EXPECT_EQ(grid.CellText(row.row, QStringLiteral("KOSTENSTELLE")), QLatin1String(row.kostenstelle));
    }
    EXPECT_EQ(grid.CellText(3, QStringLiteral("BUCHTEXT")), QString()) << "the new line shows nothing";
    EXPECT_EQ(grid.Model()->RowStyle(3), QStringLiteral("NewLine"));
    EXPECT_EQ(label("lblSUMMEBUCHUNGEN"), QStringLiteral("Stapel enthält: 2 Buchungen"));
    // Each total takes only its own side's bookings; adding up the stored amounts regardless of
    // side would give 30,00 in both.
    EXPECT_EQ(label("lblSUMMESOLL"), QStringLiteral("10,00"));
    EXPECT_EQ(label("lblSUMMEHABEN"), QStringLiteral("20,00"));

    // Choosing a row shows its booking, with the side it was booked on.
    grid.setRow(2);
    QApplication::processEvents();
    EXPECT_EQ(form.CurrentPosition(), 2);
    EXPECT_EQ(field("txtBETRAG")->Text(), QStringLiteral("20,00"));
    EXPECT_EQ(field("txtKONTO")->Caption(), QStringLiteral("Konto (HABEN)"));
    // Only the second booking has a contra cost centre, so this name cannot come from the first.
    EXPECT_EQ(field("txtKostenstelle2")->Text(), QStringLiteral("Jugend"));
}

} // namespace
