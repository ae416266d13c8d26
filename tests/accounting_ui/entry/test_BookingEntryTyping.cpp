// Bookings typed into the entry as a treasurer types them, key by key: the Enter chain through the fields that take
// an entry, the keypad's signs, the next line filled from the one before, and what the batch holds afterwards.

#include "BookingEntryFixture.h"

#include "fibu/posting/clsFIBUBUCHUNGENItem.h"
#include "platform/Amount.h"

#include <vector>

namespace {

using accounting::entry::bapiFIBUSTAPELBUCHUNGEN;

// One booking as it is typed: every field the Enter chain stops at, in its order, and what is typed there.
struct TypedBooking
{
    const char *date;
    const char *text;
    const char *amount;
    int sign; // the keypad's +1 or -1 after the amount
    const char *konto;
    std::vector<const char *> kontoCosts; // cost centre, cost unit of the account side where it asks for them
    const char *gegenkonto;
    std::vector<const char *> gegenkontoCosts;
    const char *steuer;
    const char *member = "";
    const char *kindLetters = ""; // keys typed into the booking kind, then "v" for each press of the down arrow
    const char *linkColumn = nullptr;
    const char *linkValue = nullptr;
    bool keypad = true; // the side's sign from the numeric keypad, else from the main keyboard
};

class BookingEntryTyping : public BookingEntryFixture
{
protected:
    // Types the booking from the document date on and saves it with Enter on "Buchen"; every stop of the cursor is
    // checked on the way.
    void typeBooking(const TypedBooking &b)
    {
        const auto stop = [](const char *expected) { ASSERT_EQ(focusName(), QLatin1String(expected)); };
        stop("txtBELEG_DAT");
        type(QString::fromLatin1(b.date));
        press(Qt::Key_Return);
        stop("txtBELEG_NR");
        press(Qt::Key_Return);
        stop("txtBUCHTEXT");
        type(QString::fromUtf8(b.text));
        press(Qt::Key_Return);
        stop("txtBETRAG");
        type(QString::fromLatin1(b.amount));
        press(b.sign > 0 ? Qt::Key_Plus : Qt::Key_Minus, b.keypad ? Qt::KeypadModifier : Qt::NoModifier);
        const auto account = [&](const char *name, const char *nr, const std::vector<const char *> &costs,
                                 const char *costNames[2]) {
            stop(name);
            type(QString::fromLatin1(nr));
            press(Qt::Key_Return);
            for (size_t i = 0; i < costs.size(); ++i) {
                stop(costNames[i]);
                type(QString::fromLatin1(costs[i]));
                press(Qt::Key_Return);
            }
        };
        const char *accountCosts[2] = {"txtKostenstelle1", "txtKostentraeger1"};
        const char *contraCosts[2] = {"txtKostenstelle2", "txtKostentraeger2"};
        account("txtKONTO", b.konto, b.kontoCosts, accountCosts);
        ASSERT_FALSE(HasFatalFailure());
        account("txtGEGENKONTO", b.gegenkonto, b.gegenkontoCosts, contraCosts);
        ASSERT_FALSE(HasFatalFailure());
        stop("txtID_STEUER");
        type(QString::fromLatin1(b.steuer));
        press(Qt::Key_Return);
        stop("txtMitgliedsnummer");
        type(QString::fromLatin1(b.member));
        press(Qt::Key_Return);
        if (*b.member) {
            stop("txtBuchungsart");
            for (const char *key = b.kindLetters; *key; ++key) {
                if (*key == 'v')
                    press(Qt::Key_Down);
                else
                    QTest::keyClick(QApplication::focusWidget(), *key);
            }
            press(Qt::Key_Return);
            basisTextbox *link = focusedField();
            ASSERT_NE(link, nullptr);
            ASSERT_TRUE(userinput::pickInList(*link, QLatin1String(b.linkColumn), QString::fromUtf8(b.linkValue)))
                << link->objectName().toStdString();
            // The list closed, the entry window is the active one again with the cursor in the field.
            QApplication::setActiveWindow(window.get());
            link->textBox()->setFocus();
            press(Qt::Key_Return);
        }
        stop("cmdBuchen");
        press(Qt::Key_Return);
    }
};

TEST_F(BookingEntryTyping, TwentyBookingsTypedIntoANewBatchAddUpToTheLibrarysTotals)
{
    const std::vector<TypedBooking> bookings = {
        {"02.01.2026", "Beitrag bar", "50", 1, "1000", {}, "8400", {"10"}, "3"},
        {"03.01.2026", "Material Jugend", "100", 1, "4400", {"10", "20"}, "1200", {}, "5"},
        {"05.01.2026", "Spende Becker", "30", 1, "1200", {}, "8400", {"10"}, "", "7", "S", "NAME", "Geldspende"},
        {"06.01.2026", "Rechnung Becker", "60", 1, "1200", {}, "1000", {}, "", "7", "Zv", "MITGL_NR", "7"},
        {"07.01.2026", "Kassenentnahme", "200", -1, "1000", {}, "1200", {}, ""},
        {"08.01.2026", "Getränkeverkauf", "119", 1, "1000", {}, "8400", {"10"}, "3"},
        {"09.01.2026", "Porto", "12,5", -1, "1200", {}, "4900", {}, ""},
        {"12.01.2026", "Material Sommerfest", "40", 1, "4400", {"10", "20"}, "1000", {}, "5"},
        {"13.01.2026", "Startgeld", "15", 1, "1000", {}, "8400", {"10"}, "3"},
        {"14.01.2026", "Bankgebühr", "4,9", -1, "1200", {}, "4900", {}, ""},
        {"15.01.2026", "Einzahlung Kasse", "300", 1, "1200", {}, "1000", {}, ""},
        {"16.01.2026", "Hallenmiete", "80", -1, "1200", {}, "4900", {}, ""},
        {"19.01.2026", "Beitrag Überweisung", "75", 1, "1200", {}, "8400", {"10"}, "3"},
        {"20.01.2026", "Schiedsrichter", "25", -1, "1000", {}, "4900", {}, ""},
        {"21.01.2026", "Trikots", "238", 1, "4400", {"10", "20"}, "1200", {}, "5"},
        {"22.01.2026", "Verkauf Trikots", "47,6", 1, "1000", {}, "8400", {"10"}, "3"},
        {"23.01.2026", "Zinsen", "1,23", 1, "1200", {}, "8400", {"10"}, ""},
        {"26.01.2026", "Spende bar", "20", 1, "1000", {}, "8400", {"10"}, "", "7", "S", "NAME", "Geldspende"},
        {"27.01.2026", "Reinigung", "33,33", -1, "1000", {}, "4900", {}, ""},
        {"28.01.2026", "Kasse an Bank", "100", -1, "1000", {}, "1200", {}, ""},
    };
    bapiFIBUSTAPELBUCHUNGEN &form = openEntry();
    ASSERT_EQ(label("lblSUMMEBUCHUNGEN"), QStringLiteral("Stapel enthält: 0 Buchungen"));
    ASSERT_EQ(form.Grid()->RowCount(), 1) << "the new line alone";
    for (size_t i = 0; i < bookings.size(); ++i) {
        SCOPED_TRACE(i + 1);
        typeBooking(bookings[i]);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(errors.Count(), 0) << errorText();
        ASSERT_EQ(storedBookings(), qint32(i + 1)) << lastMessage().toStdString();
    }
    EXPECT_TRUE(messages.empty()) << lastMessage().toStdString();

    // What the strip shows is what the library sums over the stored batch, and what the typed amounts make.
    const clsFIBUBUCHUNGEN &stored = *batch->Buchungen();
    const money::Amount debit = stored.Kontostand(0, QStringLiteral("SOLL"), batch->ID());
    const money::Amount credit = stored.Kontostand(0, QStringLiteral("HABEN"), batch->ID());
    EXPECT_EQ(label("lblSUMMESOLL"), debit.toText());
    EXPECT_EQ(label("lblSUMMEHABEN"), credit.toText());
    EXPECT_EQ(label("lblSUMMEBUCHUNGEN"), QStringLiteral("Stapel enthält: 20 Buchungen"));
    // Gross on the account side: the typed amount, plus the tax of a key that adds it (100, 40 and 238 at 19 %).
    EXPECT_EQ(debit,
              money::Amount::fromDouble(50 + 119 + 30 + 60 + 119 + 15 + 47.6 + 300 + 75 + 283.22 + 47.6 + 1.23 + 20));
    EXPECT_EQ(credit, money::Amount::fromDouble(200 + 12.5 + 4.9 + 80 + 25 + 33.33 + 100));
    EXPECT_EQ(form.Grid()->RowCount(), 21);

    struct Row
    {
        qint32 lfd;
        const char *side;
        double soll, haben, steuer;
        qint32 steuerkonto, kst1, ktr1, kst2;
        qint32 mitglied;
        const char *art;
        qint32 bjournal, spende;
    };
    const Row rows[] = {
        {1, "S", 50, 42.02, 7.98, 1776, 0, 0, 10, 0, "", 0, 0},
        {2, "S", 119, 100, 19, 1576, 10, 20, 0, 0, "", 0, 0},
        {3, "S", 30, 30, 0, 0, 0, 0, 10, 1, "Spende", 0, 1},
        {4, "S", 60, 60, 0, 0, 0, 0, 0, 1, "Zahlung RE", 500, 0},
        {5, "H", 200, 200, 0, 0, 0, 0, 0, 0, "", 0, 0},
        {7, "H", 12.5, 12.5, 0, 0, 0, 0, 0, 0, "", 0, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.lfd);
        const DBRecordsetPtr stored = year->myDbLayer()->OpenRecordset(
            QStringLiteral("SELECT HABEN_SOLL, BETRAGSOLL, BETRAGHABEN, STEUERBETRAG, STEUERKONTO, nr_kostenstelle1, "
                           "nr_kostentraeger1, nr_kostenstelle2, ID_MITGLIED, BUCHUNGSART, ID_BJOURNAL, ID_SPENDE, "
                           "BELEG_NR FROM BUCHUNGEN WHERE STAPELNR = ? AND LFD_NR = ?"),
            {batch->ID(), row.lfd}, QStringLiteral("Test"), QStringLiteral("rows"));
        ASSERT_TRUE(stored && stored->RecordCount() == 1);
        EXPECT_EQ(stored->Value(0).toString(), QLatin1String(row.side));
        EXPECT_DOUBLE_EQ(stored->Value(1).toDouble(), row.soll);
        EXPECT_DOUBLE_EQ(stored->Value(2).toDouble(), row.haben);
        EXPECT_DOUBLE_EQ(stored->Value(3).toDouble(), row.steuer);
        EXPECT_EQ(stored->Value(4).toInt(), row.steuerkonto);
        EXPECT_EQ(stored->Value(5).toInt(), row.kst1);
        EXPECT_EQ(stored->Value(6).toInt(), row.ktr1);
        EXPECT_EQ(stored->Value(7).toInt(), row.kst2);
        EXPECT_EQ(stored->Value(8).toInt(), row.mitglied);
        EXPECT_EQ(stored->Value(9).toString(), QString::fromUtf8(row.art));
        EXPECT_EQ(stored->Value(10).toInt(), row.bjournal);
        EXPECT_EQ(stored->Value(11).toInt(), row.spende);
        // Automatic numbering counts the document numbers up from the batch's first, 1.
        EXPECT_EQ(stored->Value(12).toInt(), row.lfd);
    }
}

// A laptop has no numeric keypad: the main keyboard's plus and minus behind the amount give its side, and a minus
// before it is its sign.
TEST_F(BookingEntryTyping, BookingsAreTypedOnAKeyboardWithoutKeypad)
{
    const std::vector<TypedBooking> bookings = {
        {"02.01.2026", "Beitrag bar", "50", 1, "1000", {}, "8400", {"10"}, "3", "", "", nullptr, nullptr, false},
        {"07.01.2026", "Kassenentnahme", "200", -1, "1000", {}, "1200", {}, "", "", "", nullptr, nullptr, false},
        {"09.01.2026", "Porto erstattet", "-12,5", -1, "1200", {}, "4900", {}, "", "", "", nullptr, nullptr, false},
    };
    openEntry();
    for (size_t i = 0; i < bookings.size(); ++i) {
        SCOPED_TRACE(i + 1);
        typeBooking(bookings[i]);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(storedBookings(), qint32(i + 1)) << lastMessage().toStdString();
    }
    EXPECT_TRUE(messages.empty()) << lastMessage().toStdString();
    const struct
    {
        qint32 lfd;
        const char *side;
        double soll, haben;
    } rows[] = {{1, "S", 50, 42.02}, {2, "H", 200, 200}, {3, "H", -12.5, -12.5}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.lfd);
        const QVariantList key{batch->ID(), row.lfd};
        EXPECT_EQ(yearScalar(QStringLiteral("SELECT HABEN_SOLL FROM BUCHUNGEN WHERE STAPELNR = ? AND LFD_NR = ?"), key)
                      .toString(),
                  QLatin1String(row.side));
        EXPECT_DOUBLE_EQ(
            yearScalar(QStringLiteral("SELECT BETRAGSOLL FROM BUCHUNGEN WHERE STAPELNR = ? AND LFD_NR = ?"), key)
                .toDouble(),
            row.soll);
        EXPECT_DOUBLE_EQ(
            yearScalar(QStringLiteral("SELECT BETRAGHABEN FROM BUCHUNGEN WHERE STAPELNR = ? AND LFD_NR = ?"), key)
                .toDouble(),
            row.haben);
    }
}

} // namespace
