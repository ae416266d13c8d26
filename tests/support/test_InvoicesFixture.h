/*
 * Plants invoices and what hangs on them straight into the club's tables, so that a test chooses
 * the ids and amounts itself. Those ids tie the rows together: positions, payments and notices
 * name their invoice, payments and notices can name a booking, and a booking can name a position.
 * No helper adjusts a row stored before it; loadInvoice reads an invoice back through the
 * program's own collection.
 */
#pragma once
// A club with one payer (address key 42, Anna Berger) and a member she pays for (43), and helpers that store
// invoices with their positions, payments and dunning notices as rows.

#include "ClubFixture.h"

#include "platform/BasicConversions.h"
#include "tavoro/collection/clsRECHNUNGEN.h"
#include "tavoro/collection/clsRECHNUNGEN_MAHNUNGEN.h"
#include "tavoro/collection/clsRECHNUNGEN_POS.h"
#include "tavoro/collection/clsRECHNUNGEN_ZAHLUNGEN.h"
#include "tavoro/masterdata/clsSTAMM1Item.h"
#include "tavoro/members/clsADRESSEN.h"

#include <vector>

class InvoicesFixture : public ClubFixture
{
protected:
    // A payer that cannot be loaded is a fatal failure here, and GoogleTest then skips the test's
    // body.
    void SetUp() override
    {
        ClubFixture::SetUp();
        // ZAHL_ADINR holds the payer's ADR_INR, not an ID: Anna's row names herself (42), and
        // Ben's below names 42 too.
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, VORNAME, NAME1, KZEHEMALIG) "
                               "VALUES (1, 42, 42, 'Anna', 'Berger', 0)"));
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, VORNAME, NAME1, KZEHEMALIG) "
                               "VALUES (2, 43, 42, 'Ben', 'Berger', 0)"));
        // Selects by the row's ID, as loadInvoice does, so 1 finds Anna although her address key
        // is 42.
        addresses.OpenCollection(QString(), 1);
        payer = addresses.Item(1);
        ASSERT_TRUE(payer);
        invoices.setParent(payer.get());
    }

    // The paid flag and the dunning level stay as written here: storePayment does not set
    // KZBEZAHLT, and storeNotice leaves MAHNSTUFE at 0.
    void storeInvoice(qint32 id, qint32 adrInr = 42, bool paid = false)
    {
        execute(QStringLiteral("INSERT INTO RECHNUNGEN (ID, ADR_INR, DATUM, ABT_NR, KZBEZAHLT, GRUPPIERUNG, MAHNSTUFE) "
                               "VALUES (?, ?, ?, 0, ?, 0, 0)"),
                {id, adrInr, conv::dateTime(QDate(2026, 11, 1)), paid});
    }
    void storePosition(qint32 id, qint32 invoice, double betrag, qint32 bsNr = 0)
    {
        // The values follow the columns, not the parameters: bsNr is bound before betrag.
        execute(QStringLiteral("INSERT INTO RECHNUNGEN_POS (ID, ID_RECHNUNG, BS_NR, POS, BETRAG, NOTIZ) "
                               "VALUES (?, ?, ?, 0, ?, 'Beitrag')"),
                {id, invoice, bsNr, betrag});
    }
    void storePayment(qint32 id, qint32 invoice, double betrag, qint32 booking = 0)
    {
        execute(QStringLiteral("INSERT INTO RECHNUNGEN_ZAHLUNGEN (ID, ID_RECHNUNG, BETRAG, ID_BJOURNAL) "
                               "VALUES (?, ?, ?, ?)"),
                {id, invoice, betrag, booking});
    }
    void storeNotice(qint32 id, qint32 invoice, double fee, qint32 booking = 0)
    {
        execute(QStringLiteral("INSERT INTO RECHNUNGEN_MAHNUNGEN (ID, ID_RECHNUNG, MAHNSTUFE, MAHNBETRAG, "
                               "ID_BJOURNAL) VALUES (?, ?, 1, ?, ?)"),
                {id, invoice, fee, booking});
    }
    void storeBooking(qint32 id, qint32 invoicePosition = 0)
    {
        execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, ART, SOLL, HABEN, ID_RECHNUNGENPOS) "
                               "VALUES (?, 42, '1', 10, 0, ?)"),
                {id, invoicePosition});
    }

    // The stored invoice, loaded into a list of the payer's of its own.
    std::shared_ptr<clsRECHNUNGENItem> loadInvoice(qint32 id)
    {
        auto list = std::make_shared<clsRECHNUNGEN>();
        list->setParent(payer.get());
        list->OpenCollection(QString(), id);
        // Keeps the list alive as long as the fixture, so the item returned does not outlast it
        // during the test.
        lists.push_back(list);
        return list->Item(1);
    }

    qint32 count(const QString &table, const QString &condition = QStringLiteral("1=1"),
                 const QVariantList &values = {})
    {
        // Table and condition become part of the statement's text; only values are bound, one for
        // each ? in the condition.
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, condition), values).toInt();
    }

    // Members are destroyed in reverse order, so the lists and invoices go before the payer whose
    // raw pointer they were given.
    clsADRESSEN addresses;
    std::shared_ptr<clsADRESSENItem> payer;
    clsRECHNUNGEN invoices;
    std::vector<std::shared_ptr<clsRECHNUNGEN>> lists;
};
