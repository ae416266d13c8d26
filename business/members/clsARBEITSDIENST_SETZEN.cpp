#include "tavoro/members/clsARBEITSDIENST_SETZEN.h"

#include "core/AddressNameOrder.h"
#include "core/BulkRun.h"
#include "core/NumberLists.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRow.h"
#include "members/WorkDutyChargeGroups.h"
#include "pattern/DataContext.h"
#include "pattern/RowMarks.h"
#include "pattern/UnitOfWork.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/clsErrors.h"
#include "tavoro/collection/clsBEITRAGSEINZUG.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/members/clsABTEILUNGENItem.h"
#include "tavoro/members/clsADRESSENItem.h"
#include "tavoro/members/clsSQL.h"
#include "tavoro/selection/MemberSelection.h"

#include <QSet>
#include <vector>

namespace {

const QString workDutyRunClass = QStringLiteral("clsARBEITSDIENST_SETZEN");
constexpr qint32 workDutyRunTypeMismatch = 13;
const QString workDutyRunOrderBy = QStringLiteral("ORDER BY");
// The columns of the run's rows that its actions read, with the address's rowid for the charge's order in memory:
// where an action keeps the statement's order, the database sorts these alone.
const QString workDutyRunColumns =
    QStringLiteral("ADRESSEN.ADR_INR, ABTEILUNGEN.NR_ABTEILUNG, ABTEILUNGEN.ARBD_SOLL, ADRESSEN.rowid AS ADR_ROW");

// The run's rows: a membership with several dues keys stands on several rows, and every action treats it once.
struct WorkDutyRunRows
{
    QList<workduty::Membership> memberships;
    std::vector<qint64> membershipAddressRows; // the rowid of each membership's address
    QList<qint64> addresses;                   // every address once, also those without membership
};

// Walks the statement's rows, reading only the columns it needs in place. Only memberships with a work duty
// target count where the caller asks for it.
bool readWorkDutyRunRows(const QString &sql, bool onlyWithTarget, WorkDutyRunRows *rows, const QString &routine)
{
    int adrColumn = -1;
    int departmentColumn = -1;
    int targetColumn = -1;
    int addressRowColumn = -1;
    bool described = false;
    QSet<qint64> seenAddresses;
    QSet<QPair<qint64, qint64>> seenMemberships;
    return basAllgemein::DBLayer()->ReadRows(sql, {}, workDutyRunClass, routine, [&](const DBRow &row) {
        if (!described) {
            adrColumn = row.indexOf(QStringLiteral("ADR_INR"));
            departmentColumn = row.indexOf(QStringLiteral("NR_ABTEILUNG"));
            targetColumn = row.indexOf(QStringLiteral("ARBD_SOLL"));
            addressRowColumn = row.indexOf(QStringLiteral("ADR_ROW"));
            described = true;
        }
        const auto value = [&row](int column) { return column < 0 ? QVariant() : row.value(column); };
        const qint64 address = value(adrColumn).toLongLong();
        if (!seenAddresses.contains(address)) {
            seenAddresses.insert(address);
            rows->addresses.append(address);
        }
        const QVariant department = value(departmentColumn);
        if (department.isNull()) // an address without memberships
            return true;
        if (onlyWithTarget && value(targetColumn).toDouble() <= 0)
            return true;
        const QPair<qint64, qint64> key(address, department.toLongLong());
        if (seenMemberships.contains(key))
            return true;
        seenMemberships.insert(key);
        rows->memberships.append({address, key.second});
        rows->membershipAddressRows.push_back(value(addressRowColumn).toLongLong());
        return true;
    });
}

// The memberships in the order of their members' names (AddressNameOrder.h), each member's in the order read; false
// when the order could not be read (reported).
bool workDutyInNameOrder(WorkDutyRunRows &rows, const QString &routine)
{
    std::vector<size_t> positions;
    if (!tavoro::rowsInNameOrder(*basAllgemein::DBLayer(), workDutyRunClass, routine, rows.membershipAddressRows,
                                 positions))
        return false;
    QList<workduty::Membership> ordered;
    ordered.reserve(rows.memberships.size());
    for (const size_t position : positions)
        ordered.append(rows.memberships[qsizetype(position)]);
    rows.memberships = std::move(ordered);
    return true;
}

// The department list of the screen, read as numbers; false (with an entry) when it is not such a list.
bool workDutyDepartmentList(const QString &text, QString *list, const QString &routine)
{
    list->clear();
    if (text.trimmed().isEmpty())
        return true;
    QVariantList numbers;
    if (!tavoro::parseNumberList(text, true, &numbers)) {
        basAllgemein::ErrorHandling(
            workDutyRunTypeMismatch,
            QStringLiteral("Die Abteilungen %1 sind keine Liste von Abteilungsnummern.").arg(text), workDutyRunClass,
            routine);
        return false;
    }
    *list = tavoro::sqlNumberList(numbers);
    return true;
}

// The statement without its order clause.
QString workDutyUnordered(const QString &sql)
{
    return sql.left(sql.lastIndexOf(workDutyRunOrderBy));
}

// Puts the condition in front of the statement's order clause, as its WHERE condition or added to the one there.
QString workDutyRestrictedBefore(const QString &sql, const QString &condition)
{
    const qsizetype order = sql.lastIndexOf(workDutyRunOrderBy);
    const QString head = sql.left(order);
    const bool hasWhere = head.contains(QStringLiteral(" WHERE "));
    return head + (hasWhere ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + condition + QLatin1Char(' ') +
           sql.mid(order);
}

// Writes every statement of an action in one transaction, with the run's entry in the change history: all of it
// or, after any error, nothing. `run` gives the rows it changed, or -1 when it failed. The rows changed.
template <typename Run>
qint32 workDutyInOneTransaction(const QString &routine, const QString &field, const QString &what, Run run)
{
    clsDbLayer *layer = basAllgemein::DBLayer();
    clsApplication *application = basAllgemein::currentApplication();
    basAllgemein::Errors()->Clear();
    if (!layer || !application)
        return 0;
    pattern::UnitOfWork action(basAllgemein::memberContext(), layer);
    if (!action.begun())
        return 0;
    const qint64 changed = run(layer);
    if (changed < 0 || action.failed())
        return 0;
    const qint32 written = tavoro::finishBulkRun(*application, action,
                                                 field == QLatin1String("ARBD_JN") ? QStringLiteral("ADRESSEN")
                                                                                   : QStringLiteral("ABTEILUNGEN"),
                                                 field, what, QStringLiteral("%1 Zeilen").arg(changed), changed);
    if (action.failed())
        basAllgemein::ErrorHandling(0, QStringLiteral("Die Änderungen konnten nicht gespeichert werden."),
                                    workDutyRunClass, routine);
    return written;
}

} // namespace

QString clsARBEITSDIENST_SETZEN::catalogueName(QString &cached, const QString &kind, const QString &criterion,
                                               const QString &routine)
{
    if (!cached.isEmpty() || criterion.isEmpty())
        return cached;
    bool isNumber = false;
    const double number = criterion.trimmed().toDouble(&isNumber);
    if (!isNumber) // no department or dues key carries such a number
        return cached;
    const DBRecordsetPtr rows = basAllgemein::DBLayer()->OpenRecordset(
        QStringLiteral("Select Name from STAMM1 where ART=? AND NR=?"), {kind, number}, workDutyRunClass, routine);
    if (rows && !rows->Eof())
        cached = rows->FieldValue(QStringLiteral("Name"), true).toString();
    return cached;
}

QString clsARBEITSDIENST_SETZEN::ABTEILUNGVon()
{
    return catalogueName(m_abteilungVon, QStringLiteral("A"), SELKRITERIUM1, QStringLiteral("ABTEILUNGVon (Get)"));
}

QString clsARBEITSDIENST_SETZEN::ABTEILUNGBis()
{
    return catalogueName(m_abteilungBis, QStringLiteral("A"), SELKRITERIUM2, QStringLiteral("ABTEILUNGBis (Get)"));
}

QString clsARBEITSDIENST_SETZEN::BSVon()
{
    return catalogueName(m_bsVon, QStringLiteral("B"), SELKRITERIUM3, QStringLiteral("BSVon (Get)"));
}

QString clsARBEITSDIENST_SETZEN::BSBis()
{
    return catalogueName(m_bsBis, QStringLiteral("B"), SELKRITERIUM4, QStringLiteral("BSBis (Get)"));
}

QString clsARBEITSDIENST_SETZEN::statement(MemberSelection *selection, bool *runs)
{
    *runs = false;
    clsSQL builder;
    if (SELEKTIONSTYP != 2) {
        // The number at the start of each criterion, 0 when there is none.
        const auto bound = [](const QString &criterion) { return conv::CLng(conv::Val(criterion)); };
        builder.AbtVon = bound(SELKRITERIUM1);
        builder.AbtBis = bound(SELKRITERIUM2);
        builder.BSVon = bound(SELKRITERIUM3);
        builder.BSBis = bound(SELKRITERIUM4);
    }
    switch (SELEKTIONSTYP) {
    case 1:
    case 3:
    case 4:
        *runs = true;
        return builder.ErzeugeSQL(qint16(SELEKTIONSTYP), workDutyRunColumns);
    case 2: {
        // A selection that finds nobody never widens the run to all addresses.
        const QString list = selection ? selection->ADR_INRListe() : QString();
        if (list.trimmed().isEmpty())
            return QString();
        QVariantList keys;
        if (!tavoro::parseNumberList(list, false, &keys)) {
            basAllgemein::ErrorHandling(workDutyRunTypeMismatch,
                                        QStringLiteral("Die Auswahl liefert keine Liste von Adressnummern."),
                                        workDutyRunClass, QStringLiteral("Execute"));
            return QString();
        }
        *runs = true;
        return workDutyRestrictedBefore(builder.ErzeugeSQL(1, workDutyRunColumns),
                                        QStringLiteral("ADRESSEN.ADR_INR IN (%1)").arg(tavoro::sqlNumberList(keys)));
    }
    default:
        return QString();
    }
}

qint32 clsARBEITSDIENST_SETZEN::Execute(MemberSelection *SELEKTION, qint16 ACTION)
{
    bool runs = false;
    const QString sql = statement(SELEKTION, &runs);
    if (!runs)
        return 0;
    switch (ACTION) {
    case 0:
        return XX_Action0(sql);
    case 1:
        return XX_Action1(sql);
    case 2: {
        QString departments;
        if (!workDutyDepartmentList(SelektionsAbteilungen, &departments, QStringLiteral("Execute")))
            return 0;
        return XX_Action2(
            departments.isEmpty()
                ? sql
                : workDutyRestrictedBefore(sql, QStringLiteral("ABTEILUNGEN.NR_ABTEILUNG IN (%1)").arg(departments)));
    }
    default:
        return 0;
    }
}

qint32 clsARBEITSDIENST_SETZEN::XX_Action0(const QString &sql)
{
    const QString routine = QStringLiteral("XX_Action0");
    QString departments;
    if (!workDutyDepartmentList(SelektionsAbteilungen, &departments, routine))
        return 0;
    WorkDutyRunRows rows;
    if (!readWorkDutyRunRows(sql, false, &rows, routine) || rows.memberships.isEmpty())
        return 0;
    // Only memberships that have not ended change; the values are bound, the department list was read as numbers.
    // Each membership is stamped as a save of it would be, so that a window holding it as it was is refused.
    pattern::StampedUpdate update{.set = QStringLiteral("ARBD_SOLL = ?1, ARBD_GELDWERT = ?2"),
                                  .where = QStringLiteral("ADR_INR = ?3 AND NR_ABTEILUNG = ?4")};
    if (!departments.isEmpty())
        update.where += QStringLiteral(" AND NR_ABTEILUNG IN (") + departments + QLatin1Char(')');
    update.where += QStringLiteral(" AND (ABTEILUNGEN.AUSTRITT > ?5 OR ABTEILUNGEN.AUSTRITT IS NULL OR "
                                   "ABTEILUNGEN.AUSTRITT=0)");
    const QDateTime now = platform::now();
    const QString what = QStringLiteral("Arbeitsdienstkonditionen: %1 Stunden, %2 je Stunde")
                             .arg(conv::CStr(ANZSTUNDEN), conv::CStr(ERSATZLEISTUNG));
    return workDutyInOneTransaction(routine, QStringLiteral("ARBD_SOLL"), what, [&](clsDbLayer *layer) -> qint64 {
        qint64 changed = 0;
        for (const workduty::Membership &membership : rows.memberships) {
            if (!pattern::updateStamped(basAllgemein::memberContext(), clsABTEILUNGENItem::tableLayout(), update,
                                        {ANZSTUNDEN, ERSATZLEISTUNG, membership.ADR_INR, membership.NR_ABTEILUNG, now},
                                        workDutyRunClass, QStringLiteral("Execute"), layer))
                return -1;
            changed += layer->RecordsAffected();
        }
        return changed;
    });
}

qint32 clsARBEITSDIENST_SETZEN::XX_Action1(const QString &sql)
{
    const QString routine = QStringLiteral("XX_Action1");
    WorkDutyRunRows rows;
    if (!readWorkDutyRunRows(sql, false, &rows, routine) || rows.addresses.isEmpty())
        return 0;
    const QString flag = ARBEITSDIENST ? QStringLiteral("J") : QStringLiteral("N");
    const QString what =
        ARBEITSDIENST ? QStringLiteral("Arbeitspflicht setzen") : QStringLiteral("Arbeitspflicht befreien");
    return workDutyInOneTransaction(routine, QStringLiteral("ARBD_JN"), what, [&](clsDbLayer *layer) -> qint64 {
        qint64 changed = 0;
        for (const qint64 address : rows.addresses) {
            if (!pattern::updateStamped(
                    basAllgemein::memberContext(), clsADRESSENItem::tableLayout(),
                    {.set = QStringLiteral("ARBD_JN = ?1"), .where = QStringLiteral("ADR_INR = ?2")}, {flag, address},
                    workDutyRunClass, QStringLiteral("Execute"), layer))
                return -1;
            changed += layer->RecordsAffected();
        }
        return changed;
    });
}

qint32 clsARBEITSDIENST_SETZEN::XX_Action2(const QString &sql)
{
    WorkDutyRunRows rows;
    // Only memberships with a target are charged: the others are not read at all. They are read in the order the
    // database finds them fastest (through the department, where the run names one) and charged in name order.
    const QString routine = QStringLiteral("XX_Action2");
    if (!readWorkDutyRunRows(
            workDutyUnordered(workDutyRestrictedBefore(sql, QStringLiteral("ABTEILUNGEN.ARBD_SOLL > 0"))), true, &rows,
            routine) ||
        !workDutyInNameOrder(rows, routine))
        return 0;
    clsApplication *application = basAllgemein::currentApplication();
    if (!application)
        return 0;
    const std::shared_ptr<clsBEITRAGSEINZUG> runs = application->Beitragseinzug();
    clsDbLayer *layer = basAllgemein::DBLayer();
    // Each membership is charged as a whole or not at all: a booking whose membership kept its target would be
    // charged again by the next run. A charge that fails stops no other: its errors stay for the caller to show,
    // naming the member, and the other charges are kept.
    pattern::UnitBatch charges(basAllgemein::memberContext(), layer);
    if (!charges.begun())
        return 0;
    // A membership charged by itself, through its address.
    const auto alone = [&](const workduty::Membership &membership) {
        pattern::UnitOfWork charge(basAllgemein::memberContext(), layer);
        if (!charge.begun())
            return false;
        runs->BelasteArbeitsdienst(qint32(membership.ADR_INR), qint32(membership.NR_ABTEILUNG));
        if (charge.failed()) {
            charge.rollback();
            // A work duty key created for the failed charge is gone again; the catalogue is read anew.
            application->DropStammdaten();
            application->ClearAdressenChilds();
            return false;
        }
        return charge.commit();
    };
    const auto total = qint32(rows.memberships.size());
    const qint64 charged = workduty::chargeInGroups(*application, rows.memberships, alone, [&](qint64 count) {
        if (m_progress)
            m_progress(qint32(count), total);
    });
    const bool entered =
        tavoro::writeBulkRunEntry(*application, QStringLiteral("ABTEILUNGEN"), QStringLiteral("ARBD_SOLL"),
                                  QStringLiteral("Belastung Arbeitsdienst"), QStringLiteral("%1 Zeilen").arg(charged));
    const qint32 written = entered && charges.commit() ? qint32(charged) : 0;
    if (written == 0 && charged > 0)
        basAllgemein::ErrorHandling(0, QStringLiteral("Die Belastungen konnten nicht gespeichert werden."),
                                    workDutyRunClass, QStringLiteral("XX_Action2"));
    return written;
}
