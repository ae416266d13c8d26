// Taking the cash book over into a batch: the three choices, the date check over the whole selection, a cash booking
// the batch refuses left in the cash book and named, the list of the next take-over, a tax key's one rule for the
// cash that moved and for an amount typed into the booking entry, the booking entry open on the batch showing what
// the take-over stored while it keeps the line being typed, and a take-over stopped by a file another program holds.

#include "BatchPostingFixture.h"
#include "SqliteShell.h"
#include "UserInput.h"
#include "WithScriptedDialogs.h"

#include "accounting/batches/BatchRights.h"
#include "accounting/batches/CashTakeOver.h"
#include "accounting/batches/fKassenBuchungenGridFIBU.h"
#include "accounting/entry/bapiFIBUSTAPELBUCHUNGEN.h"
#include "accounting/entry/conFIBUSBUCHEN.h"
#include "controls/basisTextbox.h"
#include "fibu/masterdata/clsFIBUSTEUERSAETZE.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "platform/DataGrid.h"
#include "tavoro/cash/clsKASSE_BUCHUNGEN.h"
#include "tavoro/cash/clsKASSE_BUCHUNGENItem.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGEN.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGENItem.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTest>
#include <QTreeView>

#include <functional>
#include <memory>

namespace {

using accounting::batches::fKassenBuchungenGridFIBU;

class CashTakeOver : public WithScriptedDialogs<BatchPostingFixture>
{
protected:
    void SetUp() override
    {
        WithScriptedDialogs<BatchPostingFixture>::SetUp();
        if (HasFatalFailure())
            return;
        // The cash book's right: the hand-over is the cash book's own act.
        grant(122);
        box = members->Kasse_Einstellungen()->Add(pattern::StatusNew);
        box->setNR(1);
        box->setNAME(QStringLiteral("Vereinsheim"));
        box->setFIBU_MANDANTNR(3001);
        box->setFIBU_BUCHUNGSJAHR(2025);
        box->setFIBU_KASSENKONTO(1000);
        box->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    // A cash booking of the box, handed over to the accounting unless told.
    std::shared_ptr<clsKASSE_BUCHUNGENItem> cash(double in, double out, qint32 contra, const QDate &date,
                                                 bool handOver = true, qint32 taxKey = 0)
    {
        auto booking = box->Buchungen()->Add(pattern::StatusNew);
        booking->setEINNAHMEN(in);
        booking->setAUSGABEN(out);
        booking->setNR_STEUER(taxKey);
        booking->setBELEGNR(++voucher);
        booking->setBELEGDATUM(fibuDay(date.year(), date.month(), date.day()));
        booking->setBUCHUNGSTEXT(QStringLiteral("Kasse %1").arg(voucher));
        booking->setGEGENKONTO(contra);
        booking->Apply();
        if (handOver) {
            EXPECT_EQ(box->Uebergeben({booking}), 1) << errorText();
        }
        return booking;
    }

    // The choices of one take-over: the batch of that number (0: cancel), the first cash box (or cancel), the rows
    // of the booking list (all, or cancel), each answered as the user would; `answering` hears the name of each
    // form before the user answers it.
    void run(qint32 batchNr, bool chooseBox = true, bool chooseBookings = true,
             const std::function<void(const QString &form)> &answering = {})
    {
        offered.clear();
        formScript = [&, batchNr, chooseBox, chooseBookings, answering](QDialog &form) {
            const QString name = form.objectName();
            if (answering)
                answering(name);
            auto *grid = form.findChild<platform::DataGrid *>(QStringLiteral("GridEX"));
            ASSERT_NE(grid, nullptr);
            if (name == QLatin1String("fKasseStapelauswahl")) {
                for (int row = 1; row <= grid->RowCount(); ++row) {
                    if (grid->CellValue(row, QStringLiteral("NR")).toInt() == batchNr)
                        grid->setRow(row);
                }
                click(form, batchNr > 0 ? "cmdOK" : "cmdAbbrechen");
            } else if (name == QLatin1String("fKassenAuswahl")) {
                grid->setRow(1);
                click(form, chooseBox ? "cmdOK" : "cmdAbbrechen");
            } else if (name == QLatin1String("fKassenBuchungenGridFIBU")) {
                for (int row = 1; row <= grid->RowCount(); ++row)
                    offered << grid->CellText(row, "BUCHTEXT");
                grid->SelectAll();
                answers.push_back(platform::vbYes);
                click(form, chooseBookings ? "cmdUebernehmen" : "cmdAbbrechen");
            }
        };
        accounting::batches::UebernahmeKassenbuch(nullptr);
    }

    // The accounting's bookings of the batch as stored, by voucher number: the columns named (text, account, contra
    // account, side, debit, credit unless told), joined by "|".
    QStringList batchBookings(
        const QString &columns = QStringLiteral("BUCHTEXT, KONTO, GEGENKONTO, HABEN_SOLL, BETRAGSOLL, BETRAGHABEN"))
    {
        QStringList rows;
        const qsizetype count = columns.count(QLatin1Char(',')) + 1;
        previous->myDbLayer()->ReadRows(
            QStringLiteral("SELECT %1 FROM BUCHUNGEN WHERE STAPELNR = ? ORDER BY BELEG_NR").arg(columns),
            {target->ID()}, QStringLiteral("Test"), QStringLiteral("batchBookings"), [&rows, count](DBRecordset &row) {
                QStringList fields;
                for (int i = 0; i < count; ++i)
                    fields << row.Value(i).toString();
                rows << fields.join(QLatin1Char('|'));
                return true;
            });
        return rows;
    }

    QStringList transferredCash()
    {
        QStringList texts;
        basAllgemein::DBLayer()->ReadRows(
            QStringLiteral("SELECT BUCHUNGSTEXT FROM KASSE_BUCHUNGEN WHERE KZGEBUCHT = TRUE ORDER BY BELEGNR"), {},
            QStringLiteral("Test"), QStringLiteral("transferredCash"), [&texts](DBRecordset &row) {
                texts << row.Value(0).toString();
                return true;
            });
        return texts;
    }

    std::shared_ptr<clsKASSE_EINSTELLUNGENItem> box;
    QStringList offered;
};

TEST_F(CashTakeOver, ARefusedCashBookingStaysInTheCashBookAndIsNamed)
{
    cash(30, 0, 8400, QDate(2025, 3, 5));
    cash(0, 12.5, 4900, QDate(2025, 3, 6));
    // A late receipt: in the fiscal year but before the batch's period, it goes into the batch being filled.
    cash(8, 0, 8400, QDate(2025, 2, 20));
    cash(5, 0, 4711, QDate(2025, 3, 7));         // a contra account the chart lacks
    cash(99, 0, 8400, QDate(2025, 3, 7), false); // still in the cash book
    ASSERT_FALSE(HasFatalFailure());

    run(1);
    EXPECT_EQ(formsShown, (QStringList{QStringLiteral("fKasseStapelauswahl"), QStringLiteral("fKassenAuswahl"),
                                       QStringLiteral("fKassenBuchungenGridFIBU")}));
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Kasse 1"), QStringLiteral("Kasse 2"), QStringLiteral("Kasse 3"),
                                    QStringLiteral("Kasse 4")}));
    EXPECT_EQ(batchBookings(),
              (QStringList{QStringLiteral("Kasse 1|1000|8400|S|30|30"), QStringLiteral("Kasse 2|1000|4900|H|12.5|12.5"),
                           QStringLiteral("Kasse 3|1000|8400|S|8|8")}));
    EXPECT_EQ(transferredCash(),
              (QStringList{QStringLiteral("Kasse 1"), QStringLiteral("Kasse 2"), QStringLiteral("Kasse 3")}));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text.toStdString(),
              "Es wurden 3 Buchungen in die FIBU übertragen\n\nNicht übertragen, sie bleiben im Kassenbuch:\n"
              "Beleg 4 vom 07.03.2025: Die Kontonummer ist nicht vorhanden. Bitte korrigieren Sie Ihre Eingabe.");
    EXPECT_EQ(errors.Count(), 0) << errorText();

    // The next take-over offers only what is still waiting.
    messages.clear();
    formsShown.clear();
    run(1, true, false);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Kasse 4")}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(CashTakeOver, AKeyThatAddsItsTaxBooksOneRuleInTheEntryAndFromTheCashBook)
{
    // Input tax of 19 % "von Hundert": an amount typed with the key is its net amount.
    auto key = previous->Steuersaetze()->Add(pattern::StatusNew);
    key->setNR(5);
    key->setBEZEICHNUNG(QStringLiteral("Vorsteuer aufgeschlagen"));
    key->setPROZENTSATZ(19);
    key->setART(QStringLiteral("v.H."));
    key->setTYP(2);
    key->setUSTKONTO(QStringLiteral("1576"));
    key->Apply();
    client->setKZBU_UST(true);
    client->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();

    // 119,00 paid out of the cash box: the money that moved is the gross amount.
    cash(0, 119, 4900, QDate(2025, 3, 5), true, 5);
    ASSERT_FALSE(HasFatalFailure());
    run(1);
    ASSERT_EQ(transferredCash(), QStringList{QStringLiteral("Kasse 1")}) << lastMessage().toStdString();

    // 100,00 typed into the booking entry with the key, paid from the bank: the typed amount is the net amount.
    accounting::entry::conFIBUSBUCHEN window;
    window.resize(1000, 900);
    window.setReadOnly(false);
    window.setParentObj(target->Buchungen(true));
    userinput::open(window);
    const auto typeAndEnter = [&window](const char *name, const char *text) {
        auto *field = window.findChild<basisTextbox *>(QLatin1String(name));
        ASSERT_NE(field, nullptr) << name;
        ASSERT_TRUE(userinput::typeInto(*field->textBox(), QString::fromUtf8(text)));
        ASSERT_TRUE(userinput::pressKey(*field->textBox(), Qt::Key_Return));
    };
    typeAndEnter("txtBELEG_DAT", "06.03.2025");
    typeAndEnter("txtBUCHTEXT", "Trikots");
    auto *amount = window.findChild<basisTextbox *>(QStringLiteral("txtBETRAG"));
    ASSERT_TRUE(userinput::typeInto(*amount->textBox(), QStringLiteral("100")));
    QTest::keyClick(amount->textBox(), Qt::Key_Minus, Qt::KeypadModifier);
    typeAndEnter("txtKONTO", "1200");
    typeAndEnter("txtGEGENKONTO", "4900");
    typeAndEnter("txtID_STEUER", "5");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(userinput::clickButton(window, "cmdBuchen"));
    ASSERT_EQ(errors.Count(), 0) << errorText() << lastMessage().toStdString();

    // Both rows as stored: the net amount on the expense, 19 % of it as tax, the gross on the paying account.
    const QStringList stored =
        batchBookings(QStringLiteral("HABEN_SOLL, BETRAGSOLL, BETRAGHABEN, STEUERBETRAG, STEUERKONTO, NR_STEUER"));
    EXPECT_EQ(stored, (QStringList{QStringLiteral("H|100|119|19|1576|5"), QStringLiteral("H|100|119|19|1576|5")}));
    // The key's turnover and tax over the batch keep its rate, as the VAT value sheet reads them.
    target->Buchen(user->ID());
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(key->SteuerUmsatz(target->ID()), money::Amount::fromCents(-20000));
    EXPECT_EQ(key->SteuerSaldo(target->ID()), money::Amount::fromCents(-3800));
}

TEST_F(CashTakeOver, TheOpenBookingEntryShowsWhatTheTakeOverStoresAndKeepsTheLineBeingTyped)
{
    cash(30, 0, 8400, QDate(2025, 3, 5));
    ASSERT_FALSE(HasFatalFailure());
    accounting::entry::conFIBUSBUCHEN window;
    window.resize(1000, 900);
    window.setReadOnly(false);
    window.setParentObj(target->Buchungen(true));
    userinput::open(window);
    const auto field = [&window](const char *name) { return window.findChild<basisTextbox *>(QLatin1String(name)); };
    const auto label = [&window](const char *name) { return window.findChild<QLabel *>(QLatin1String(name))->text(); };
    platform::DataGrid &grid = *window.Entry()->Grid();
    // How often the entry read its bookings from the database.
    int readings = 0;
    QObject::connect(window.ParentObj().get(), &pattern::CollectionBase::AfterRefresh, [&readings] { ++readings; });

    // A line typed up to its amount, not booked; the cursor stays in the amount.
    ASSERT_TRUE(userinput::typeInto(*field("txtBUCHTEXT")->textBox(), QStringLiteral("Porto")));
    ASSERT_TRUE(userinput::typeInto(*field("txtBETRAG")->textBox(), QStringLiteral("4,5")));
    QStringList typed;
    for (const char *name : {"txtBELEG_DAT", "txtBELEG_NR", "txtBUCHTEXT", "txtBETRAG", "txtKONTO", "txtGEGENKONTO"})
        typed << field(name)->Text();
    QWidget *cursor = QApplication::focusWidget();
    ASSERT_EQ(grid.RowCount(), 1);

    run(1);
    ASSERT_EQ(transferredCash(), QStringList{QStringLiteral("Kasse 1")}) << lastMessage().toStdString();
    QApplication::processEvents();
    EXPECT_EQ(readings, 1);
    ASSERT_EQ(grid.RowCount(), 2) << "the stored booking joins the list before the new line";
    EXPECT_EQ(grid.CellText(1, QStringLiteral("BUCHTEXT")), QStringLiteral("Kasse 1"));
    EXPECT_EQ(grid.CellText(1, QStringLiteral("BETRAGSOLL")), QStringLiteral("30,00"));
    EXPECT_EQ(grid.Model()->RowStyle(2), QStringLiteral("NewLine"));
    EXPECT_EQ(label("lblSUMMEBUCHUNGEN"), QStringLiteral("Stapel enthält: 1 Buchungen"));
    EXPECT_EQ(label("lblSUMMESOLL"), QStringLiteral("30,00"));
    // The line being typed keeps every value and the cursor.
    QStringList kept;
    for (const char *name : {"txtBELEG_DAT", "txtBELEG_NR", "txtBUCHTEXT", "txtBETRAG", "txtKONTO", "txtGEGENKONTO"})
        kept << field(name)->Text();
    EXPECT_EQ(kept, typed);
    EXPECT_EQ(QApplication::focusWidget(), cursor);

    // Booked, the typed line stands beside the cash booking; the entry shows its own booking without reading the
    // batch again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Minus, Qt::KeypadModifier);
    ASSERT_TRUE(userinput::typeInto(*field("txtKONTO")->textBox(), QStringLiteral("1000")));
    ASSERT_TRUE(userinput::pressKey(*field("txtKONTO")->textBox(), Qt::Key_Return));
    ASSERT_TRUE(userinput::typeInto(*field("txtGEGENKONTO")->textBox(), QStringLiteral("4900")));
    ASSERT_TRUE(userinput::pressKey(*field("txtGEGENKONTO")->textBox(), Qt::Key_Return));
    ASSERT_TRUE(userinput::clickButton(window, "cmdBuchen"));
    QApplication::processEvents();
    EXPECT_EQ(errors.Count(), 0) << errorText() << lastMessage().toStdString();
    EXPECT_EQ(batchBookings(QStringLiteral("BUCHTEXT, HABEN_SOLL, BETRAGHABEN")),
              (QStringList{QStringLiteral("Porto|H|4.5"), QStringLiteral("Kasse 1|S|30")}));
    EXPECT_EQ(readings, 1);
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.CellText(2, QStringLiteral("BUCHTEXT")), QStringLiteral("Porto"));
    EXPECT_EQ(label("lblSUMMEBUCHUNGEN"), QStringLiteral("Stapel enthält: 2 Buchungen"));
}

TEST_F(CashTakeOver, ABookingAfterTheBatchStopsTheWholeSelection)
{
    cash(30, 0, 8400, QDate(2025, 3, 31)); // the batch's last day
    cash(20, 0, 8400, QDate(2025, 4, 1));
    ASSERT_FALSE(HasFatalFailure());
    run(1);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, QStringLiteral("Es gibt Buchungen in der Auswahl, die außerhalb des ausgewählten "
                                                   "Stapels liegen. \nDie Verarbeitung wird deswegen abgebrochen."));
    EXPECT_EQ(messages.back().title, QStringLiteral("Fehler"));
    EXPECT_TRUE(batchBookings().isEmpty());
    EXPECT_TRUE(transferredCash().isEmpty());
}

TEST_F(CashTakeOver, EachChoiceCancelledEndsTheRunWithNothingWritten)
{
    cash(30, 0, 8400, QDate(2025, 3, 5));
    ASSERT_FALSE(HasFatalFailure());
    struct Case
    {
        qint32 batchNr;
        bool chooseBox, chooseBookings;
        qsizetype formsOpened;
    };
    for (const Case &c : {Case{0, true, true, 1}, Case{1, false, true, 2}, Case{1, true, false, 3}}) {
        SCOPED_TRACE(c.formsOpened);
        formsShown.clear();
        messages.clear();
        run(c.batchNr, c.chooseBox, c.chooseBookings);
        EXPECT_EQ(formsShown.size(), c.formsOpened);
        EXPECT_TRUE(messages.empty());
        EXPECT_TRUE(batchBookings().isEmpty());
        EXPECT_TRUE(transferredCash().isEmpty());
    }
}

// Handing the cash book over is the cash book's act: a user without its right is told so before anything is chosen.
TEST_F(CashTakeOver, AUserWithoutTheCashBooksRightIsRefusedBeforeAnythingIsChosen)
{
    cash(30, 0, 8400, QDate(2025, 3, 5));
    ASSERT_FALSE(HasFatalFailure());
    memberSql(QStringLiteral("DELETE FROM RECHTEZUORDNUNG WHERE NR_RECHT = 122"));
    formsShown.clear();
    messages.clear();
    run(1, true, true);
    EXPECT_TRUE(formsShown.empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.back().text, QStringLiteral("Sie besitzen kein Recht, das Kassenbuch zu führen."));
    EXPECT_TRUE(batchBookings().isEmpty());
    EXPECT_TRUE(transferredCash().isEmpty());
}

TEST_F(CashTakeOver, TheBookingListAsksBeforeItTakesTheChosenRows)
{
    cash(30, 0, 8400, QDate(2025, 3, 5));
    cash(0, 1234.5, 4900, QDate(2025, 3, 6));
    cash(5, 0, 8400, QDate(2025, 3, 7), false);
    ASSERT_FALSE(HasFatalFailure());
    fKassenBuchungenGridFIBU choice;
    choice.setParentObj(box);
    platform::DataGrid &grid = *choice.grid();
    ASSERT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.CellText(2, "AUSGABEN"), QStringLiteral("1.234,50"));
    EXPECT_EQ(grid.CellText(2, "DATUM"), QStringLiteral("06.03.2025"));
    EXPECT_EQ(grid.CellValue(2, "KZFIBU").toBool(), true);

    grid.setRow(2);
    answers = {platform::vbNo};
    choice.cmdUebernehmen_Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Sind Sie sich sicher, dass Sie die 1 Buchungen nun übernehmen wollen?"));
    EXPECT_TRUE(choice.Cancel());
    EXPECT_TRUE(choice.GetSelRows().isEmpty());

    grid.View()->selectionModel()->select(grid.Model()->indexOfRow(1),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    answers = {platform::vbYes};
    choice.cmdUebernehmen_Click();
    EXPECT_FALSE(choice.Cancel());
    EXPECT_EQ(choice.GetSelRows(), (QList<int>{1, 2}));
    ASSERT_EQ(choice.chosenBookings().size(), 2u);
    EXPECT_EQ(choice.chosenBookings()[1]->BUCHUNGSTEXT(), QStringLiteral("Kasse 2"));

    choice.reject();
    EXPECT_TRUE(choice.Cancel());
    EXPECT_TRUE(choice.GetSelRows().isEmpty());
}

// A new batch typed into the take-over's batch chooser is made with the bookings the take-over takes into it: a
// take-over cancelled at a later choice leaves no empty batch behind, which would keep every later batch of the year
// from being posted. A user without the right to make batches is refused the new batch and takes nothing over.
TEST_F(CashTakeOver, ANewBatchIsMadeOnlyWithTheBookingsItTakes)
{
    cash(30, 0, 8400, QDate(2025, 3, 5));
    cash(0, 12.5, 4900, QDate(2025, 3, 6));
    ASSERT_FALSE(HasFatalFailure());
    const auto batches = [this] { return count(QStringLiteral("SELECT COUNT(*) FROM STAPEL")); };
    const qint32 before = batches();
    const auto takeOver = [this](bool chooseBox, bool chooseBookings) {
        formScript = [this, chooseBox, chooseBookings](QDialog &form) {
            const QString name = form.objectName();
            auto *grid = form.findChild<platform::DataGrid *>(QStringLiteral("GridEX"));
            ASSERT_NE(grid, nullptr);
            if (name == QLatin1String("fKasseStapelauswahl")) {
                form.findChild<basisTextbox *>(QStringLiteral("txtDatumVon"))->setText(QStringLiteral("01.03.2025"));
                form.findChild<basisTextbox *>(QStringLiteral("txtDatumBis"))->setText(QStringLiteral("31.03.2025"));
                click(form, "cmdOK");
            } else if (name == QLatin1String("fKassenAuswahl")) {
                grid->setRow(1);
                click(form, chooseBox ? "cmdOK" : "cmdAbbrechen");
            } else if (name == QLatin1String("fKassenBuchungenGridFIBU")) {
                grid->SelectAll();
                answers.push_back(platform::vbYes);
                click(form, chooseBookings ? "cmdUebernehmen" : "cmdAbbrechen");
            }
        };
        accounting::batches::UebernahmeKassenbuch(nullptr);
    };
    messages.clear();
    takeOver(true, true);
    EXPECT_EQ(batches(), before) << "without the right to make batches";
    EXPECT_TRUE(transferredCash().isEmpty());
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.front().text.startsWith(QStringLiteral("Sie besitzen kein Recht")))
        << messages.front().text.toStdString();

    grant(accounting::batches::RechtStapelAnlegen);
    takeOver(false, false);
    EXPECT_EQ(batches(), before) << "cancelled at the cash box";
    takeOver(true, false);
    EXPECT_EQ(batches(), before) << "cancelled at the bookings";
    takeOver(true, true);
    EXPECT_EQ(batches(), before + 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN B INNER JOIN STAPEL S ON S.ID = B.STAPELNR WHERE "
                                   "S.NAME = 'Kassenbuchungen' AND S.VON = ?"),
                    {fibuDay(2025, 3, 1)}),
              2);
    EXPECT_EQ(transferredCash(), (QStringList{QStringLiteral("Kasse 1"), QStringLiteral("Kasse 2")}));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// Another program holds the member database (which holds the cash book) or the year's file while the treasurer
// takes the cash book over, from the start or from the moment a choice opens: a list read from a held file is no
// empty choice and a rule that could not read the chart refuses no booking. The take-over says which file is held,
// in its message alone (no error entry is left for the error window), and writes nothing, as the sqlite3 shell reads
// both files; once the other program has let go the same command takes both bookings over.
TEST_F(CashTakeOver, ATakeOverStoppedByAFileAnotherProgramHoldsWritesNothingAndNamesTheFile)
{
    cash(30, 0, 8400, QDate(2025, 3, 5));
    cash(0, 12.5, 4900, QDate(2025, 3, 6));
    ASSERT_FALSE(HasFatalFailure());
    const QString memberFile = basAllgemein::DBLayer()->DBName();
    const QString yearFile = previous->myDbLayer()->DBName();
    shortWaits();
    ASSERT_FALSE(HasFatalFailure());
    const auto heldFile = [&yearFile](const QString &file) {
        return QStringLiteral("Die Buchungen wurden nicht übertragen: %1 wird gerade von einem anderen Benutzer oder "
                              "Programm verwendet. Es wurde nichts geschrieben; bitte übernehmen Sie die Buchungen in "
                              "einem Augenblick noch einmal.")
            .arg(file == yearFile
                     ? QStringLiteral("die Datei des Buchungsjahres 2025 des Mandanten Mandant 3001 (3001)")
                     : QStringLiteral("die Mitgliederdatenbank"));
    };
    const QStringList allForms{QStringLiteral("fKasseStapelauswahl"), QStringLiteral("fKassenAuswahl"),
                               QStringLiteral("fKassenBuchungenGridFIBU")};
    const struct
    {
        const char *what;
        QString file;
        const char *begin;
        QString from;      // the form whose opening the hold begins at; empty: before the command
        QStringList shown; // the forms the user gets to see
    } cases[] = {
        {"the year's file written by another program", yearFile, "BEGIN EXCLUSIVE", QString(), {}},
        // The take-over reads the user's right in the member database first.
        {"the member database written by another program", memberFile, "BEGIN EXCLUSIVE", QString(), {}},
        {"the member database written once the cash box is chosen", memberFile, "BEGIN EXCLUSIVE",
         QStringLiteral("fKassenAuswahl"), allForms.mid(0, 2)},
        {"the year's file written while the bookings are chosen", yearFile, "BEGIN EXCLUSIVE",
         QStringLiteral("fKassenBuchungenGridFIBU"), allForms},
        {"the year's file held for writing while the bookings are chosen", yearFile, "BEGIN IMMEDIATE",
         QStringLiteral("fKassenBuchungenGridFIBU"), allForms},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        formsShown.clear();
        std::unique_ptr<sqliteshell::Holder> other;
        const auto hold = [&] {
            other = std::make_unique<sqliteshell::Holder>(c.file, QString::fromLatin1(c.begin));
            ASSERT_TRUE(other->held());
        };
        if (c.from.isEmpty())
            hold();
        run(1, true, true, [&](const QString &form) {
            if (form == c.from)
                hold();
        });
        ASSERT_TRUE(other);
        other.reset();
        EXPECT_EQ(formsShown, c.shown);
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back().text.toStdString(), heldFile(c.file).toStdString());
        EXPECT_EQ(messages.back().title, QStringLiteral("Fehler"));
        EXPECT_EQ(errors.Count(), 0) << errorText();
        EXPECT_EQ(sqliteshell::value(yearFile, QStringLiteral("SELECT count(*) FROM BUCHUNGEN")), QStringLiteral("0"));
        EXPECT_EQ(
            sqliteshell::value(memberFile, QStringLiteral("SELECT count(*) FROM KASSE_BUCHUNGEN WHERE KZGEBUCHT <> 0")),
            QStringLiteral("0"));
        errors.Clear();
    }

    messages.clear();
    run(1);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, QStringLiteral("Es wurden 2 Buchungen in die FIBU übertragen"));
    EXPECT_EQ(sqliteshell::rows(yearFile, QStringLiteral("SELECT BUCHTEXT FROM BUCHUNGEN ORDER BY BELEG_NR")),
              (QStringList{QStringLiteral("Kasse 1"), QStringLiteral("Kasse 2")}));
    EXPECT_EQ(
        sqliteshell::value(memberFile, QStringLiteral("SELECT count(*) FROM KASSE_BUCHUNGEN WHERE KZGEBUCHT <> 0")),
        QStringLiteral("2"));
}

} // namespace
