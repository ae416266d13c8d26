// A member whose money the accounting holds, deleted from the address list ("Adressen › Löschen"), here and in a
// second program, on the three years of ThreeYearClubFixture with the client keeping open items: the accounting's
// rows that name a member, each for two members of their own, are a payment of dues, a donation and an invoice
// payment, booked into a batch that the batch list posts (which writes them onto the member's account), a payment in
// a batch not posted yet, and a cash booking that names the member's number, handed over by the cash book and taken
// over into a batch. One rule decides for every row: a booking of the accounting that names the member keeps her,
// and the refusal names it (voucher, batch, year, client) and what can be done; the cash booking names no member of
// the accounting, and she goes with both books as they were. After every delete the books agree, as sqlite3 reads
// both files: every member a booking names exists, every posted member booking has its row on the member's account
// and every such row its booking, and every cash booking taken over its booking.

#include "SqliteShell.h"
#include "ThreeYearClubFixture.h"
#include "WithOtherUser.h"

#include "accounting/MembersInTheBooks.h"
#include "controls/bapiADRGrid.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/posting/clsFIBUBUCHUNGENItem.h"
#include "members/addresses/AddressScreens.h"
#include "members/addresses/conADR.h"
#include "platform/DataGrid.h"
#include "shell/ErrorSink.h"
#include "tavoro/cash/clsKASSE_BUCHUNGEN.h"
#include "tavoro/cash/clsKASSE_BUCHUNGENItem.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGEN.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGENItem.h"
#include "tavoro/collection/clsRECHNUNGEN.h"
#include "tavoro/collection/clsRECHNUNGEN_POS.h"
#include "tavoro/collection/clsRECHNUNGENItem.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsUSERItem.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsADRESSENItem.h"

#include <functional>
#include <map>

namespace {

// The rights to delete an address and to keep the cash book.
constexpr qint32 deleteAddresses = 103;
constexpr qint32 keepTheCashBook = 122;

class MembersInTheBooks : public WithOtherUser<ThreeYearClubFixture>
{
protected:
    void SetUp() override
    {
        WithOtherUser<ThreeYearClubFixture>::SetUp();
        if (HasFatalFailure())
            return;
        accounting::installMembersInTheBooks();
        members::addresses::registerScreens();
        ASSERT_TRUE(application->CurrentUserItem()->setRights({deleteAddresses, keepTheCashBook}, true)) << errorText();
        // A notice shows as a message; an error would show the error window.
        shell::ErrorSink::instance().setErrors(&errors);
        // Started before the club's state is made, which both programs then read from its files. The member root is
        // opened anew for it; where the old one was the program's current club on the test's start, the new one is.
        const bool wasCurrent = previousApplication == application.get();
        ASSERT_NO_FATAL_FAILURE(startOtherUser([this](const QString &command) {
            reopenRoots();
            return deleteFromTheList(command.toInt());
        }));
        if (wasCurrent)
            previousApplication = application.get();
        reopenRoots();
        ASSERT_NO_FATAL_FAILURE(changeYear(2028));
    }

    void TearDown() override
    {
        other.end();
        module.reset();
        shell::ErrorSink::instance().setErrors(nullptr);
        WithOtherUser<ThreeYearClubFixture>::TearDown();
    }

    // The member root was opened anew for the other program: the accounting is opened anew on it, once.
    void reopenRoots()
    {
        basAllgemein::setCurrentApplication(application.get());
        if (accounting && accounting->myCurrentUser() == application->CurrentUserItem().get())
            return;
        accounting.reset();
        openAccounting();
        client = accounting->MyMandant();
    }

    // "Adressen › Löschen" on the member of that record ID, asked "Ja": what the program showed.
    QString deleteFromTheList(qint32 id)
    {
        messages.clear();
        errors.Clear();
        const auto list = std::make_shared<clsADRESSEN>();
        list->setParent(application.get());
        list->OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN ORDER BY NAME1 ASC"));
        module = std::make_unique<members::addresses::conADR>();
        module->resize(1000, 600);
        module->setParentObj(list);
        platform::DataGrid &grid = *module->Grid()->Grid();
        for (int row = 1; row <= grid.RowCount(); ++row)
            if (grid.CellText(row, QStringLiteral("perADR_INR")) == QString::number(id))
                grid.setRow(row);
        answers = {platform::vbYes};
        module->Delete();
        QCoreApplication::processEvents();
        QStringList shown;
        for (const ShownMessage &message : messages)
            shown << message.text;
        if (errors.Count() > 0)
            shown << QStringLiteral("Fehler: ") + errorText();
        messages.clear();
        errors.Clear();
        return shown.join(QStringLiteral(" | "));
    }

    // A member saved as the record window saves one, with her member number.
    std::shared_ptr<clsADRESSENItem> member(qint32 nr, const QString &firstName)
    {
        const auto list = std::make_shared<clsADRESSEN>();
        list->setParent(application.get());
        const auto address = list->Add(pattern::StatusNew);
        address->setVORNAME(firstName);
        address->setNAME1(QStringLiteral("Mitglied"));
        address->setMITGL_NR(nr);
        address->setGEBTAG(conv::dateTime(QDate(1980, 5, 24)));
        address->setZAHLART(QStringLiteral("RE"));
        address->Apply();
        EXPECT_EQ(errors.Count(), 0) << errorText();
        return address;
    }

    // An open invoice of the member over 40,00 on dues key 1.
    qint32 invoiceOf(clsADRESSENItem &address)
    {
        const auto invoice = address.RechnungenOffen()->Add(pattern::StatusNew);
        invoice->setDatum(conv::dateTime(QDate(2028, 4, 1)));
        const auto position = invoice->Positionen()->Add(pattern::StatusNew);
        position->setBS_NR(1);
        position->setBETRAG(40);
        invoice->Apply();
        EXPECT_EQ(errors.Count(), 0) << errorText();
        return invoice->ID();
    }

    // A booking of 40,00 into the bank account for the member, of the kind and with its link, as the booking entry
    // stores it, saved with its batch.
    void bookFor(const QString &batchName, const clsADRESSENItem &address, const QString &kind, qint32 link,
                 const QDate &day)
    {
        const auto batch = batchNamed(batchName);
        ASSERT_TRUE(batch);
        const auto booking = batch->Buchungen()->Add(pattern::StatusNew);
        booking->setBELEG_DAT(conv::dateTime(day));
        booking->setBELEG_NR(address.MITGL_NR());
        booking->setBUCHTEXT(QStringLiteral("%1 %2").arg(kind, address.VORNAME()));
        booking->setKONTO(1100);
        booking->setGEGENKONTO(2000);
        booking->setHABEN_SOLL(QStringLiteral("S"));
        booking->setBETRAGSOLL(40);
        booking->setBETRAGHABEN(40);
        booking->setWKZ(QStringLiteral("EUR"));
        booking->setBUCHUNGSART(kind);
        booking->setID_MITGLIED(address.ID());
        if (kind == QLatin1String("Spende"))
            booking->setID_SPENDE(link);
        else
            booking->setID_BJOURNAL(link);
        batch->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    // The cash box of 2028, with a takings of 12,50 for each member's number, handed over by the cash book and
    // taken over into the batch of that name ("Übernahme des Kassenbuches").
    void cashOf(const std::vector<std::shared_ptr<clsADRESSENItem>> &payers, const QString &batchName)
    {
        const auto box = cashBoxOf(2028);
        ASSERT_TRUE(box);
        box->setKZMITGLIEDSNR(true);
        box->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
        std::vector<std::shared_ptr<clsKASSE_BUCHUNGENItem>> bookings;
        for (const auto &payer : payers) {
            const auto booking = box->Buchungen()->Add(pattern::StatusNew);
            booking->setEINNAHMEN(12.5);
            booking->setGEGENKONTO(6000);
            booking->setBELEGNR(payer->MITGL_NR());
            booking->setMitgliedsnummer(qint32(payer->MITGL_NR()));
            booking->setBELEGDATUM(conv::dateTime(QDate(2028, 7, 3)));
            booking->setBUCHUNGSTEXT(QStringLiteral("Getränke ") + payer->VORNAME());
            booking->Apply();
            bookings.push_back(booking);
        }
        ASSERT_EQ(box->Uebergeben(bookings), qint32(bookings.size())) << errorText();
        messages.clear();
        ASSERT_NO_FATAL_FAILURE(takeOverTheCashBook(batchName));
        ASSERT_EQ(lastMessage(), QStringLiteral("Es wurden %1 Buchungen in die FIBU übertragen").arg(payers.size()));
    }

    QStringList memberRows(const QString &sql) { return sqliteshell::rows(application->Databasename(), sql); }

    // How the two books disagree, as sqlite3 reads their files; empty when they agree.
    QStringList disagreements()
    {
        QStringList found;
        const QStringList members = memberRows(QStringLiteral("SELECT ID FROM ADRESSEN"));
        const QStringList named = yearRows(2028, QStringLiteral("SELECT DISTINCT ID_MITGLIED FROM BUCHUNGEN WHERE "
                                                                "ID_MITGLIED > 0"));
        for (const QString &id : named)
            if (!members.contains(id))
                found << QStringLiteral("eine Buchung nennt das Mitglied %1, das es nicht gibt").arg(id);
        // The posted member bookings, and the rows on the members' accounts that the posting wrote for them.
        const QStringList posted = yearRows(2028, QStringLiteral("SELECT ID FROM BUCHUNGEN WHERE ID_MITGLIED > 0 AND "
                                                                 "KZGEBUCHT <> 0 ORDER BY ID"));
        const QStringList journal = memberRows(QStringLiteral("SELECT BJOID_ID FROM BJOURNAL WHERE BJOID_ID > 0 ORDER "
                                                              "BY BJOID_ID"));
        if (posted != journal)
            found << QStringLiteral("verbuchte Buchungen %1, Mitgliedskonten %2")
                         .arg(posted.join(u','), journal.join(u','));
        const QStringList transferred = memberRows(QStringLiteral("SELECT ID FROM KASSE_BUCHUNGEN WHERE KZGEBUCHT <> 0 "
                                                                  "ORDER BY ID"));
        const QStringList taken = yearRows(2028, QStringLiteral("SELECT ID_KASSE_BUCHUNG FROM BUCHUNGEN WHERE "
                                                                "ID_KASSE_BUCHUNG > 0 ORDER BY ID_KASSE_BUCHUNG"));
        if (transferred != taken)
            found << QStringLiteral("Kassenbuchungen übertragen %1, übernommen %2")
                         .arg(transferred.join(u','), taken.join(u','));
        return found;
    }

    std::unique_ptr<members::addresses::conADR> module;
};

const QString deleteQuestion = QStringLiteral("Adreß-/Mitglieds- und Zahlerdaten löschen?");

// The refusal for one booking that names the member.
QString keptBy(const QString &label, const QString &kind, qint32 batchNr, bool posted)
{
    return QStringLiteral("Dieses Mitglied kann nicht gelöscht werden, da Buchungen der Finanzbuchhaltung es "
                          "nennen:\n- %1, %2, im Stapel %3 des Buchungsjahres 2028 (Mandant TSV Dreijahr), %4\n")
               .arg(label, kind)
               .arg(batchNr)
               .arg(posted ? QStringLiteral("verbucht") : QStringLiteral("noch nicht verbucht")) +
           (posted ? QStringLiteral("Eine verbuchte Buchung steht auf seinem Konto und bleibt in den Büchern; das "
                                    "Mitglied bleibt deshalb erhalten (tragen Sie gegebenenfalls seinen Austritt ein).")
                   : QStringLiteral("Eine noch nicht verbuchte Buchung können Sie unter \"Buchungen bearbeiten\" ohne "
                                    "Mitgliedsnummer speichern oder löschen; danach kann das Mitglied gelöscht "
                                    "werden."));
}

TEST_F(MembersInTheBooks, EveryRowOfTheAccountingThatNamesAMemberKeepsHerAndTheBooksAgreeAfterEveryDelete)
{
    if (!sqliteThere())
        GTEST_SKIP() << "sqlite3 is not installed";
    client->setKZBU_OP(true);
    client->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();

    // Two members for each row: the first deleted here, the second by the other program.
    struct Kind
    {
        const char *what;
        const char *kind; // the booking's kind; none for the cash booking
        bool posted;
        std::shared_ptr<clsADRESSENItem> members[2];
    };
    Kind kinds[] = {{"a payment of dues, posted", "Zahlung LS", true, {}},
                    {"a donation, posted", "Spende", true, {}},
                    {"an invoice payment, posted", "Zahlung RE", true, {}},
                    {"a payment in a batch not posted yet", "Zahlung LS", false, {}},
                    {"a cash booking naming her number, taken over", nullptr, false, {}}};
    qint32 nr = 100;
    for (Kind &kind : kinds)
        for (auto &made : kind.members) {
            ++nr;
            made = member(nr, QStringLiteral("Vorname%1").arg(nr));
            ASSERT_TRUE(made);
        }
    ASSERT_NO_FATAL_FAILURE(newBatch(QStringLiteral("Mitglieder Mai 2028"), {2028, 5, 1}, {2028, 5, 31}));
    for (const Kind &kind : kinds) {
        if (!kind.kind || !kind.posted)
            continue;
        for (const auto &made : kind.members) {
            const QString type = QString::fromUtf8(kind.kind);
            const qint32 link = type == QLatin1String("Zahlung RE") ? invoiceOf(*made) : 1;
            ASSERT_NO_FATAL_FAILURE(bookFor(QStringLiteral("Mitglieder Mai 2028"), *made, type, link, {2028, 5, 15}));
        }
    }
    ASSERT_NO_FATAL_FAILURE(post(QStringLiteral("Mitglieder Mai 2028")));
    ASSERT_NO_FATAL_FAILURE(newBatch(QStringLiteral("Mitglieder Juni 2028"), {2028, 6, 1}, {2028, 6, 30}));
    for (const auto &made : kinds[3].members)
        ASSERT_NO_FATAL_FAILURE(
            bookFor(QStringLiteral("Mitglieder Juni 2028"), *made, QStringLiteral("Zahlung LS"), 1, {2028, 6, 15}));
    ASSERT_NO_FATAL_FAILURE(newBatch(QStringLiteral("Kasse Juli 2028"), {2028, 7, 1}, {2028, 7, 31}));
    ASSERT_NO_FATAL_FAILURE(cashOf({kinds[4].members[0], kinds[4].members[1]}, QStringLiteral("Kasse Juli 2028")));
    ASSERT_EQ(disagreements(), QStringList());
    ASSERT_EQ(memberRows(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL WHERE BJOID_ID > 0")),
              QStringList{QStringLiteral("6")});

    const std::map<bool, qint32> batchOf{{true, batchNamed(QStringLiteral("Mitglieder Mai 2028"))->NR()},
                                         {false, batchNamed(QStringLiteral("Mitglieder Juni 2028"))->NR()}};
    for (const Kind &kind : kinds) {
        for (int who = 0; who < 2; ++who) {
            const clsADRESSENItem &made = *kind.members[who];
            SCOPED_TRACE(std::string(kind.what) + (who == 0 ? ", alone" : ", from the other program"));
            const QString shown = who == 0 ? deleteFromTheList(made.ID()) : other.ask(QString::number(made.ID()));
            const bool kept = kind.kind != nullptr;
            const QString day = kind.posted ? QStringLiteral("15.05.2028") : QStringLiteral("15.06.2028");
            const QString label = QStringLiteral("Beleg %1 vom %2 (%3 %4)")
                                      .arg(made.MITGL_NR())
                                      .arg(day, QString::fromUtf8(kind.kind ? kind.kind : ""), made.VORNAME());
            QString expected =
                kept ? deleteQuestion + QStringLiteral(" | ") +
                           keptBy(label, QString::fromUtf8(kind.kind), batchOf.at(kind.posted), kind.posted)
                     : deleteQuestion;
            // The other program answers in one line.
            if (who == 1)
                expected.replace(u'\n', u' ');
            EXPECT_EQ(shown.toStdString(), expected.toStdString());
            EXPECT_EQ(memberRows(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE ID = %1").arg(made.ID())),
                      QStringList{kept ? QStringLiteral("1") : QStringLiteral("0")});
            EXPECT_EQ(disagreements(), QStringList());
        }
    }
    // The cash bookings stay in both books as they were, with the numbers of who paid.
    EXPECT_EQ(memberRows(QStringLiteral("SELECT MITGLIEDSNUMMER, KZGEBUCHT <> 0 FROM KASSE_BUCHUNGEN ORDER BY ID")),
              (QStringList{QStringLiteral("%1|1").arg(kinds[4].members[0]->MITGL_NR()),
                           QStringLiteral("%1|1").arg(kinds[4].members[1]->MITGL_NR())}));
}

} // namespace
