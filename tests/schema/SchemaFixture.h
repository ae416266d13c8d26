#pragma once
// Fixtures of the schema tests. A test writes a small dictionary as text into a temporary folder (or takes the real
// one from the source tree), turns it into DDC.mdb and lets a root of the schema library, registered as the layer's
// schema hook, bring club databases into line with it. The clock stands still, so the safety copy's name is known.

#include "dblayer/clsDbLayer.h"
#include "dblayer/TableDefs.h"
#include "ddc/clsDDCApplication.h"
#include "ddc/DictionaryText.h"
#include "ddc/DictionaryWriter.h"
#include "ddc/TemplateDatabases.h"
#include "platform/Clock.h"
#include "platform/clsErrors.h"
#include "SharedFolder.h"
#include "WriteCheck.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>
#include <ostream>
#include <string>

// Readable failure messages for the Qt types the tests compare.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList &list, std::ostream *out)
{
    *out << "{\n";
    for (const QString &line : list)
        *out << "    \"" << line.toStdString() << "\"\n";
    *out << "}";
}
inline void PrintTo(const QVariant &value, std::ostream *out)
{
    *out << (value.isNull() ? std::string("NULL") : value.toString().toStdString()) << " (" << value.typeName() << ")";
}

namespace schematest {

inline QString realDictionaryFolder()
{
    return QStringLiteral(KALVERA_SOURCE_DIR "/schema/dictionary");
}

inline std::string str(const QString &text)
{
    return text.toStdString();
}

// The small dictionary most tests start from. Every area needs PARAMETER (the version row) and SATZZAEHLER (the
// layer issues new keys from it); the member area adds persons, their honours and a saved query over both. The
// persons table is not called ADRESSEN: the data repairs of the member area work on the real address table.
inline const char *const parameterTable = R"(# Parameter der Datenbank
TABLE PARAMETER
FIELD ID LONG
FIELD FELD TEXT 50
FIELD WERT TEXT 255
INDEX PrimaryKey PRIMARY ID
)";

inline const char *const counterTable = R"(TABLE SATZZAEHLER
FIELD ID LONG
FIELD TABELLE TEXT 64
FIELD FELD TEXT 64
FIELD WERT LONG
INDEX PrimaryKey PRIMARY ID
INDEX TABELLE_FELD UNIQUE TABELLE FELD
)";

inline const char *const personTable = R"(TABLE PERSONEN
FIELD ID LONG
FIELD ADR_INR DOUBLE
FIELD NAME1 TEXT 50
FIELD ORT TEXT 50
INDEX PrimaryKey PRIMARY ID
INDEX ADR_INR ADR_INR
)";

inline const char *const honourTable = R"(TABLE EHRUNGEN
FIELD ID LONG
FIELD ADR_INR DOUBLE
FIELD ZEICHEN1 TEXT 30
FIELD ZAHL1 LONG
FIELD ZEICHEN2 TEXT 50
INDEX PrimaryKey PRIMARY ID
INDEX ADR_INR ADR_INR
)";

inline const char *const honourView = R"(VIEW EHRUNGENALLEADRESSEN
SELECT PERSONEN.ADR_INR, PERSONEN.NAME1, EHRUNGEN.ZEICHEN1
FROM PERSONEN LEFT JOIN EHRUNGEN ON PERSONEN.ADR_INR = EHRUNGEN.ADR_INR
)";

class SchemaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        platform::setFixedNow(QDateTime(QDate(2026, 12, 13), QTime(9, 30)));
        m_root.setErrors(&m_errors);
    }

    void TearDown() override
    {
        if (clsDbLayer::schemaHook() == &m_root)
            clsDbLayer::setSchemaHook(nullptr);
        m_root.DDC_DBLayer()->CloseIt();
        m_root.setErrors(nullptr);
        platform::setFixedNow(QDateTime());
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString dictionaryFolder() const { return path(QStringLiteral("dictionary")); }
    QString ddcPath() const { return path(QStringLiteral("DDC.mdb")); }
    QString memberPath() const { return path(QStringLiteral("tavoro2005.mdb")); }
    QString fibuPath() const { return path(QStringLiteral("tavorofibu2005.mdb")); }
    // The upgrade's safety copy of a database on the fixed day.
    static QString safetyCopyOf(const QString &database)
    {
        const QFileInfo file(database);
        return file.dir().filePath(file.completeBaseName() + QStringLiteral("_20261213.") + file.suffix());
    }

    void writeDictionaryFile(const QString &relative, const QString &text)
    {
        const QString file = QDir(dictionaryFolder()).filePath(relative);
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << str(file);
        out.write(text.toUtf8());
    }
    void writeDictionaryFile(const QString &relative, const char *text)
    {
        writeDictionaryFile(relative, QString::fromUtf8(text));
    }

    void writeBaseDictionary(const char *version)
    {
        writeDictionaryFile(QStringLiteral("VERSION"), QString::fromLatin1(version) + QLatin1Char('\n'));
        for (const char *area : {"MITGLIEDER", "FIBU", "MANDANTEN"}) {
            writeDictionaryFile(QStringLiteral("%1/tables/PARAMETER.table").arg(QLatin1String(area)), parameterTable);
            writeDictionaryFile(QStringLiteral("%1/tables/SATZZAEHLER.table").arg(QLatin1String(area)), counterTable);
        }
        writeDictionaryFile(QStringLiteral("MITGLIEDER/tables/PERSONEN.table"), personTable);
        writeDictionaryFile(QStringLiteral("MITGLIEDER/tables/EHRUNGEN.table"), honourTable);
        writeDictionaryFile(QStringLiteral("MITGLIEDER/views/01_EHRUNGENALLEADRESSEN.view"), honourView);
    }

    // Turns the dictionary text into DDC.mdb (replacing an older one), opens it on the root and registers the root
    // as the layer's schema hook.
    ::testing::AssertionResult buildDictionary(const QString &folder)
    {
        m_root.DDC_DBLayer()->CloseIt();
        ddc::DictionaryText text;
        QString failure;
        if (!text.load(folder, &failure))
            return ::testing::AssertionFailure() << "dictionary text: " << str(failure);
        if (!ddc::writeDictionaryDatabase(text, ddcPath(), &m_errors, &failure))
            return ::testing::AssertionFailure() << "DDC.mdb: " << str(failure) << str(errorText());
        if (!m_root.Initialize(ddcPath()))
            return ::testing::AssertionFailure() << "Initialize: " << str(errorText());
        clsDbLayer::setSchemaHook(&m_root);
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult buildDictionary() { return buildDictionary(dictionaryFolder()); }

    // A new club database made by the upgrade from the dictionary the root has open.
    ::testing::AssertionResult makeDatabase(const QString &file)
    {
        QString failure;
        if (!ddc::createDatabase(ddcPath(), file, &m_errors, &failure))
            return ::testing::AssertionFailure() << str(failure) << str(errorText());
        return ::testing::AssertionSuccess();
    }

    std::unique_ptr<clsDbLayer> openRaw(const QString &file)
    {
        auto db = std::make_unique<clsDbLayer>();
        db->setErrors(&m_errors);
        if (!db->OpenIt(file, false, true))
            return nullptr;
        return db;
    }
    // Opened as the program opens a club database: the schema hook runs first. Null when the open was refused.
    std::unique_ptr<clsDbLayer> open(const QString &file)
    {
        auto db = std::make_unique<clsDbLayer>();
        db->setErrors(&m_errors);
        if (!db->OpenIt(file, false, false))
            return nullptr;
        return db;
    }

    // Sets the version row of a database without running the upgrade, as an older program would have left it.
    void setVersion(const QString &file, const QString &version)
    {
        auto db = openRaw(file);
        ASSERT_TRUE(db) << str(errorText());
        {
            const writecheck::TestWrites planted("a database made to look as another version left it");
            ASSERT_TRUE(db->ExecuteSQL(QStringLiteral("UPDATE PARAMETER SET WERT=? WHERE FELD='VERSION'"), {version},
                                       QString(), QString()));
        }
        ASSERT_EQ(db->RecordsAffected(), 1);
    }

    static QVariant scalar(clsDbLayer &db, const QString &sql, const QVariantList &values = {})
    {
        const DBRecordsetPtr rows = db.OpenRecordset(sql, values, QString(), QString());
        return rows && !rows->Eof() ? rows->Value(0) : QVariant();
    }
    static qint64 count(clsDbLayer &db, const QString &table)
    {
        return scalar(db, QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
    }
    // The rows of a statement as text, one line per row, for comparisons of whole tables.
    static QStringList dump(clsDbLayer &db, const QString &sql)
    {
        QStringList lines;
        const DBRecordsetPtr rows = db.OpenRecordset(sql, QString(), QString());
        for (; rows && !rows->Eof(); rows->MoveNext()) {
            QStringList values;
            for (int c = 0; c < rows->FieldCount(); ++c)
                values << (rows->IsNull(c) ? QStringLiteral("NULL") : rows->Value(c).toString());
            lines << values.join(QLatin1Char('|'));
        }
        return lines;
    }
    static QByteArray bytesOf(const QString &file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    static QStringList filesIn(const QString &folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

    QString errorText() const
    {
        QString text;
        for (qint32 i = 1; i <= m_errors.Count(); ++i)
            text += QStringLiteral("\n  [%1] %2.%3: %4 %5")
                        .arg(m_errors.Item(i)->NR)
                        .arg(m_errors.Item(i)->Objekt, m_errors.Item(i)->Routine, m_errors.Item(i)->DescriptionOriginal,
                             m_errors.Item(i)->Zusatz);
        return text;
    }

    SharedFolder m_dir;
    clsErrors m_errors;
    clsDDCApplication m_root;
};

} // namespace schematest
