// "EB-Buchungen Sachkonten" on the three years of ThreeYearClubFixture. The opening bookings are dated on the year's
// first day: the chooser offers only the open batches whose period holds it, and a new batch must begin on it. A
// new batch is made only with the bookings the carry takes into it: where the posted opening bookings already equal
// the previous year's closing balances none is made, after a booking posted late into the previous year the
// differences are. The batch it makes names its fiscal year in the batch list and in the year chooser's last batch,
// and the question before posting it opens over the batch list's window.

#include "ThreeYearClubFixture.h"

#include "accounting/window/fFIBUBJAuswahl.h"

namespace {

class OpeningBalanceBatch : public ThreeYearClubFixture
{
protected:
    // What the chooser's list shows in that column, row by row.
    static QStringList shownIn(QDialog &chooser, const char *column)
    {
        platform::DataGrid &grid = *chooser.findChild<platform::DataGrid *>(QStringLiteral("GridEX"));
        QStringList cells;
        for (int row = 1; row <= grid.RowCount(); ++row)
            cells << grid.CellText(row, QLatin1String(column));
        return cells;
    }

    // 100,00 from the bank into the cash box, posted into 2027 after the opening bookings of 2028: the next carry takes
    // over the differences. 2028 is the current year again afterwards.
    void lateBookingIn2027()
    {
        ASSERT_NO_FATAL_FAILURE(changeYear(2027));
        ASSERT_NO_FATAL_FAILURE(newBatch(QStringLiteral("Nachtrag"), QDate(2027, 12, 1), QDate(2027, 12, 31)));
        ASSERT_NO_FATAL_FAILURE(type(QStringLiteral("Nachtrag"),
                                     {{"31.12.2027", "Umbuchung Bank an Kasse", "100,00", '+', "1000", "1100"}}));
        ASSERT_NO_FATAL_FAILURE(post(QStringLiteral("Nachtrag")));
        ASSERT_NO_FATAL_FAILURE(changeYear(2028));
    }

    // "EB-Buchungen Sachkonten" for 01.01.2028, its question answered "Ja".
    void takeOpeningBalancesOfNewYearsDay()
    {
        formScript = [](QDialog &form) {
            if (form.objectName() != QLatin1String("fFIBUEBBuchungen"))
                return;
            form.findChild<basisTextbox *>(QStringLiteral("txtDatumVon"))->setText(QStringLiteral("01.01.2028"));
            form.findChild<basisTextbox *>(QStringLiteral("txtDatumBis"))->setText(QStringLiteral("01.01.2028"));
            click(form, "cmdOK");
        };
        answers = {platform::vbYes};
        accounting::window::EBBuchungen(nullptr);
        formScript = nullptr;
    }
};

TEST_F(OpeningBalanceBatch, OnlyABatchHoldingTheYearsFirstDayTakesTheOpeningBookings)
{
    if (!sqliteThere())
        GTEST_SKIP() << "sqlite3 is not installed";
    // An ordinary open batch of April, and one that holds the year's first day.
    ASSERT_NO_FATAL_FAILURE(newBatch(QStringLiteral("April offen"), QDate(2028, 4, 1), QDate(2028, 4, 30)));
    ASSERT_NO_FATAL_FAILURE(newBatch(QStringLiteral("Januar offen"), QDate(2028, 1, 1), QDate(2028, 1, 31)));
    QStringList offered;
    formScript = [&offered](QDialog &form) {
        if (form.objectName() != QLatin1String("fFIBUEBBuchungen"))
            return;
        offered = shownIn(form, "NAME");
        // A new batch for April is refused; one of the first day is made.
        auto *von = form.findChild<basisTextbox *>(QStringLiteral("txtDatumVon"));
        auto *bis = form.findChild<basisTextbox *>(QStringLiteral("txtDatumBis"));
        von->setText(QStringLiteral("01.04.2028"));
        bis->setText(QStringLiteral("30.04.2028"));
        click(form, "cmdOK");
        von->setText(QStringLiteral("01.01.2028"));
        bis->setText(QStringLiteral("01.01.2028"));
        click(form, "cmdOK");
    };
    messages.clear();
    answers = {platform::vbOK, platform::vbYes};
    accounting::window::EBBuchungen(nullptr);
    formScript = nullptr;
    EXPECT_EQ(offered, QStringList{QStringLiteral("Januar offen")});
    ASSERT_EQ(messages.size(), 3u) << lastMessage().toStdString();
    EXPECT_EQ(messages[0].text, QStringLiteral("Die EB-Buchungen werden zum 01.01.2028 gebucht, dem ersten Tag des "
                                               "Buchungsjahres: der neue Stapel muss an diesem Tag beginnen. Bitte "
                                               "korrigieren Sie Ihre Eingabe."));
    EXPECT_EQ(messages[2].text, QStringLiteral("Es wurden keine EB-Buchungen übernommen: die gebuchten EB-Buchungen "
                                               "entsprechen den Schlusssalden 2027."))
        << errorText();
    // Nothing was taken: no batch was made for it, the last batch of the year is the January one.
    EXPECT_EQ(yearRows(2028, QStringLiteral("SELECT NAME FROM STAPEL WHERE ID = (SELECT MAX(ID) FROM STAPEL)")),
              QStringList{QStringLiteral("Januar offen")});

    messages.clear();
    ASSERT_NO_FATAL_FAILURE(lateBookingIn2027());
    messages.clear();
    takeOpeningBalancesOfNewYearsDay();
    EXPECT_EQ(lastMessage(), QStringLiteral("Die EB-Buchungen dieses Buchungsjahres waren schon gebucht. Übernommen "
                                            "wurden die Differenzen zu den Schlusssalden 2027 (2 Buchungen)."))
        << errorText();
    // Nothing went into the April batch; the new batch holds the differences, names its year and takes the year's
    // next number.
    EXPECT_EQ(yearRows(2028, QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN b JOIN STAPEL s ON s.ID = b.STAPELNR "
                                            "WHERE s.NAME COLLATE BINARY = 'April offen'")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(yearRows(2028, QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN WHERE STAPELNR = (SELECT MAX(ID) FROM "
                                            "STAPEL)")),
              QStringList{QStringLiteral("2")});
    EXPECT_EQ(yearRows(2028, QStringLiteral("SELECT s.NR = (SELECT MAX(NR) FROM STAPEL), s.BUCHUNGSJAHR, s.VON = "
                                            "s.BIS FROM STAPEL s WHERE s.ID = (SELECT MAX(ID) FROM STAPEL)")),
              QStringList{QStringLiteral("1|2028|1")});
}

// Every batch "EB-Buchungen" names its year: in the batch list, and as the last batch of its year in the year chooser
// ("NNN - 2028", not "NNN - "). Posting it asks over the batch list's window.
TEST_F(OpeningBalanceBatch, TheOpeningBatchNamesItsYearAndIsPostedFromItsWindow)
{
    ASSERT_NO_FATAL_FAILURE(lateBookingIn2027());
    takeOpeningBalancesOfNewYearsDay();
    ASSERT_EQ(errors.Count(), 0) << errorText();

    accounting::batches::conFIBUSTAPEL batches;
    batches.resize(900, 600);
    batches.SetParentObj();
    userinput::open(batches);
    platform::DataGrid &grid = *batches.list()->grid();
    int shown = 0;
    for (int row = 1; row <= grid.RowCount(); ++row) {
        if (grid.CellText(row, QStringLiteral("NAME")) != QLatin1String("EB-Buchungen"))
            continue;
        ++shown;
        EXPECT_EQ(grid.CellText(row, QStringLiteral("BUCHUNGSJAHR")), QStringLiteral("2028")) << row;
        grid.setRow(row);
    }
    EXPECT_EQ(shown, 2) << "the batch of the year's making and the new one";
    QApplication::processEvents();
    const QString number = grid.CellText(grid.Row(), QStringLiteral("NR"));
    messages.clear();
    answers = {platform::vbYes};
    click(*batches.list(), "cmdVerbuchen");
    ASSERT_EQ(messages.size(), 2u) << errorText();
    EXPECT_EQ(messages[0].text,
              QStringLiteral("Wollen Sie diesen Stapel wirklich verbuchen?\nEs wird empfohlen vor dem "
                             "verbuchen eine Datensicherung durchzuführen."));
    for (const ShownMessage &shownMessage : messages)
        EXPECT_EQ(shownMessage.window, QStringLiteral("conFIBUSTAPEL")) << shownMessage.text.toStdString();

    QStringList lastBatches;
    formScript = [&lastBatches](QDialog &form) {
        if (form.objectName() != QLatin1String("fFIBUBJAuswahl"))
            return;
        lastBatches = shownIn(form, "LETZTER_STAPEL");
        click(form, "cmdAbbrechen");
    };
    accounting::window::chooseYear(nullptr);
    ASSERT_EQ(lastBatches.size(), 3);
    EXPECT_EQ(lastBatches[2], QStringLiteral("%1 - 2028").arg(number.toInt(), 3, 10, QLatin1Char('0')));
}

} // namespace
