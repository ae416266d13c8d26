#pragma once
// A client with two fiscal years, each with a small chart (cash, bank, input and output tax, an expense and an
// income account; the opening-balance account 9000, its fixed account of TYP 1, come with every year), and the bookings
// of the first year with tax as the posting screens write them, with each account's balance reckoned by hand from them.

#include "FibuFixture.h"
#include "HledgerCheck.h"

#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/masterdata/clsFIBUSTEUERFESTKONTEN.h"
#include "fibu/masterdata/clsFIBUSTEUERSAETZE.h"
#include "fibu/posting/AccountBalance.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"

#include <map>
#include <tuple>

inline money::Amount euro(double value)
{
    return money::Amount::fromDouble(value);
}

// One booking as the posting screens write it.
struct BookingRow
{
    QDate date;
    QString side;
    qint32 konto;
    qint32 gegenkonto;
    double soll;
    double haben;
    qint32 steuerkonto = 0;
    double steuer = 0;
    bool posted = true;
    qint32 kostenstelle1 = 0;
    qint32 kostenstelle2 = 0;
};

// A club's year with a small chart, its opening-balance account 9000 and a batch of bookings with tax.
class FibuBalances : public FibuFixture
{
protected:
    void SetUp() override
    {
        FibuFixture::SetUp();
        if (HasFatalFailure())
            return;
        makeClient(2025);
    }

    // The client's fiscal year, first and last day; a calendar year here.
    virtual QString fiscalStart() const { return QStringLiteral("01.01"); }
    virtual QString fiscalEnd() const { return QStringLiteral("31.12"); }

    void makeClient(qint32 first)
    {
        const QString von = fiscalStart();
        const QString bis = fiscalEnd();
        client = clientWithYears(3001, {first, first + 1}, von, bis);
        ASSERT_EQ(errors.Count(), 0) << errorText();
        application->setMandantNummer(3001);
        application->setBuchungsjahrNummer(first);
        previous = application->MyBuchungsjahr();
        ASSERT_TRUE(previous);
        for (const auto &[nr, name, bilanz] :
             std::vector<std::tuple<qint32, const char *, qint32>>{{1000, "Kasse", 1},
                                                                   {1200, "Bank", 1},
                                                                   {1576, "Vorsteuer 19 %", 1},
                                                                   {1776, "Umsatzsteuer 19 %", 1},
                                                                   {4900, "Sonstige Aufwendungen", 2},
                                                                   {8400, "Erlöse 19 %", 2}}) {
            for (qint32 jahr : {first, first + 1})
                account(*yearOf(jahr), nr, QString::fromUtf8(name), bilanz);
        }
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> yearOf(qint32 jahr)
    {
        const auto years = client->Buchungsjahre();
        for (const pattern::ItemPtr &entry : years->items()) {
            auto year = std::static_pointer_cast<clsFIBUBUCHUNGSJAHRItem>(entry);
            if (year->JAHR() == jahr)
                return year;
        }
        return nullptr;
    }

    void account(clsFIBUBUCHUNGSJAHRItem &year, qint32 nr, const QString &name, qint32 bilanz)
    {
        auto item = year.Kontenrahmen()->Add(pattern::StatusNew);
        item->setNR(nr);
        item->setNAME(name);
        item->setBIL_GUV(bilanz);
        item->Apply();
    }

    // A saved output tax key of 19 % contained in the amount, collected on 1776.
    std::shared_ptr<clsFIBUSTEUERSAETZEItem> outputTax(clsFIBUBUCHUNGSJAHRItem &year, qint32 nr)
    {
        auto key = year.Steuersaetze()->Add(pattern::StatusNew);
        key->setNR(nr);
        key->setBEZEICHNUNG(QStringLiteral("Umsatzsteuer 19 %"));
        key->setPROZENTSATZ(19);
        key->setART(QStringLiteral("i.H."));
        key->setTYP(1);
        key->setUSTKONTO(QStringLiteral("1776"));
        key->Apply();
        return key;
    }

    std::shared_ptr<clsFIBUSTAPELItem> batch(clsFIBUBUCHUNGSJAHRItem &year, qint32 nr)
    {
        auto item = year.Stapel(true)->Add(pattern::StatusNew);
        item->setNR(nr);
        item->setNAME(QStringLiteral("Stapel %1").arg(nr));
        item->setVON(year.VON());
        item->setBIS(year.BIS());
        item->Apply();
        return item;
    }

    void book(clsFIBUSTAPELItem &target, const BookingRow &entry)
    {
        auto booking = target.Buchungen()->Add(pattern::StatusNew);
        booking->setSTAPELNR(target.ID());
        booking->setBELEG_DAT(conv::dateTime(entry.date));
        booking->setHABEN_SOLL(entry.side);
        booking->setKONTO(entry.konto);
        booking->setGEGENKONTO(entry.gegenkonto);
        booking->setBETRAGSOLL(entry.soll);
        booking->setBETRAGHABEN(entry.haben);
        booking->setSTEUERKONTO(entry.steuerkonto);
        booking->setSTEUERBETRAG(entry.steuer);
        booking->setKZGEBUCHT(entry.posted);
        booking->setnr_kostenstelle1(entry.kostenstelle1);
        booking->setnr_kostenstelle2(entry.kostenstelle2);
        booking->setBUCHTEXT(QStringLiteral("Buchung"));
        booking->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
        booked.push_back(entry);
    }

    // The previous year's bookings: a sale with output tax, an expense with input tax, cash taken from the bank,
    // last year's opening balance of the bank, and a sale not posted yet.
    void bookTheYear(qint32 jahr = 2025)
    {
        auto target = batch(*previous, 1);
        book(*target, {{jahr, 3, 1}, QStringLiteral("S"), 1200, 8400, 119.00, 100.00, 1776, 19.00, true, 0, 5});
        book(*target, {{jahr, 4, 2}, QStringLiteral("H"), 1200, 4900, 50.00, 59.50, 1576, 9.50, true, 0, 5});
        book(*target, {{jahr, 5, 3}, QStringLiteral("S"), 1000, 1200, 200.00, 200.00});
        book(*target, {{jahr, 1, 1}, QStringLiteral("S"), 1200, 9000, 500.00, 500.00});
        book(*target, {{jahr, 6, 4}, QStringLiteral("S"), 1200, 8400, 1000.00, 1000.00, 0, 0, false});
    }

    // The previous year booked as above, then 2026 made the current year: the year its opening bookings go into.
    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> nextYearAfterBooking()
    {
        bookTheYear();
        application->setBuchungsjahrNummer(2026);
        application->TerminateBuchungsjahr();
        return application->MyBuchungsjahr();
    }

    // The balance of each account (credit positive) reckoned by hand from the bookings, as an accountant would:
    // the gross amount on the account's side, the net amount on the other side for the contra account, the tax
    // there for the tax account.
    std::map<qint32, money::Amount> reckoned(bool postedOnly) const
    {
        std::map<qint32, money::Amount> result;
        for (const BookingRow &entry : booked) {
            if (postedOnly && !entry.posted)
                continue;
            const int sign = entry.side == QStringLiteral("S") ? -1 : 1; // the account's side; credit positive
            const money::Amount gross = euro(entry.side == QStringLiteral("S") ? entry.soll : entry.haben);
            const money::Amount net = euro(entry.side == QStringLiteral("S") ? entry.haben : entry.soll);
            result[entry.konto] += gross * sign;
            result[entry.gegenkonto] -= net * sign;
            if (entry.steuerkonto != 0)
                result[entry.steuerkonto] -= euro(entry.steuer) * sign;
        }
        return result;
    }

    // hledger's strict check of the year's posted rows as stored, and its balance of every account of the year's
    // chart against the library's; what hledger does not list it found nothing on.
    void expectHledgerAgrees(clsFIBUBUCHUNGSJAHRItem &year)
    {
        const hledger::Journal journal = hledger::storedJournal(*year.myDbLayer());
        ASSERT_FALSE(journal.transactions.empty());
        const QString path = clubPath(QStringLiteral("%1-%2.journal").arg(year.JAHR()).arg(year.ID()));
        ASSERT_TRUE(hledger::writeJournal(path, journal));
        const QString refused = hledger::check(path);
        EXPECT_TRUE(refused.isEmpty()) << refused.toStdString();
        QString failure;
        const std::map<qint32, money::Amount> computed = hledger::balances(path, failure);
        ASSERT_FALSE(computed.empty()) << failure.toStdString();
        for (const qint32 nr : journal.accounts) {
            fibu::SaldoFilter filter;
            filter.Kontonummer = nr;
            filter.Gebucht = 1;
            filter.Quelle = &year;
            const auto found = computed.find(nr);
            EXPECT_EQ(application->GetSaldo(filter)->balance(),
                      found == computed.end() ? money::Amount() : -found->second)
                << nr;
        }
    }

    std::shared_ptr<clsFIBUMANDANTENItem> client;
    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> previous;
    std::vector<BookingRow> booked;
};
