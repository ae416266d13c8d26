// A day of the cash book through its screens: a cash box made in its dialog, bookings entered with the entry's
// proposals, one deleted, and the chosen ones handed over to the accounting and carried forward.

#include "CashAccountingFixture.h"
#include "UserInput.h"

#include "accounts/cashbook/bapiKASSE.h"
#include "accounts/cashbook/CashRights.h"
#include "accounts/cashbook/conKASSE.h"
#include "accounts/cashbook/fKassenBuchungenDetails.h"
#include "accounts/cashbook/fKassenBuchungenGrid.h"
#include "accounts/cashbook/fKassenDetails.h"
#include "controls/basisTextbox.h"
#include "platform/Amount.h"
#include "platform/DataGrid.h"
#include "reports/ReportFrame.h"
#include "spooler/clsDokument.h"
#include "spooler/clsDokumente.h"
#include "spooler/clsDruckspooler.h"
#include "spooler/PdfPrinterProvider.h"
#include "spooler/SpoolerWindows.h"
#include "tavoro/cash/clsKASSE_BUCHUNGEN.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGEN.h"
#include "tavoro/core/basAllgemein.h"

#include <QCoreApplication>
#include <QLabel>

namespace {

using namespace accounts::cashbook;

// The cash boxes of the tests are linked to the fixture's client 3001 and its year 2026.
class CashBookDay : public CashAccountingFixture
{
protected:
    void SetUp() override
    {
        CashAccountingFixture::SetUp();
        spooler.setPrinterProvider(std::make_shared<spooler::PdfPrinterProvider>());
        spooler.setErrors(&errors);
        previousPreview = spooler::setPreviewHandler([this](const std::shared_ptr<clsDokumente> &) { ++previews; });
        previousChoice = spooler::setPrinterChoiceHandler([](const std::shared_ptr<spooler::PrinterProvider> &) {});
        formScript = [this](QDialog &form) {
            if (!fill.empty()) {
                fill.front()(form);
                fill.pop_front();
            }
        };
    }
    void TearDown() override
    {
        spooler::setPreviewHandler(std::move(previousPreview));
        spooler::setPrinterChoiceHandler(std::move(previousChoice));
        CashAccountingFixture::TearDown();
    }
    std::initializer_list<qint32> rights() const override
    {
        static const std::initializer_list<qint32> cashBook{RechtKassenbuch};
        return cashBook;
    }

    static void type(QDialog &form, const char *field, const QString &text)
    {
        form.findChild<basisTextbox *>(QLatin1String(field))->setText(text);
    }
    static QString shown(QDialog &form, const char *field)
    {
        return form.findChild<basisTextbox *>(QLatin1String(field))->Text();
    }
    static void save(QDialog &form) { static_cast<forms::EditDialog &>(form).XX_Speichern(); }

    std::deque<std::function<void(QDialog &)>> fill;
    clsDruckspooler spooler;
    spooler::PreviewHandler previousPreview;
    spooler::PrinterChoiceHandler previousChoice;
    int previews = 0;
};

TEST_F(CashBookDay, BookingsHandedOverLeaveTheListAndTheStockStays)
{
    conKASSE program;
    program.SetParentObj();
    bapiKASSE &list = *program.List();
    EXPECT_EQ(list.CurrentColIndex(), 0);
    // With no cash box, edit, delete and the overview do nothing.
    list.cmdBearbeiten_Click();
    list.cmdLoeschen_Click();
    list.cmdUebersicht_Click();
    EXPECT_TRUE(formsShown.isEmpty());

    // A cash box linked to the accounting, saved from its dialog.
    fill.push_back([](QDialog &form) {
        type(form, "txtNR", QStringLiteral("0"));
        type(form, "txtNAME", QStringLiteral("Vereinsheim"));
        save(form);
        type(form, "txtNR", QStringLiteral("1"));
        type(form, "txtVORTRAG", QStringLiteral("100,00"));
        type(form, "txtFIBU_MANDANTNR", QStringLiteral("3001"));
        type(form, "txtFIBU_BUCHUNGSJAHR", QStringLiteral("2026"));
        type(form, "txtFIBU_KASSENKONTO", QStringLiteral("1000"));
        save(form);
    });
    list.cmdNeu_Click();
    EXPECT_EQ(messages.front().text,
              QStringLiteral("Die Eingabe im Feld NUMMER ist nicht gültig, bitte korrigieren Sie Ihre Eingabe."));
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_EQ(list.Grid()->RowCount(), 1);
    const auto box = application->Kasse_Einstellungen()->Item(1);
    box->setKZBELEG(true);
    box->Apply();

    // The day's bookings: the second proposes the first one's date, text and next voucher number.
    fKassenBuchungenGrid day;
    day.setParentObj(box);
    fill.push_back([](QDialog &form) {
        type(form, "txtEINNAHMEN", QStringLiteral("84,50"));
        type(form, "txtBELEGNR", QStringLiteral("17"));
        type(form, "txtBELEGDATUM", QStringLiteral("05.12.2026"));
        type(form, "txtBUCHUNGSTEXT", QStringLiteral("Getränkeverkauf"));
        save(form);
    });
    day.cmdNeu_Click();
    QString proposed;
    fill.push_back([&proposed](QDialog &form) {
        proposed = shown(form, "txtBELEGNR") + QLatin1Char('|') + shown(form, "txtBELEGDATUM") + QLatin1Char('|') +
                   shown(form, "txtBUCHUNGSTEXT");
        type(form, "txtAUSGABEN", QStringLiteral("23,90"));
        type(form, "txtBUCHUNGSTEXT", QStringLiteral("Reinigungsmittel"));
        save(form);
    });
    day.cmdNeu_Click();
    EXPECT_EQ(proposed, QStringLiteral("18|05.12.2026|Getränkeverkauf"));
    fill.push_back([](QDialog &form) {
        type(form, "txtEINNAHMEN", QStringLiteral("40,00"));
        type(form, "txtBELEGDATUM", QStringLiteral("06.12.2026"));
        save(form);
    });
    day.cmdNeu_Click();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_EQ(day.Grid()->RowCount(), 3);
    const auto label = [&day](const char *name) { return day.findChild<QLabel *>(QLatin1String(name))->text(); };
    EXPECT_EQ(label("lblBestand"), QStringLiteral("Aktueller Bestand: 200,60"));

    // Deleting asks first.
    day.Grid()->setRow(day.Grid()->RowOfItem(3));
    answers = {platform::vbNo};
    day.cmdLoeschen_Click();
    EXPECT_EQ(day.Grid()->RowCount(), 3);

    // The first two handed over: they leave the list, the carry-forward takes them, the stock stays.
    std::vector<std::shared_ptr<clsKASSE_BUCHUNGENItem>> chosen{box->Buchungen()->Item(1), box->Buchungen()->Item(2)};
    EXPECT_EQ(box->Uebergeben(chosen), 2);
    QCoreApplication::processEvents(); // the day follows the hand-over once control is back
    EXPECT_EQ(day.Grid()->RowCount(), 1);
    EXPECT_EQ(label("lblVortrag"), QStringLiteral("Vortrag vom: 05.12.2026: 160,60"));
    EXPECT_EQ(label("lblBestand"), QStringLiteral("Aktueller Bestand: 200,60"));

    // Through the button: the last one, after the question.
    day.Grid()->setRow(1);
    day.Grid()->SelectAll();
    answers = {platform::vbYes};
    day.cmdDrucken_Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Es wurden 1 Buchungen in die FIBU weitergegeben."));
    QCoreApplication::processEvents();
    EXPECT_EQ(day.Grid()->RowCount(), 0);
    EXPECT_EQ(label("lblVortrag"), QStringLiteral("Vortrag vom: 06.12.2026: 200,60"));
    EXPECT_EQ(label("lblBestand"), QStringLiteral("Aktueller Bestand: 200,60"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KASSE_BUCHUNGEN WHERE KZFIBU = TRUE")).toInt(), 3);

    // The cash box keeps bookings not yet in the accounting: its deletion is refused and it stays listed.
    answers = {platform::vbYes};
    list.Grid()->setRow(1);
    list.cmdLoeschen_Click();
    EXPECT_GE(errors.Count(), 1);
    EXPECT_EQ(list.Grid()->RowCount(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KASSE_EINSTELLUNGEN")).toInt(), 1);
}

// Without the right to keep the cash book the program shows no cash boxes, and a right withdrawn while it is open stops
// every command of the boxes and of a box's day before it asks or opens anything.
TEST_F(CashBookDay, WithoutTheRightToKeepTheCashBookNothingOpensNorChanges)
{
    conKASSE program;
    program.SetParentObj();
    bapiKASSE &list = *program.List();
    fill.push_back([](QDialog &form) {
        type(form, "txtNR", QStringLiteral("1"));
        type(form, "txtNAME", QStringLiteral("Vereinsheim"));
        save(form);
    });
    list.cmdNeu_Click();
    ASSERT_EQ(list.Grid()->RowCount(), 1);
    const auto box = application->Kasse_Einstellungen()->Item(1);
    fKassenBuchungenGrid day;
    day.setParentObj(box);
    fill.push_back([](QDialog &form) {
        type(form, "txtEINNAHMEN", QStringLiteral("84,50"));
        type(form, "txtBELEGNR", QStringLiteral("17"));
        type(form, "txtBELEGDATUM", QStringLiteral("05.12.2026"));
        type(form, "txtBUCHUNGSTEXT", QStringLiteral("Getränkeverkauf"));
        save(form);
    });
    day.cmdNeu_Click();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_EQ(day.Grid()->RowCount(), 1) << shownTexts().join(u'|').toStdString();
    list.Grid()->setRow(1);
    day.Grid()->setRow(1);
    day.Grid()->SelectAll();

    execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG"));
    const struct
    {
        const char *what;
        std::function<void()> command;
    } commands[] = {
        {"Kasse neu", [&] { list.cmdNeu_Click(); }},
        {"Kasse bearbeiten", [&] { list.cmdBearbeiten_Click(); }},
        {"Kasse löschen", [&] { list.cmdLoeschen_Click(); }},
        {"Übersicht", [&] { list.cmdUebersicht_Click(); }},
        {"Buchung neu", [&] { day.cmdNeu_Click(); }},
        {"Buchung bearbeiten", [&] { day.cmdBearbeiten_Click(); }},
        {"Buchung löschen", [&] { day.cmdLoeschen_Click(); }},
        {"Übergeben", [&] { day.cmdDrucken_Click(); }},
        {"Kassenbuch öffnen", [] { conKASSE().SetParentObj(); }},
    };
    for (const auto &c : commands) {
        SCOPED_TRACE(c.what);
        messages.clear();
        formsShown.clear();
        answers = {platform::vbYes};
        c.command();
        EXPECT_TRUE(formsShown.isEmpty()) << formsShown.join(u',').toStdString();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("Sie besitzen kein Recht")))
            << messages[0].text.toStdString();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KASSE_EINSTELLUNGEN")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KASSE_BUCHUNGEN WHERE KZFIBU = FALSE")).toInt(), 1);
    EXPECT_EQ(previews, 0);
}

// The voucher number is a number in the database: each letter typed into "Beleg-Nr." is refused with a message as it
// is typed, so that "K-001" never turns into 1 unseen.
// "Neu" offers the smallest number no cash box holds, never the 0 its save refuses; the save takes it as offered.
TEST_F(CashBookDay, ANewBoxIsOfferedAFreeNumber)
{
    conKASSE program;
    program.SetParentObj();
    bapiKASSE &list = *program.List();
    QStringList offered;
    const auto newBox = [&](const char *name) {
        fill.push_back([&offered, name](QDialog &form) {
            offered << shown(form, "txtNR");
            type(form, "txtNAME", QString::fromUtf8(name));
            save(form);
        });
        list.cmdNeu_Click();
    };
    newBox("Vereinsheim");
    newBox("Sportfest");
    // The first box is renumbered: its number is free again.
    execute(QStringLiteral("UPDATE KASSE_EINSTELLUNGEN SET NR = 5 WHERE NAME = 'Vereinsheim'"));
    newBox("Jugendfahrt");
    EXPECT_EQ(offered, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT NR FROM KASSE_EINSTELLUNGEN WHERE NAME = 'Jugendfahrt'")).toInt(), 1);
}

// The voucher number is a number in the database: each letter typed into "Beleg-Nr." is dropped as it is typed and
// said below the field, so that "K-001" never turns into 1 unseen; no message box opens, which would take the keys
// typed after the letter.
TEST_F(CashBookDay, LettersTypedIntoTheVoucherNumberAreDroppedAndSaidBelowTheField)
{
    const auto box = application->Kasse_Einstellungen()->Add(pattern::StatusNew);
    fKassenBuchungenGrid day;
    day.setParentObj(box);
    QString kept;
    QString said;
    fill.push_back([&kept, &said](QDialog &form) {
        form.show();
        // The booking opens in its income, which the cursor leaves for the voucher number once it holds an amount.
        auto *income = form.findChild<basisTextbox *>(QStringLiteral("txtEINNAHMEN"));
        EXPECT_TRUE(userinput::typeAndLeave(*income, QStringLiteral("10,00")));
        auto *voucher = form.findChild<basisTextbox *>(QStringLiteral("txtBELEGNR"));
        EXPECT_TRUE(userinput::typeInto(*voucher->textBox(), QStringLiteral("K-001")));
        said = voucher->refusalShown() ? voucher->refusalShown()->text() : QString();
        kept = voucher->Text();
    });
    day.cmdNeu_Click();
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(said, QStringLiteral("In diesem Feld sind nur Ziffern erlaubt."));
    EXPECT_EQ(kept, QStringLiteral("001"));
}

// A box whose link the accounting cannot follow is a box without a link: "Drucken" prints only, asks nothing and
// hands nothing over, even with "Ja" waiting for a question.
TEST_F(CashBookDay, AmountsAreReadWithTheCommercialCommaOfTheUserWhoTypesThem)
{
    admin->setKZKAUFMAENNISCHESKOMMA(true);
    admin->Apply();
    const auto box = application->Kasse_Einstellungen()->Add(pattern::StatusNew);
    fKassenBuchungenGrid day;
    day.setParentObj(box);
    QStringList amounts;
    fill.push_back([&amounts](QDialog &form) {
        for (const char *field : {"txtEINNAHMEN", "txtAUSGABEN"}) {
            auto *amount = form.findChild<basisTextbox *>(QLatin1String(field));
            amounts << (amount->CommercialComma() ? QStringLiteral("kaufmännisch") : QStringLiteral("Komma"));
        }
    });
    day.cmdNeu_Click();
    EXPECT_EQ(amounts, QStringList({QStringLiteral("kaufmännisch"), QStringLiteral("kaufmännisch")}));
}

TEST_F(CashBookDay, ABoxWhoseClientOrYearCannotBeFoundNeverHandsOver)
{
    const struct
    {
        const char *what;
        qint32 client;
        qint32 year;
    } cases[] = {
        {"no link", 0, 0},
        {"a client the accounting does not hold", 4711, 2026},
        {"a year the client does not hold", 3001, 2030},
    };
    qint32 nr = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto box = application->Kasse_Einstellungen()->Add(pattern::StatusNew);
        box->setNR(++nr);
        box->setNAME(QStringLiteral("Handkasse"));
        box->setFIBU_MANDANTNR(c.client);
        box->setFIBU_BUCHUNGSJAHR(c.year);
        box->setFIBU_KASSENKONTO(c.client > 0 ? 1000 : 0);
        box->Apply();
        const auto booking = box->Buchungen()->Add(pattern::StatusNew);
        booking->setEINNAHMEN(10);
        booking->setBELEGDATUM(day(2026, 12, 5));
        booking->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
        fKassenBuchungenGrid cashBook;
        cashBook.setParentObj(box);
        cashBook.Grid()->SelectAll();
        messages.clear();
        answers = {platform::vbYes};
        cashBook.cmdDrucken_Click();
        EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
        EXPECT_EQ(cashBook.Grid()->RowCount(), 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KASSE_BUCHUNGEN WHERE KZFIBU = TRUE")).toInt(), 0);
        EXPECT_DOUBLE_EQ(
            scalar(QStringLiteral("SELECT VORTRAG FROM KASSE_EINSTELLUNGEN WHERE ID = ?"), {box->ID()}).toDouble(), 0);
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(CashBookDay, PrintingShowsTheCashReportAndCarriesForwardOnlyOnHandOver)
{
    struct Case
    {
        int answer;
        double vortrag;
        int handed;
        int rowsLeft;
    };
    // Receipts of 50 and an expense of 20 on a carry-forward of 100: handed over, the stock of 130 is carried
    // forward once, not twice.
    for (const Case c : {Case{platform::vbNo, 100, 0, 2}, Case{platform::vbYes, 130, 2, 0}}) {
        SCOPED_TRACE(c.answer);
        const auto box = application->Kasse_Einstellungen()->Add(pattern::StatusNew);
        box->setNR(c.answer);
        box->setNAME(QStringLiteral("Vereinsheim"));
        box->setVORTRAG(100);
        box->setFIBU_MANDANTNR(3001);
        box->setFIBU_BUCHUNGSJAHR(2026);
        box->setFIBU_KASSENKONTO(1000);
        box->Apply();
        for (const auto &[receipt, expense] : {std::pair{50.0, 0.0}, std::pair{0.0, 20.0}}) {
            const auto booking = box->Buchungen()->Add(pattern::StatusNew);
            booking->setEINNAHMEN(receipt);
            booking->setAUSGABEN(expense);
            booking->setBELEGDATUM(QDateTime(QDate(2026, 12, 5), QTime()));
            booking->Apply();
        }
        ASSERT_EQ(errors.Count(), 0) << errorText();
        fKassenBuchungenGrid day;
        day.setClubSource([this] {
            return std::optional<reports::ReportClub>(reports::ReportClub{spooler, *application});
        });
        day.setParentObj(box);
        day.Grid()->SelectAll();
        previews = 0;
        messages.clear();
        answers = {c.answer};
        day.cmdDrucken_Click();
        EXPECT_EQ(errors.Count(), 0) << errorText();
        EXPECT_EQ(previews, 1);
        ASSERT_EQ(spooler.Dokumente()->Count(), 1);
        EXPECT_EQ(spooler.Dokumente()->Item(1)->Name(), QStringLiteral("Kassenbericht"));
        EXPECT_DOUBLE_EQ(
            scalar(QStringLiteral("SELECT VORTRAG FROM KASSE_EINSTELLUNGEN WHERE ID = ?"), {box->ID()}).toDouble(),
            c.vortrag);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KASSE_BUCHUNGEN WHERE KZFIBU = TRUE AND ID_KASSE = ?"),
                         {box->ID()})
                      .toInt(),
                  c.handed);
        QCoreApplication::processEvents();
        EXPECT_EQ(day.Grid()->RowCount(), c.rowsLeft);
    }
}

TEST_F(CashBookDay, TheBoxListAndTheDayShowWhatOtherWorkStoredOnceBackInTheEventLoop)
{
    conKASSE program;
    program.SetParentObj();
    bapiKASSE &list = *program.List();
    execute(QStringLiteral("INSERT INTO KASSE_EINSTELLUNGEN (ID, NR, NAME, VORTRAG) VALUES (9001, 1, 'Vereinsheim', "
                           "100)"));
    EXPECT_EQ(list.Grid()->RowCount(), 0); // not while the writer still runs
    QCoreApplication::processEvents();
    ASSERT_EQ(list.Grid()->RowCount(), 1);

    const auto box = application->Kasse_Einstellungen()->Item(1);
    fKassenBuchungenGrid day;
    day.setParentObj(box);
    ASSERT_EQ(day.Grid()->RowCount(), 0);
    execute(QStringLiteral("INSERT INTO KASSE_BUCHUNGEN (ID, ID_KASSE, KZFIBU, KZGEBUCHT, EINNAHMEN, AUSGABEN, "
                           "BELEGDATUM, BUCHUNGSTEXT) VALUES (9101, 9001, FALSE, FALSE, 20.5, 0, ?, 'Kuchenverkauf')"),
            {QDateTime(QDate(2026, 12, 5), QTime(0, 0))});
    QCoreApplication::processEvents();
    EXPECT_EQ(day.Grid()->RowCount(), 1);
    EXPECT_EQ(day.findChild<QLabel *>(QStringLiteral("lblBestand"))->text(),
              QStringLiteral("Aktueller Bestand: 120,50"));

    // The box's carry-over stored elsewhere.
    execute(QStringLiteral("UPDATE KASSE_EINSTELLUNGEN SET VORTRAG = 150, KASSENVORTRAG = ? WHERE ID = 9001"),
            {QDateTime(QDate(2026, 12, 1), QTime(0, 0))});
    QCoreApplication::processEvents();
    EXPECT_EQ(day.findChild<QLabel *>(QStringLiteral("lblVortrag"))->text(),
              QStringLiteral("Vortrag vom: 01.12.2026: 150,00"));
    EXPECT_EQ(day.findChild<QLabel *>(QStringLiteral("lblBestand"))->text(),
              QStringLiteral("Aktueller Bestand: 170,50"));
    EXPECT_EQ(day.Grid()->RowCount(), 1);
}

} // namespace
