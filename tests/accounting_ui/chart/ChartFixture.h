/*
 * Lays a tree of account groups over the base fixture's year and offers helpers for arranging
 * rights and reading rows back. SetUp runs the base set-up, grants two rights, builds the groups
 * from parent to child, places four accounts and then reloads the chart. Groups are created
 * through the year's objects and stored with Apply, while rights and account placements are
 * written by SQL statement. Rights go through the layer of the members' context, accounts through
 * the year's own layer. The tests share the three group pointers and compare the screens with the
 * tables through stored().
 */
#pragma once
// The balances' club year (client 3001, 2025, a small chart with posted and unposted bookings) as the chart
// screens see it: the user holds the rights of new entries and deletions, every question is scripted, and the year
// has a tree of account groups: "Aktiva" (2) with "Kasse und Bank" (2.1) below it, and "Erfolg" (8) beside it.

#include "FibuBalanceFixture.h"
#include "WithScriptedDialogs.h"

#include "fibu/masterdata/clsFIBUKONTENGRUPPEN.h"
#include "WriteCheck.h"

#include <QApplication>

class ChartFixture : public WithScriptedDialogs<FibuBalances>
{
protected:
    void SetUp() override
    {
        WithScriptedDialogs<FibuBalances>::SetUp();
        // A failed ASSERT in the base set-up only leaves that function, so without this check the
        // lines below would run on a half-built year.
        if (HasFatalFailure())
            return;
        grant(208);
        grant(210);
        aktiva = topGroup(QStringLiteral("2"), QStringLiteral("Aktiva"));
        erfolg = topGroup(QStringLiteral("8"), QStringLiteral("Erfolg"));
        bank = childGroup(*aktiva, QStringLiteral("Kasse und Bank"));
        place(1000, *bank);
        place(1200, *bank);
        place(1576, *aktiva);
        place(8400, *erfolg);
        // place() writes past the chart's objects, so the chart is read again before a test looks
        // at it.
        previous->Reload_Kontenrahmen();
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    void grant(qint16 right)
    {
        clsDbLayer *layer = members->context().DBLayer();
        const qint32 id = layer->GetNewId(QStringLiteral("RECHTEZUORDNUNG"), QStringLiteral("ID"),
                                          QStringLiteral("Test"), QStringLiteral("grant"));
        const writecheck::TestWrites planted("a right granted by hand");
        ASSERT_TRUE(
            layer->ExecuteSQL(QStringLiteral("INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, NR_RECHT) VALUES (?, ?, ?)"),
                              {id, user->ID(), qint32(right)}, QStringLiteral("Test"), QStringLiteral("grant")));
    }
    void revoke(qint16 right)
    {
        const writecheck::TestWrites planted("a right withdrawn by hand");
        ASSERT_TRUE(members->context().DBLayer()->ExecuteSQL(
            QStringLiteral("DELETE FROM RECHTEZUORDNUNG WHERE ID_USER = ? AND NR_RECHT = ?"),
            {user->ID(), qint32(right)}, QStringLiteral("Test"), QStringLiteral("revoke")));
    }

    std::shared_ptr<clsFIBUKONTENGRUPPENItem> topGroup(const QString &key, const QString &name)
    {
        auto group = previous->Kontengruppen()->Add(pattern::StatusNew);
        group->setKey(key);
        group->setNAME(name);
        group->Apply();
        return group;
    }
    std::shared_ptr<clsFIBUKONTENGRUPPENItem> childGroup(clsFIBUKONTENGRUPPENItem &parent, const QString &name)
    {
        // The key is worked out from the parent's stored key and ID, so the parent must have been
        // applied first.
        const QString key = parent.GetNextKey(parent.Key(), parent.ID());
        auto group = parent.Kontengruppen()->Add(pattern::StatusNew);
        group->setKey(key);
        group->setID_ID(parent.ID());
        group->setNAME(name);
        group->Apply();
        return group;
    }
    // The account of that number into the group, as stored.
    void place(qint32 nr, const clsFIBUKONTENGRUPPENItem &group)
    {
        const writecheck::TestWrites planted("an account placed into its group by hand");
        ASSERT_TRUE(year().ExecuteSQL(
            QStringLiteral("UPDATE KONTEN SET ID_KONTENGRUPPE = ?, KEY_KONTENGRUPPE = ? WHERE NR = ?"),
            {group.ID(), group.Key(), nr}, QStringLiteral("Test"), QStringLiteral("place")));
    }

    clsDbLayer &year() { return *previous->myDbLayer(); }
    // Gives the first column of the first row, or an invalid QVariant when there is no recordset
    // or no row. Such a value converts to 0, false or an empty string, so only another expected
    // value also proves that the row exists.
    QVariant stored(const QString &sql, const QVariantList &values = {})
    {
        const DBRecordsetPtr rows = year().OpenRecordset(sql, values, QStringLiteral("Test"), QStringLiteral("stored"));
        return rows && rows->RecordCount() > 0 ? rows->Value(0) : QVariant();
    }

    std::shared_ptr<clsFIBUKONTENGRUPPENItem> aktiva, erfolg, bank;
};
