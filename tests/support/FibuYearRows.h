#pragma once
// Rows written straight into a fiscal year's database, for tests that need master data or bookings without going
// through the items' own rules.

#include "dblayer/clsDbLayer.h"
#include "WriteCheck.h"

#include <gtest/gtest.h>

#include <QVariant>

inline void yearExec(clsDbLayer *layer, const QString &sql, const QVariantList &values = {})
{
    ASSERT_TRUE(layer);
    const writecheck::TestWrites planted("a year's rows planted by statement");
    ASSERT_TRUE(layer->ExecuteNative(sql, values, QStringLiteral("Test"), QStringLiteral("yearExec")))
        << sql.toStdString();
}

inline QVariant yearScalar(clsDbLayer *layer, const QString &sql, const QVariantList &values = {})
{
    const DBRecordsetPtr rows = layer->OpenRecordset(sql, values, QStringLiteral("Test"), QStringLiteral("yearScalar"));
    return rows && rows->RecordCount() > 0 ? rows->Value(0) : QVariant();
}

// A small chart in a year: a group with a sub-group, a main account with a sub-account in the sub-group and tied to
// a profit-and-loss rubric below the top one, a tax key on an output-tax account, a fixed input-tax account, a
// booking template and a cost centre. IDs start at `base`, so that two years given different bases hold the same
// data under different IDs.
inline void fillSmallChart(clsDbLayer *year, int base, const QString &groupName = QStringLiteral("Einnahmen"))
{
    const int top =
        yearScalar(year, QStringLiteral("SELECT ID FROM AUSWERTUNGSGRUPPEN WHERE ART = 1 AND KEY = '1'")).toInt();
    yearExec(year,
             QStringLiteral("INSERT INTO AUSWERTUNGSGRUPPEN (ID, ID_ID, ART, KEY, KEYZAEHLER, NAME, KZSTANDARD, TYP) "
                            "VALUES (?, ?, 1, '1.1', 0, 'Erlöse', 0, 2)"),
             {base + 1, top});
    yearExec(
        year,
        QStringLiteral(
            "INSERT INTO KONTENGRUPPEN (ID, ID_ID, KEY, KEYZAEHLER, NAME, KZSTANDARD) VALUES (?, 0, '1', 1, ?, 0)"),
        {base + 2, groupName});
    yearExec(year,
             QStringLiteral("INSERT INTO KONTENGRUPPEN (ID, ID_ID, KEY, KEYZAEHLER, NAME, KZSTANDARD) VALUES (?, ?, "
                            "'1.1', 0, 'Beiträge', 0)"),
             {base + 3, base + 2});
    yearExec(year,
             QStringLiteral("INSERT INTO KONTEN (ID, ID_ID, ID_KONTENGRUPPE, KEY_KONTENGRUPPE, NR, NAME, BIL_GUV, "
                            "ETATLFTJAHR, ETATKOMJAHR, ID_GUV, KZSTEUERKONTO) VALUES (?, 0, ?, '1.1', 8400, 'Erlöse 19 "
                            "%', 2, 100, 250.5, ?, 0)"),
             {base + 4, base + 3, base + 1});
    yearExec(year,
             QStringLiteral(
                 "INSERT INTO KONTEN (ID, ID_ID, ID_KONTENGRUPPE, KEY_KONTENGRUPPE, NR, NAME, BIL_GUV, KZSTEUERKONTO) "
                 "VALUES (?, ?, ?, '1.1', 8401, 'Erlöse Sport', 2, 0)"),
             {base + 5, base + 4, base + 3});
    yearExec(
        year,
        QStringLiteral(
            "INSERT INTO KONTEN (ID, NR, NAME, BIL_GUV, KZSTEUERKONTO) VALUES (?, 1776, 'Umsatzsteuer 19 %', 1, 0)"),
        {base + 6});
    yearExec(
        year,
        QStringLiteral("INSERT INTO KONTEN (ID, NR, NAME, BIL_GUV, KZSTEUERKONTO) VALUES (?, 1576, 'Vorsteuer', 1, 0)"),
        {base + 7});
    yearExec(
        year,
        QStringLiteral("INSERT INTO STEUERSAETZE (ID, NR, BEZEICHNUNG, PROZENTSATZ, ART, USTKONTO, KZSTANDARD, TYP) "
                       "VALUES (?, 3, 'USt 19 %', 19, 'i.H.', '1776', 0, 1)"),
        {base + 8});
    yearExec(year,
             QStringLiteral("INSERT INTO STEUERFESTKONTEN (ID, BEZEICHNUNG, KONTO, TYP, KZSTANDARD) VALUES (?, "
                            "'Vorsteuer', 1576, 2, -1)"),
             {base + 9});
    yearExec(year,
             QStringLiteral("INSERT INTO BUCHUNGSVORLAGEN (ID, BUCHTEXT, BETRAG, SOLLKONTO, HABENKONTO, NR_STEUER) "
                            "VALUES (?, 'Mitgliedsbeitrag', 60, 1200, 8400, 3)"),
             {base + 10});
    yearExec(year,
             QStringLiteral("INSERT INTO KOSTENGRUPPEN (ID, ID_MANDANT, NR, NAME, TYP, ART, JAHR, JANUAR) "
                            "VALUES (?, 77, 10, 'Jugend', 1, 1, 2025, 5)"),
             {base + 11});
}
