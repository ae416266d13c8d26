// The invoices of a member on a small club: an invoice written by hand from the open bookings, paid in part in the
// invoice dialog, dunned by a dunning run and paid; the new-invoice dialog's offer, marks and questions; cancel
// leaves no trace; deletion with its question; the list's columns; the letters' template checks.

#include "InvoiceScreensFixture.h"

#include "platform/DataGrid.h"
#include "runs/invoices/fNeueRechnung.h"
#include "runs/invoices/fRechnung.h"
#include "runs/invoices/fRechnungen.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE.h"

#include <QListWidget>
#include <QPushButton>

using namespace runs::invoices;

// Drives an address's invoice list and the dialogs it opens through their buttons, then checks the
// grid, the messages and the tables behind them. A dialog opened by a click is served by a queued
// script, so scripts and answers have to be in place before the click, while errors, messages and
// rows are read after it returns. The small helpers turn list marks, stored positions and a
// booking's invoice mark into short values the tests can compare. Bookings 101 and 102 are the
// debits and 103 is the credit, and most expected sums derive from their 30, 10 and -5.
class MemberInvoices : public InvoiceScreensFixture
{
protected:
    // Binds a new list to the open invoices of address 1, or to nothing when the address is not
    // found. Tests that change invoices behind a list, by a dunning run or by SQL, call this again
    // instead of reading the list they already hold.
    std::unique_ptr<fRechnungen> openList()
    {
        auto list = std::make_unique<fRechnungen>();
        const auto anna = address(1);
        list->setParentObj(anna ? anna->RechnungenOffen() : nullptr);
        return list;
    }

    // The marks of the offered lines, in list order ("x" marked, "-" not).
    static QString marks(QListWidget &list)
    {
        QString marks;
        for (int row = 0; row < list.count(); ++row)
            marks += list.item(row)->isSelected() ? u'x' : u'-';
        return marks;
    }

    // Sets every line, so marks the dialog made itself are cleared where the pattern has "-". The
    // pattern needs at least one character per line, because QString::at() must not be called past
    // the end.
    static void mark(QListWidget &list, const QString &marks)
    {
        for (int row = 0; row < list.count(); ++row)
            list.item(row)->setSelected(marks.at(row) == u'x');
    }

    // "position amount note" of the stored positions.
    QStringList storedPositions()
    {
        QStringList positions;
        // Ordered by ID so that the expected lists can rely on the order in which the positions
        // were stored.
        const DBRecordsetPtr rows =
            db().OpenRecordset(QStringLiteral("SELECT BETRAG, NOTIZ FROM RECHNUNGEN_POS ORDER BY ID"), {},
                               QStringLiteral("Test"), QStringLiteral("storedPositions"));
        // A failed query gives an empty list, which then fails the comparison. Amounts are printed
        // as plain doubles, so 30.00 becomes "30" and a credit "-5", without the comma format the
        // screens use.
        for (; rows && !rows->Eof(); rows->MoveNext())
            positions << QStringLiteral("%1 %2").arg(rows->Value(0).toDouble()).arg(rows->Value(1).toString());
        return positions;
    }

    // Zero covers both a NULL and a stored 0, meaning the booking is free. A positive value means
    // an invoice position charges it, and -99 marks a credit kept back for the next manual
    // invoice.
    qint32 invoiceMark(qint32 booking)
    {
        return scalar(QStringLiteral("SELECT IFNULL(ID_RECHNUNGENPOS, 0) FROM BJOURNAL WHERE ID = ?"), {booking})
            .toInt();
    }
};

// The sums run through the whole test: positions 30 + 10 = 40, less a payment of 15 leaves 25,
// plus the dunning fee of 2.50 leaves 27.50, and the second payment of 27.50 brings the total paid
// to 42.50.
TEST_F(MemberInvoices, AnInvoiceWrittenByHandIsPaidInPartDunnedAndPaid)
{
    const auto list = openList();
    ASSERT_EQ(list->grid()->RowCount(), 0);

    // Written by hand: the debits come marked, the credit not; it is kept back for the next manual invoice.
    scripts.push_back([&](QDialog &form) {
        auto &dialog = dynamic_cast<fNeueRechnung &>(form);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Neue Rechnung"));
        QListWidget &lines = *dialog.lstRechnung();
        ASSERT_EQ(lines.count(), 3);
        EXPECT_EQ(lines.item(0)->text(), QStringLiteral("01.01.2026 [10] 30,00 € \"Jahresbeitrag\""));
        EXPECT_EQ(lines.item(2)->text(), QStringLiteral("01.01.2026 [10] -5,00 € \"Gutschrift\""));
        EXPECT_EQ(marks(lines), QStringLiteral("xx-"));
        // Answers the question about the credit left unmarked. "Ja" is what leads to the -99
        // checked on booking 103 below; "Nein" would leave it at 0, as the next test shows.
        answers = {platform::vbYes};
        click(form, "cmdSpeichern");
    });
    click(*list, "cmdNeueRechnung");
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, QStringLiteral("Frage"));
    EXPECT_EQ(storedPositions(), (QStringList{QStringLiteral("30 Jahresbeitrag"), QStringLiteral("10 Aufnahme")}));
    EXPECT_GT(invoiceMark(101), 0);
    EXPECT_GT(invoiceMark(102), 0);
    EXPECT_EQ(invoiceMark(103), -99);
    ASSERT_EQ(list->grid()->RowCount(), 1);
    // The new invoice becomes the current entry, which is why "cmdDetails" can be clicked further
    // down without choosing a row first.
    EXPECT_EQ(list->CurrentColIndex(), 1);
    EXPECT_EQ(list->grid()->CellText(1, QStringLiteral("Mitglied")), QStringLiteral("Anna Müller"));
    EXPECT_EQ(list->grid()->CellText(1, QStringLiteral("MITGL_NR")), QStringLiteral("1001"));
    // The sum of the positions comes first and the amount still open follows in brackets. They are
    // equal until a payment or a fee changes the second one.
    EXPECT_EQ(list->grid()->CellText(1, QStringLiteral("Betrag")), QStringLiteral("40,00 (40,00)"));
    EXPECT_EQ(list->grid()->CellText(1, QStringLiteral("recMahnstufe")), QStringLiteral("0"));

    // Paid in part: the booking dialog comes with the open amount, its debit locked.
    scripts.push_back([&](QDialog &form) {
        EXPECT_EQ(text(form, "txtSummeOffen"), QStringLiteral("40,00"));
        EXPECT_EQ(text(form, "txtNAME"), QStringLiteral("Müller"));
        // There is no dunning to print yet; the same button is enabled once the run has added one.
        EXPECT_FALSE(find<QPushButton>(form, "cmdMahnDrucken")->isEnabled());
        // The booking dialog opens while this script is still running, so its script has to be
        // queued before the click below, and at the front to be the next one taken.
        scripts.push_front([](QDialog &booking) {
            EXPECT_TRUE(find<basisTextbox>(booking, "txtSOLL")->ReadOnly());
            EXPECT_EQ(text(booking, "txtHABEN"), QStringLiteral("40,00"));
            // saveBooking() returns a script, which is called here directly on the open dialog. It
            // replaces the offered 40,00 with 15,00 and saves.
            saveBooking("txtHABEN", QStringLiteral("15,00"))(booking);
        });
        click(form, "cmdNeuerZahlungseingang");
        // 40,00 - 15,00 = 25,00. The invoice dialog refreshes its sums and its payment grid as
        // soon as the booking dialog has closed, before "cmdOK" is clicked.
        EXPECT_EQ(text(form, "txtSummeOffen"), QStringLiteral("25,00"));
        EXPECT_EQ(text(form, "txtSUMMEZAHL"), QStringLiteral("15,00"));
        EXPECT_EQ(find<platform::DataGrid>(form, "grdZahlungseingaenge")->RowCount(), 1);
        EXPECT_TRUE(find<QPushButton>(form, "cmdNeuerZahlungseingang")->isEnabled());
        click(form, "cmdOK");
    });
    click(*list, "cmdDetails");
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_FALSE(scalar(QStringLiteral("SELECT KZBEZAHLT FROM RECHNUNGEN")).toBool());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RECHNUNGEN_ZAHLUNGEN WHERE BETRAG = 15")), 1);
    EXPECT_EQ(list->grid()->CellText(1, QStringLiteral("recBezahlt")), QStringLiteral("15,00"));

    // Dunned by a dunning run, with a fee of 2,50.
    execute(QStringLiteral("UPDATE RECHNUNGEN SET DATUM = ?"), {conv::dateTime(platform::today().addDays(-20))});
    execute(QStringLiteral("UPDATE EINSTELLUNGEN SET MAHNGEBUEHR1 = 2.5"));
    const auto dunning = newRun(clsBEITRAGSEINZUEGEItem::Mahnlauf);
    dunning->setOPOSDATUM(conv::dateTime(platform::today()));
    dunning->Execute(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    const auto again = openList();
    ASSERT_EQ(again->grid()->RowCount(), 1);
    EXPECT_EQ(again->grid()->CellText(1, QStringLiteral("recMahnstufe")), QStringLiteral("1"));
    // Only the bracketed amount moves: 40 - 15 + 2.50 = 27.50. The fee is not a position, so the
    // first figure stays at 40,00.
    EXPECT_EQ(again->grid()->CellText(1, QStringLiteral("Betrag")), QStringLiteral("40,00 (27,50)"));

    // Paid: the rest, offered as it stands, settles the invoice, which closing writes as paid and the list leaves.
    scripts.push_back([&](QDialog &form) {
        EXPECT_EQ(find<platform::DataGrid>(form, "grdMahnungen")->RowCount(), 1);
        EXPECT_EQ(text(form, "txtSUMMEMAHN"), QStringLiteral("2,50"));
        EXPECT_TRUE(find<QPushButton>(form, "cmdMahnDrucken")->isEnabled());
        // Without arguments the script saves the booking as the dialog offers it, here with the
        // open 27,50.
        scripts.push_front(saveBooking());
        click(form, "cmdNeuerZahlungseingang");
        EXPECT_EQ(text(form, "txtSummeOffen"), QStringLiteral("0,00"));
        EXPECT_FALSE(find<QPushButton>(form, "cmdNeuerZahlungseingang")->isEnabled());
        click(form, "cmdOK");
    });
    // This list was opened afresh and has not had an invoice added through it, so the row is
    // chosen explicitly before the details are opened.
    again->grid()->setRow(1);
    click(*again, "cmdDetails");
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_TRUE(scalar(QStringLiteral("SELECT KZBEZAHLT FROM RECHNUNGEN")).toBool());
    // 15 + 27.50 = 42.50, which is more than the 40 of the positions because the fee has to be
    // paid too before the invoice counts as settled.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(BETRAG) FROM RECHNUNGEN_ZAHLUNGEN")).toDouble(), 42.5);
    // Each payment has its credit booking.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(HABEN) FROM BJOURNAL WHERE ID IN (SELECT ID_BJOURNAL FROM "
                                    "RECHNUNGEN_ZAHLUNGEN)"))
                  .toDouble(),
              42.5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MIN(BUCH_TEXT) FROM BJOURNAL WHERE HABEN = 27.5")).toString(),
              QStringLiteral("Zahlungseingang ") + platform::today().toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_EQ(again->grid()->RowCount(), 0);
}

// Each case starts from the same three free bookings and marks its own selection. Debits left out
// are simply still free, while a credit left out raises one question, so the number of messages is
// checked along with the positions.
TEST_F(MemberInvoices, TheNewInvoiceTakesWhatIsMarkedAndAsksOnlyAboutUnmarkedCredits)
{
    const struct
    {
        const char *what;
        QString marks;
        std::deque<int> answers;
        // Compared with the number of all messages shown, so an unexpected notice fails the case
        // just as a missing question does.
        int questions;
        QStringList positions;
        qint32 creditMark; // the credit booking's invoice mark afterwards; 1 for a position
    } cases[] = {
        {"a marked credit is a negative position",
         QStringLiteral("x-x"),
         {},
         0,
         {QStringLiteral("30 Jahresbeitrag"), QStringLiteral("-5 Gutschrift")},
         1},
        {"only a debit left unmarked asks nothing",
         QStringLiteral("-xx"),
         {},
         0,
         {QStringLiteral("10 Aufnahme"), QStringLiteral("-5 Gutschrift")},
         1},
        {"credits not to be offered again stay open for the runs",
         QStringLiteral("xx-"),
         {platform::vbNo},
         1,
         {QStringLiteral("30 Jahresbeitrag"), QStringLiteral("10 Aufnahme")},
         0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the data back to the state before any invoice: positions first, then the invoices
        // they refer to, then the marks on the bookings. Without the last step the bookings
        // charged in one case would be missing from the offer of the next.
        execute(QStringLiteral("DELETE FROM RECHNUNGEN_POS"));
        execute(QStringLiteral("DELETE FROM RECHNUNGEN"));
        execute(QStringLiteral("UPDATE BJOURNAL SET ID_RECHNUNGENPOS = NULL"));
        messages.clear();
        const auto list = openList();
        scripts.push_back([&](QDialog &form) {
            mark(*dynamic_cast<fNeueRechnung &>(form).lstRechnung(), c.marks);
            answers = c.answers;
            click(form, "cmdSpeichern");
        });
        click(*list, "cmdNeueRechnung");
        ASSERT_EQ(errors.Count(), 0) << errorText();
        EXPECT_EQ(int(messages.size()), c.questions) << messageTexts().toStdString();
        EXPECT_EQ(storedPositions(), c.positions);
        // The ID of the position is of no interest, so any positive mark is folded to 1. The
        // values 0 and -99 pass through unchanged and stay distinguishable.
        EXPECT_EQ(invoiceMark(103) > 0 ? 1 : invoiceMark(103), c.creditMark);
        EXPECT_EQ(list->grid()->RowCount(), 1);
    }
}

TEST_F(MemberInvoices, TheNewInvoiceOffersOnlyFreeBookingsAndKeepsItsTypedDate)
{
    const auto list = openList();
    const QDate typed = platform::today().addDays(-20);
    // The debit of 30,00 alone, on the date typed.
    scripts.push_back([&](QDialog &form) {
        find<basisTextbox>(form, "txtDATUM")->setText(typed.toString(QStringLiteral("dd.MM.yyyy")));
        // The unmarked credit brings up the question again, and the "Ja" queued below keeps it
        // back for a manual invoice. That is why it still appears in the later offer.
        mark(*dynamic_cast<fNeueRechnung &>(form).lstRechnung(), QStringLiteral("x--"));
        answers = {platform::vbYes};
        click(form, "cmdSpeichern");
    });
    click(*list, "cmdNeueRechnung");
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_EQ(list->grid()->RowCount(), 1);
    EXPECT_EQ(list->grid()->CellText(1, QStringLiteral("recDatum")), typed.toString(QStringLiteral("dd.MM.yyyy")));
    // Writing the invoice settles nothing.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL WHERE BJOKZVERARBEITET = TRUE")), 0);

    // Paid in part, then dunned with a fee.
    scripts.push_back([](QDialog &form) {
        // This click opens the booking dialog, which takes the script queued right after this one.
        // Both are queued in opening order, so push_back is enough here.
        click(form, "cmdNeuerZahlungseingang");
        click(form, "cmdOK");
    });
    scripts.push_back(saveBooking("txtHABEN", QStringLiteral("10,00")));
    click(*list, "cmdDetails");
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RECHNUNGEN_ZAHLUNGEN")), 1) << errorText();
    // No date has to be changed for this run, because the invoice was saved with the typed date of
    // 20 days ago.
    execute(QStringLiteral("UPDATE EINSTELLUNGEN SET MAHNGEBUEHR1 = 2.5"));
    const auto dunning = newRun(clsBEITRAGSEINZUEGEItem::Mahnlauf);
    dunning->setOPOSDATUM(conv::dateTime(platform::today()));
    dunning->Execute(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // Makes sure the fee really exists as a debit booking. Otherwise its absence from the offer
    // below would prove nothing.
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL WHERE SOLL = 2.5")), 1);

    // Neither the invoiced debit, nor the payment's credit, nor the dunning fee is offered again.
    const auto offered = [&] {
        QStringList lines;
        scripts.push_back([&](QDialog &form) {
            const QListWidget &offer = *dynamic_cast<fNeueRechnung &>(form).lstRechnung();
            for (int row = 0; row < offer.count(); ++row)
                lines << offer.item(row)->text();
            click(form, "cmdAbbrechen");
        });
        const auto again = openList();
        click(*again, "cmdNeueRechnung");
        return lines;
    };
    // Three bookings are held back: the invoiced 30,00, the payment of 10,00 and the fee of 2,50.
    // The 10,00 listed here is the admission debit and not the payment, which would show as a
    // credit.
    EXPECT_EQ(offered(), (QStringList{QStringLiteral("01.01.2026 [10] 10,00 € \"Aufnahme\""),
                                      QStringLiteral("01.01.2026 [10] -5,00 € \"Gutschrift\"")}));

    // Deleted, the invoice gives its debit back to the offer.
    const auto dunned = openList();
    ASSERT_EQ(dunned->grid()->RowCount(), 1);
    answers = {platform::vbYes};
    click(*dunned, "cmdRecLoeschen");
    ASSERT_EQ(errors.Count(), 0) << errorText();
    const QStringList after = offered();
    ASSERT_FALSE(after.isEmpty());
    EXPECT_EQ(after.at(0), QStringLiteral("01.01.2026 [10] 30,00 € \"Jahresbeitrag\""))
        << after.join(u'|').toStdString();
}

// All ways of leaving run on one list without any reset between them, so a row or mark left by one
// case would also show up in the following ones.
TEST_F(MemberInvoices, LeavingTheNewInvoiceUnsavedLeavesNoTrace)
{
    const struct
    {
        const char *what;
        std::function<void(QDialog &)> leave;
        QString message;
    } cases[] = {
        {"Abbrechen", [](QDialog &form) { click(form, "cmdAbbrechen"); }, QString()},
        {"the window's frame", [](QDialog &form) { form.reject(); }, QString()},
        {"nothing marked",
         [](QDialog &form) {
             // Clears the marks the dialog sets by itself, so that saving is refused. The refusal
             // leaves the dialog open, and the script therefore has to cancel it as well.
             mark(*dynamic_cast<fNeueRechnung &>(form).lstRechnung(), QStringLiteral("---"));
             click(form, "cmdSpeichern");
             click(form, "cmdAbbrechen");
         },
         QString::fromUtf8("Bitte markieren Sie mindestens eine Buchung die Sie verrechnen möchten.")},
    };
    const auto list = openList();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        scripts.push_back(c.leave);
        click(*list, "cmdNeueRechnung");
        EXPECT_EQ(messageTexts(), c.message);
        // Checks the collection behind the grid too, so an invoice added in memory but never
        // stored would be noticed.
        EXPECT_EQ(list->ParentObj()->CountAll(), 0);
        EXPECT_EQ(list->grid()->RowCount(), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RECHNUNGEN")), 0);
        // In SQL a NULL compared with <> is not true, so free bookings are not counted whether
        // they hold NULL or 0, while a position's ID or a -99 would be.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL WHERE ID_RECHNUNGENPOS <> 0")), 0);
    }

    // A member without open bookings gets an empty offer and cannot save.
    execute(QStringLiteral("UPDATE BJOURNAL SET BJOKZVERARBEITET = TRUE"));
    scripts.push_back([](QDialog &form) {
        EXPECT_EQ(dynamic_cast<fNeueRechnung &>(form).lstRechnung()->count(), 0);
        EXPECT_FALSE(find<QPushButton>(form, "cmdSpeichern")->isEnabled());
        click(form, "cmdAbbrechen");
    });
    click(*list, "cmdNeueRechnung");
    // Three ways of leaving plus the empty offer make four dialogs, which shows that each click
    // really opened one.
    EXPECT_EQ(formsShown.size(), 4);
}

TEST_F(MemberInvoices, DeletingAnInvoiceAsksFirstAndFreesWhatItCharged)
{
    const auto list = openList();
    // Without an invoice both commands only say so.
    for (const char *command : {"cmdDetails", "cmdRecLoeschen"})
        click(*list, command);
    // Both commands give the same text, and messageTexts() joins the messages with "|".
    EXPECT_EQ(messageTexts(), QStringLiteral("Bitte markieren Sie zuerst eine Rechnung, dessen Details Sie anschauen "
                                             "möchten.|Bitte markieren Sie zuerst eine Rechnung, dessen Details Sie "
                                             "anschauen möchten."));
    EXPECT_TRUE(formsShown.isEmpty());

    // Saves the marks as the dialog proposes them, both debits without the credit. The "Nein"
    // queued below answers the question about that credit.
    scripts.push_back([](QDialog &form) { click(form, "cmdSpeichern"); });
    answers = {platform::vbNo};
    click(*list, "cmdNeueRechnung");
    ASSERT_EQ(list->grid()->RowCount(), 1);
    // A payment on it, to be removed with it.
    scripts.push_back([](QDialog &form) {
        click(form, "cmdNeuerZahlungseingang");
        click(form, "cmdOK");
    });
    scripts.push_back(saveBooking("txtHABEN", QStringLiteral("5,00")));
    click(*list, "cmdDetails");
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RECHNUNGEN_ZAHLUNGEN")), 1) << errorText();

    // Drops the messages collected so far, so that the single one expected next can only be the
    // question about deleting.
    messages.clear();
    answers = {platform::vbNo};
    click(*list, "cmdRecLoeschen");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, QStringLiteral("Frage"));
    // The second button is the default, so pressing Enter does not delete the invoice.
    EXPECT_TRUE(messages[0].style & platform::vbDefaultButton2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RECHNUNGEN")), 1);

    answers = {platform::vbYes};
    click(*list, "cmdRecLoeschen");
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RECHNUNGEN")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RECHNUNGEN_POS")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RECHNUNGEN_ZAHLUNGEN")), 0);
    // The payment's booking is gone, the charged bookings are open again.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL")), 3);
    EXPECT_EQ(invoiceMark(101), 0);
    EXPECT_EQ(list->grid()->RowCount(), 0);
}

TEST_F(MemberInvoices, TheListShowsTheDunningLevelAndTheOpenAmount)
{
    const struct
    {
        qint32 level;
        QString shown;
    } levels[] = {{0, QStringLiteral("0")}, {3, QStringLiteral("3")}, {4, QStringLiteral("MB")}};
    for (const auto &level : levels) {
        // Invoice and position share the ID 10 + level, giving 10, 13 and 14, which keeps clear of
        // the paid invoice 99 below.
        execute(QStringLiteral("INSERT INTO RECHNUNGEN (ID, ADR_INR, DATUM, KZBEZAHLT, MAHNSTUFE) VALUES (?, 1, ?, "
                               "FALSE, ?)"),
                {10 + level.level, day(2026, 2, 1), level.level});
        execute(QStringLiteral("INSERT INTO RECHNUNGEN_POS (ID, ID_RECHNUNG, POS, BS_NR, BETRAG, NOTIZ) VALUES (?, ?, "
                               "1, 10, 12.5, 'Beitrag')"),
                {10 + level.level, 10 + level.level});
    }
    // A paid invoice is not listed.
    execute(QStringLiteral("INSERT INTO RECHNUNGEN (ID, ADR_INR, DATUM, KZBEZAHLT, MAHNSTUFE) VALUES (99, 1, ?, TRUE, "
                           "0)"),
            {day(2026, 2, 1)});
    const auto list = openList();
    ASSERT_EQ(list->grid()->RowCount(), 3);
    for (int item = 1; item <= 3; ++item) {
        // Items count from 1 while the array counts from 0, hence item - 1. The lookup relies on
        // the list showing the invoices in the order of the array; RowOfItem() gives the grid row
        // for the item.
        const int row = list->grid()->RowOfItem(item);
        EXPECT_EQ(list->grid()->CellText(row, QStringLiteral("recMahnstufe")), levels[item - 1].shown);
        // The level is written directly, without a dunning or a fee behind it, so the open amount
        // stays equal to the positions even at the highest level.
        EXPECT_EQ(list->grid()->CellText(row, QStringLiteral("Betrag")), QStringLiteral("12,50 (12,50)"));
        EXPECT_EQ(list->grid()->CellText(row, QStringLiteral("recDatum")), QStringLiteral("01.02.2026"));
    }
}
