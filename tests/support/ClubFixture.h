#pragma once
// A club of its own per test: the member database template of the program folder copied into a temporary
// folder, the schema dictionary registered, and the member library's root initialised on it.

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRow.h"
#include "ddc/clsDDCApplication.h"
#include "pattern/clsVALIDATE.h"
#include "pattern/HistoryWriter.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/clsErrors.h"
#include "platform/FileVersion.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/selection/MemberSelection.h"

#include "QtPrinters.h"
#include "RecordingHistory.h"
#include "SharedFolder.h"
#include "WriteCheck.h"

#include <gtest/gtest.h>
#include <memory>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

// A date as the tables hold it.
inline QDateTime day(int y, int m, int d)
{
    return conv::dateTime(QDate(y, m, d));
}

// A stored selection that finds the members of a fixed list of address keys ("1,2").
class FixedSelection : public MemberSelection
{
public:
    explicit FixedSelection(QString keys) : m_keys(std::move(keys)) {}
    QString ADR_INRListe() override { return m_keys; }

private:
    QString m_keys;
};

// Validation messages as "key:kind:text", one per message.
inline QStringList texts(const ValCollection &messages)
{
    QStringList result;
    for (const clsVALIDATE &message : messages)
        result << message.KEY + QLatin1Char(':') + QString::number(message.ART) + QLatin1Char(':') +
                      message.Beschreibung;
    return result;
}

class ClubFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        platform::setFixedNow(QDateTime(QDate(2026, 12, 13), QTime(10, 30, 0)));
        const QString program = platform::programFolder();
        databasePath = folder.filePath(QStringLiteral("tavoro2005.mdb"));
        ASSERT_TRUE(
            QFile::copy(QDir(program).filePath(QStringLiteral("voreinstellungen/tavoro2005.mdb")), databasePath));
        QFile::setPermissions(databasePath, QFile::ReadOwner | QFile::WriteOwner);
        schema = std::make_unique<clsDDCApplication>();
        schema->setErrors(&errors);
        ASSERT_TRUE(schema->Initialize(QDir(program).filePath(QStringLiteral("DDC.mdb"))));
        clsDbLayer::setSchemaHook(schema.get());
        if (openClub)
            open();
    }

    void TearDown() override
    {
        application.reset();
        clsDbLayer::setSchemaHook(nullptr);
        schema.reset();
        basAllgemein::setHistoryFactory(nullptr);
        platform::setFixedNow(QDateTime());
    }

    void open(const QString &login = QStringLiteral("admin"))
    {
        application = std::make_unique<clsApplication>();
        application->setErrors(&errors);
        application->setLOGIN(login);
        application->setPfadVEREIN(folder.path() + QLatin1Char('/'));
        application->Initialize(databasePath);
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    clsDbLayer &db() { return *basAllgemein::DBLayer(); }

    // A row planted by statement, as the test needs it and the program's roads would not make it.
    void execute(const QString &sql, const QVariantList &values = {})
    {
        const writecheck::TestWrites planted("a test's own rows, planted by statement");
        ASSERT_TRUE(db().ExecuteSQL(sql, values, QStringLiteral("Test"), QStringLiteral("execute"))) << errorText();
    }

    // Every number of the row that is empty becomes 0, as the item classes read them (a catalogue entry refuses an
    // empty amount).
    void zeroNullNumbers(const QString &table, qint32 id)
    {
        const DBRecordsetPtr columns = db().OpenNative(
            QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE type NOT LIKE 'TEXT%' AND type NOT LIKE "
                           "'MEMO%' AND type NOT LIKE 'LONGTEXT%'"),
            {table}, QStringLiteral("Test"), QStringLiteral("zeroNullNumbers"));
        const writecheck::TestWrites planted("a planted row's empty numbers, as older data holds them");
        for (; columns && !columns->Eof(); columns->MoveNext())
            db().ExecuteNative(QStringLiteral("UPDATE \"%1\" SET \"%2\" = 0 WHERE \"%2\" IS NULL AND ID = ?")
                                   .arg(table, columns->Value(0).toString()),
                               {id}, QStringLiteral("Test"), QStringLiteral("zeroNullNumbers"));
    }

    QVariant scalar(const QString &sql, const QVariantList &values = {})
    {
        const DBRecordsetPtr rows = db().OpenRecordset(sql, values, QStringLiteral("Test"), QStringLiteral("scalar"));
        return rows && rows->RecordCount() > 0 ? rows->Value(0) : QVariant();
    }

    // Every table's rows, sorted, as text; the counters only ever rise and are left out. The tables named in
    // `restamped` are shown without the stamp of their rows (last writer, time of change, count of updates), for
    // work that puts rows back as they were and stamps them as a save of each.
    QString dump(const QStringList &restamped = {})
    {
        QStringList tables;
        const DBRecordsetPtr names = db().OpenNative(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND substr(name, 1, 3) <> 'zr_' AND "
                           "substr(name, 1, 7) <> 'sqlite_' AND name <> 'SATZZAEHLER' ORDER BY name"),
            {}, QStringLiteral("Test"), QStringLiteral("dump"));
        for (; names && !names->Eof(); names->MoveNext())
            tables << names->Value(0).toString();
        QString text;
        for (const QString &table : tables) {
            QString columns = QStringLiteral("*");
            if (restamped.contains(table)) {
                QStringList kept;
                const DBRecordsetPtr names =
                    db().OpenNative(QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE name NOT IN "
                                                   "('LAENDERUNG', 'LUSER', 'ZR_VERSION') ORDER BY cid"),
                                    {table}, QStringLiteral("Test"), QStringLiteral("dump"));
                for (; names && !names->Eof(); names->MoveNext())
                    kept << QLatin1Char('"') + names->Value(0).toString() + QLatin1Char('"');
                columns = kept.join(QStringLiteral(", "));
            }
            QStringList rows;
            db().ReadRows(QStringLiteral("SELECT %1 FROM %2").arg(columns, table), {}, QStringLiteral("Test"),
                          QStringLiteral("dump"), [&rows](const DBRow &row) {
                              QStringList values;
                              for (int c = 0; c < row.columnCount(); ++c)
                                  values << (row.isNull(c) ? QStringLiteral("NULL") : row.text(c));
                              rows << values.join(QLatin1Char('|'));
                              return true;
                          });
            rows.sort();
            text +=
                QStringLiteral("== ") + table + QLatin1Char('\n') + rows.join(QLatin1Char('\n')) + QLatin1Char('\n');
        }
        return text;
    }

    QString errorText() const { return errorLines(errors); }

    bool openClub = true;
    SharedFolder folder;
    QString databasePath;
    clsErrors errors;
    std::unique_ptr<clsDDCApplication> schema;
    std::unique_ptr<clsApplication> application;
};
