#include "members/WorkDutyChargeGroups.h"

#include "core/RunInsertRow.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRow.h"
#include "dblayer/TableDefs.h"
#include "dues/clsBJOURNALHistory.h"
#include "pattern/DataContext.h"
#include "pattern/HistoryWriter.h"
#include "pattern/ItemBase.h"
#include "pattern/UnitOfWork.h"
#include "platform/Amount.h"
#include "platform/Clock.h"
#include "platform/clsErrors.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/dues/clsBEITRAGSSCHLUESSELItem.h"
#include "tavoro/dues/clsBJOURNALItem.h"
#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/masterdata/clsSTAMMDATEN.h"
#include "tavoro/members/clsABTEILUNGENItem.h"
#include "tavoro/members/clsADRESSENItem.h"
#include "tavoro/members/HistoryBatch.h"

#include <cmath>
#include <QHash>
#include <QSet>
#include <vector>

namespace workduty {

namespace {

const QString groupClass = QStringLiteral("clsARBEITSDIENST_SETZEN");
const QString groupRoutine = QStringLiteral("XX_Action2");
const QString addressClass = QStringLiteral("clsADRESSENItem");
const QString addressRoutine = QStringLiteral("XX_Update");

// Memberships read and written together: the statements stay well inside SQLite's limit on bound values.
constexpr qsizetype groupSize = 250;

// A stored value as the item of that table class holds it after its load.
QVariant asHeld(const pattern::TableLayout &layout, int column, const QVariant &stored)
{
    bool ok = true;
    return pattern::ItemBase::coerced(layout, column, stored, &ok);
}

// "?, ?, ..." for `count` values.
QString boundList(qsizetype count)
{
    return QStringList(count, QStringLiteral("?")).join(QStringLiteral(", "));
}

// What the charge of one membership writes, worked out from the rows of its group.
struct Charge
{
    Membership membership;
    bool byStatements = false;
    qint32 membershipId = 0;
    QVariant target; // ARBD_SOLL, ARBD_IST as held
    QVariant done;
    money::Amount amount;
    qint32 key = 0; // the dues key booked on; 0: nothing booked
    bool assignKey = false;
    bool makesKey = false; // charged alone, it makes its department's key: the charges after it are planned anew
    QString department;
    qint32 addressId = 0;
    qint64 memberNumber = 0;
    qint64 familyNumber = 0;
    QString name;
    QVariant obligation; // ARBD_JN and LAST_EDIT as held
    QVariant lastEdit;
};

struct MembershipRow
{
    qint32 id = 0;
    qint64 department = 0;
    QVariant target, done, value; // ARBD_SOLL, ARBD_IST, ARBD_GELDWERT as held
};

struct AddressRow
{
    qint32 id = 0;
    int rows = 0;          // rows of the address key
    bool writable = false; // saved by the statements as its save would write it
    qint64 memberNumber = 0;
    qint64 familyNumber = 0;
    QString name1, firstName;
    QVariant obligation, lastEdit;
};

bool isWholeOrNone(const QVariant &value)
{
    return value.isNull() || std::floor(value.toDouble()) == value.toDouble();
}

// Whether the address's load, getters and checks leave its save to write what the charge changed and no more: it
// pays for itself, its tidied values are stored as tidied, no number is still to be drawn, and its checks pass.
bool plainAddress(const DBRow &row, qint64 adrInr)
{
    const auto text = [&row](int column) { return row.isNull(column) ? QString() : row.text(column); };
    const QString salutation = text(7).toLower();
    const QString gender = salutation == QLatin1String("herr")   ? QStringLiteral("M")
                           : salutation == QLatin1String("frau") ? QStringLiteral("W")
                                                                 : QString();
    QString account = text(9);
    account.remove(QLatin1Char('-')).remove(QLatin1Char('_')).remove(QLatin1Char(' '));
    const qint64 memberNumber =
        asHeld(clsADRESSENItem::tableLayout(), clsADRESSENItem::Col_MITGL_NR, row.value(3)).toLongLong();
    const double familyNumber =
        asHeld(clsADRESSENItem::tableLayout(), clsADRESSENItem::Col_FAM_NR, row.value(4)).toDouble();
    const QVariant birthday = asHeld(clsADRESSENItem::tableLayout(), clsADRESSENItem::Col_GEBTAG, row.value(12));
    return !row.isNull(2) && row.value(2).toDouble() == double(adrInr) && (gender.isEmpty() || gender == text(8)) &&
           account == text(9) && isWholeOrNone(row.value(10)) && memberNumber != -1 && memberNumber != -2 &&
           familyNumber != -1 && familyNumber != -2 && !text(5).isEmpty() && !text(6).isEmpty() && !row.isNull(12) &&
           !conv::isZeroDate(birthday.toDateTime()) && (memberNumber == 0 || !text(11).isEmpty());
}

// The rows of the memberships and addresses of a group, and what the charge of each membership writes.
class GroupPlan
{
public:
    GroupPlan(clsApplication &application, clsDbLayer &layer, const QList<Membership> &memberships)
        : m_application(application), m_layer(layer)
    {
        QSet<qint64> seen;
        for (const Membership &membership : memberships) {
            m_charges.push_back({membership});
            if (!seen.contains(membership.ADR_INR)) {
                seen.insert(membership.ADR_INR);
                m_keys << membership.ADR_INR;
            } else {
                m_twice.insert(membership.ADR_INR);
            }
        }
        if (!readMemberships() || !readAddresses() || !readDuplicates() || !readAssignedKeys())
            return;
        for (Charge &charge : m_charges)
            plan(charge);
    }

    std::vector<Charge> &charges() { return m_charges; }

private:
    QString inKeys() const { return QStringLiteral("(%1)").arg(boundList(m_keys.size())); }

    bool readMemberships()
    {
        return m_layer.ReadRowsNative(
            QStringLiteral("SELECT ID, ADR_INR, NR_ABTEILUNG, ARBD_SOLL, ARBD_IST, ARBD_GELDWERT, AKTIV FROM "
                           "ABTEILUNGEN WHERE ADR_INR IN %1")
                .arg(inKeys()),
            m_keys, groupClass, groupRoutine, [this](const DBRow &row) {
                const pattern::TableLayout &layout = clsABTEILUNGENItem::tableLayout();
                const qint64 adrInr = row.value(1).toLongLong();
                // A membership refused by its checks keeps its address from being saved.
                if (row.isNull(6) || row.text(6).isEmpty() || !isWholeOrNone(row.value(2)))
                    m_refusedMemberships.insert(adrInr);
                MembershipRow membership{row.value(0).toInt(), row.value(2).toLongLong(),
                                         asHeld(layout, clsABTEILUNGENItem::Col_ARBD_SOLL, row.value(3)),
                                         asHeld(layout, clsABTEILUNGENItem::Col_ARBD_IST, row.value(4)),
                                         asHeld(layout, clsABTEILUNGENItem::Col_ARBD_GELDWERT, row.value(5))};
                m_memberships[adrInr].push_back(membership);
                return true;
            });
    }

    bool readAddresses()
    {
        return m_layer.ReadRowsNative(
            QStringLiteral(
                "SELECT ID, ADR_INR, ZAHL_ADINR, MITGL_NR, FAM_NR, NAME1, VORNAME, ANREDE, GESCHLECHT, "
                "KONTO_NR, WOHNGEBIET, ZAHLART, GEBTAG, ARBD_JN, LAST_EDIT FROM ADRESSEN WHERE ADR_INR IN %1")
                .arg(inKeys()),
            m_keys, groupClass, groupRoutine, [this](const DBRow &row) {
                const pattern::TableLayout &layout = clsADRESSENItem::tableLayout();
                const qint64 adrInr = row.value(1).toLongLong();
                AddressRow &address = m_addresses[adrInr];
                ++address.rows;
                address.id = row.value(0).toInt();
                address.writable = plainAddress(row, adrInr);
                address.memberNumber = asHeld(layout, clsADRESSENItem::Col_MITGL_NR, row.value(3)).toLongLong();
                address.familyNumber = qint64(asHeld(layout, clsADRESSENItem::Col_FAM_NR, row.value(4)).toDouble());
                address.name1 = asHeld(layout, clsADRESSENItem::Col_NAME1, row.value(5)).toString();
                address.firstName = asHeld(layout, clsADRESSENItem::Col_VORNAME, row.value(6)).toString();
                address.obligation = asHeld(layout, clsADRESSENItem::Col_ARBD_JN, row.value(13));
                address.lastEdit = asHeld(layout, clsADRESSENItem::Col_LAST_EDIT, row.value(14));
                return true;
            });
    }

    // The addresses whose uniqueness checks fail: another current address of the same person, or of the same
    // member number.
    bool readDuplicates()
    {
        return m_layer.ReadRowsNative(
            QStringLiteral("SELECT A.ADR_INR FROM ADRESSEN AS A WHERE A.ADR_INR IN %1 AND (EXISTS (SELECT 1 FROM "
                           "ADRESSEN AS O WHERE O.KZEHEMALIG = 0 AND O.ADR_INR <> A.ADR_INR AND O.NAME1 = A.NAME1 AND "
                           "O.VORNAME = A.VORNAME AND O.GEBTAG = A.GEBTAG) OR (A.MITGL_NR > 0 AND EXISTS (SELECT 1 "
                           "FROM ADRESSEN AS O WHERE O.KZEHEMALIG = 0 AND O.MITGL_NR > 0 AND O.MITGL_NR = A.MITGL_NR "
                           "AND O.ADR_INR <> A.ADR_INR)))")
                .arg(inKeys()),
            m_keys, groupClass, groupRoutine, [this](const DBRow &row) {
                m_refusedMemberships.insert(row.value(0).toLongLong());
                return true;
            });
    }

    // The membership's last dues key (in the order they are stored) that charges work duty.
    bool readAssignedKeys()
    {
        return m_layer.ReadRowsNative(
            QStringLiteral("SELECT B.ADR_INR, B.NR_ABTEILUNG, B.NR_BS, S.BERECH_ART FROM BEITRAGSSCHLUESSEL AS B LEFT "
                           "JOIN STAMM1 AS S ON S.ART = 'B' AND S.NR = B.NR_BS WHERE B.ADR_INR IN %1 ORDER BY B.ROWID")
                .arg(inKeys()),
            m_keys, groupClass, groupRoutine, [this](const DBRow &row) {
                if (isWorkDutyCalculation(row.isNull(3) ? QString() : row.text(3)))
                    m_assigned[{row.value(0).toLongLong(), row.value(1).toLongLong()}] = conv::CLng(row.value(2));
                return true;
            });
    }

    // The department's work duty key of the catalogue, as the charge of a membership without one finds it; -1 when
    // there is none, 0 when it has no number.
    qint32 catalogueKey(qint64 department)
    {
        const auto known = m_catalogueKeys.constFind(department);
        if (known != m_catalogueKeys.constEnd())
            return *known;
        qint32 found = -1;
        const std::shared_ptr<clsSTAMM1> catalogue = m_application.Stammdaten()->Beitragsschluessel();
        for (int i = 1; catalogue && i <= catalogue->CountAll(); ++i) {
            const auto row = catalogue->Item(i);
            if (row && isWorkDutyCalculation(row->BERECH_ART()) && row->ABTEILUNG_NR() == department)
                found = row->NR() > 0 ? qint32(row->NR()) : 0;
        }
        m_catalogueKeys.insert(department, found);
        return found;
    }

    QString departmentName(qint64 department)
    {
        const auto known = m_departmentNames.constFind(department);
        if (known != m_departmentNames.constEnd())
            return *known;
        const DBRecordsetPtr rows = m_layer.OpenRecordset(
            QStringLiteral("Select Name from STAMM1 where ART='A' AND NR=?"), {department}, QString(), QString());
        const QString name = rows && rows->RecordCount() > 0 ? conv::CStr(rows->Value(0)) : QString();
        m_departmentNames.insert(department, name);
        return name;
    }

    void plan(Charge &charge)
    {
        const qint64 adrInr = charge.membership.ADR_INR;
        const auto address = m_addresses.constFind(adrInr);
        if (address == m_addresses.constEnd() || address->rows != 1 || !address->writable || m_twice.contains(adrInr) ||
            m_refusedMemberships.contains(adrInr))
            return;
        const std::vector<MembershipRow> &rows = m_memberships[adrInr];
        const MembershipRow *membership = nullptr;
        for (const MembershipRow &row : rows) {
            if (row.department != charge.membership.NR_ABTEILUNG)
                continue;
            if (membership) // two memberships of one department are charged by the address's own save
                return;
            membership = &row;
        }
        if (!membership || membership->target.toDouble() <= 0)
            return;
        charge.amount = money::Amount::fromDouble((membership->target.toDouble() - membership->done.toDouble()) *
                                                  membership->value.toDouble());
        if (charge.amount > money::Amount()) {
            const auto assigned = m_assigned.constFind({adrInr, charge.membership.NR_ABTEILUNG});
            if (assigned != m_assigned.constEnd() && *assigned > 0) {
                charge.key = *assigned;
            } else {
                const qint32 key = catalogueKey(charge.membership.NR_ABTEILUNG);
                if (key <= 0) { // none, or one without a number: the membership's own charge makes or refuses it
                    charge.makesKey = key < 0;
                    return;
                }
                charge.key = key;
                charge.assignKey = true;
            }
            charge.department = departmentName(charge.membership.NR_ABTEILUNG);
        }
        charge.membershipId = membership->id;
        charge.target = membership->target;
        charge.done = membership->done;
        charge.addressId = address->id;
        charge.memberNumber = address->memberNumber;
        charge.familyNumber = address->familyNumber;
        charge.name = address->name1 + QStringLiteral(", ") + address->firstName;
        charge.obligation = address->obligation;
        charge.lastEdit = address->lastEdit;
        charge.byStatements = true;
    }

    clsApplication &m_application;
    clsDbLayer &m_layer;
    std::vector<Charge> m_charges;
    QVariantList m_keys; // every address once
    QSet<qint64> m_twice;
    QSet<qint64> m_refusedMemberships; // addresses whose save its checks refuse
    QHash<qint64, std::vector<MembershipRow>> m_memberships;
    QHash<qint64, AddressRow> m_addresses;
    QHash<QPair<qint64, qint64>, qint32> m_assigned;
    QHash<qint64, qint32> m_catalogueKeys;
    QHash<qint64, QString> m_departmentNames;
};

// Writes the charges of a group in one unit of work, as charging each membership through its address writes them;
// nothing when any statement fails (the error is then in the context). True when they stand.
class GroupWrite
{
public:
    GroupWrite(pattern::DataContext &context, clsDbLayer &layer) : m_context(context), m_layer(layer) {}

    bool write(const std::vector<const Charge *> &charges)
    {
        pattern::UnitOfWork unit(m_context, &m_layer);
        if (!unit.begun())
            return false;
        tavoro::HistoryBatch historyRows(m_context);
        // One time and writer for the rows of the group, made into the columns' values once.
        m_now = platform::now();
        m_user = m_context.CurrentUser();
        m_addressStamp = asHeld(clsADRESSENItem::tableLayout(), clsADRESSENItem::Col_LAENDERUNG, m_now);
        m_membershipStamp = asHeld(clsABTEILUNGENItem::tableLayout(), clsABTEILUNGENItem::Col_LAENDERUNG, m_now);
        std::vector<qint32> bookingIds(charges.size(), 0);
        const bool written = assignKeys(charges) && book(charges, &bookingIds) && settle(charges) &&
                             saveAddresses(charges) && recordHistory(charges, bookingIds) && historyRows.flush() &&
                             !unit.failed();
        if (!written) {
            unit.rollback();
            return false;
        }
        return unit.commit();
    }

private:
    bool failed() const { return m_context.HasErrors(); }

    // The department's work duty key given to memberships that have none, as a new assignment saves it.
    bool assignKeys(const std::vector<const Charge *> &charges)
    {
        using B = clsBEITRAGSSCHLUESSELItem;
        const tavoro::RunInsertRow &assignment = tavoro::RunInsertRow::of<B>();
        std::vector<QVariantList> rows;
        for (const Charge *charge : charges) {
            if (!charge->assignKey)
                continue;
            QVariantList row = assignment.values({{B::Col_ART, QStringLiteral("B")},
                                                  {B::Col_ADR_INR, qint32(charge->membership.ADR_INR)},
                                                  {B::Col_NR_ABTEILUNG, qint32(charge->membership.NR_ABTEILUNG)},
                                                  {B::Col_NR_BS, charge->key}});
            if (assignment.prepare(m_context, row) < 1)
                return false;
            rows.push_back(std::move(row));
        }
        return assignment.insertAll(m_context, rows) && !failed();
    }

    // The charge on the member's own account.
    bool book(const std::vector<const Charge *> &charges, std::vector<qint32> *ids)
    {
        using J = clsBJOURNALItem;
        const tavoro::RunInsertRow &journal = tavoro::RunInsertRow::of<J>();
        const QVariant kind = QStringLiteral("1");
        const QVariant day = conv::dateTime(platform::today());
        const QVariant currency = QStringLiteral("1"); // the club works in one currency
        const QVariantList shared =
            journal.values({{J::Col_ART, kind}, {J::Col_BUCH_DAT, day}, {J::Col_WKZ, currency}});
        m_bookings.clear();
        for (size_t c = 0; c < charges.size(); ++c) {
            const Charge &charge = *charges[c];
            if (charge.key <= 0)
                continue;
            QVariantList row =
                journal.values(shared, {{J::Col_BS_NR, charge.key},
                                        {J::Col_MITGL_NR, charge.memberNumber},
                                        {J::Col_ADR_INR, qint32(charge.membership.ADR_INR)},
                                        {J::Col_Buch_Text, QString(QStringLiteral("Ersatzleistung Arbeitsdienst (") +
                                                                   charge.department + QLatin1Char(')'))},
                                        {J::Col_SOLL, charge.amount.toDouble()},
                                        {J::Col_NAME, charge.name}});
            (*ids)[c] = journal.prepare(m_context, row);
            if ((*ids)[c] < 1)
                return false;
            m_bookings.push_back(std::move(row));
        }
        return journal.insertAll(m_context, m_bookings) && !failed();
    }

    // The work duty settled: its entries gone, target and hours done back to 0, the address no longer obliged.
    bool settle(const std::vector<const Charge *> &charges)
    {
        QStringList pairs;
        QVariantList entries;
        QVariantList ids;
        for (const Charge *charge : charges) {
            pairs << QStringLiteral("(?, ?)");
            entries << qint32(charge->membership.NR_ABTEILUNG) << qint32(charge->membership.ADR_INR);
            ids << charge->membershipId;
        }
        if (!m_layer.ExecuteNative(QStringLiteral("DELETE FROM ARBEITSDIENST WHERE (ID_ABT, ADR_INR) IN (VALUES %1)")
                                       .arg(pairs.join(QStringLiteral(", "))),
                                   entries, QStringLiteral("clsABTEILUNGENItem"),
                                   QStringLiteral("BelasteArbeitsdienst")))
            return false;
        // Hours done of none or 0 are not written, as the membership's save leaves an unchanged column alone.
        const QVariantList values = QVariantList{0.0, 0.0, m_membershipStamp, m_user} + ids;
        return updateCounted(QStringLiteral("ABTEILUNGEN"),
                             QStringLiteral("ARBD_SOLL = ?, ARBD_IST = CASE WHEN ARBD_IST IS NULL OR ARBD_IST = 0 THEN "
                                            "ARBD_IST ELSE ? END, LAENDERUNG = ?, LUSER = ?"),
                             values, ids.size(), QStringLiteral("clsABTEILUNGEN"));
    }

    // The address saved: obliged no more, its edit time and stamp, the numbers it holds taken, its derived columns.
    bool saveAddresses(const std::vector<const Charge *> &charges)
    {
        const QString table = QStringLiteral("ADRESSEN");
        QVariantList ids;
        for (const Charge *charge : charges) {
            ids << charge->addressId;
            if (!m_layer.TakeNr(table, QStringLiteral("MITGL_NR"), QString::number(charge->memberNumber), addressClass,
                                addressRoutine) ||
                !m_layer.TakeNr(table, QStringLiteral("FAM_NR"), QString::number(charge->familyNumber), addressClass,
                                addressRoutine) ||
                failed())
                return false;
        }
        const QVariantList values = QVariantList{QStringLiteral("N"), m_addressStamp, m_addressStamp, m_user} + ids;
        if (!updateCounted(table, QStringLiteral("ARBD_JN = ?, LAST_EDIT = ?, LAENDERUNG = ?, LUSER = ?"), values,
                           ids.size(), addressClass))
            return false;
        QList<qint32> addresses;
        for (const Charge *charge : charges)
            addresses << qint32(charge->membership.ADR_INR);
        clsADRESSENItem::WriteDerivedColumns(m_layer, addresses);
        return !failed();
    }

    // `assignments` on the rows of `ids` (the last of `values`), with a new count of updates where the table keeps
    // one; false unless every row was written.
    bool updateCounted(const QString &table, QString assignments, const QVariantList &values, qsizetype rows,
                       const QString &objekt)
    {
        const QString version = TableDefs::rowVersionColumn();
        if (m_layer.tableDefs().hasRowVersion(table))
            assignments += QStringLiteral(", %1 = %1 + 1").arg(version);
        return m_layer.ExecuteNative(
                   QStringLiteral("UPDATE %1 SET %2 WHERE ID IN (%3)").arg(table, assignments, boundList(rows)), values,
                   objekt, addressRoutine) &&
               !failed() && m_layer.RecordsAffected() == rows;
    }

    // The change history of each charge in the order its own charge records it: the booking, the membership, the
    // address.
    bool recordHistory(const std::vector<const Charge *> &charges, const std::vector<qint32> &bookingIds)
    {
        pattern::HistoryWriter *history = m_context.HisObject();
        if (!history)
            return true;
        const QVariant none = 0.0;
        const QVariant notObliged = QStringLiteral("N");
        const QVariant edited = asHeld(clsADRESSENItem::tableLayout(), clsADRESSENItem::Col_LAST_EDIT, m_now);
        size_t booking = 0;
        for (size_t c = 0; c < charges.size(); ++c) {
            const Charge &charge = *charges[c];
            const qint32 adrInr = qint32(charge.membership.ADR_INR);
            if (charge.key > 0) {
                pattern::HistoryChange change;
                change.USER = m_user;
                change.DSID = bookingIds[c];
                change.ADR_INR = adrInr;
                tavoro::RunInsertRow::of<clsBJOURNALItem>().recordHistory(*history, m_bookings[booking++],
                                                                          journal::historyColumns, change);
            }
            const auto record = [&](const QString &table, qint32 id, const QString &field, const QVariant &before,
                                    const QVariant &after) {
                if (before == after)
                    return;
                history->AddChange({table, field, before, after, m_user, id, adrInr});
            };
            const QString memberships = QStringLiteral("ABTEILUNGEN");
            record(memberships, charge.membershipId, QStringLiteral("ARBD_SOLL"), charge.target, none);
            record(memberships, charge.membershipId, QStringLiteral("ARBD_IST"), charge.done, none);
            const QString addresses = QStringLiteral("ADRESSEN");
            record(addresses, charge.addressId, QStringLiteral("LAST_EDIT"), charge.lastEdit, edited);
            record(addresses, charge.addressId, QStringLiteral("ARBD_JN"), charge.obligation, notObliged);
            if (failed())
                return false;
        }
        return true;
    }

    pattern::DataContext &m_context;
    clsDbLayer &m_layer;
    QDateTime m_now;
    QString m_user;
    QVariant m_addressStamp;
    QVariant m_membershipStamp;
    std::vector<QVariantList> m_bookings; // in the order of the charges that book
};

} // namespace

qint64 chargeInGroups(clsApplication &application, const QList<Membership> &memberships,
                      const std::function<bool(const Membership &)> &alone,
                      const std::function<void(qint64 charged)> &progress)
{
    clsDbLayer *layer = basAllgemein::DBLayer();
    if (!layer)
        return 0;
    pattern::DataContext &context = basAllgemein::memberContext();
    qint64 charged = 0;
    // The charges planned to be written by statements and not yet written; each group's are written before a
    // membership charged alone, so that every row comes in the order charging one after the other gives it.
    std::vector<const Charge *> pending;
    const auto writePending = [&]() -> bool {
        if (pending.empty())
            return true;
        const std::vector<const Charge *> group = std::move(pending);
        pending.clear();
        if (GroupWrite(context, *layer).write(group)) {
            application.ClearAdressenChilds();
            for (size_t c = 0; c < group.size(); ++c)
                progress(++charged);
            return true;
        }
        // Written as each membership's own charge: what fails is reported as it reports it.
        basAllgemein::Errors()->Clear();
        for (const Charge *charge : group) {
            if (!alone(charge->membership))
                return false;
            progress(++charged);
        }
        return true;
    };
    for (qsizetype first = 0; first < memberships.size();) {
        GroupPlan plan(application, *layer, memberships.mid(first, groupSize));
        if (context.HasErrors()) // the group's rows could not be read
            return charged;
        qsizetype next = first + qsizetype(plan.charges().size());
        for (const Charge &charge : plan.charges()) {
            if (charge.byStatements) {
                pending.push_back(&charge);
                continue;
            }
            if (!writePending() || !alone(charge.membership))
                return charged;
            progress(++charged);
            if (charge.makesKey) {
                next = first + (&charge - plan.charges().data()) + 1;
                break;
            }
        }
        if (!writePending())
            return charged;
        first = next;
    }
    return charged;
}

} // namespace workduty
