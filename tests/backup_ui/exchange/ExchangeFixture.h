#pragma once
// The cash book's club with its accounting (client 3001, year 2026), the administrator holding the right to export,
// the club's export folder, and a year with bookings to hand over: an opening balance against the opening-balance
// account 9000 (which every new year has), an expense with input tax and a revenue with output tax in the closed batch
// 5, a booking of nothing and an unposted one there too, one booking in the closed batch 7 and one in the open batch 6.
// The independent readers of the exported files are Python scripts beside this file.

#include "CashAccountingFixture.h"

#include "backup/exchange/ExportClub.h"
#include "TimeBounds.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

class ExchangeFixture : public CashAccountingFixture
{
protected:
    std::initializer_list<qint32> rights() const override
    {
        static const std::initializer_list<qint32> exporting{exchange::RechtDatenexport};
        return exporting;
    }

    void SetUp() override
    {
        CashAccountingFixture::SetUp();
        if (HasFatalFailure())
            return;
        exportFolder = folder.filePath(QStringLiteral("EXPORT")) + QLatin1Char('/');
        ASSERT_TRUE(QDir().mkpath(exportFolder));
        execute(QStringLiteral("UPDATE EINSTELLUNGEN SET VEREIN = ?"), {QStringLiteral("TSV Blau & Weiß <1896>")});
        yearRow(QStringLiteral("INSERT INTO KONTEN (ID, NR, NAME, NR_STEUER, KZKOSTENSTELLE, KZKOSTENTRAEGER) "
                               "VALUES (?, ?, ?, 0, 0, 0)"),
                {{15, 1576, QStringLiteral("Vorsteuer 19 %")}, {17, 4200, QStringLiteral("Raumkosten")}});
        yearRow(QStringLiteral("INSERT INTO STEUERSAETZE (ID, NR, BEZEICHNUNG, PROZENTSATZ, ART, USTKONTO, TYP) "
                               "VALUES (22, 9, 'Vorsteuer', 19, 'i.H.', '1576', 2)"),
                {{}});
        yearRow(QStringLiteral("INSERT INTO STAPEL (ID, NR, NAME, VON, BIS, KZGESCHLOSSEN) VALUES (?, ?, ?, ?, ?, ?)"),
                {{41, 5, QStringLiteral("Januar"), day(2026, 1, 1), day(2026, 2, 28), true},
                 {42, 6, QStringLiteral("offen"), day(2026, 3, 1), day(2026, 3, 31), false},
                 {43, 7, QStringLiteral("Dezember"), day(2026, 12, 1), day(2026, 12, 31), true}});
        for (const Row &r : bookings)
            yearRow(
                QStringLiteral("INSERT INTO BUCHUNGEN (ID, STAPELNR, LFD_NR, HABEN_SOLL, KONTO, GEGENKONTO, "
                               "STEUERKONTO, BETRAGSOLL, BETRAGHABEN, STEUERBETRAG, NR_STEUER, BELEG_DAT, "
                               "BELEG_NR, BUCHTEXT, KZGEBUCHT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {{r.id, r.batch, r.id, QLatin1String(r.side), r.konto, r.gegenkonto, r.steuerkonto, r.soll, r.haben,
                  r.steuer, r.nrSteuer, day(2026, r.month, r.day), r.beleg, QString::fromUtf8(r.text), r.posted}});
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    exchange::ExportClub club() { return {application.get(), accounting.get(), exportFolder, QStringLiteral("3.1.0")}; }

    // What a Python script beside this file prints for the file, as JSON; empty with a failure when it refused.
    static QJsonObject readByPython(const char *script, const QString &path)
    {
        QProcess python;
        python.start(QStringLiteral("python3"),
                     {QStringLiteral(KALVERA_SOURCE_DIR "/tests/backup_ui/exchange/") + QLatin1String(script), path});
        python.waitForFinished(testtime::bound(30000));
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    }
    static bool pythonMissing() { return QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty(); }

    struct Row
    {
        qint32 id, batch;
        const char *side;
        qint32 konto, gegenkonto, steuerkonto;
        double soll, haben, steuer;
        qint32 nrSteuer, month, day, beleg;
        const char *text;
        bool posted;
    };
    const std::vector<Row> bookings{
        {101, 41, "S", 1000, 9000, 0, 1000, 1000, 0, 0, 1, 1, 1, "Eröffnung", true},
        {102, 41, "S", 4900, 1000, 1576, 119, 100, 19, 9, 1, 3, 12, "Trikots; \"Heim\"", true},
        {103, 41, "H", 8400, 1000, 1776, 200, 238, 38, 3, 2, 10, 13, "Startgeld", true},
        {104, 41, "S", 4900, 1000, 0, 0, 0, 0, 0, 2, 11, 14, "Nichts", true},
        {105, 41, "S", 4900, 1000, 0, 70, 70, 0, 0, 2, 12, 15, "nicht gebucht", false},
        {106, 42, "S", 4900, 1000, 0, 50, 50, 0, 0, 3, 5, 16, "Offener Stapel", true},
        {107, 43, "H", 1000, 4200, 0, 0.05, 0.05, 0, 0, 12, 31, 0,
         "Miete Vereinsheim´s `Halle' Dezember 2026 und Januar", true}};
    QString exportFolder;
};
