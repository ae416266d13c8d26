// The entry open on a batch into which a second entry window, on the batch as read for it, stores bookings: once back
// in the event loop the first shows them, and what its user is typing (the new line or a chosen booking being
// changed) stays as typed, with the cursor where it was. An entry opened after another program changed the client's
// switches works by them.

#include "BookingEntryFixture.h"

#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTEN.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"

namespace {

using accounting::entry::conFIBUSBUCHEN;

class BookingEntryFollowsTheBatch : public BookingEntryFixture
{
protected:
    void TearDown() override
    {
        other.reset();
        BookingEntryFixture::TearDown();
    }

    // A second entry window on the batch, read anew for it, as another window holds its own items.
    void openOther()
    {
        other = std::make_unique<conFIBUSBUCHEN>();
        other->resize(1000, 900);
        other->setReadOnly(false);
        const auto batches = year->Stapel(true);
        ASSERT_EQ(batches->CountAll(), 1);
        ASSERT_NE(batches->Item(1).get(), batch.get());
        other->setParentObj(batches->Item(1)->Buchungen());
        userinput::open(*other);
    }
    // The rest of a line whose amount has the cursor, typed into the window and booked: the side of the amount
    // (the keypad's plus or minus), the account and the contra account.
    void bookRest(QWidget &in, Qt::Key side, const char *konto, const char *gegenkonto)
    {
        press(side, Qt::KeypadModifier);
        for (const auto &[name, number] : {std::pair{"txtKONTO", konto}, std::pair{"txtGEGENKONTO", gegenkonto}}) {
            ASSERT_TRUE(userinput::typeInto(*in.findChild<basisTextbox *>(QLatin1String(name))->textBox(),
                                            QString::fromUtf8(number)));
            press(Qt::Key_Return);
        }
        ASSERT_TRUE(userinput::clickButton(in, "cmdBuchen"));
        ASSERT_EQ(errors.Count(), 0) << errorText().toStdString() << lastMessage().toStdString();
    }
    // A booking typed and booked in the second window, opened for it, the amount from the bank into the cash box; then
    // the user comes back to the first window.
    void bookInOther(const char *text, const char *amount)
    {
        openOther();
        ASSERT_FALSE(HasFatalFailure());
        const auto field = [this](const char *name) { return other->findChild<basisTextbox *>(QLatin1String(name)); };
        ASSERT_TRUE(userinput::typeInto(*field("txtBUCHTEXT")->textBox(), QString::fromUtf8(text)));
        ASSERT_TRUE(userinput::typeInto(*field("txtBETRAG")->textBox(), QString::fromUtf8(amount)));
        bookRest(*other, Qt::Key_Plus, "1000", "1200");
        ASSERT_FALSE(HasFatalFailure());
        userinput::open(*window);
        QApplication::processEvents();
    }
    // What the first window's fields show.
    QStringList shown() const
    {
        QStringList texts;
        for (const char *name :
             {"txtBELEG_DAT", "txtBELEG_NR", "txtBUCHTEXT", "txtBETRAG", "txtKONTO", "txtGEGENKONTO"})
            texts << field(name)->Text();
        return texts;
    }
    std::unique_ptr<conFIBUSBUCHEN> other;
};

TEST_F(BookingEntryFollowsTheBatch, TheNewLineBeingTypedStaysAndTakesTheNextRunningNumber)
{
    openEntry();
    ASSERT_TRUE(userinput::typeInto(*field("txtBUCHTEXT")->textBox(), QStringLiteral("Porto")));
    ASSERT_TRUE(userinput::typeInto(*field("txtBETRAG")->textBox(), QStringLiteral("4,5")));
    QWidget *cursor = QApplication::focusWidget();
    const QStringList typed = shown();
    ASSERT_EQ(label("lblLFD_NR"), QStringLiteral("00001"));

    bookInOther("Barabhebung", "25");
    ASSERT_FALSE(HasFatalFailure());
    platform::DataGrid &grid = *entry().Grid();
    ASSERT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.CellText(1, QStringLiteral("BUCHTEXT")), QStringLiteral("Barabhebung"));
    EXPECT_EQ(grid.CellText(1, QStringLiteral("BETRAGSOLL")), QStringLiteral("25,00"));
    EXPECT_EQ(label("lblSUMMEBUCHUNGEN"), QStringLiteral("Stapel enthält: 1 Buchungen"));
    EXPECT_EQ(shown(), typed);
    EXPECT_EQ(QApplication::focusWidget(), cursor);
    // The other window's booking took the running number 1.
    EXPECT_EQ(label("lblLFD_NR"), QStringLiteral("00002"));

    bookRest(*window, Qt::Key_Minus, "1000", "4900");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT LFD_NR FROM BUCHUNGEN WHERE BUCHTEXT = 'Porto'")).toInt(), 2);
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT COUNT(DISTINCT LFD_NR) FROM BUCHUNGEN")).toInt(), 2);
}

TEST_F(BookingEntryFollowsTheBatch, AChosenBookingBeingChangedStaysAsTyped)
{
    openEntry();
    bookInOther("Barabhebung", "25");
    ASSERT_FALSE(HasFatalFailure());
    platform::DataGrid &grid = *entry().Grid();
    ASSERT_EQ(grid.RowCount(), 2);

    // The stored booking chosen in the grid and its text changed, not saved.
    grid.setRow(1);
    QApplication::processEvents();
    ASSERT_EQ(entry().CurrentPosition(), 1);
    ASSERT_TRUE(userinput::typeInto(*field("txtBUCHTEXT")->textBox(), QStringLiteral("Barabhebung Bank")));
    QWidget *cursor = QApplication::focusWidget();
    const QStringList typed = shown();

    bookInOther("Zweite Abhebung", "5");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.CellText(2, QStringLiteral("BUCHTEXT")), QStringLiteral("Zweite Abhebung"));
    EXPECT_EQ(shown(), typed);
    EXPECT_EQ(QApplication::focusWidget(), cursor);
    EXPECT_EQ(entry().CurrentPosition(), 1);
    EXPECT_EQ(grid.CurrentColIndex(), 1);

    // Saved, the change lands on the chosen booking.
    answers.push_back(platform::vbYes);
    ASSERT_TRUE(userinput::clickButton(*window, "cmdBuchen"));
    EXPECT_EQ(errors.Count(), 0) << errorText().toStdString() << lastMessage().toStdString();
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN WHERE BUCHTEXT = 'Barabhebung Bank'")).toInt(),
              1);
    EXPECT_EQ(storedBookings(), 2);
}

// Another program saves the client with "Buchen mit offenen Posten" turned off, then on again, after this program read
// the client: the entry opened afterwards offers the member number, or not, as the client is stored now.
TEST_F(BookingEntryFollowsTheBatch, AnEntryOpenedAfterAnotherProgramChangedTheClientsSwitchesWorksByThem)
{
    for (const bool memberLinks : {false, true}) {
        SCOPED_TRACE(memberLinks);
        ASSERT_NE(client->KZBU_OP(), memberLinks) << "this program holds the client as it was";
        clsFIBUMANDANTEN theirs;
        theirs.OpenCollection(QStringLiteral("SELECT * FROM MANDANTEN WHERE NR = ?"), QVariantList{3001});
        ASSERT_EQ(theirs.CountAll(), 1);
        theirs.Item(1)->setKZBU_OP(memberLinks);
        theirs.Item(1)->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
        openEntry();
        EXPECT_EQ(field("txtMitgliedsnummer")->ReadOnly(), !memberLinks);
        EXPECT_EQ(client->KZBU_OP(), memberLinks);
        window.reset();
    }
}

} // namespace
