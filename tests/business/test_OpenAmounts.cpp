// Every road that books on a member account, or changes whose account pays, leaves the open amounts of every address
// as its journals hold them: OFFEN what its own account owes, OFFEN_ZAHLER what its payer's owes. And every road that
// takes bookings out takes the settlement of a dues key with them, so that a payment is never lost to the next
// collection. Anna pays for herself and for Ben, Carl and Dora for themselves; each case starts with every amount as
// the journals hold it, and the sqlite3 shell reads back what each write left.

#include "CollectionRunFixture.h"
#include "DebitPositionFixture.h"
#include "OpenAmountsCheck.h"

#include "tavoro/collection/CollectionBankFile.h"
#include "tavoro/core/Housekeeping.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsARBEITSDIENST_SETZEN.h"

#include <functional>
#include <ostream>

namespace {

class AccountsClub : public CollectionRunFixture
{
public:
    using ClubFixture::application;
    using ClubFixture::execute;
    using ClubFixture::folder;
    using ClubFixture::scalar;
    using CollectionRunFixture::newRun;

    void SetUp() override
    {
        CollectionRunFixture::SetUp();
        addPayersForEveryRun();
        // Carl's invoice at the first level and 40 days old: the next dunning raises it to the second, with a fee.
        execute(QStringLiteral("UPDATE RECHNUNGEN SET MAHNSTUFE = 1, DATUM = ? WHERE ID = 70"),
                {conv::dateTime(platform::today().addDays(-40))});
        execute(openamounts::agreeStatement());
    }

    // The address of that key as the record window reads it (its ID is its key), a booking as the account sheet does.
    std::shared_ptr<clsADRESSENItem> address(qint32 adrInr) { return heldRow<clsADRESSEN>(adrInr); }
    std::shared_ptr<clsBJOURNALItem> booking(qint32 id) { return heldRow<clsBJOURNAL>(id); }

    // A cash payment on the dues key as the manual booking enters it from the member's account: on his payer's
    // account, for him.
    void pay(qint32 member, qint32 payer, double amount)
    {
        const auto payment = address(member)->Kontobuchungen()->Add(pattern::StatusNew);
        payment->setADR_INR(payer);
        payment->setMITGL_NR(1000 + member);
        payment->setART(QStringLiteral("1"));
        payment->setBS_NR(10);
        payment->setBUCH_DAT(day(2026, 12, 1));
        payment->setHABEN(amount);
        payment->setBuch_Text(QStringLiteral("Barzahlung"));
        payment->Apply();
    }
    void payForBen() { pay(2, 1, 0.30); }

    // Dora's bookings as "ID:processed", a cash payment named by its text.
    QStringList dorasMarks()
    {
        return sqliteshell::rows(
            databasePath, QStringLiteral("SELECT CASE WHEN BUCH_TEXT = 'Barzahlung' COLLATE BINARY THEN BUCH_TEXT "
                                         "ELSE ID END || ':' || (IFNULL(BJOKZVERARBEITET, 0) <> 0) FROM BJOURNAL "
                                         "WHERE ADR_INR = 4 ORDER BY ID"));
    }

    std::shared_ptr<clsBEITRAGSEINZUEGEItem> run;
    std::shared_ptr<clsSOLLSTELLUNGENItem> debitRun;
};

struct BookingRoad
{
    const char *name;
    // What the club holds before (a run to undo, a booking to settle); then the write of the road.
    std::function<void(AccountsClub &)> before;
    std::function<void(AccountsClub &)> write;
};

void PrintTo(const BookingRoad &road, std::ostream *os)
{
    *os << road.name;
}

class OpenAmounts : public AccountsClub, public ::testing::WithParamInterface<BookingRoad>
{
};

TEST_P(OpenAmounts, EveryRoadLeavesTheAmountsTheJournalsHold)
{
    const BookingRoad &road = GetParam();
    if (road.before)
        road.before(*this);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    const QStringList before = openamounts::all(databasePath);
    ASSERT_EQ(openamounts::disagreeing(databasePath), QStringList());

    road.write(*this);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_NE(openamounts::all(databasePath), before) << "the road changed no account";
    EXPECT_EQ(openamounts::disagreeing(databasePath), QStringList());
}

const BookingRoad bookingRoads[] = {
    {"ManualPaymentForAMemberPaidFor", nullptr, [](AccountsClub &t) { t.payForBen(); }},
    {"BookingCorrected", nullptr,
     [](AccountsClub &t) {
         const auto booking = t.booking(101);
         booking->setSOLL(20);
         booking->Apply();
     }},
    {"BookingDeleted", nullptr,
     [](AccountsClub &t) {
         const auto booking = t.booking(102);
         booking->setStatus(pattern::StatusDeleted);
         booking->Apply();
     }},
    {"DebitRun", nullptr,
     [](AccountsClub &t) {
         t.debitRun = debitposition::newDebitRun(*t.application, day(2026, 1, 15));
         t.debitRun->Execute(nullptr, false);
     }},
    {"DebitRunUndone",
     [](AccountsClub &t) {
         t.debitRun = debitposition::newDebitRun(*t.application, day(2026, 1, 15));
         t.debitRun->Execute(nullptr, false);
         t.payForBen();
     },
     [](AccountsClub &t) { t.debitRun->Undo(); }},
    {"BankFileCredits",
     [](AccountsClub &t) {
         t.run = t.newRun(clsBEITRAGSEINZUEGEItem::Lastschrift);
         t.run->Execute(nullptr, false);
     },
     [](AccountsClub &t) {
         const collection::BankFile file = collection::writeBankFile(*t.run, t.folder.path());
         EXPECT_TRUE(file.ok) << file.Fehler.join(u'\n').toStdString();
     }},
    {"DunningFee", nullptr,
     [](AccountsClub &t) {
         t.run = t.newRun(clsBEITRAGSEINZUEGEItem::Mahnlauf);
         t.run->setOPOSDATUM(conv::dateTime(platform::today()));
         t.run->Execute(nullptr, false);
     }},
    {"DunningUndone",
     [](AccountsClub &t) {
         t.run = t.newRun(clsBEITRAGSEINZUEGEItem::Mahnlauf);
         t.run->setOPOSDATUM(conv::dateTime(platform::today()));
         t.run->Execute(nullptr, false);
     },
     [](AccountsClub &t) { t.run->Undo(); }},
    {"WorkDutyChargeOfAMemberPaidFor",
     [](AccountsClub &t) {
         t.execute(QStringLiteral("UPDATE ABTEILUNGEN SET ARBD_SOLL = 4, ARBD_IST = 1, ARBD_GELDWERT = 10 WHERE "
                                  "ADR_INR = 2"));
     },
     [](AccountsClub &t) {
         const auto charge = t.application->ARBEITSDIENST_SETZEN();
         charge->SELEKTIONSTYP = 1;
         EXPECT_GE(charge->Execute(nullptr, 2), 1);
     }},
    {"PayerChangedOnTheRecord", nullptr,
     [](AccountsClub &t) {
         const auto ben = t.address(2);
         ben->setZAHL_ADINR(2);
         ben->Apply();
     }},
    {"UnknownKindTakenForDues",
     [](AccountsClub &t) {
         t.execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, MITGL_NR, ART, SOLL, HABEN, BS_NR, BUCH_TEXT) "
                                  "VALUES (900, 1, 1001, '7', 5, 0, 10, 'Alt')"));
     },
     [](AccountsClub &t) { members::clubHousekeeping(*t.application); }},
};

INSTANTIATE_TEST_SUITE_P(Roads, OpenAmounts, ::testing::ValuesIn(bookingRoads),
                         [](const ::testing::TestParamInfo<BookingRoad> &info) {
                             return std::string(info.param.name);
                         });

struct RemovalCase
{
    const char *name;
    std::function<void(AccountsClub &)> before;
    std::function<void(AccountsClub &)> removal;
    QStringList marks; // Dora's bookings afterwards, "ID:processed"
};

void PrintTo(const RemovalCase &removal, std::ostream *os)
{
    *os << removal.name;
}

class SettlementsOfRemovedBookings : public AccountsClub, public ::testing::WithParamInterface<RemovalCase>
{
};

// Dora owes 12,34 on her key (booking 106) and pays it, or the run's 30,00 with it: the payment settles the key and
// marks its bookings processed. Taking out one of them leaves the key unsettled, its bookings open again; a key whose
// marks did not come to 0 before (a debit marked by hand) keeps them.
TEST_P(SettlementsOfRemovedBookings, ABookingTakenOutTakesItsSettlementWithIt)
{
    const RemovalCase &c = GetParam();
    c.before(*this);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    c.removal(*this);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(dorasMarks(), c.marks);
    EXPECT_EQ(openamounts::disagreeing(databasePath), QStringList());
}

const RemovalCase removals[] = {
    {"DebitRunUndoneAfterItsDebitWasPaid",
     [](AccountsClub &t) {
         t.debitRun = debitposition::newDebitRun(*t.application, day(2026, 1, 15));
         t.debitRun->Execute(nullptr, false);
         t.pay(4, 4, 42.34);
     },
     [](AccountsClub &t) { t.debitRun->Undo(); }, QStringList{"106:0", "Barzahlung:0"}},
    {"PaymentDeleted", [](AccountsClub &t) { t.pay(4, 4, 12.34); },
     [](AccountsClub &t) {
         const auto payment = t.booking(t.scalar(QStringLiteral("SELECT MAX(ID) FROM BJOURNAL")).toInt());
         payment->setStatus(pattern::StatusDeleted);
         payment->Apply();
     },
     QStringList{"106:0"}},
    {"BookingDeletedBesideADebitMarkedByHand",
     [](AccountsClub &t) {
         t.execute(QStringLiteral("UPDATE BJOURNAL SET BJOKZVERARBEITET = TRUE WHERE ID = 106"));
         t.execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, MITGL_NR, ART, SOLL, HABEN, BS_NR, BUCH_TEXT, "
                                  "BJOKZVERARBEITET) VALUES (107, 4, 1004, '1', 5, 0, 10, 'Gebühr', FALSE)"));
         t.execute(openamounts::agreeStatement());
     },
     [](AccountsClub &t) {
         const auto booking = t.booking(107);
         booking->setStatus(pattern::StatusDeleted);
         booking->Apply();
     },
     QStringList{"106:1"}},
};

INSTANTIATE_TEST_SUITE_P(Removals, SettlementsOfRemovedBookings, ::testing::ValuesIn(removals),
                         [](const ::testing::TestParamInfo<RemovalCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
