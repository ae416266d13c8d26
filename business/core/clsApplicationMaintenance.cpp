// The root's bulk operations over members, its queries over the dues keys and the member account journal, and
// the backup and restore of the member database.

#include "tavoro/core/clsApplication.h"

#include "collection/RunLines.h"
#include "core/BasicErrors.h"
#include "core/BulkRun.h"
#include "core/NumberLists.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/TableDefs.h"
#include "members/MemberDeletion.h"
#include "pattern/DataContext.h"
#include "pattern/RowMarks.h"
#include "pattern/UnitOfWork.h"
#include "platform/Amount.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/clsErrors.h"
#include "platform/ClubFolder.h"
#include "platform/CopyFiles.h"
#include "platform/MakeFolders.h"
#include "platform/MessageBoxes.h"
#include "platform/PrivateFiles.h"
#include "platform/WinPath.h"
#include "platform/WorkPoints.h"
#include "tavoro/core/BackupCatalogEntry.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/core/MemberBackup.h"
#include "tavoro/core/RestoreRecord.h"
#include "tavoro/dues/clsBEITRAGSSCHLUESSELItem.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/members/clsADRESSENItem.h"
#include "tavoro/members/MemberInOtherBooks.h"
#include "tavoro/selection/MemberSelection.h"
#include "texts/LettersOfAMember.h"

#include <functional>
#include <limits>
#include <optional>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

namespace {

const QString maintenanceClass = QStringLiteral("clsApplication");
const QString crlf = QStringLiteral("\r\n");

// Lists of keys and numbers go into statements as bound values; this many at a time stays far below SQLite's
// limit of bound values per statement.
constexpr qsizetype keysPerStatement = 500;

void clearErrors()
{
    if (clsErrors *errors = basAllgemein::Errors())
        errors->Clear();
}

QString placeholders(qsizetype count)
{
    QStringList marks;
    marks.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

// Calls run for the keys in slices that a statement can bind, or once with no keys when there are none.
bool forEachSlice(const QVariantList &keys, const std::function<bool(const QVariantList &slice)> &run)
{
    if (keys.isEmpty())
        return run(QVariantList());
    for (qsizetype from = 0; from < keys.size(); from += keysPerStatement) {
        if (!run(keys.mid(from, keysPerStatement)))
            return false;
    }
    return true;
}

// A date value of a record set as its serial number (0 for none).
double serialOf(const QVariant &value)
{
    if (value.isNull())
        return 0;
    if (value.metaType().id() == QMetaType::QDateTime)
        return conv::toJetDate(value.toDateTime());
    return value.toDouble();
}

// Has the member left the club by the key date: the exit from the main club is set and not later than the key
// date; with onlySettled also no open balance (an unknown balance counts as open, as in the statements).
bool hasLeft(const DBRecordset &row, double keyDate, bool onlySettled)
{
    const double exit = serialOf(row.FieldValue(QStringLiteral("AUSTRITT")));
    if (exit <= 0 || exit > keyDate)
        return false;
    if (!onlySettled)
        return true;
    const QVariant open = row.FieldValue(QStringLiteral("OFFEN"));
    return !open.isNull() && money::Amount::fromDouble(open.toDouble()).sign() <= 0;
}

// A number of the warning texts as Basic's string concatenation writes it.
QString numberText(const QVariant &value)
{
    return conv::CStr(value);
}

// The rows that belong to a member, in the order they are deleted: rows that refer to other rows of the member
// go before those. `column` names the member's ADR_INR; with a parent table it holds the ID of a parent row whose
// parentColumn names the member. Tables of later parts of the system may not exist yet in a club's database.
struct MemberRows
{
    const char *table;
    const char *column;
    const char *parentTable = nullptr;
    const char *parentColumn = nullptr;
    // Lines of collection runs: those of a run whose bank file was written stay, its record of the file.
    bool onlyRunsWithoutBankFile = false;
};

const MemberRows memberRows[] = {
    {"KOMMUNIKATION", "ADR_INR"},
    {"ARBEITSDIENST", "ADR_INR"},
    {"ABTEILUNGEN", "ADR_INR"},
    {"ZAEHLERSTAENDE", "ID_BEITRAGSSCHLUESSEL", "BEITRAGSSCHLUESSEL", "ADR_INR"},
    {"BEITRAGSSCHLUESSEL", "ADR_INR"},
    {"SOLLSTELLUNG_LOG", "FEHLER_ADRINR"},
    {"SOLLSTELLUNG_LOG", "ID_BJOURNAL", "BJOURNAL", "ADR_INR"},
    {"BEITRAGSEINZUEGE_LOG", "ADRINR", nullptr, nullptr, true},
    {"BEITRAGSEINZUEGE_LOG", "ADRINR_ZAHLUNGFUER", nullptr, nullptr, true},
    {"BEITRAGSEINZUEGE_LOG", "ID_BJOURNAL", "BJOURNAL", "ADR_INR", true},
    {"RECHNUNGEN_POS", "ID_RECHNUNG", "RECHNUNGEN", "ADR_INR"},
    {"RECHNUNGEN_MAHNUNGEN", "ID_RECHNUNG", "RECHNUNGEN", "ADR_INR"},
    {"RECHNUNGEN_ZAHLUNGEN", "ID_RECHNUNG", "RECHNUNGEN", "ADR_INR"},
    {"RECHNUNGEN", "ADR_INR"},
    {"BJOURNAL", "ADR_INR"},
    {"EHRUNGEN", "ADR_INR"},
    {"FUNKTIONEN", "ADR_INR"},
    {"MERKMALE", "ADR_INR"},
    {"HISTORY", "ADR_INR"},
    {"ADRESSEN_RECENT", "ADR_INR"},
    {"SELEKTIONEN_MANUELL", "ID_ADRESSE"},
    {"MANUELLE_LST", "ADR_INR"},
};

bool hasColumns(clsDbLayer &layer, const QString &table, const QStringList &columns)
{
    const std::optional<TableDef> def = layer.tableDefs().table(table);
    if (!def)
        return false;
    for (const QString &column : columns) {
        if (!def->field(column))
            return false;
    }
    return true;
}

// The DELETE statements (one bound value: the member's ADR_INR) for the member tables this database holds.
QStringList memberDeleteStatements(clsDbLayer &layer)
{
    QStringList statements;
    for (const MemberRows &rows : memberRows) {
        const QString table = QString::fromLatin1(rows.table);
        const QString column = QString::fromLatin1(rows.column);
        if (!hasColumns(layer, table, {column}))
            continue;
        const QString kept = rows.onlyRunsWithoutBankFile
                                 ? QStringLiteral(" AND ") + collection::linesOfRunsWithoutBankFile()
                                 : QString();
        if (!rows.parentTable) {
            statements << QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + column +
                              QStringLiteral(" = ?") + kept;
            continue;
        }
        const QString parent = QString::fromLatin1(rows.parentTable);
        const QString parentColumn = QString::fromLatin1(rows.parentColumn);
        if (!hasColumns(layer, parent, {QStringLiteral("ID"), parentColumn}))
            continue;
        statements << QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + column +
                          QStringLiteral(" IN (SELECT ID FROM ") + parent + QStringLiteral(" WHERE ") + parentColumn +
                          QStringLiteral(" = ?)") + kept;
    }
    return statements;
}

// A read of the warning queries; nothing (and an entry) when the statement fails or no club is open.
DBRecordsetPtr warningRows(const QString &sql)
{
    clsDbLayer *layer = basAllgemein::DBLayer();
    return layer ? layer->OpenRecordset(sql, QString(), QString()) : nullptr;
}

// "Austritte bis" the key date, as the history entry of a clean-up run names the run.
QString runTitle(const QDateTime &keyDate)
{
    return QStringLiteral("Austritte bis ") + keyDate.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Former members, department clean-up, mass data maintenance
// ---------------------------------------------------------------------------------------------------------------

qint32 clsApplication::DoEhemalige(qint16 OffenePosten, const QDateTime &Stichtag, const BulkProgress &progress)
{
    const QString routine = QStringLiteral("DoEhemalige");
    clearErrors();
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return 0;
    const double keyDate = Stichtag.isValid() && conv::toJetDate(Stichtag) > 0 ? conv::toJetDate(Stichtag)
                                                                               : conv::toJetDate(platform::now());
    // Only the answer "no" leaves out members with an open balance.
    const bool onlySettled = OffenePosten == platform::vbNo;
    pattern::UnitOfWork run(context());
    if (!run.begun())
        return 0;
    // Each address is stamped as a save of it would be, so that a member record holding it as it was is refused.
    const pattern::StampedStatement archive(
        context(), clsADRESSENItem::tableLayout(),
        {.set = QStringLiteral("KZEHEMALIG = True"), .where = QStringLiteral("ADR_INR=? AND KZEHEMALIG = False")});
    qint64 marked = 0;
    bool ok = true;
    const auto mark = [&](const QVariant &adrInr) {
        if (!ok)
            return;
        ok = layer->ExecuteSQL(archive.sql().SQL(), archive.values({}, {adrInr}), maintenanceClass, routine);
        if (ok)
            marked += layer->RecordsAffected();
    };
    const QString withMainClub =
        QStringLiteral("SELECT ADRESSEN.ADR_INR as ADR_INR, ABTEILUNGEN.AUSTRITT, ADRESSEN.OFFEN FROM ADRESSEN, "
                       "ABTEILUNGEN WHERE ADRESSEN.ADR_INR = ABTEILUNGEN.ADR_INR ");

    // First the addresses that pay for themselves: a payer goes to the archive only with everybody he pays for.
    const DBRecordsetPtr payers = layer->OpenRecordset(
        withMainClub + QStringLiteral(" AND ADRESSEN.ADR_INR = ADRESSEN.ZAHL_ADINR AND ABTEILUNGEN.NR_ABTEILUNG = 0"
                                      " AND ADRESSEN.KZEHEMALIG = FALSE"),
        maintenanceClass, routine, dbOpenDynaset);
    ok = payers != nullptr;
    // The payers first, then the members paid for: their count is known once they are read.
    qint32 looked = 0;
    const qint32 payerCount = ok ? payers->RecordCount() : 0;
    for (; ok && !payers->Eof(); payers->MoveNext()) {
        if (progress)
            progress(++looked, payerCount);
        const QVariant payer = payers->FieldValue(QStringLiteral("ADR_INR"));
        const DBRecordsetPtr paidFor = layer->OpenRecordset(
            withMainClub + QStringLiteral(" AND ADRESSEN.ZAHL_ADINR = ? AND ADRESSEN.ADR_INR <> ?"
                                          " AND ABTEILUNGEN.NR_ABTEILUNG = 0 AND ADRESSEN.KZEHEMALIG = FALSE"),
            {payer, payer}, maintenanceClass, routine, dbOpenDynaset);
        if (!(ok = paidFor != nullptr))
            break;
        bool someoneRemains = false;
        for (; !paidFor->Eof(); paidFor->MoveNext()) {
            if (hasLeft(*paidFor, keyDate, onlySettled))
                mark(paidFor->FieldValue(QStringLiteral("ADR_INR")));
            else
                someoneRemains = true;
        }
        if (!someoneRemains && hasLeft(*payers, keyDate, onlySettled))
            mark(payer);
    }

    // Then the members another address pays for, whoever their payer is.
    const DBRecordsetPtr members =
        ok ? layer->OpenRecordset(QStringLiteral("SELECT ADR_INR FROM ADRESSEN WHERE KZEHEMALIG=FALSE AND "
                                                 "MITGLIED=TRUE AND ADR_INR <> ZAHL_ADINR"),
                                  maintenanceClass, routine, dbOpenDynaset)
           : nullptr;
    ok = ok && members;
    const qint32 total = ok ? payerCount + members->RecordCount() : 0;
    for (; ok && !members->Eof(); members->MoveNext()) {
        if (progress)
            progress(++looked, total);
        const DBRecordsetPtr member = layer->OpenRecordset(
            QStringLiteral(
                "SELECT ADRESSEN.MITGL_NR as MITGL_NR, ADRESSEN.ADR_INR as ADR_INR, ABTEILUNGEN.AUSTRITT, "
                "ADRESSEN.OFFEN FROM ADRESSEN, ABTEILUNGEN WHERE ADRESSEN.ADR_INR = ABTEILUNGEN.ADR_INR "
                " AND ADRESSEN.ADR_INR = ? AND ABTEILUNGEN.NR_ABTEILUNG = 0 AND ADRESSEN.KZEHEMALIG = FALSE"),
            {members->FieldValue(QStringLiteral("ADR_INR"))}, maintenanceClass, routine, dbOpenDynaset);
        if (!(ok = member != nullptr))
            break;
        for (; !member->Eof(); member->MoveNext()) {
            if (hasLeft(*member, keyDate, onlySettled))
                mark(member->FieldValue(QStringLiteral("ADR_INR")));
        }
    }
    if (!ok || run.failed())
        return 0;
    return tavoro::finishBulkRun(*this, run, QStringLiteral("ADRESSEN"), QStringLiteral("KZEHEMALIG"),
                                 runTitle(conv::fromJetDate(keyDate)),
                                 QStringLiteral("Ehemalige: %1 Adressen").arg(marked), marked);
}

qint32 clsApplication::DeleteEhemalige(qint16 OffenePosten, const QDateTime &Stichtag, const BulkProgress &progress)
{
    const QString routine = QStringLiteral("DeleteEhemalige");
    clearErrors();
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return 0;
    // The exit from the main club lies before now and not after the key date. A member who holds another main-club
    // membership that has not ended by then (he joined again) is still a member and is kept.
    QString sql = QStringLiteral(
        "SELECT ADRESSEN.ADR_INR AS ADR_INR, ADRESSEN.MITGL_NR AS MITGL_NR, ADRESSEN.ID AS ID FROM ADRESSEN INNER JOIN "
        "ABTEILUNGEN ON "
        "ADRESSEN.ADR_INR = "
        "ABTEILUNGEN.ADR_INR WHERE (((ABTEILUNGEN.NR_ABTEILUNG)=0) AND ((ABTEILUNGEN.AUSTRITT)<=Now() AND "
        "(ABTEILUNGEN.AUSTRITT)>0)) AND ABTEILUNGEN.AUSTRITT <= ? AND ADRESSEN.KZEHEMALIG = FALSE"
        " AND NOT EXISTS (SELECT ID FROM ABTEILUNGEN AS MEMBERSHIP WHERE MEMBERSHIP.ADR_INR = "
        "ADRESSEN.ADR_INR AND MEMBERSHIP.NR_ABTEILUNG = 0 AND (MEMBERSHIP.AUSTRITT IS NULL OR "
        "MEMBERSHIP.AUSTRITT <= 0 OR MEMBERSHIP.AUSTRITT > ? OR MEMBERSHIP.AUSTRITT > Now()))");
    // Only the answer "yes" includes members with an open balance.
    if (OffenePosten != platform::vbYes)
        sql += QStringLiteral(" AND OFFEN <= 0");
    pattern::UnitOfWork run(context());
    if (!run.begun())
        return 0;
    const DBRecordsetPtr leavers =
        layer->OpenRecordset(sql, {Stichtag, Stichtag}, maintenanceClass, routine, dbOpenDynaset);
    if (!leavers)
        return 0;
    QStringList statements;
    if (!leavers->Eof())
        statements = memberDeleteStatements(*layer)
                     << QStringLiteral("DELETE FROM ADRESSEN WHERE ADRESSEN.ADR_INR = ?");
    QList<QVariant> deleted;
    qint32 looked = 0;
    for (; !leavers->Eof(); leavers->MoveNext()) {
        if (progress)
            progress(++looked, leavers->RecordCount());
        const QVariant adrInr = leavers->FieldValue(QStringLiteral("ADR_INR"));
        if (deleted.contains(adrInr))
            continue;
        // A member who still pays for another address stays.
        const DBRecordsetPtr others = layer->OpenRecordset(
            QStringLiteral("SELECT COUNT(ADR_INR) AS ANZ FROM ADRESSEN WHERE ZAHL_ADINR=? AND ADR_INR <> ?"),
            {adrInr, adrInr}, maintenanceClass, routine, dbOpenDynaset);
        if (!others || others->Eof())
            return 0;
        if (others->FieldValue(QStringLiteral("ANZ")).toLongLong() >= 1)
            continue;
        // So does one whose dues stand open on another account, or the dues of others on his.
        const std::optional<QString> kept = members::duesKeepingMember(
            *layer, conv::CLng(adrInr), leavers->FieldValue(QStringLiteral("MITGL_NR")).toLongLong(), maintenanceClass,
            routine);
        if (!kept)
            return 0;
        if (!kept->isEmpty())
            continue;
        // So does one whom the accounting's bookings name.
        const std::optional<QString> booked =
            members::keptByOtherBooks({conv::CLng(leavers->FieldValue(QStringLiteral("ID"))), conv::CLng(adrInr),
                                       leavers->FieldValue(QStringLiteral("MITGL_NR")).toLongLong()},
                                      maintenanceClass, routine);
        if (!booked)
            return 0;
        if (!booked->isEmpty())
            continue;
        // The first statement that fails ends the run, and the rollback gives every member back whole.
        QVariantList dunningRuns;
        if (!collection::dunningRunsNaming(*layer, conv::CLng(adrInr), &dunningRuns, maintenanceClass, routine) ||
            !textlib::deleteLettersOf(*this, conv::CLng(adrInr), maintenanceClass, routine))
            return 0;
        for (const QString &statement : std::as_const(statements)) {
            if (!layer->ExecuteSQL(statement, {adrInr}, maintenanceClass, routine))
                return 0;
        }
        if (!collection::dropEmptyDunningRuns(*layer, dunningRuns, maintenanceClass, routine))
            return 0;
        deleted << adrInr;
    }
    if (run.failed())
        return 0;
    return tavoro::finishBulkRun(*this, run, QStringLiteral("ADRESSEN"), QStringLiteral("ADR_INR"), runTitle(Stichtag),
                                 QStringLiteral("Gelöscht: %1 Adressen").arg(deleted.size()), deleted.size());
}

qint32 clsApplication::DeleteAbteilungen(const QDateTime &Stichtag, const BulkProgress &progress)
{
    const QString routine = QStringLiteral("DeleteAbteilungen");
    clearErrors();
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return 0;
    pattern::UnitOfWork run(context());
    if (!run.begun())
        return 0;
    const DBRecordsetPtr ended = layer->OpenRecordset(
        QStringLiteral("SELECT ABTEILUNGEN.ID AS ID, ADRESSEN.ADR_INR AS ADR_INR, ABTEILUNGEN.NR_ABTEILUNG AS "
                       "NR_ABTEILUNG FROM ADRESSEN INNER JOIN ABTEILUNGEN ON ADRESSEN.ADR_INR = ABTEILUNGEN.ADR_INR "
                       "WHERE (((ABTEILUNGEN.AUSTRITT)<=Now() AND (ABTEILUNGEN.AUSTRITT)>0)) AND ABTEILUNGEN.AUSTRITT "
                       "<= ? AND ADRESSEN.KZEHEMALIG = FALSE  AND OFFEN <= 0"),
        {Stichtag}, maintenanceClass, routine, dbOpenDynaset);
    if (!ended)
        return 0;
    // The rows that hang on a member's membership of a department: his dues keys there with their meter readings,
    // and his work duty there. They go only with his last membership of that department.
    QStringList departmentRows;
    if (hasColumns(*layer, QStringLiteral("ZAEHLERSTAENDE"), {QStringLiteral("ID_BEITRAGSSCHLUESSEL")}))
        departmentRows << QStringLiteral("DELETE FROM ZAEHLERSTAENDE WHERE ID_BEITRAGSSCHLUESSEL IN (SELECT ID FROM "
                                         "BEITRAGSSCHLUESSEL WHERE NR_ABTEILUNG = ? AND ADR_INR = ?)");
    departmentRows << QStringLiteral("DELETE FROM BEITRAGSSCHLUESSEL WHERE NR_ABTEILUNG = ? AND ADR_INR=?");
    if (hasColumns(*layer, QStringLiteral("ARBEITSDIENST"), {QStringLiteral("ID_ABT"), QStringLiteral("ADR_INR")}))
        departmentRows << QStringLiteral("DELETE FROM ARBEITSDIENST WHERE ID_ABT = ? AND ADR_INR = ?");

    // The address of a membership removed is stamped as a save of it would be.
    const pattern::StampedStatement touched(context(), clsADRESSENItem::tableLayout(),
                                            {.where = QStringLiteral("ADR_INR = ?")});
    qint64 removed = 0;
    qint32 looked = 0;
    for (; !ended->Eof(); ended->MoveNext()) {
        if (progress)
            progress(++looked, ended->RecordCount());
        const QVariant department = ended->FieldValue(QStringLiteral("NR_ABTEILUNG"));
        const QVariant adrInr = ended->FieldValue(QStringLiteral("ADR_INR"));
        const QVariant id = ended->FieldValue(QStringLiteral("ID"));
        // The main club is never removed here.
        if (department.toLongLong() <= 0)
            continue;
        // The first step that fails ends the run, and the rollback gives every membership back.
        if (!layer->ExecuteSQL(QStringLiteral("DELETE FROM ABTEILUNGEN WHERE ID = ?"), {id}, maintenanceClass,
                               routine) ||
            !layer->ExecuteSQL(touched.sql().SQL(), touched.values({}, {adrInr}), maintenanceClass, routine))
            return 0;
        ++removed;
        const DBRecordsetPtr remaining = layer->OpenRecordset(
            QStringLiteral("SELECT COUNT(ID) AS ANZ FROM ABTEILUNGEN WHERE NR_ABTEILUNG = ? AND ADR_INR = ?"),
            {department, adrInr}, maintenanceClass, routine);
        if (!remaining || remaining->Eof())
            return 0;
        if (remaining->FieldValue(QStringLiteral("ANZ")).toLongLong() > 0)
            continue;
        for (const QString &statement : std::as_const(departmentRows)) {
            if (!layer->ExecuteSQL(statement, {department, adrInr}, maintenanceClass, routine))
                return 0;
        }
    }
    if (run.failed())
        return 0;
    return tavoro::finishBulkRun(*this, run, QStringLiteral("ABTEILUNGEN"), QStringLiteral("AUSTRITT"),
                                 runTitle(Stichtag),
                                 QStringLiteral("Gelöscht: %1 Abteilungszugehörigkeiten").arg(removed), removed);
}

qint32 clsApplication::Massendatenpflege(MemberSelection *SELEKTION, qint32 ID_FELD, const QString &WertVon,
                                         const QString &WertBis, const QString &NeuerWert, const QString &Abteilung)
{
    const QString routine = QStringLiteral("Massendatenpflege");
    clsDbLayer *layer = context().DBLayer();
    if (!layer || ID_FELD < 1)
        return 0;
    const DBRecordsetPtr field =
        layer->OpenRecordset(QStringLiteral("SELECT DBFELD, TABELLE, DATENTYP FROM FELDER WHERE ID = ?"), {ID_FELD},
                             maintenanceClass, routine);
    if (!field || field->Eof())
        return 0;
    const QString dbFeld = field->FieldValue(QStringLiteral("DBFELD"), true).toString().trimmed();
    const QString tabelle = field->FieldValue(QStringLiteral("TABELLE"), true).toString().trimmed();
    const qint32 datentyp = field->FieldValue(QStringLiteral("DATENTYP")).toInt();

    // The values are bound in the type of the field, so that no input can change what the statement does. Other
    // types than text, number and date have no input form here; their values would all be dropped.
    if (datentyp < 0 || datentyp > 4) {
        context().ErrorHandling(basic::errTypeMismatch,
                                QStringLiteral("Das Feld %1 hat einen Datentyp, den die Massendatenpflege nicht "
                                               "setzen kann.")
                                    .arg(dbFeld),
                                maintenanceClass, routine);
        return 0;
    }
    bool valuesOk = true;
    const auto prepare = [&](const QString &text) -> QVariant {
        if (text.isEmpty())
            return QVariant();
        bool ok = true;
        QVariant value;
        switch (datentyp) {
        case 1:
        case 2: {
            const double number = conv::CDbl(text, &ok);
            value = datentyp == 1 && number == qint64(number) ? QVariant(qint64(number)) : QVariant(number);
            break;
        }
        case 3:
            value = conv::CDate(text, &ok);
            break;
        default:
            value = text;
        }
        valuesOk = valuesOk && ok;
        return value;
    };
    const QVariant von = prepare(WertVon);
    const QVariant bis = prepare(WertBis);
    const QVariant neu = prepare(NeuerWert);
    if (!valuesOk) {
        context().ErrorHandling(basic::errTypeMismatch, QStringLiteral("Typen unverträglich"), maintenanceClass,
                                routine);
        return 0;
    }

    // The column to set: the field's DBFELD, the dues-key dates by their alias; it must be a column of the table.
    QString table;
    if (tabelle.compare(QLatin1String("adressen"), Qt::CaseInsensitive) == 0)
        table = QStringLiteral("ADRESSEN");
    else if (tabelle.compare(QLatin1String("beitragsschluesselalleadressen as beitragsschluessel"),
                             Qt::CaseInsensitive) == 0)
        table = QStringLiteral("BEITRAGSSCHLUESSEL");
    else
        return 0; // no table the maintenance may change
    QString column = dbFeld;
    for (const char *date : {"datum1", "datum2", "datum3"}) {
        const QString name = QString::fromLatin1(date);
        if (dbFeld.compare(QStringLiteral("beitragsschluessel.") + name + QStringLiteral(" as bs_") + name,
                           Qt::CaseInsensitive) == 0)
            column = name;
    }
    const std::optional<TableDef> def = layer->tableDefs().table(table);
    const FieldDef *target = def ? def->field(column) : nullptr;
    if (!target) {
        context().ErrorHandling(basic::errTypeMismatch,
                                QStringLiteral("Die Tabelle %1 hat kein Feld %2.").arg(table, dbFeld), maintenanceClass,
                                routine);
        return 0;
    }
    column = target->name;

    QVariantList departments;
    if (!Abteilung.trimmed().isEmpty() && !tavoro::parseNumberList(Abteilung, true, &departments)) {
        context().ErrorHandling(
            basic::errTypeMismatch,
            QStringLiteral("Die Abteilungen %1 sind keine Liste von Abteilungsnummern.").arg(Abteilung),
            maintenanceClass, routine);
        return 0;
    }
    QVariantList members;
    if (SELEKTION) {
        const QString list = SELEKTION->ADR_INRListe();
        if (list.trimmed().isEmpty())
            return 0; // the selection finds nobody
        if (!tavoro::parseNumberList(list, false, &members)) {
            context().ErrorHandling(basic::errTypeMismatch,
                                    QStringLiteral("Die Auswahl liefert keine Liste von Adressnummern."),
                                    maintenanceClass, routine);
            return 0;
        }
    }

    // The new value; the paid-until date follows the third date of a dues key when the range has a start. An
    // address changed so carries who changed it and when, as a save does.
    QString assignment = column + QStringLiteral(" = ?");
    QVariantList values{neu};
    if (dbFeld.toUpper() == QLatin1String("BEITRAGSSCHLUESSEL.DATUM3 AS BS_DATUM3") && !von.isNull()) {
        assignment += QStringLiteral(", BEZAHLT_BIS = ?");
        values << neu;
    }
    // A changed row is stamped as a save of it would be, so that a window holding it as it was is refused on its
    // save.
    const pattern::TableLayout &layout =
        table == QLatin1String("ADRESSEN") ? clsADRESSENItem::tableLayout() : clsBEITRAGSSCHLUESSELItem::tableLayout();
    QStringList conditions;
    QVariantList conditionValues;
    // "Alle Mitglieder" are the members: contacts (no member number) are no members.
    if (!SELEKTION)
        conditions << (table == QLatin1String("ADRESSEN")
                           ? QStringLiteral("ADRESSEN.MITGL_NR > 0")
                           : QStringLiteral("BEITRAGSSCHLUESSEL.ADR_INR IN (SELECT ADR_INR FROM ADRESSEN WHERE "
                                            "MITGL_NR > 0)"));
    if (!departments.isEmpty()) {
        const QString inDepartments = QStringLiteral(" IN (") + placeholders(departments.size()) + QLatin1Char(')');
        if (table == QLatin1String("BEITRAGSSCHLUESSEL"))
            conditions << QStringLiteral("BEITRAGSSCHLUESSEL.NR_ABTEILUNG") + inDepartments;
        else
            conditions << QStringLiteral("ADR_INR IN (SELECT ADR_INR FROM ABTEILUNGEN WHERE NR_ABTEILUNG") +
                              inDepartments + QLatin1Char(')');
        conditionValues << departments;
    }
    if (!von.isNull()) {
        conditions << column + QStringLiteral(" >= ?");
        conditionValues << von;
    }
    if (!bis.isNull()) {
        conditions << column + QStringLiteral(" <= ?");
        conditionValues << bis;
    }

    qint64 changed = 0;
    pattern::UnitOfWork run(context());
    if (!run.begun())
        return 0;
    const bool ok = forEachSlice(members, [&](const QVariantList &slice) {
        QStringList where = conditions;
        if (!slice.isEmpty())
            where.prepend(table + QStringLiteral(".ADR_INR IN (") + placeholders(slice.size()) + QLatin1Char(')'));
        const pattern::StampedStatement update(context(), layout,
                                               {.set = assignment, .where = where.join(QStringLiteral(" AND "))});
        if (!layer->ExecuteSQL(update.sql().SQL(), update.values(values, slice + conditionValues), maintenanceClass,
                               routine))
            return false;
        changed += layer->RecordsAffected();
        return true;
    });
    if (!ok)
        return 0;
    // The entry names the field, the range and the new value with the rows changed.
    return tavoro::finishBulkRun(*this, run, table, column,
                                 QStringLiteral("Massendatenpflege %1 bis %2").arg(WertVon, WertBis),
                                 QStringLiteral("%1 (%2 Zeilen)").arg(NeuerWert).arg(changed), changed);
}

// ---------------------------------------------------------------------------------------------------------------
// Dues-key and donation queries
// ---------------------------------------------------------------------------------------------------------------

double clsApplication::GetSummeBSBeitrag(qint32 BSNR, double JB, qint16 ZW, const QString &ADR_INRs)
{
    const QString routine = QStringLiteral("GetSummeBSBeitrag (Get)");
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return 0;
    QVariantList keys;
    if (!ADR_INRs.trimmed().isEmpty() && !tavoro::parseNumberList(ADR_INRs, false, &keys)) {
        context().ErrorHandling(basic::errTypeMismatch, QStringLiteral("Typen unverträglich"), maintenanceClass,
                                routine);
        return 0;
    }
    // An assignment counts while it and the member's membership of its department are current this year; a
    // one-off key only in the year of its third date.
    QString validity = QStringLiteral(
        " AND (Beitragsschluessel.DATUM2 IS NULL OR Beitragsschluessel.DATUM2=0 OR YEAR(Beitragsschluessel.DATUM2) = "
        "YEAR(NOW())) AND (Beitragsschluessel.DATUM1 IS NULL OR Beitragsschluessel.DATUM1=0 OR "
        "YEAR(Beitragsschluessel.DATUM1) <= YEAR(NOW())) AND (ABTEILUNGEN.AUSTRITT IS NULL OR ABTEILUNGEN.AUSTRITT=0 "
        "OR "
        "YEAR(ABTEILUNGEN.AUSTRITT) = YEAR(NOW())) AND (ABTEILUNGEN.EINTRITT IS NULL OR ABTEILUNGEN.EINTRITT=0 OR "
        "YEAR(ABTEILUNGEN.EINTRITT) <= YEAR(NOW()))");
    if (ZW == 5)
        validity += QStringLiteral(" AND (BEITRAGSSCHLUESSEL.DATUM3=0 OR BEITRAGSSCHLUESSEL.DATUM3 IS NULL OR "
                                   "YEAR(BEITRAGSSCHLUESSEL.DATUM3) = YEAR(NOW()))");
    const QString joined = QStringLiteral("BEITRAGSSCHLUESSEL.NR_ABTEILUNG=ABTEILUNGEN.NR_ABTEILUNG AND "
                                          "BEITRAGSSCHLUESSEL.ADR_INR=ABTEILUNGEN.ADR_INR AND NR_BS = ?") +
                           validity;
    qint64 count = 0;
    const bool ok = forEachSlice(keys, [&](const QVariantList &slice) {
        QString sql = QStringLiteral("SELECT COUNT(Beitragsschluessel.ID) AS ANZAHL FROM Beitragsschluessel, "
                                     "Abteilungen WHERE ");
        if (slice.isEmpty())
            sql += joined;
        else
            sql += QStringLiteral("(BEITRAGSSCHLUESSEL.ADR_INR IN (") + placeholders(slice.size()) +
                   QStringLiteral(")) AND (") + joined + QLatin1Char(')');
        const DBRecordsetPtr rows = layer->OpenRecordset(sql, slice + QVariantList{BSNR}, QString(), QString());
        if (!rows)
            return false;
        if (!rows->Eof())
            count += rows->FieldValue(QStringLiteral("ANZAHL")).toLongLong();
        return true;
    });
    if (!ok)
        return 0;
    if (count > std::numeric_limits<qint16>::max()) {
        context().ErrorHandling(basic::errOverflow, QStringLiteral("Überlauf"), maintenanceClass, routine);
        return 0;
    }
    const double n = double(count);
    switch (ZW) {
    case 1:
    case 5:
        return n * JB;
    case 2:
        return n * JB / 2;
    case 3:
        return n * JB / 4;
    case 4:
        return n * JB / 12;
    default:
        return 0;
    }
}

QString clsApplication::GetDoppelteBS()
{
    const DBRecordsetPtr rows = warningRows(
        QStringLiteral("SELECT ADRESSEN.MITGL_NR, ADRESSEN.VORNAME, ADRESSEN.NAME1, BEITRAGSSCHLUESSEL.NR_BS, "
                       "Count(BEITRAGSSCHLUESSEL.NR_BS) AS AnzahlvonNR_BS FROM ADRESSEN INNER JOIN BEITRAGSSCHLUESSEL "
                       "ON ADRESSEN.ADR_INR = BEITRAGSSCHLUESSEL.ADR_INR GROUP BY ADRESSEN.KZEHEMALIG, "
                       "ADRESSEN.MITGL_NR, ADRESSEN.VORNAME, ADRESSEN.NAME1, BEITRAGSSCHLUESSEL.ADR_INR, "
                       "BEITRAGSSCHLUESSEL.ART, BEITRAGSSCHLUESSEL.NR_BS HAVING (((BEITRAGSSCHLUESSEL.ART)='B') AND "
                       "((ADRESSEN.KZEHEMALIG)=FALSE) AND ((Count(BEITRAGSSCHLUESSEL.NR_BS))>1))"));
    QString text;
    for (; rows && !rows->Eof(); rows->MoveNext())
        text += QLatin1Char('[') + numberText(rows->FieldValue(QStringLiteral("MITGL_NR"))) + QStringLiteral("] ") +
                rows->FieldValue(QStringLiteral("NAME1"), true).toString() + QStringLiteral(", ") +
                rows->FieldValue(QStringLiteral("VORNAME"), true).toString() + QStringLiteral(": Beitragsschlüssel ") +
                numberText(rows->FieldValue(QStringLiteral("NR_BS"))) + QStringLiteral(" wurde ") +
                numberText(rows->FieldValue(QStringLiteral("AnzahlvonNR_BS"))) + QStringLiteral("x vergeben.") + crlf;
    return text;
}

QString clsApplication::GetSpendeAlsBS()
{
    const DBRecordsetPtr rows = warningRows(
        QStringLiteral("SELECT DISTINCT STAMM1.NR, STAMM1.NAME, ADRESSEN.KZEHEMALIG FROM (BEITRAGSSCHLUESSEL "
                       "INNER JOIN STAMM1 ON BEITRAGSSCHLUESSEL.NR_BS = STAMM1.NR) INNER JOIN ADRESSEN ON "
                       "BEITRAGSSCHLUESSEL.ADR_INR = ADRESSEN.ADR_INR WHERE (((STAMM1.ART)='B') AND "
                       "((STAMM1.BEITR_ART)=2) AND ((ADRESSEN.KZEHEMALIG)=False))"));
    QString text;
    for (; rows && !rows->Eof(); rows->MoveNext())
        text += QLatin1Char('[') + numberText(rows->FieldValue(QStringLiteral("NR"))) + QStringLiteral("] ") +
                rows->FieldValue(QStringLiteral("NAME"), true).toString() + crlf;
    return text;
}

QString clsApplication::GetUngueltigeBS()
{
    // The catalogue's numbers are read by the statement itself; with an empty catalogue every assignment of a
    // current member is invalid.
    const DBRecordsetPtr rows =
        warningRows(QStringLiteral("SELECT ADRESSEN.VORNAME, ADRESSEN.NAME1, ADRESSEN.MITGL_NR FROM BEITRAGSSCHLUESSEL "
                                   "INNER JOIN ADRESSEN ON BEITRAGSSCHLUESSEL.ADR_INR = ADRESSEN.ADR_INR WHERE "
                                   "((ADRESSEN.KZEHEMALIG)=FALSE) AND (((BEITRAGSSCHLUESSEL.NR_BS) Not In (SELECT NR "
                                   "FROM STAMM1 WHERE ART='B' AND NR IS NOT NULL)))"));
    QString text;
    for (; rows && !rows->Eof(); rows->MoveNext())
        text += QLatin1Char('[') + numberText(rows->FieldValue(QStringLiteral("MITGL_NR"))) + QStringLiteral("] ") +
                rows->FieldValue(QStringLiteral("NAME1"), true).toString() + QStringLiteral(", ") +
                rows->FieldValue(QStringLiteral("VORNAME"), true).toString() + crlf;
    return text;
}

std::shared_ptr<clsBJOURNAL> clsApplication::Spenden(const QString &BuchungVon, const QString &BuchungBis,
                                                     qint32 ADR_INR, bool ShowStornierte)
{
    const QString routine = QStringLiteral("Spenden (Get)");
    bool vonOk = false;
    bool bisOk = false;
    const QDateTime von = conv::CDate(BuchungVon, &vonOk);
    const QDateTime bis = conv::CDate(BuchungBis, &bisOk);
    if (!vonOk || !bisOk) {
        context().ErrorHandling(basic::errTypeMismatch, QStringLiteral("Typen unverträglich"), maintenanceClass,
                                routine);
        return nullptr;
    }
    // Donations are the credits of kinds '2' and '4' that may stand on a donation receipt.
    QString sql = QStringLiteral("SELECT * FROM BJOURNAL WHERE (BUCH_DAT >= ? AND BUCH_DAT <= ?) AND (ART='2' OR "
                                 "ART='4') AND HABEN > 0");
    QVariantList values{von, bis};
    if (!ShowStornierte)
        sql += QStringLiteral(" AND KZSTORNIERT = FALSE");
    sql += QStringLiteral(" AND KZKEINESPENDE <> TRUE");
    if (ADR_INR >= 1) {
        sql += QStringLiteral(" AND ADR_INR = ?");
        values << ADR_INR;
    }
    sql += QStringLiteral(" ORDER BY ID ASC");

    auto donations = std::make_shared<clsBJOURNAL>();
    // The new collection takes the place of the last one; Reload drops it.
    if (const std::shared_ptr<QObject> previous = m_spenden.lock())
        std::erase(m_droppedOnReload, previous);
    m_droppedOnReload.push_back(donations);
    m_spenden = donations;
    donations->setParent(this);
    donations->setDatumBis(bis);
    donations->setDatumVon(von);
    donations->setART(QStringLiteral("'2','4'"));
    const pattern::ErrorScope load(context());
    donations->OpenCollection(sql, values);
    if (load.failed())
        return nullptr;
    return donations;
}

// ---------------------------------------------------------------------------------------------------------------
// Backup and restore of the member database
// ---------------------------------------------------------------------------------------------------------------

void clsApplication::Datensicherung(const QString &Pfad, std::shared_ptr<BackupCatalogEntry> &Objekt,
                                    platform::HeldFolder *made)
{
    const QString routine = QStringLiteral("Datensicherung");
    QString base = Pfad;
    if (!base.endsWith(QLatin1Char('\\')) && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('\\');
    const QString minute = MemberBackup::folderName(platform::now());
    QString name = minute;
    QString folder = base + name;
    // The chosen folder and the backup's own, made there; everything of the backup goes into the folder made, as it
    // is held: one put in its place after it was made takes nothing, and a failed backup removes only what it made.
    platform::HeldFolder chosen;
    platform::HeldFolder backupFolder;
    // A failed backup is reported, leaves no half backup folder behind and is not catalogued.
    const auto fail = [&](qint32 number, const QString &description) {
        context().ErrorHandling(number, description, maintenanceClass, routine);
        chosen.removeFolder(name, backupFolder);
        if (Objekt) {
            Objekt->removeFromCatalog();
            Objekt.reset();
        }
    };

    // The folder is new: a second backup in the same minute gets the minute's name followed by "_2", as the bank
    // files' folders do. It is made in the chosen folder, which must be there, without following a link put in the
    // club's folder.
    QString reason;
    if (platform::entryAt(platform::fromWindowsPath(base)) != platform::HeldFolder::Entry::Folder ||
        !platform::makeFolders(platform::placeToMakeFrom(base, PfadVEREIN()), platform::fromWindowsPath(base), &reason,
                               &chosen) ||
        (name = platform::makeNumberedFolder(chosen, minute, &reason, &backupFolder)).isEmpty()) {
        fail(basic::errPathFileAccess, QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(folder) +
                                           (reason.isEmpty() ? QString() : QLatin1Char(' ') + reason));
        return;
    }
    folder = base + name;

    QString texts = PfadTEXTE();
    while (texts.endsWith(QLatin1Char('\\')) || texts.endsWith(QLatin1Char('/')))
        texts.chop(1);
    const QString localTexts = texts.isEmpty() ? QString() : platform::findPath(texts);
    const platform::HeldFolder::Entry textsEntry =
        localTexts.isEmpty() ? platform::HeldFolder::Entry::Nothing : platform::entryAt(localTexts);
    if (const QString link =
            textsEntry == platform::HeldFolder::Entry::Folder ? MemberBackup::firstLink(localTexts) : QString();
        !link.isEmpty()) {
        fail(basic::errPathFileAccess,
             QStringLiteral("Der Textordner %1 enthält die Verknüpfung %2. Verknüpfungen werden nicht gesichert; "
                            "bitte ersetzen Sie sie durch die Dateien selbst.")
                 .arg(texts, QDir::toNativeSeparators(link)));
        return;
    }
    // Each text no larger than a letter, and all of them within what a club's texts hold: a file of many GB that
    // someone put there is refused before anything is copied. The texts are read as their folder is held below the
    // club's folder: a folder among them swapped for a link while they are copied hands over nothing it points to.
    platform::HeldFolder textsHeld;
    platform::HeldFolder textsCopy;
    if ((textsEntry == platform::HeldFolder::Entry::Folder || textsEntry == platform::HeldFolder::Entry::Link) &&
        !(platform::holdClubFolder(PfadVEREIN(), localTexts, &reason, &textsHeld) &&
          platform::makeFolders(backupFolder, QFileInfo(localTexts).fileName(), &reason, &textsCopy) &&
          platform::copyFolder(textsHeld, textsCopy, platform::textsCopy, &reason))) {
        fail(basic::errPathFileAccess,
             QStringLiteral("Der Textordner %1 kann nicht nach %2 gesichert werden. %3").arg(texts, folder, reason));
        return;
    }

    if (!Objekt) {
        fail(basic::errNoObject, QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt"));
        return;
    }
    Objekt->setSPEICHERORT(folder + QLatin1Char('\\'));

    // A consistent copy of the open database, also while other users work in it, verified by the layer.
    clsDbLayer *layer = context().DBLayer();
    if (!layer || !layer->BackupTo(backupFolder, QStringLiteral("TAVORO2005.mdb"), maintenanceClass, routine)) {
        fail(0, QString()); // the layer has reported why
        return;
    }
    // The backup stands only where its folder still lies where the catalogue names it.
    if (!backupFolder.stillInPlace(&reason)) {
        fail(basic::errPathFileAccess, reason);
        return;
    }
    if (made)
        *made = std::move(backupFolder);
}

qint16 clsApplication::Datenruecksicherung(const QString &Pfad)
{
    const QString title = QStringLiteral("Hinweis");
    const auto refuse = [&](const QString &text) -> qint16 {
        platform::MsgBox(text, platform::vbInformation, title);
        return 1;
    };
    QString source = Pfad;
    if (!source.endsWith(QLatin1Char('\\')) && !source.endsWith(QLatin1Char('/')))
        source += QLatin1Char('\\');
    const QString localSource = platform::findPath(source);
    if (platform::namesAt(localSource).isEmpty())
        return refuse(QStringLiteral("Ungültiger Pfad. Datenrücksicherung kann nicht gestartet werden. Ordner "
                                     "Kalvera_Dasi muss geöffnet sein."));
    if (const QString link = MemberBackup::firstLink(localSource); !link.isEmpty())
        return refuse(QStringLiteral("Die Datensicherung %1 enthält die Verknüpfung %2. Eine Datensicherung mit "
                                     "Verknüpfungen wird nicht zurückgesichert.")
                          .arg(Pfad, QDir::toNativeSeparators(link)));
    const QString cannotStart = QStringLiteral(" Datenrücksicherung kann nicht gestartet werden.");
    // The club is restored in its folder as held for the session: where that folder no longer lies at the club's name
    // (renamed away, a link put in its place), nobody would find the club restored there.
    QString reason;
    if (const auto club = platform::heldClubOf(PfadVEREIN());
        club && !club->stillInPlace(&reason, platform::HeldFolder::Work::Reading))
        return refuse(reason + cannotStart);
    // Everything the restore reads of the backup, it reads in the backup's folder as it is held, below the club's
    // folder where it lies in it: a folder of the backup swapped for a link while the restore runs takes nothing of
    // what the link points to into the club.
    platform::HeldFolder backup;
    if (!platform::holdClubFolder(PfadVEREIN(), localSource, &reason, &backup))
        return refuse(reason + cannotStart);
    const QString backupName = MemberBackup::findFile(backup, QStringLiteral("TAVORO2005.MDB"));
    if (backupName.isEmpty())
        return refuse(QStringLiteral("Ungültiger Pfad - es konnte keine Datenbank im angegebenen Pfad gefunden "
                                     "werden. Datenrücksicherung kann nicht gestartet werden."));
    const QString shownBackup = QDir::toNativeSeparators(backup.filePath(backupName));

    clsDbLayer *layer = context().DBLayer();
    if (!layer || !layer->IsOpen()) {
        platform::MsgBox(QStringLiteral("Es ist keine Datenbank geöffnet."));
        return 1;
    }
    QString clubFile = layer->DBName();
    if (clubFile.isEmpty())
        clubFile = platform::findPath(platform::withTrailingSeparator(PfadVEREIN()) + QStringLiteral("tavoro2005.mdb"));
    // The club's database is replaced in its folder as it stands (the club's folder, which the data folder names).
    platform::HeldFolder clubFolder;
    const QFileInfo clubInfo(clubFile);
    if (!platform::holdFolder(clubInfo.path(), clubInfo.path(), &reason, &clubFolder))
        return refuse(reason + cannotStart);
    // The club's texts are replaced by the backup's: a link among them would have the copy write, and the
    // attributes change, wherever it points.
    QString texts = PfadTEXTE();
    if (texts.isEmpty() && !PfadVEREIN().isEmpty())
        texts = platform::withTrailingSeparator(PfadVEREIN()) + QStringLiteral("TEXTE");
    const QString localTexts = texts.isEmpty() ? QString() : platform::findPath(texts);
    if (const QString link = MemberBackup::linkIn(localTexts); !link.isEmpty())
        return refuse(QStringLiteral("Der Textordner %1 des Vereins enthält die Verknüpfung %2. Die Texte der "
                                     "Datensicherung würden durch sie hindurch geschrieben; bitte ersetzen Sie die "
                                     "Verknüpfung durch die Datei selbst. Datenrücksicherung kann nicht gestartet "
                                     "werden.")
                          .arg(QDir::toNativeSeparators(texts), QDir::toNativeSeparators(link)));
    // The backup comes from a folder the user picked: it is read whole within time limits before the club is held,
    // so that a damaged or crafted file never keeps the other users out, and it must be a member database of the
    // program's version or an older one, which the opening below brings up to date (with the upgrade's safety copy);
    // anything else leaves the club as it is. Without a dictionary, the version the club's database carries now (the
    // dictionary's is read without waiting for other users' writes in the club).
    QString expected = MemberBackup::programVersion(QString());
    if (expected.isEmpty())
        expected = layer->DatabaseVersion();
    if (expected.isEmpty()) {
        const std::shared_ptr<clsEINSTELLUNGEN> settings = Einstellungen();
        const std::shared_ptr<clsEINSTELLUNGENItem> row = settings ? settings->Item(1) : nullptr;
        expected = row ? row->DBVERSION() : QString();
    }
    // Everything the restore takes is looked at before anything is held or replaced: the database is a regular file
    // no larger than the pages its header declares (a file made 40 GB by `truncate` is refused before it fills the
    // disk), and every text of the backup a letter's file within what a club's texts hold, each going where nothing
    // or a file of the club's lies, never a link.
    if (const QString refusal = platform::copyRefusal(backup, backupName, platform::databaseCopy); !refusal.isEmpty())
        return refuse(refusal + cannotStart);
    // What the restore makes in the club is recorded as it goes, so that the program's end in the middle of it leaves
    // the next opening the means to finish or undo it.
    MemberBackup::RestoreRecord record;
    std::optional<platform::FolderMerge> textsBack;
    QSet<QString> textsOfBackup;
    // Its folders are made below the club's folder (below the text folder's own where it lies elsewhere).
    const QString textsFrom =
        platform::placeToMakeFrom(QFileInfo(QDir::cleanPath(localTexts)).path(), platform::findPath(PfadVEREIN()));
    if (!texts.isEmpty() && backup.entry(QStringLiteral("TEXTE")) == platform::HeldFolder::Entry::Folder) {
        platform::HeldFolder backupTexts;
        if (!platform::holdFolder(backup, QStringLiteral("TEXTE"), &reason, &backupTexts))
            return refuse(reason + cannotStart);
        for (const QString &name : backupTexts.names())
            if (backupTexts.entry(name) == platform::HeldFolder::Entry::File)
                textsOfBackup.insert(name);
        textsBack.emplace(backupTexts, textsFrom, localTexts, platform::textsCopy);
        if (const QString refusal = textsBack->check(); !refusal.isEmpty())
            return refuse(refusal + cannotStart);
    }
    const QString refusal =
        MemberBackup::refusalOfBackupFile(backup.throughDescriptor(backupName), clubFile, shownBackup, expected);
    if (!refusal.isEmpty())
        return refuse(refusal + cannotStart);
    // Nobody else may have the club open while its file is replaced: a user's journal would be played into the
    // restored file, and the user's saves would go into the file that is gone. The hold also keeps the restore's
    // own files (".neu", ".alt") to this one restore; it ends on every way out of here.
    if (!layer->HoldExclusively(QStringLiteral("Die Datenrücksicherung"), &reason))
        return refuse(reason);
    const auto release = qScopeGuard([layer] { layer->ReleaseExclusively(); });

    // A restore that the program's end cut short before goes first: finished or undone, and said.
    const QString clubName = clubInfo.fileName();
    platform::HeldFolder textsAbove;
    MemberBackup::holdTextsAbove(texts, PfadVEREIN(), &textsAbove);
    if (const QString said = MemberBackup::finishCutShortRestore(clubFolder, clubName, textsAbove,
                                                                 QFileInfo(QDir::cleanPath(localTexts)).fileName());
        !said.isEmpty())
        platform::MsgBox(said, platform::vbInformation, title);
    if (!record.begin(clubFolder, clubName, Pfad, &reason))
        return refuse(reason + cannotStart);

    // The backup is copied next to the club's database and checked there: what is checked is what goes in, and
    // the club's database is not touched before the copy has passed.
    const QString newName = MemberBackup::copyForRestore(backup, backupName, clubFolder, clubName, expected, &reason);
    if (newName.isEmpty())
        return refuse(reason + cannotStart);
    if (!MemberBackup::compact(clubFolder.throughDescriptor(newName),
                               QDir::toNativeSeparators(clubFolder.filePath(newName)), &reason) ||
        !record.copyReady(newName, &reason)) {
        MemberBackup::removeDatabaseFile(clubFolder, newName);
        record.end();
        platform::MsgBox(reason);
        return 1;
    }
    // All or nothing: the backup's texts are copied beside the club's and put in their places, the club's texts of the
    // same names kept aside, before the database is replaced; when anything fails (the disk full, the database not
    // taking its place), the club's texts and database are as they were.
    const auto notRestored = [&](const QString &why) -> qint16 {
        MemberBackup::removeDatabaseFile(clubFolder, newName);
        record.end();
        platform::MsgBox(why + QStringLiteral(" Die Datenrücksicherung wurde nicht ausgeführt; der Verein ist, wie er "
                                              "war."),
                         platform::vbExclamation, title);
        return 1;
    };
    // The letters the club's rows name now: those the restored rows no longer name are set aside afterwards.
    const QSet<QString> lettersBefore = texts.isEmpty() ? QSet<QString>() : MemberBackup::letterFiles(*layer);
    if (textsBack)
        textsBack->setRecorder([&record](const platform::MergeLeftover &made, QString *failure) {
            return record.textsMade(made, failure);
        });
    if (textsBack && (!textsBack->stage(&reason) || !textsBack->place(&reason)))
        return notRestored(reason);
    platform::atWorkPoint(QStringLiteral("restore: texts in place"));
    if (!MemberBackup::replaceDatabase(*layer, clubFolder, clubName, newName, &reason)) {
        if (textsBack)
            textsBack->undo();
        record.end();
        platform::MsgBox(reason);
        return 1;
    }
    platform::atWorkPoint(QStringLiteral("restore: database in place"));
    if (textsBack) {
        textsBack->commit();
        // A text kept from a write-protected medium by an older program: the restored texts are the club's to change.
        // The modes change in the text folder as it is held, level by level below the club's folder: a link put in
        // its place, or in it, leaves every file it points to as it was.
        platform::HeldFolder restoredTexts;
        if (platform::makeFolders(textsFrom, localTexts, nullptr, &restoredTexts))
            basAllgemein::SetAttributesRecursive(restoredTexts, 0);
    }
    record.end();
    // A letter saved after the backup is known to no restored row, and the backup's texts did not replace its file:
    // it leaves the text folder for a folder of its own beside it, where the user still finds what was typed.
    if (const QSet<QString> unknown = lettersBefore - MemberBackup::letterFiles(*layer) - textsOfBackup;
        !unknown.isEmpty()) {
        const QString textsName = QFileInfo(QDir::cleanPath(localTexts)).fileName();
        platform::HeldFolder textsAbove;
        platform::HeldFolder textsHeld;
        QString notMoved;
        const QString aside =
            platform::makeFolders(textsFrom, QFileInfo(QDir::cleanPath(localTexts)).path(), &notMoved, &textsAbove) &&
                    platform::holdFolder(textsAbove, textsName, &notMoved, &textsHeld)
                ? MemberBackup::setAsideLetters(textsAbove, textsHeld, unknown.values(), platform::now(), &notMoved)
                : QString();
        if (!aside.isEmpty())
            platform::MsgBox(QStringLiteral("Briefe, die nach der Datensicherung gespeichert wurden, kennt der "
                                            "zurückgesicherte Verein nicht. Ihre Dateien liegen nun im Ordner %1.")
                                     .arg(QDir::toNativeSeparators(aside)) +
                                 (notMoved.isEmpty() ? QString() : QLatin1Char(' ') + notMoved),
                             platform::vbInformation, title);
        else if (!notMoved.isEmpty())
            platform::MsgBox(QStringLiteral("Briefe, die nach der Datensicherung gespeichert wurden, bleiben im "
                                            "Textordner %1: %2")
                                 .arg(QDir::toNativeSeparators(texts), notMoved),
                             platform::vbInformation, title);
    }
    // Every collection the root holds was read from the database that is gone.
    Reload(false, true);
    return Restored;
}
