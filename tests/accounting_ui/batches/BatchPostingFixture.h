#pragma once
// A client that keeps open items, with its March batch (FibuBookings), the login's right to post granted, and on
// the member side Anna Berger (record 1, account 42) with an open invoice (ID 5, one position of 50,00 on dues key
// 1), a paid invoice (ID 6) and a former member (record 2).

#include "FibuBookingFixture.h"

#include "accounting/batches/MemberPosting.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "fibu/posting/BatchPosting.h"
#include "fibu/posting/clsFIBUBUCHUNGENItem.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "tavoro/core/basAllgemein.h"
#include "WriteCheck.h"

class BatchPostingFixture : public FibuBookings
{
protected:
    // The posting right of the batch list.
    static constexpr qint32 postingRight = 213;

    void SetUp() override
    {
        FibuBookings::SetUp();
        if (HasFatalFailure())
            return;
        client->setKZBU_OP(true);
        client->Apply();
        grant(postingRight);
        memberSql(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, VORNAME, NAME1, KZEHEMALIG) "
                                 "VALUES (1, 42, 42, 'Anna', 'Berger', 0)"));
        memberSql(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, VORNAME, NAME1, KZEHEMALIG) "
                                 "VALUES (2, 43, 43, 'Ben', 'Alt', 1)"));
        for (const auto &[id, paid] : std::vector<std::pair<qint32, bool>>{{5, false}, {6, true}}) {
            memberSql(QStringLiteral("INSERT INTO RECHNUNGEN (ID, ADR_INR, DATUM, ABT_NR, KZBEZAHLT, GRUPPIERUNG, "
                                     "MAHNSTUFE) VALUES (?, 42, ?, 0, ?, 0, 0)"),
                      {id, conv::dateTime(QDate(2025, 2, 1)), paid});
            memberSql(QStringLiteral("INSERT INTO RECHNUNGEN_POS (ID, ID_RECHNUNG, BS_NR, POS, BETRAG, NOTIZ) "
                                     "VALUES (?, ?, 1, 0, 50, 'Beitrag')"),
                      {id * 10, id});
        }
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    void grant(qint32 right)
    {
        clsDbLayer &layer = *basAllgemein::DBLayer();
        const qint32 id = layer.GetNewId(QStringLiteral("RECHTEZUORDNUNG"), QStringLiteral("ID"),
                                         QStringLiteral("Test"), QStringLiteral("grant"));
        memberSql(QStringLiteral("INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, NR_RECHT) VALUES (?, ?, ?)"),
                  {id, user->ID(), right});
    }

    void memberSql(const QString &sql, const QVariantList &values = {})
    {
        const writecheck::TestWrites planted("a row planted as the fixture's data");
        ASSERT_TRUE(basAllgemein::DBLayer()->ExecuteSQL(sql, values, QStringLiteral("Test"), QStringLiteral("sql")))
            << errorText();
    }

    // Both files wait a fifth of a second for a file another program holds, so that a held file fails soon.
    void shortWaits()
    {
        memberSql(QStringLiteral("PRAGMA busy_timeout = 200"));
        ASSERT_TRUE(previous->myDbLayer()->ExecuteNative(QStringLiteral("PRAGMA busy_timeout = 200"), {},
                                                         QStringLiteral("Test"), QStringLiteral("wait")));
    }

    QVariant memberScalar(const QString &sql, const QVariantList &values = {})
    {
        const DBRecordsetPtr rows =
            basAllgemein::DBLayer()->OpenRecordset(sql, values, QStringLiteral("Test"), QStringLiteral("scalar"));
        return rows && rows->RecordCount() > 0 ? rows->Value(0) : QVariant();
    }

    // A member-linked booking of the batch, saved with it: the amount on the side, the other side the same.
    std::shared_ptr<clsFIBUBUCHUNGENItem> linked(const QString &kind, qint32 member, double amount,
                                                 qint32 journalKey = 0, qint32 donationKind = 0,
                                                 const QString &side = QStringLiteral("S"))
    {
        auto booking = entry();
        booking->setBELEG_NR(++voucher);
        booking->setHABEN_SOLL(side);
        booking->setBETRAGSOLL(amount);
        booking->setBETRAGHABEN(amount);
        booking->setBUCHUNGSART(kind);
        booking->setID_MITGLIED(member);
        booking->setID_BJOURNAL(journalKey);
        booking->setID_SPENDE(donationKind);
        booking->setBUCHTEXT(QStringLiteral("Text %1").arg(voucher));
        return booking;
    }

    void save()
    {
        target->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    fibu::PostingResult post(const std::function<void(const QString &)> &progress = {})
    {
        accounting::batches::MemberPosting side(*members);
        return fibu::postBatch(*previous, *target, side, progress);
    }

    // The member account journal as stored, one line a row in the order written.
    QString journalRows()
    {
        QStringList rows;
        basAllgemein::DBLayer()->ReadRows(
            QStringLiteral("SELECT ADR_INR, ART, BS_NR, SOLL, HABEN, BUCH_DAT, BUCH_TEXT, NAME, WKZ FROM BJOURNAL "
                           "ORDER BY ID"),
            {}, QStringLiteral("Test"), QStringLiteral("journalRows"), [&rows](DBRecordset &row) {
                QStringList fields;
                for (int i = 0; i < 9; ++i)
                    fields << (i == 5 ? row.Value(i).toDateTime().date().toString(Qt::ISODate)
                                      : row.Value(i).toString());
                rows << fields.join(QLatin1Char('|'));
                return true;
            });
        return rows.join(QLatin1Char('\n'));
    }

    qint32 memberCount(const QString &table)
    {
        return memberScalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }

    int voucher = 0;
};
