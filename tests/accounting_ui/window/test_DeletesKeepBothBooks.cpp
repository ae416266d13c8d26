// Every delete of the accounting that would take from its books what another book or register counts, on the three
// years of ThreeYearClubFixture and what the treasurer adds to 2028 through the screens: two cash bookings handed
// over by the cash book and taken over into a batch ("Übernahme des Kassenbuches"), an asset typed into the register
// whose depreciation the run books into a batch that the batch list posts, and a member's payment posted onto his
// account. Each delete is refused with its reason, told as a notice, and nothing of either side changes, as sqlite3
// reads both files: the cash bookings stay taken over in the cash book and in the batch, the asset in the register
// with its depreciation in the books, the member's journal with its booking, and 2027 with the balances 2028 opened
// with. (A batch or booking taken over from the cash book that is not posted yet goes back to the cash book with
// its delete, as the take-over's own tests walk it.) An asset the register carried into the year is refused with the
// value the books opened its balance-sheet account with, not with the register's book value.

#include "SqliteShell.h"
#include "ThreeYearClubFixture.h"

#include "accounting/assets/AssetRun.h"
#include "accounting/assets/conFIBUANLAGEN.h"
#include "accounting/assets/fFIBUAnlagenDetails.h"
#include "accounting/batches/bapiFIBUSTAPEL.h"
#include "accounting/batches/conFIBUSTAPEL.h"
#include "accounting/entry/bapiFIBUSTAPELBUCHUNGEN.h"
#include "accounting/entry/conFIBUSBUCHEN.h"
#include "accounting/window/ClientCommands.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/posting/clsFIBUBUCHUNGENItem.h"
#include "platform/clsErrors.h"
#include "platform/DataGrid.h"
#include "shell/ErrorSink.h"
#include "tavoro/cash/clsKASSE_BUCHUNGEN.h"
#include "tavoro/cash/clsKASSE_BUCHUNGENItem.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGEN.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGENItem.h"
#include "tavoro/core/clsUSERItem.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsADRESSENItem.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>

#include <functional>

namespace {

class DeletesKeepBothBooks : public ThreeYearClubFixture
{
protected:
    void SetUp() override
    {
        ThreeYearClubFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The cash book's right: handing it over to the accounting is the cash book's own act.
        ASSERT_TRUE(application->CurrentUserItem()->setRights({122}, true)) << errorText();
        ASSERT_NO_FATAL_FAILURE(changeYear(2028));
    }

    // The rows of a query on the member database, read by sqlite3 from the file the program stored.
    QStringList memberRows(const QString &sql) { return sqliteshell::rows(application->Databasename(), sql); }

    // The cash box of the client's 2028 with two bookings of March, handed over by the cash book.
    void handOverTheCashBook()
    {
        box = cashBoxOf(2028);
        ASSERT_TRUE(box);
        std::vector<std::shared_ptr<clsKASSE_BUCHUNGENItem>> bookings;
        const struct
        {
            double in, out;
            qint32 contra, key;
            const char *text;
        } typed[] = {{119, 0, 6000, 2, "Getränke Vereinsheim"}, {0, 47.6, 6500, 4, "Getränkeeinkauf"}};
        qint32 voucher = 0;
        for (const auto &t : typed) {
            auto booking = box->Buchungen()->Add(pattern::StatusNew);
            booking->setEINNAHMEN(t.in);
            booking->setAUSGABEN(t.out);
            booking->setNR_STEUER(t.key);
            booking->setGEGENKONTO(t.contra);
            booking->setBELEGNR(++voucher);
            booking->setBELEGDATUM(conv::dateTime(QDate(2028, 3, 10 + voucher)));
            booking->setBUCHUNGSTEXT(QString::fromUtf8(t.text));
            booking->Apply();
            bookings.push_back(booking);
        }
        ASSERT_EQ(box->Uebergeben(bookings), 2) << errorText();
    }

    // "Übernahme des Kassenbuches aus der MV..." into the batch of that name.
    void takeOver(const QString &batchName)
    {
        messages.clear();
        ASSERT_NO_FATAL_FAILURE(takeOverTheCashBook(batchName));
        ASSERT_EQ(lastMessage(), QStringLiteral("Es wurden 2 Buchungen in die FIBU übertragen")) << errorText();
    }

    // An asset typed into the register's dialog ("Neu"), bought on 1 July of the current year, and the depreciation
    // run over a new batch of December.
    void buyAndDepreciate()
    {
        const qint32 jahr = accounting->MyBuchungsjahr()->JAHR();
        accounting::assets::conFIBUANLAGEN window;
        window.SetParentObj();
        formScript = [jahr](QDialog &form) {
            const auto &f = dynamic_cast<accounting::assets::fFIBUAnlagenDetails &>(form).fields();
            f.txtINVENTARNUMMER->setText(QStringLiteral("7"));
            f.txtBEZEICHNUNG->setText(QStringLiteral("Laptop"));
            f.txtBILANZPOSTEN->setText(QStringLiteral("Büro- und Geschäftsausstattung"));
            f.txtBILANZKONTO->setText(QStringLiteral("400"));
            f.txtGUVKONTO->setText(QStringLiteral("2800"));
            f.txtANSCHAFFUNG_AM->setText(QStringLiteral("01.07.%1").arg(jahr));
            f.txtANSCHAFFUNG_PREIS->setText(QStringLiteral("1.100,00"));
            f.cboAFAMETHODE->setText(QStringLiteral("linear"));
            f.txtNUTZUNGSDAUER->setText(QStringLiteral("3"));
            dynamic_cast<accounting::assets::fFIBUAnlagenDetails &>(form).XX_SatzAusNutzungsdauer();
            f.txtAFA_EJ_MONATE->setText(QStringLiteral("6"));
            click(form, "cmdOK");
        };
        window.XX_Neu();
        ASSERT_EQ(errors.Count(), 0) << errorText() << lastMessage().toStdString();
        formScript = [jahr](QDialog &form) {
            form.findChild<basisTextbox *>(QStringLiteral("txtVON"))->setText(QStringLiteral("01.12.%1").arg(jahr));
            form.findChild<basisTextbox *>(QStringLiteral("txtBIS"))->setText(QStringLiteral("31.12.%1").arg(jahr));
            click(form, "cmdFortschreibung");
        };
        ASSERT_TRUE(accounting::assets::Fortschreibung(nullptr)) << errorText();
        formScript = nullptr;
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    // A member saved on the member record, and his payment of dues booked into a batch of May: the client keeps
    // open items, so that posting writes the payment onto his account.
    void memberPayment()
    {
        client->setKZBU_OP(true);
        client->Apply();
        auto addresses = std::make_shared<clsADRESSEN>();
        addresses->setParent(application.get());
        const auto member = addresses->Add(pattern::StatusNew);
        member->setVORNAME(QStringLiteral("Anna"));
        member->setNAME1(QStringLiteral("Berger"));
        member->Apply(nullptr);
        ASSERT_EQ(errors.Count(), 0) << errorText();
        ASSERT_NO_FATAL_FAILURE(newBatch(QStringLiteral("Mai 2028"), {2028, 5, 1}, {2028, 5, 31}));
        const auto batch = batchNamed(QStringLiteral("Mai 2028"));
        auto booking = batch->Buchungen()->Add(pattern::StatusNew);
        booking->setBELEG_DAT(conv::dateTime(QDate(2028, 5, 15)));
        booking->setBELEG_NR(1);
        booking->setBUCHTEXT(QStringLiteral("Beitrag Berger"));
        booking->setKONTO(1100);
        booking->setGEGENKONTO(2000);
        booking->setHABEN_SOLL(QStringLiteral("S"));
        booking->setBETRAGSOLL(60);
        booking->setBETRAGHABEN(60);
        booking->setWKZ(QStringLiteral("EUR"));
        booking->setBUCHUNGSART(QStringLiteral("Zahlung LS"));
        booking->setID_MITGLIED(member->ID());
        booking->setID_BJOURNAL(1);
        batch->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    std::shared_ptr<clsKASSE_EINSTELLUNGENItem> box;
};

// What both books hold of what the deletes concern, as sqlite3 reads the member database and the years' files.
struct BothBooks
{
    QStringList cashBook, batchBookings, register_, memberJournal, years;
    bool operator==(const BothBooks &) const = default;
};

TEST_F(DeletesKeepBothBooks, EveryDeleteOfWhatAnotherBookCountsIsRefusedWithItsReasonAndChangesNeitherBook)
{
    if (!sqliteThere())
        GTEST_SKIP() << "sqlite3 is not installed";
    // The batches are posted in the order of their numbers: the cash book's batch, open, comes last.
    ASSERT_NO_FATAL_FAILURE(buyAndDepreciate());
    ASSERT_NO_FATAL_FAILURE(post(QStringLiteral("Fortschreibung")));
    ASSERT_NO_FATAL_FAILURE(memberPayment());
    ASSERT_NO_FATAL_FAILURE(post(QStringLiteral("Mai 2028")));
    ASSERT_NO_FATAL_FAILURE(handOverTheCashBook());
    ASSERT_NO_FATAL_FAILURE(newBatch(QStringLiteral("Kasse März 2028"), {2028, 3, 1}, {2028, 3, 31}));
    ASSERT_NO_FATAL_FAILURE(takeOver(QStringLiteral("Kasse März 2028")));

    // The batches the test added, by number from the first.
    const qint32 firstAdded = batchNamed(QStringLiteral("Fortschreibung"))->NR();
    const auto books = [this, firstAdded] {
        return BothBooks{
            memberRows(
                QStringLiteral("SELECT BUCHUNGSTEXT, KZFIBU <> 0, KZGEBUCHT <> 0 FROM KASSE_BUCHUNGEN ORDER BY ID")),
            yearRows(2028, QStringLiteral("SELECT s.NR, b.BUCHTEXT, b.KONTO, b.GEGENKONTO, b.BETRAGSOLL, b.KZGEBUCHT, "
                                          "b.ID_KASSE_BUCHUNG > 0 FROM BUCHUNGEN b JOIN STAPEL s ON s.ID = b.STAPELNR "
                                          "WHERE s.NR >= %1 ORDER BY b.ID")
                               .arg(firstAdded)),
            yearRows(2028, QStringLiteral("SELECT a.INVENTARNUMMER, a.BUCHWERT3112, z.ART, z.BETRAG FROM ANLAGEN a "
                                          "LEFT JOIN ANLAGENZUABGAENGE z ON z.ID_ANLAGE = a.ID ORDER BY z.ID")),
            memberRows(QStringLiteral("SELECT BUCH_TEXT, HABEN FROM BJOURNAL ORDER BY ID")),
            QStringList{QString::number(QFileInfo::exists(yearFile(2027))),
                        QString::number(QFileInfo::exists(yearFile(2028)))}};
    };
    const BothBooks before = books();
    ASSERT_EQ(before.cashBook,
              (QStringList{QStringLiteral("Getränke Vereinsheim|1|1"), QStringLiteral("Getränkeeinkauf|1|1")}));
    ASSERT_EQ(before.memberJournal.size(), 1) << before.memberJournal.join(u',').toStdString();
    ASSERT_FALSE(before.register_.isEmpty());

    // The error window shows what is left in the error collection; a notice shows as a message.
    shell::ErrorSink::instance().setErrors(&errors);
    const auto restore = qScopeGuard([] { shell::ErrorSink::instance().setErrors(nullptr); });
    // A list's row chosen by the text a column shows.
    const auto choose = [](platform::DataGrid &grid, const char *column, const QString &text) {
        for (int row = 1; row <= grid.RowCount(); ++row)
            if (grid.CellText(row, QLatin1String(column)) == text) {
                grid.setRow(row);
                return true;
            }
        return false;
    };
    const struct
    {
        const char *what;
        std::function<void()> remove;
        QString notice;
    } cases[] = {
        {"an asset whose depreciation the run booked and the batch list posted",
         [&] {
             accounting::assets::conFIBUANLAGEN window;
             window.SetParentObj();
             ASSERT_TRUE(choose(*window.Grid(), "BEZEICHNUNG", QStringLiteral("Laptop")));
             window.XX_Loeschen();
         },
         // 1.100,00 at 33,33 % for six months.
         QStringLiteral("Die Anlage 7 \"Laptop\" kann nicht gelöscht werden: die Fortschreibung hat ihre Abschreibung "
                        "von 183,32 gebucht, die in der Finanzbuchhaltung steht. Scheidet die Anlage aus, erfassen "
                        "Sie bitte einen Abgang.")},
        {"the year whose balances the next one opened with",
         [&] {
             ASSERT_NO_FATAL_FAILURE(changeYear(2027));
             accounting::window::BJLoeschen(nullptr);
         },
         QStringLiteral("Das Buchungsjahr 2027 kann nicht gelöscht werden, denn andere Bücher zählen, was es "
                        "enthält:\n- seine Schlusssalden sind als EB-Buchungen ins Buchungsjahr 2028 vorgetragen")},
        {"the year of the cash bookings and the member's payment",
         [&] {
             ASSERT_NO_FATAL_FAILURE(changeYear(2028));
             accounting::window::BJLoeschen(nullptr);
         },
         QStringLiteral("Das Buchungsjahr 2028 kann nicht gelöscht werden, denn andere Bücher zählen, was es "
                        "enthält:\n- 2 Buchung(en) wurden aus dem Kassenbuch übernommen, das sie als übertragen "
                        "führt\n- 1 verbuchte Buchung(en) stehen auf Mitgliedskonten")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        formsShown.clear();
        answers = {platform::vbYes, platform::vbYes};
        c.remove();
        ASSERT_FALSE(HasFatalFailure());
        QCoreApplication::processEvents();
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back().text.toStdString(), c.notice.toStdString());
        EXPECT_EQ(messages.back().title, QStringLiteral("Hinweis")) << messages.back().text.toStdString();
        EXPECT_FALSE(formsShown.contains(QStringLiteral("fError"))) << "no error window";
        EXPECT_EQ(errors.Count(), 0) << errorText();
        EXPECT_TRUE(books() == before) << "neither book changed";
        errors.Clear();
    }

    // What is posted is not offered for deleting at all: neither the batch of the member's payment nor, through the
    // booking entry, its booking.
    accounting::batches::conFIBUSTAPEL list;
    list.SetParentObj();
    ASSERT_TRUE(choose(*list.list()->grid(), "NAME", QStringLiteral("Mai 2028")));
    for (const char *command : {"cmdLoeschen", "cmdStapelBearbeiten"})
        EXPECT_FALSE(list.list()->findChild<QPushButton *>(QLatin1String(command))->isEnabled()) << command;
    list.list()->preparePopup();
    for (const char *entry : {"mnuPopUpLoeschen", "mnuPopUpStapelBearbeiten"})
        EXPECT_FALSE(list.list()->popup()->findChild<QAction *>(QLatin1String(entry))->isEnabled()) << entry;
}

// An asset bought in 2027, whose depreciation of 183,32 the run booked and the batch list posted, carried into 2028
// ("Übertragen ins nächste BJ") with its book value of 916,68, after which "EB-Buchungen Sachkonten" carries 2027's
// closing balances into 2028 again: its delete in 2028 quotes what the books opened its balance-sheet account 0400
// with, the posted depreciation (the purchase was never booked), and neither the register nor the books change.
TEST_F(DeletesKeepBothBooks, AnAssetCarriedIntoTheYearIsRefusedWithWhatTheBooksOpenedItsAccountWith)
{
    if (!sqliteThere())
        GTEST_SKIP() << "sqlite3 is not installed";
    ASSERT_NO_FATAL_FAILURE(changeYear(2027));
    ASSERT_NO_FATAL_FAILURE(buyAndDepreciate());
    ASSERT_NO_FATAL_FAILURE(post(QStringLiteral("Fortschreibung")));
    answers = {platform::vbYes};
    accounting::assets::InsNaechsteBJ(nullptr);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_NO_FATAL_FAILURE(changeYear(2028));
    ASSERT_EQ(yearRows(2028, QStringLiteral("SELECT INVENTARNUMMER, BUCHWERT0101 FROM ANLAGEN")),
              QStringList{QStringLiteral("7|916.68")});

    // The closing balances of 2027 carried into 2028 once more: the difference goes into a batch of its own.
    ASSERT_EQ(carryOpeningBalances().toStdString(),
              "Die EB-Buchungen dieses Buchungsjahres waren schon gebucht. Übernommen wurden die Differenzen zu den "
              "Schlusssalden 2027 (1 Buchungen).")
        << errorText();
    {
        accounting::batches::conFIBUSTAPEL batches;
        batches.SetParentObj();
        platform::DataGrid &grid = *batches.list()->grid();
        int open = 0;
        for (int row = 1; row <= grid.RowCount(); ++row)
            if (grid.CellText(row, QStringLiteral("STATUS")) == QLatin1String("offen"))
                open = row;
        ASSERT_GT(open, 0);
        grid.setRow(open);
        messages.clear();
        answers = {platform::vbYes};
        click(*batches.list(), "cmdVerbuchen");
        ASSERT_TRUE(lastMessage().startsWith(QStringLiteral("Es wurden "))) << lastMessage().toStdString();
    }
    ASSERT_EQ(yearRows(2028, QStringLiteral("SELECT HABEN_SOLL, BETRAGHABEN FROM BUCHUNGEN WHERE KONTO = 400 AND "
                                            "GEGENKONTO = 9000 AND KZGEBUCHT <> 0")),
              QStringList{QStringLiteral("H|183.32")});

    const auto stored = [this] {
        return QStringList{
            yearRows(2028, QStringLiteral("SELECT * FROM ANLAGEN")).join(u'\n'),
            yearRows(2028, QStringLiteral("SELECT * FROM ANLAGENZUABGAENGE")).join(u'\n'),
            yearRows(2028, QStringLiteral("SELECT COUNT(*), TOTAL(BETRAGSOLL) FROM BUCHUNGEN")).join(u'\n')};
    };
    const QStringList before = stored();
    shell::ErrorSink::instance().setErrors(&errors);
    const auto restore = qScopeGuard([] { shell::ErrorSink::instance().setErrors(nullptr); });
    messages.clear();
    formsShown.clear();
    answers = {platform::vbYes};
    accounting::assets::conFIBUANLAGEN window;
    window.SetParentObj();
    ASSERT_EQ(window.Grid()->RowCount(), 1);
    window.Grid()->setRow(1);
    window.XX_Loeschen();
    QCoreApplication::processEvents();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text.toStdString(),
              "Die Anlage 7 \"Laptop\" kann nicht gelöscht werden: sie stand zum Beginn des Buchungsjahres im "
              "Anlagenverzeichnis, und ihr Bilanzkonto 0400 steht in den Eröffnungswerten der Finanzbuchhaltung mit "
              "183,32 im Haben. Scheidet die Anlage aus, erfassen Sie bitte einen Abgang.");
    EXPECT_EQ(messages.back().title, QStringLiteral("Hinweis"));
    EXPECT_FALSE(formsShown.contains(QStringLiteral("fError")));
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(stored(), before) << "neither the register nor the books changed";
}

} // namespace
