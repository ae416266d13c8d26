/*
 * Gives journal tests a club database to fill by plain SQL and collections that read it back as
 * the program does. addAddress and addBooking insert rows directly, without the items' rules or
 * balance updates, so they belong before address() and account(), which load what is stored at
 * that moment. newBooking adds an unsaved booking to such an account, and a test saves it with
 * Apply. adressen() and rowsOf() then query the database itself, so a result is judged by what was
 * written and not by what the items hold.
 */
#pragma once
// A club with a few addresses and their accounts, for the tests of the member account journal.

#include "ClubFixture.h"

#include "pattern/HistoryWriter.h"
#include "platform/BasicConversions.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/members/clsADRESSEN.h"

#include <vector>

class JournalFixture : public ClubFixture
{
protected:
    void SetUp() override
    {
        ClubFixture::SetUp();
        history = std::make_shared<RecordingHistory>();
        // The factory returns the same recorder on each call, so all entries land in `history`.
        // The lambda captures the fixture and can be called only while that lives.
        basAllgemein::setHistoryFactory([this] { return history; });
    }

    // An address paying for itself, or paid for by the address `payer`.
    void addAddress(double adrInr, double mitglNr, const QString &vorname, const QString &name1, double payer = 0,
                    bool former = false)
    {
        // Without a payer the address becomes its own: address 10 gets ZAHL_ADINR 10, while
        // address 21 with payer 20 gets 20.
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, VORNAME, NAME1, KZEHEMALIG, "
                               "OFFEN, OFFEN_ZAHLER) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0)"),
                {qint32(adrInr), adrInr, payer > 0 ? payer : adrInr, mitglNr, vorname, name1, former});
    }

    void addBooking(qint32 id, double adrInr, const QString &art, double soll, double haben, qint32 bsNr = 5,
                    const QDateTime &date = conv::dateTime(QDate(2026, 3, 1)))
    {
        execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, ART, BUCH_DAT, SOLL, HABEN, BS_NR, KZSTORNIERT, "
                               "BUCH_TEXT) VALUES (?, ?, ?, ?, ?, ?, ?, False, 'Beitrag')"),
                {id, adrInr, art, date, soll, haben, bsNr});
    }

    // The address as the screens hold it, completed with its row.
    std::shared_ptr<clsADRESSENItem> address(double adrInr)
    {
        auto list = std::make_shared<clsADRESSEN>();
        // Keeps the collection alive until the fixture ends. Tests write account(address(10)) and
        // drop the item at once, while the journal still points to it as its owner.
        lists.push_back(list);
        list->OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR=?"), QVariantList{adrInr});
        // An unknown number gives null, which must not go on to account(), as that reads the
        // owner's ADR_INR.
        return list->CountAll() > 0 ? list->Item(1) : nullptr;
    }

    // The account of an address with every row of kinds 1, 3 and 4, as the member record hands it out.
    std::shared_ptr<clsBJOURNAL> account(const std::shared_ptr<clsADRESSENItem> &owner)
    {
        auto journal = std::make_shared<clsBJOURNAL>();
        journal->setParent(owner.get());
        // Must name the same kinds as the query below: Kontostand goes by this list, the loaded
        // rows by the query.
        journal->setART(QStringLiteral("'1','3','4'"));
        journal->OpenCollection(QStringLiteral("SELECT * FROM BJOURNAL WHERE ADR_INR=? AND ART IN ('1','3','4') "
                                               "ORDER BY ID ASC"),
                                QVariantList{owner->ADR_INR()});
        return journal;
    }

    std::shared_ptr<clsBJOURNALItem> newBooking(clsBJOURNAL &journal, const QString &art, double soll, double haben,
                                                const QString &text = QStringLiteral("Beitrag 2026"), qint32 bsNr = 5)
    {
        const auto booking = journal.Add(pattern::StatusNew);
        booking->setART(art);
        booking->setBUCH_DAT(conv::dateTime(QDate(2026, 12, 13), QTime(9, 15)));
        booking->setBuch_Text(text);
        booking->setSOLL(soll);
        booking->setHABEN(haben);
        booking->setBS_NR(bsNr);
        return booking;
    }

    double adressen(double adrInr, const char *column)
    {
        // A column name cannot be bound as a parameter, so it goes into the text. NULL comes out
        // as 0, so this cannot tell an empty column from a zero balance.
        return scalar(QStringLiteral("SELECT %1 FROM ADRESSEN WHERE ADR_INR=?").arg(QLatin1String(column)), {adrInr})
            .toDouble();
    }

    // The rows of an account as "text:SOLL:HABEN:MITGL_NR:NAME", in the order written.
    QStringList rowsOf(double adrInr)
    {
        QStringList rows;
        const DBRecordsetPtr set = db().OpenRecordset(
            QStringLiteral("SELECT BUCH_TEXT, SOLL, HABEN, MITGL_NR, NAME FROM BJOURNAL WHERE ADR_INR=? ORDER BY ID"),
            {adrInr}, QStringLiteral("Test"), QStringLiteral("rowsOf"));
        // A null recordset ends the loop at once, and the empty list then looks like an account
        // without bookings.
        for (; set && !set->Eof(); set->MoveNext())
            rows << QStringList{conv::CStr(set->Value(0)), conv::CStr(set->Value(1)), conv::CStr(set->Value(2)),
                                conv::CStr(set->Value(3)), conv::CStr(set->Value(4))}
                        .join(QLatin1Char(':'));
        return rows;
    }

    std::shared_ptr<RecordingHistory> history;
    std::vector<std::shared_ptr<clsADRESSEN>> lists;
};
