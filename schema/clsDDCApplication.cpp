#include "ddc/clsDDCApplication.h"

#include "basDDC.h"
#include "basSQL.h"
#include "DataAdjustments.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/DatabaseFileCheck.h"
#include "dblayer/DBTransaction.h"
#include "dblayer/TableDefs.h"
#include "DDCModule.h"
#include "NewRights.h"
#include "platform/Clock.h"
#include "platform/clsErrors.h"
#include "RequiredRows.h"
#include "SchemaComparison.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <map>
#include <optional>

namespace {
const QString className = QStringLiteral("clsDDCApplication");
constexpr qint32 errUpgrade = 3800;

// Versions are whole numbers; a text that is none counts as 0, as a database without version does.
qint64 versionNumber(const QString &text)
{
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok);
    return ok ? number : 0;
}

// A name read from a file from outside, fit for a message: no control characters, and no longer than a name of the
// program's own.
QString shownName(const QString &name)
{
    constexpr qsizetype longest = 40;
    QString shown;
    for (const QChar c : name.left(longest))
        shown += c.isPrint() ? c : QLatin1Char('?');
    return name.size() > longest ? shown + QStringLiteral("…") : shown;
}

// Up to three names, enough to recognise the file by, after the article and noun of one or of several ("die
// Tabelle" / "die Tabellen").
QString listed(QStringList names, const QString &one, const QString &several)
{
    names.sort();
    if (names.size() == 1)
        return one + QLatin1Char(' ') + names.first();
    const qsizetype more = names.size() - 3;
    if (more > 1)
        return several + QLatin1Char(' ') + names.mid(0, 3).join(QStringLiteral(", ")) +
               QStringLiteral(" und %1 weitere").arg(more);
    const QString last = names.takeLast();
    return several + QLatin1Char(' ') + names.join(QStringLiteral(", ")) + QStringLiteral(" und ") + last;
}

QString listedTables(const QStringList &names)
{
    return listed(names, QStringLiteral("die Tabelle"), QStringLiteral("die Tabellen"));
}

// What a database of the area is called in a message.
QString kindOf(const QString &area)
{
    if (area == QLatin1String("MITGLIEDER"))
        return QStringLiteral("Mitgliederdatenbank");
    if (area == QLatin1String("FIBU"))
        return QStringLiteral("Hauptdatenbank der Buchhaltung");
    return QStringLiteral("Datenbank eines Buchungsjahres");
}

// The names the dictionary gives `area` in one column of one of its tables, in upper case.
QSet<QString> dictionaryNames(clsDbLayer &dictionary, const QString &sql, const QString &area)
{
    QSet<QString> names;
    const DBRecordsetPtr rows =
        dictionary.OpenRecordset(sql, {area}, className, QStringLiteral("ForeignObjectRefusal"));
    for (; rows && !rows->Eof(); rows->MoveNext())
        names.insert(rows->Value(0).toString().trimmed().toUpper());
    return names;
}

QString dictionaryClosed(const QString &shownFile)
{
    return QStringLiteral("Die Datei %1 kann nicht geprüft werden: das Datenwörterbuch DDC.mdb ist nicht geöffnet.")
        .arg(shownFile);
}
} // namespace

clsDDCApplication::clsDDCApplication() = default;

clsDDCApplication::~clsDDCApplication()
{
    if (ddcmodule::root() == this)
        ddcmodule::setRoot(nullptr);
    if (clsDbLayer::schemaHook() == this)
        clsDbLayer::setSchemaHook(nullptr);
}

QString clsDDCApplication::Pfad(const QString &name) const
{
    return m_paths.value(name.toUpper());
}

void clsDDCApplication::setPfad(const QString &name, const QString &value)
{
    m_paths.insert(name.toUpper(), value);
}

clsErrors *clsDDCApplication::Errors() const
{
    return ddcmodule::errors();
}

void clsDDCApplication::setErrors(clsErrors *value)
{
    ddcmodule::setErrors(value);
}

int clsDDCApplication::errorCount() const
{
    return ddcmodule::errors() ? ddcmodule::errors()->Count() : 0;
}

bool clsDDCApplication::Initialize(const QString &Database)
{
    ddcmodule::setRoot(this);
    clsDbLayer *layer = ddcmodule::DBLayer();
    // Read only: the program folder may be write-protected, and nothing but CreateDDC writes into the dictionary.
    return layer->OpenIt(Database, true, true);
}

clsDbLayer *clsDDCApplication::DDC_DBLayer() const
{
    return ddcmodule::DBLayer();
}

QString clsDDCApplication::Bereich(const QString &fileName, bool withDictionary)
{
    const QString name = QFileInfo(fileName).fileName();
    if (name.contains(QLatin1String("tavoro2005.mdb"), Qt::CaseInsensitive))
        return QStringLiteral("MITGLIEDER");
    if (name.contains(QLatin1String("tavorofibu2005.mdb"), Qt::CaseInsensitive))
        return QStringLiteral("FIBU");
    if (withDictionary && name.contains(QLatin1String("DDC.mdb"), Qt::CaseInsensitive))
        return QStringLiteral("DDC");
    return QStringLiteral("MANDANTEN");
}

bool clsDDCApplication::CreateDDC(clsDbLayer *Quelle)
{
    clsDbLayer *dictionary = DDC_DBLayer();
    if (!Quelle || !dictionary || !dictionary->IsOpen())
        return false;
    // The one write into the dictionary goes through a connection of its own; the root's stays read-only.
    clsDbLayer writer;
    writer.setErrors(Errors());
    return writer.OpenIt(dictionary->DBName(), false, true) && basDDC::DDCErstellen(writer, *Quelle);
}

bool clsDDCApplication::AbgleichDDC(clsDbLayer *Quelle)
{
    return Quelle && upgrade(*Quelle, Quelle->DBName()) == Result::Upgraded;
}

DDCHook::Result clsDDCApplication::BringUpToDate(clsDbLayer &Quelle)
{
    return upgrade(Quelle, Quelle.DBName());
}

DDCHook::Result clsDDCApplication::BringCopyUpToDate(clsDbLayer &Quelle, const QString &target)
{
    return upgrade(Quelle, target);
}

bool clsDDCApplication::IsProgramDatabase(clsDbLayer &Quelle)
{
    // A new database has no table yet and is built from the dictionary. A database of the program keeps its version
    // in PARAMETER and its counters in SATZZAEHLER, whatever its area; a file with tables of its own but without
    // these is another program's, and the upgrade would add every table of the area to it.
    const DBRecordsetPtr tables = Quelle.OpenNative(
        QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND lower(substr(name, 1, 7)) <> "
                       "'sqlite_' AND lower(substr(name, 1, 3)) <> 'zr_'"),
        {}, className, QStringLiteral("AbgleichDDC"));
    if (!tables)
        return false;
    if (tables->Value(0).toLongLong() == 0)
        return true;
    QStringList missing;
    for (const QString &table : {QStringLiteral("PARAMETER"), QStringLiteral("SATZZAEHLER")}) {
        if (!Quelle.TableExists(table))
            missing << table;
    }
    if (missing.isEmpty())
        return true;
    ddcmodule::ErrorHandling(
        errUpgrade,
        QStringLiteral("Die Datei %1 ist keine Datenbank des Programms: ihr %2. Sie bleibt "
                       "unverändert.")
            .arg(Quelle.DBName(), missing.size() == 1
                                      ? QStringLiteral("fehlt die Tabelle ") + missing.first()
                                      : QStringLiteral("fehlen die Tabellen ") + missing.join(QStringLiteral(" und "))),
        className, QStringLiteral("AbgleichDDC"));
    return false;
}

QString clsDDCApplication::DictionaryVersion()
{
    clsDbLayer *dictionary = DDC_DBLayer();
    return dictionary && dictionary->IsOpen() ? dictionary->DatabaseVersion() : QString();
}

QString clsDDCApplication::KindRefusal(const QString &target, const QString &shownFile, const QStringList &tables)
{
    clsDbLayer *dictionary = DDC_DBLayer();
    if (!dictionary || !dictionary->IsOpen())
        return dictionaryClosed(shownFile);
    // The tables of each area; a table the dictionary makes in several areas (PARAMETER) tells nothing.
    std::map<QString, QSet<QString>> areas;
    const DBRecordsetPtr rows =
        dictionary->OpenRecordset(QStringLiteral("SELECT DISTINCT BEREICH, TABELLENNAME FROM DDC"), {});
    for (; rows && !rows->Eof(); rows->MoveNext())
        areas[rows->Value(0).toString().trimmed().toUpper()].insert(rows->Value(1).toString().trimmed().toUpper());
    const auto own = [&areas](const QString &area) {
        QSet<QString> only = areas[area];
        for (const auto &[other, names] : areas)
            if (other != area)
                only.subtract(names);
        return only;
    };
    QSet<QString> held;
    for (const QString &table : tables)
        held.insert(table.trimmed().toUpper());
    const QString area = Bereich(target);
    for (const auto &[other, names] : areas) {
        if (other == area)
            continue;
        const QSet<QString> foreign = own(other).intersect(held);
        if (!foreign.isEmpty())
            return QStringLiteral("Die Datei %1 ist keine %2: sie enthält %3, die nur die %4 hat.")
                .arg(shownFile, kindOf(area), listedTables(foreign.values()), kindOf(other));
    }
    const QSet<QString> expected = own(area);
    if (!expected.isEmpty() && !expected.intersects(held)) {
        QStringList some = expected.values();
        some.sort();
        return QStringLiteral("Die Datei %1 ist keine %2: ihr fehlen alle Tabellen, die nur die %2 hat (etwa %3).")
            .arg(shownFile, kindOf(area), some.first());
    }
    return QString();
}

QString clsDDCApplication::ForeignObjectRefusal(const QString &target, const QString &shownFile,
                                                const DatabaseFileCheck &check)
{
    clsDbLayer *dictionary = DDC_DBLayer();
    if (!dictionary || !dictionary->IsOpen())
        return dictionaryClosed(shownFile);
    const QString area = Bereich(target);
    const QSet<QString> tables =
        dictionaryNames(*dictionary, QStringLiteral("SELECT DISTINCT TABELLENNAME FROM DDC WHERE BEREICH=?"), area);
    const QSet<QString> views =
        dictionaryNames(*dictionary, QStringLiteral("SELECT NAME FROM ABFRAGEN WHERE BEREICH=?"), area);
    // The program makes no trigger at all, and only the dictionary's views and tables (and the layer's own).
    QStringList foreignViews;
    for (const QString &view : check.views)
        if (!views.contains(view.trimmed().toUpper()))
            foreignViews << shownName(view);
    QStringList foreignTables;
    for (const QString &table : check.tables)
        if (!tables.contains(table.trimmed().toUpper()) && !TableDefs::isLayerTable(table))
            foreignTables << shownName(table);
    QStringList triggers;
    for (const QString &trigger : check.triggers)
        triggers << shownName(trigger);
    QStringList found;
    if (!triggers.isEmpty())
        found << listed(triggers, QStringLiteral("den Trigger"), QStringLiteral("die Trigger"));
    if (!foreignViews.isEmpty())
        found << listed(foreignViews, QStringLiteral("die Abfrage"), QStringLiteral("die Abfragen"));
    if (!foreignTables.isEmpty())
        found << listedTables(foreignTables);
    if (!found.isEmpty())
        return QStringLiteral("Die Datei %1 enthält, was das Programm in keiner %2 anlegt: %3. Eine so veränderte "
                              "Datenbank wird nicht übernommen.")
            .arg(shownFile, kindOf(area), found.join(QStringLiteral("; ")));
    return schemaRefusal(*dictionary, area, shownFile, check);
}

QString clsDDCApplication::schemaRefusal(clsDbLayer &dictionary, const QString &area, const QString &shownFile,
                                         const DatabaseFileCheck &check)
{
    bool ok = false;
    const std::vector<TableDef> tables = basDDC::readDictionary(dictionary, area, &ok);
    if (!ok || tables.empty())
        return dictionaryClosed(shownFile);
    const bool sameVersion = versionNumber(check.version) == versionNumber(dictionary.DatabaseVersion());
    const ddc::SchemaDifference difference = ddc::compareSchema(check, tables, sameVersion);
    if (difference.empty())
        return QString();
    // Each kind of name with its article, when there is any.
    const struct
    {
        const QStringList &other;
        const QStringList &missing;
        const char *one;
        const char *several;
    } kinds[] = {{difference.otherTables, difference.missingTables, "die Tabelle", "die Tabellen"},
                 {difference.otherFields, difference.missingFields, "das Feld", "die Felder"},
                 {difference.otherIndexes, difference.missingIndexes, "der Index", "die Indizes"}};
    QStringList other;
    QStringList missing;
    for (const auto &kind : kinds) {
        for (const auto &[names, into] : {std::pair{&kind.other, &other}, std::pair{&kind.missing, &missing}}) {
            QStringList shown;
            for (const QString &name : *names)
                shown << shownName(name);
            if (!shown.isEmpty())
                *into << listed(shown, QString::fromUtf8(kind.one), QString::fromUtf8(kind.several));
        }
    }
    QStringList found;
    if (!other.isEmpty())
        found << QStringLiteral("anders angelegt: ") + other.join(QStringLiteral(", "));
    if (!missing.isEmpty())
        found << QStringLiteral("es fehlt: ") + missing.join(QStringLiteral(", "));
    return QStringLiteral("Die Datei %1 ist anders aufgebaut, als das Programm eine %2 anlegt (%3). Eine so "
                          "veränderte Datenbank wird nicht übernommen.")
        .arg(shownFile, kindOf(area), found.join(QStringLiteral("; ")));
}

bool clsDDCApplication::RebuildViews(clsDbLayer &Quelle, const QString &target)
{
    const QString routine = QStringLiteral("RebuildViews");
    clsDbLayer *dictionary = DDC_DBLayer();
    if (!dictionary || !dictionary->IsOpen()) {
        ddcmodule::ErrorHandling(errUpgrade, QStringLiteral("Das Datenwörterbuch DDC.mdb ist nicht geöffnet."),
                                 className, routine);
        return false;
    }
    bool ok = false;
    const std::vector<ddc::ViewDef> views = basSQL::readViews(*dictionary, Bereich(target), &ok);
    if (!ok)
        return false;
    DBTransaction transaction(&Quelle, className, routine);
    return transaction.begun() && basSQL::CreateViews(views, Quelle) && transaction.commit();
}

DDCHook::Result clsDDCApplication::upgrade(clsDbLayer &Quelle, const QString &file)
{
    const QString routine = QStringLiteral("AbgleichDDC");
    clsDbLayer *dictionary = DDC_DBLayer();
    if (!dictionary || !dictionary->IsOpen()) {
        ddcmodule::ErrorHandling(errUpgrade, QStringLiteral("Das Datenwörterbuch DDC.mdb ist nicht geöffnet."),
                                 className, routine);
        return Result::Failed;
    }
    const QString dictionaryVersion = dictionary->DatabaseVersion();
    if (dictionaryVersion == Quelle.DatabaseVersion())
        return Result::Unchanged;
    // The decision is taken again under the write lock, and the upgrade runs under it: two users opening the older
    // database together upgrade it once, and the second finds it done. The transaction is left at once when it is.
    // Whole-file work that holds the file for this connection alone (a restore opening the older backup it has put
    // in place) needs no such decision: nobody else can open the file, and the transaction begins after the safety
    // copy, which this connection then makes itself.
    const bool alone = Quelle.HoldsExclusively();
    std::optional<DBTransaction> decision;
    if (!alone && !decision.emplace(&Quelle).begun())
        return Result::Failed;
    const QString databaseVersion = Quelle.DatabaseVersion();
    if (dictionaryVersion == databaseVersion)
        return Result::Unchanged;
    m_hinweise.clear();
    if (versionNumber(databaseVersion) > versionNumber(dictionaryVersion)) {
        ddcmodule::ErrorHandling(errUpgrade,
                                 QStringLiteral("Die Datenbank %1 hat die Version %2 und ist neuer als dieses Programm "
                                                "(Version %3). Bitte installieren Sie die aktuelle Programmversion.")
                                     .arg(Quelle.DBName(), databaseVersion, dictionaryVersion),
                                 className, routine);
        return Result::Failed;
    }
    const QString area = Bereich(file);
    bool ok = false;
    const std::vector<TableDef> tables = basDDC::readDictionary(*dictionary, area, &ok);
    if (!ok)
        return Result::Failed;
    // A dictionary without the area's tables would describe an empty database: refused, nothing changes.
    if (tables.empty()) {
        ddcmodule::ErrorHandling(errUpgrade,
                                 QStringLiteral("Das Datenwörterbuch enthält keine Tabellen für den Bereich %1; die "
                                                "Datenbank %2 wird nicht verändert.")
                                     .arg(area, Quelle.DBName()),
                                 className, routine);
        return Result::Failed;
    }
    const std::vector<ddc::ViewDef> views = basSQL::readViews(*dictionary, area, &ok);
    if (!ok || !Quelle.CheckIntegrity(className, routine))
        return Result::Failed;

    // The safety copy comes first and must be sound, or nothing is changed. It is made while this user holds the
    // write lock, before the first change, so that no other user's upgrade writes the same copy at the same time;
    // a reader of its own copies the committed state beside the lock. Under a hold of whole-file work no other
    // connection may open the file, a reader of this program's own neither.
    // Named after `file`, beside the database open (through the descriptor of the folder it was opened in, where it
    // was opened in one: a copy restored is upgraded beside the file it replaces).
    const QFileInfo named(file);
    const QString suffix = named.suffix().isEmpty() ? QString() : QLatin1Char('.') + named.suffix();
    const QString copy = QFileInfo(Quelle.DBFile())
                             .dir()
                             .filePath(named.completeBaseName() + QLatin1Char('_') +
                                       platform::today().toString(QStringLiteral("yyyyMMdd")) + suffix);
    if (alone) {
        if (!Quelle.BackupTo(copy, className, routine) || !decision.emplace(&Quelle).begun())
            return Result::Failed;
    } else {
        clsDbLayer reader;
        reader.setErrors(Quelle.Errors());
        if (!reader.OpenIt(Quelle.DBFile(), true, true) || !reader.BackupTo(copy, className, routine))
            return Result::Failed;
    }

    const int errorsBefore = errorCount();
    // The rights this upgrade brings into the member catalogue are known before its rows are written.
    const bool members = area == QLatin1String("MITGLIEDER");
    const QList<qint32> newRights = members ? NewRights::missing(Quelle) : QList<qint32>();
    const QList<qint32> testedRights =
        members ? NewRights::testedSince(versionNumber(databaseVersion)) : QList<qint32>();
    bool done = basDDC::DDCAbgleichen(tables, Quelle, m_hinweise) && basSQL::CreateViews(views, Quelle) &&
                RequiredRows::apply(*dictionary, Quelle, area) && NewRights::grant(Quelle, newRights) &&
                NewRights::grantToAdministrators(Quelle, testedRights) && DataAdjustments::apply(Quelle, area);
    if (done) {
        // The dictionary's version is no row of any window.
        Quelle.ExecuteSQL(QStringLiteral("UPDATE PARAMETER SET WERT=? WHERE FELD='VERSION'"), {dictionaryVersion},
                          className, routine);
        if (Quelle.RecordsAffected() == 0) {
            const qint32 id = Quelle.GetNewId(QStringLiteral("PARAMETER"), QStringLiteral("ID"), className, routine);
            done = id > 0 &&
                   Quelle.ExecuteSQL(QStringLiteral("INSERT INTO PARAMETER (ID, FELD, WERT) VALUES (?, 'VERSION', ?)"),
                                     {id, dictionaryVersion}, className, routine);
        }
    }
    if (done && errorCount() == errorsBefore && decision->commit()) {
        m_ddcAusfuehren = true;
        return Result::Upgraded;
    }
    decision->rollback();
    ddcmodule::ErrorHandling(errUpgrade,
                             QStringLiteral("Die Datenbank %1 konnte nicht auf die Version %2 gebracht werden; sie ist "
                                            "unverändert. Eine Sicherungskopie liegt in %3.")
                                 .arg(Quelle.DBName(), dictionaryVersion, Quelle.Shown(copy)),
                             className, routine);
    return Result::Failed;
}

bool clsDDCApplication::AbgleichInhalte(clsDbLayer *Quelle)
{
    clsDbLayer *dictionary = DDC_DBLayer();
    if (Quelle && dictionary && dictionary->IsOpen())
        RequiredRows::apply(*dictionary, *Quelle, Bereich(Quelle->DBName()));
    return false;
}

QVariant clsDDCApplication::AdjustData(clsDbLayer *Quelle)
{
    if (Quelle)
        DataAdjustments::apply(*Quelle, Bereich(Quelle->DBName(), true));
    return QVariant();
}
