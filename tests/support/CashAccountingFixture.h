/*
 * Sets up a club whose accounting already has a client and an open fiscal year, so that a test can
 * book against known accounts. Client and year are made through the accounting's own classes; the
 * accounts, tax key and cost groups are then planted by SQL in the year's database. A test can
 * also close everything and open it again from the same folder. The planting and reading helpers
 * work through the held year, so they need it set.
 */
#pragma once
// The club with its accounting of AccountingClubFixture with client 3001 current in its calendar year 2026. The year
// holds a cash account 1000, a revenue account 8400 (tax key 3, cost centres allowed), an expense account 4900 (no cost
// objects), tax key 3 (19 % contained, tax account 1776), cost centre 10 and cost unit 20.

#include "AccountingClubFixture.h"

#include "dblayer/clsDbLayer.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHR.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTEN.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "WriteCheck.h"

class CashAccountingFixture : public AccountingClubFixture
{
protected:
    void SetUp() override
    {
        AccountingClubFixture::SetUp();
        client = accounting->MANDANTEN()->Add(pattern::StatusNew);
        client->setNR(3001);
        client->setKURZNAME(QStringLiteral("TSV Kasse"));
        client->setWJ_VON(QStringLiteral("01.01"));
        client->setWJ_BIS(QStringLiteral("31.12"));
        client->setERSTES_BJ(day(2026, 1, 1));
        client->setWKZ(QStringLiteral("EUR"));
        client->setKZBU_KOST(true);
        client->setKZBU_UST(false);
        // The client is saved before its year is made, and selected only once both exist;
        // MyBuchungsjahr() then gives the year of the selected client.
        client->Apply();
        client->NeuesBuchungsjahr(2026)->Apply();
        accounting->ChangeMandantbyColIndex(1);
        year = accounting->MyBuchungsjahr();
        ASSERT_TRUE(year) << errorText();
        ASSERT_EQ(year->JAHR(), 2026);
        // The rows refer to each other by NR, not by ID: account 8400 carries tax key 3, and that
        // key names account 1776.
        yearRow(QStringLiteral("INSERT INTO KONTEN (ID, NR, NAME, NR_STEUER, KZKOSTENSTELLE, KZKOSTENTRAEGER) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                {{11, 1000, QStringLiteral("Kasse"), 0, false, false},
                 {12, 8400, QStringLiteral("Erlöse 19 %"), 3, true, false},
                 {13, 4900, QStringLiteral("Sonstige Kosten"), 0, false, false},
                 {14, 1776, QStringLiteral("Umsatzsteuer 19 %"), 0, false, false}});
        yearRow(QStringLiteral("INSERT INTO STEUERSAETZE (ID, NR, BEZEICHNUNG, PROZENTSATZ, ART, USTKONTO, TYP) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {{21, 3, QStringLiteral("Umsatzsteuer"), 19.0, QStringLiteral("i.H."), QStringLiteral("1776"), 1}});
        // TYP tells the two apart: 1 for cost centre 10, 2 for cost unit 20.
        yearRow(QStringLiteral("INSERT INTO KOSTENGRUPPEN (ID, NR, NAME, TYP, ART, JAHR) VALUES (?, ?, ?, ?, 0, 2026)"),
                {{31, 10, QStringLiteral("Jugend"), 1}, {32, 20, QStringLiteral("Sommerfest"), 2}});
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    void TearDown() override
    {
        // Both items come from the accounting root, so they are let go before the base class
        // closes it.
        year.reset();
        client.reset();
        AccountingClubFixture::TearDown();
    }

    // Every database of the club closed, as before another user's program starts in the test's folders.
    void closeClub()
    {
        year.reset();
        client.reset();
        admin.reset();
        accounting.reset();
        // The base class's TearDown makes this pointer current again; cleared here, it cannot
        // point to the application destroyed below.
        if (previousApplication == application.get())
            previousApplication = nullptr;
        application.reset();
    }
    // The club and its accounting opened again, and the client's fiscal year 2026 without making it current.
    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> reopenedYear()
    {
        // The members year and client stay empty; a test that wants yearRow or yearScalar
        // afterwards assigns the returned year first. Null comes back unless exactly one client
        // with exactly one year is found.
        open();
        basAllgemein::setCurrentApplication(application.get());
        openAccounting();
        const auto clients = accounting ? accounting->MANDANTEN() : nullptr;
        const auto years = clients && clients->CountAll() == 1 ? clients->Item(1)->Buchungsjahre() : nullptr;
        return years && years->CountAll() == 1 ? years->Item(1) : nullptr;
    }

    // Runs the statement once per row, its values bound to the question marks in order; the first
    // failure ends the planting.
    void yearRow(const QString &sql, std::initializer_list<QVariantList> rows)
    {
        const writecheck::TestWrites planted("a year's rows planted by statement");
        for (const QVariantList &values : rows)
            ASSERT_TRUE(year->myDbLayer()->ExecuteSQL(sql, values, QStringLiteral("Test"), QStringLiteral("yearRow")))
                << errorText();
    }

    // The first column of the first row; without a row an invalid QVariant, whose toInt() is 0
    // just as for a stored 0.
    QVariant yearScalar(const QString &sql, const QVariantList &values = {})
    {
        const DBRecordsetPtr rows =
            year->myDbLayer()->OpenRecordset(sql, values, QStringLiteral("Test"), QStringLiteral("yearScalar"));
        return rows && rows->RecordCount() > 0 ? rows->Value(0) : QVariant();
    }

    std::shared_ptr<clsFIBUMANDANTENItem> client;
    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year;
};
