#include "members/WorkDutyChargeGroups.h"

#include "core/NumberLists.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "dblayer/DBRow.h"
#include "dblayer/TableDefs.h"
#include "dues/clsBJOURNALHistory.h"
#include "dues/clsBJOURNALSums.h"
#include "pattern/DataContext.h"
#include "pattern/HistoryWriter.h"
#include "pattern/ItemBase.h"
#include "pattern/RowMarks.h"
#include "pattern/RunInsertRow.h"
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
// A list of keys bound as one value (a JSON array), and the statement's words for it: the text of a statement stays
// the same whatever the group's size, and SQLite prepares it once.
const QString boundKeys = QStringLiteral("(SELECT value FROM json_each(?))");

QString jsonKeys(const QVariantList &keys)
{
    std::vector<qint64> numbers;
    numbers.reserve(size_t(keys.size()));
    for (const QVariant &key : keys)
        numbers.push_back(key.toLongLong());
    return tavoro::jsonNumberArray(numbers);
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
    QVariant obligation; // ARBD_JN, LAST_EDIT and LZT_ZAHL as held
    QVariant lastEdit;
    QVariant lastPayment;
    // Another payer: the charge is booked on his account too, moved off the member's by a transfer.
    qint32 payer = 0; // 0: the member pays for himself
    qint64 payerMemberNumber = 0;
    QString payerName;     // "NAME1, VORNAME"
    QString payerFullName; // "VORNAME NAME1"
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
    qint64 payer = 0;      // ZAHL_ADINR as stored, 0 for none
    bool paymentDataComplete = false;
    qint64 memberNumber = 0;
    qint64 familyNumber = 0;
    QString name1, firstName;
    QVariant obligation, lastEdit, lastPayment;
};

bool isWholeOrNone(const QVariant &value)
{
    return value.isNull() || std::floor(value.toDouble()) == value.toDouble();
}

// The columns of ADRESSEN the plan reads, in this order.
const char *const addressColumns = "ID, ADR_INR, ZAHL_ADINR, MITGL_NR, FAM_NR, NAME1, VORNAME, ANREDE, GESCHLECHT, "
                                   "KONTO_NR, WOHNGEBIET, ZAHLART, GEBTAG, ARBD_JN, LAST_EDIT, LZT_ZAHL, BLZ, BANKNAME";

// Whether the address's load, getters and checks (but for its payer's) leave its save to write what the charge
// changed and no more: its tidied values are stored as tidied, no number is still to be drawn, and its checks pass.
bool plainAddress(const DBRow &row)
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
    return !row.isNull(2) && row.value(2).toDouble() > 0 && (gender.isEmpty() || gender == text(8)) &&
           account == text(9) && isWholeOrNone(row.value(10)) && memberNumber != -1 && memberNumber != -2 &&
           familyNumber != -1 && familyNumber != -2 && !text(5).isEmpty() && !text(6).isEmpty() && !row.isNull(12) &&
           !conv::isZeroDate(birthday.toDateTime()) && (memberNumber == 0 || !text(11).isEmpty());
}

// Whether the payer's data of a direct debit are complete, as a member's check asks of his payer.
bool paymentDataComplete(const DBRow &row)
{
    const auto text = [&row](int column) { return row.isNull(column) ? QString() : row.text(column); };
    QString account = text(9);
    account.remove(QLatin1Char('-')).remove(QLatin1Char('_')).remove(QLatin1Char(' '));
    return text(11) != QLatin1String("LS") || (!account.isEmpty() && !text(16).isEmpty() && !text(17).isEmpty());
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
        m_keyList = jsonKeys(m_keys);
        if (!readMemberships() || !readAddresses(m_keyList) || !readPayers() || !readDuplicates() ||
            !readAssignedKeys())
            return;
        for (Charge &charge : m_charges)
            plan(charge);
        m_read = true;
    }

    // False when the group's rows could not be read (reported).
    bool read() const { return m_read; }

    std::vector<Charge> &charges() { return m_charges; }

private:
    // The rows of `statement` over the group's addresses: its "%1" takes the list of their keys, bound as one value,
    // so that each statement is prepared once for every group.
    bool readOverGroup(const QString &statement, const std::function<bool(const DBRow &)> &each)
    {
        return m_layer.ReadRowsNative(statement.arg(boundKeys), {m_keyList}, groupClass, groupRoutine, each);
    }

    bool readMemberships()
    {
        return readOverGroup(
            QStringLiteral("SELECT ID, ADR_INR, NR_ABTEILUNG, ARBD_SOLL, ARBD_IST, ARBD_GELDWERT, AKTIV FROM "
                           "ABTEILUNGEN WHERE ADR_INR IN %1"),
            [this](const DBRow &row) {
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

    // The rows of the addresses whose keys `keys` lists (a JSON array).
    bool readAddresses(const QString &keys)
    {
        return m_layer.ReadRowsNative(
            QStringLiteral("SELECT %1 FROM ADRESSEN WHERE ADR_INR IN %2").arg(QLatin1String(addressColumns), boundKeys),
            {keys}, groupClass, groupRoutine, [this](const DBRow &row) {
                const pattern::TableLayout &layout = clsADRESSENItem::tableLayout();
                const qint64 adrInr = row.value(1).toLongLong();
                AddressRow &address = m_addresses[adrInr];
                ++address.rows;
                address.id = row.value(0).toInt();
                address.writable = plainAddress(row);
                address.payer = row.isNull(2) ? 0 : row.value(2).toLongLong();
                address.paymentDataComplete = paymentDataComplete(row);
                address.lastPayment = asHeld(layout, clsADRESSENItem::Col_LZT_ZAHL, row.value(15));
                address.memberNumber = asHeld(layout, clsADRESSENItem::Col_MITGL_NR, row.value(3)).toLongLong();
                address.familyNumber = qint64(asHeld(layout, clsADRESSENItem::Col_FAM_NR, row.value(4)).toDouble());
                address.name1 = asHeld(layout, clsADRESSENItem::Col_NAME1, row.value(5)).toString();
                address.firstName = asHeld(layout, clsADRESSENItem::Col_VORNAME, row.value(6)).toString();
                address.obligation = asHeld(layout, clsADRESSENItem::Col_ARBD_JN, row.value(13));
                address.lastEdit = asHeld(layout, clsADRESSENItem::Col_LAST_EDIT, row.value(14));
                return true;
            });
    }

    // The payers of the group's members that are not among them, and which of the group's members pay for others.
    bool readPayers()
    {
        QVariantList payers;
        for (auto address = m_addresses.constBegin(); address != m_addresses.constEnd(); ++address) {
            if (address->payer > 0 && !m_addresses.contains(address->payer) && !payers.contains(address->payer))
                payers << address->payer;
        }
        if (!payers.isEmpty() && !readAddresses(jsonKeys(payers)))
            return false;
        return readOverGroup(
            QStringLiteral("SELECT ZAHL_ADINR FROM ADRESSEN WHERE ZAHL_ADINR IN %1 AND ZAHL_ADINR <> ADR_INR"),
            [this](const DBRow &row) {
                m_paysForOthers.insert(row.value(0).toLongLong());
                return true;
            });
    }

    // The addresses whose uniqueness checks fail: another current address of the same person, or of the same
    // member number, as clsADRESSENItem::isDuplicatePerson and isDuplicateMemberNumber ask of one address (the
    // text columns compare in their declared order there and here).
    bool readDuplicates()
    {
        return readOverGroup(
            QStringLiteral("SELECT A.ADR_INR FROM ADRESSEN AS A WHERE A.ADR_INR IN %1 AND (EXISTS (SELECT 1 FROM "
                           "ADRESSEN AS O WHERE O.KZEHEMALIG = 0 AND O.ADR_INR <> A.ADR_INR AND O.NAME1 = A.NAME1 AND "
                           "O.VORNAME = A.VORNAME AND O.GEBTAG = A.GEBTAG) OR (A.MITGL_NR > 0 AND EXISTS (SELECT 1 "
                           "FROM ADRESSEN AS O WHERE O.KZEHEMALIG = 0 AND O.MITGL_NR > 0 AND O.MITGL_NR = A.MITGL_NR "
                           "AND O.ADR_INR <> A.ADR_INR)))"),
            [this](const DBRow &row) {
                m_refusedMemberships.insert(row.value(0).toLongLong());
                return true;
            });
    }

    // The membership's last dues key (in the order they are stored) that charges work duty.
    bool readAssignedKeys()
    {
        return readOverGroup(
            QStringLiteral("SELECT B.ADR_INR, B.NR_ABTEILUNG, B.NR_BS, S.BERECH_ART FROM BEITRAGSSCHLUESSEL AS B LEFT "
                           "JOIN STAMM1 AS S ON S.ART = 'B' AND S.NR = B.NR_BS WHERE B.ADR_INR IN %1 ORDER BY B.ROWID"),
            [this](const DBRow &row) {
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
        // Another payer who pays for himself, with complete payment data; a member who pays for others is charged
        // by his own save, whose account their charges reach.
        const AddressRow *payer = nullptr;
        if (address->payer != adrInr) {
            const auto found = m_addresses.constFind(address->payer);
            if (found == m_addresses.constEnd() || found->rows != 1 || found->payer != address->payer ||
                !found->paymentDataComplete || m_paysForOthers.contains(adrInr))
                return;
            payer = &*found;
        }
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
        charge.lastPayment = address->lastPayment;
        if (payer) {
            charge.payer = qint32(address->payer);
            charge.payerMemberNumber = payer->memberNumber;
            charge.payerName = payer->name1 + QStringLiteral(", ") + payer->firstName;
            charge.payerFullName = payer->firstName + QLatin1Char(' ') + payer->name1;
        }
        charge.byStatements = true;
    }

    clsApplication &m_application;
    clsDbLayer &m_layer;
    std::vector<Charge> m_charges;
    QVariantList m_keys; // every address once
    QString m_keyList;   // the same as one value for a statement (a JSON array)
    QSet<qint64> m_twice;
    QSet<qint64> m_refusedMemberships; // addresses whose save its checks refuse
    QSet<qint64> m_paysForOthers;
    bool m_read = false;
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
        m_lastEdit = asHeld(clsADRESSENItem::tableLayout(), clsADRESSENItem::Col_LAST_EDIT, m_now);
        // The day of the transfers, as the member's last payment holds it.
        m_paymentDay =
            asHeld(clsADRESSENItem::tableLayout(), clsADRESSENItem::Col_LZT_ZAHL, conv::dateTime(platform::today()));
        const bool written = assignKeys(charges) && book(charges) && markSettled(charges) && settle(charges) &&
                             saveAddresses(charges) && recordHistory(charges) && historyRows.flush() && !unit.failed();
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
        const pattern::RunInsertRow &assignment = pattern::RunInsertRow::of<B>();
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

    // A booking of the charge: its row with a new ID, kept for the insert and the history.
    bool addBooking(const Charge &charge, qint32 account, QVariantList row)
    {
        const qint32 id = pattern::RunInsertRow::of<clsBJOURNALItem>().prepare(m_context, row);
        if (id < 1)
            return false;
        m_bookings.push_back({&charge, account, std::move(row), id});
        return true;
    }

    // The charge on the member's account; with another payer also its transfer off it, and the charge on the payer's
    // account.
    bool book(const std::vector<const Charge *> &charges)
    {
        using J = clsBJOURNALItem;
        const pattern::RunInsertRow &journal = pattern::RunInsertRow::of<J>();
        const QVariant kind = QStringLiteral("1");
        const QVariant day = conv::dateTime(platform::today());
        const QVariant currency = QStringLiteral("1"); // the club works in one currency
        const QVariantList shared =
            journal.values({{J::Col_ART, kind}, {J::Col_BUCH_DAT, day}, {J::Col_WKZ, currency}});
        for (const Charge *charge : charges) {
            const qint32 member = qint32(charge->membership.ADR_INR);
            if (charge->key > 0) {
                const QString chargeText =
                    QStringLiteral("Ersatzleistung Arbeitsdienst (") + charge->department + QLatin1Char(')');
                const double debit = charge->amount.toDouble();
                if (!addBooking(*charge, member,
                                journal.values(shared, {{J::Col_BS_NR, charge->key},
                                                        {J::Col_MITGL_NR, charge->memberNumber},
                                                        {J::Col_ADR_INR, member},
                                                        {J::Col_Buch_Text, chargeText},
                                                        {J::Col_SOLL, debit},
                                                        {J::Col_NAME, charge->name}})))
                    return false;
                if (charge->payer > 0) {
                    const QString transferText = QStringLiteral("Umbuchung der Ersatzleistung Arbeitsdienst  (") +
                                                 charge->department + QStringLiteral(") auf") + charge->payerFullName;
                    // A booking without a member number takes that of the account it is booked on.
                    const qint64 onPayer = charge->memberNumber != 0 ? charge->memberNumber : charge->payerMemberNumber;
                    if (!addBooking(*charge, member,
                                    journal.values(shared, {{J::Col_BS_NR, charge->key},
                                                            {J::Col_MITGL_NR, charge->memberNumber},
                                                            {J::Col_ADR_INR, member},
                                                            {J::Col_Buch_Text, transferText},
                                                            {J::Col_HABEN, debit},
                                                            {J::Col_NAME, charge->payerName}})) ||
                        !addBooking(*charge, charge->payer,
                                    journal.values(shared, {{J::Col_BS_NR, charge->key},
                                                            {J::Col_MITGL_NR, onPayer},
                                                            {J::Col_ADR_INR, charge->payer},
                                                            {J::Col_Buch_Text, chargeText},
                                                            {J::Col_SOLL, debit},
                                                            {J::Col_NAME, charge->name}})))
                        return false;
                }
            }
        }
        std::vector<QVariantList> rows;
        rows.reserve(m_bookings.size());
        for (const Booking &booking : m_bookings)
            rows.push_back(booking.row);
        return journal.insertAll(m_context, rows) && !failed();
    }

    // A transfer is a dues payment on the member's account: the key is settled there when nothing is open on it.
    bool markSettled(const std::vector<const Charge *> &charges)
    {
        for (const Charge *charge : charges) {
            bool marked = false;
            if (charge->payer > 0 && charge->key > 0 &&
                !journal::markSettledDues(m_context, charge->key, qint32(charge->membership.ADR_INR), groupClass,
                                          groupRoutine, &marked))
                return false;
        }
        return !failed();
    }

    // The work duty settled: its entries gone, target and hours done back to 0.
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
        // Hours done of none or 0 are not written, as the membership's save leaves an unchanged column alone. Each
        // membership is stamped as its save stamps it.
        const pattern::StampedStatement settled(
            m_layer, m_user, clsABTEILUNGENItem::tableLayout(),
            {.set = QStringLiteral("ARBD_SOLL = ?, ARBD_IST = CASE WHEN ARBD_IST IS NULL OR ARBD_IST = 0 THEN ARBD_IST "
                                   "ELSE ? END"),
             .where = QStringLiteral("ID IN ") + boundKeys});
        return m_layer.ExecuteNative(settled.sql(), settled.values({0.0, 0.0}, {jsonKeys(ids)}), groupClass,
                                     groupRoutine) &&
               !failed() && m_layer.RecordsAffected() == ids.size();
    }

    // The address saved: obliged no more, its edit time and stamp, the numbers it holds taken, a member's last
    // payment as his save writes it when another pays for him, its derived columns with its open amounts; and the
    // open amounts of each payer charged.
    bool saveAddresses(const std::vector<const Charge *> &charges)
    {
        const QString table = QStringLiteral("ADRESSEN");
        QVariantList ids;
        QVariantList paidFor; // members whose last payment the save writes
        QList<qint32> addresses;
        std::vector<qint32> payers;
        QList<qint64> memberNumbers;
        QList<qint64> familyNumbers;
        for (const Charge *charge : charges) {
            ids << charge->addressId;
            addresses << qint32(charge->membership.ADR_INR);
            if (charge->payer > 0 && charge->key > 0) {
                payers.push_back(charge->payer);
                if (charge->lastPayment != m_paymentDay)
                    paidFor << charge->addressId;
            }
            memberNumbers << charge->memberNumber;
            familyNumbers << charge->familyNumber;
        }
        // The numbers each save takes, many to a statement.
        if (!m_layer.TakeNrs(table, QStringLiteral("MITGL_NR"), memberNumbers, addressClass, addressRoutine) ||
            !m_layer.TakeNrs(table, QStringLiteral("FAM_NR"), familyNumbers, addressClass, addressRoutine) || failed())
            return false;
        // The changed columns with their stamp, and the derived columns with the open amounts, in one write of each
        // row; a payer's open amounts with them, as the booking's own save writes them, unstamped as there. The
        // transfer set the last payment, which a member paid for by another shows (and saves) as none.
        QString assignments = QStringLiteral("ARBD_JN = ?, LAST_EDIT = ?");
        QVariantList values{QStringLiteral("N"), m_lastEdit};
        if (!paidFor.isEmpty()) {
            assignments += QStringLiteral(", LZT_ZAHL = CASE WHEN ADRESSEN.ID IN %1 THEN ? ELSE ADRESSEN.LZT_ZAHL END")
                               .arg(boundKeys);
            values << jsonKeys(paidFor) << pattern::initialValue(pattern::ColType::Date);
        }
        const clsADRESSENItem::SavedColumns saved{.assignments = assignments,
                                                  .values = values,
                                                  .user = m_user,
                                                  .accounts = std::move(payers),
                                                  .objekt = groupClass,
                                                  .routine = groupRoutine};
        const qint64 written = clsADRESSENItem::WriteDerivedColumns(m_layer, addresses, &saved);
        return !failed() && written == ids.size();
    }

    // The change history of each charge in the order its own charge records it: the bookings, the membership, the
    // address.
    bool recordHistory(const std::vector<const Charge *> &charges)
    {
        pattern::HistoryWriter *history = m_context.HisObject();
        if (!history)
            return true;
        const QVariant none = 0.0;
        const QVariant notObliged = QStringLiteral("N");
        const QVariant edited = asHeld(clsADRESSENItem::tableLayout(), clsADRESSENItem::Col_LAST_EDIT, m_now);
        const QVariant noDate = pattern::initialValue(pattern::ColType::Date);
        size_t booking = 0;
        for (const Charge *charge : charges) {
            const qint32 adrInr = qint32(charge->membership.ADR_INR);
            for (; booking < m_bookings.size() && m_bookings[booking].charge == charge; ++booking) {
                pattern::HistoryChange change;
                change.USER = m_user;
                change.DSID = m_bookings[booking].id;
                change.ADR_INR = m_bookings[booking].account;
                pattern::RunInsertRow::of<clsBJOURNALItem>().recordHistory(*history, m_bookings[booking].row,
                                                                           journal::historyColumns, change);
            }
            const auto record = [&](const QString &table, qint32 id, const QString &field, const QVariant &before,
                                    const QVariant &after) {
                if (before == after)
                    return;
                history->AddChange({table, field, before, after, m_user, id, adrInr});
            };
            const QString memberships = QStringLiteral("ABTEILUNGEN");
            record(memberships, charge->membershipId, QStringLiteral("ARBD_SOLL"), charge->target, none);
            record(memberships, charge->membershipId, QStringLiteral("ARBD_IST"), charge->done, none);
            const QString addresses = QStringLiteral("ADRESSEN");
            record(addresses, charge->addressId, QStringLiteral("LAST_EDIT"), charge->lastEdit, edited);
            record(addresses, charge->addressId, QStringLiteral("ARBD_JN"), charge->obligation, notObliged);
            // The member's last payment as the transfer set it, shown as none while another pays for him: a change
            // only where he had one.
            if (charge->payer > 0 && charge->key > 0 && charge->lastPayment != m_paymentDay)
                record(addresses, charge->addressId, QStringLiteral("LZT_ZAHL"), charge->lastPayment, noDate);
            if (failed())
                return false;
        }
        return true;
    }

    // A booking of the group, in the order written.
    struct Booking
    {
        const Charge *charge;
        qint32 account;
        QVariantList row;
        qint32 id;
    };

    pattern::DataContext &m_context;
    clsDbLayer &m_layer;
    QDateTime m_now;
    QString m_user;
    QVariant m_lastEdit;
    QVariant m_paymentDay;
    std::vector<Booking> m_bookings;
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
    // A membership charged by itself; one that fails is named beside its own error, and the run goes on.
    const auto chargeAlone = [&](const Membership &membership) {
        if (alone(membership)) {
            progress(++charged);
            return;
        }
        const DBRecordsetPtr member =
            layer->OpenNative(QStringLiteral("SELECT NAME1, VORNAME FROM ADRESSEN WHERE ADR_INR = ?"),
                              {membership.ADR_INR}, groupClass, groupRoutine);
        const QString name =
            member && !member->Eof()
                ? QString(member->Value(1).toString() + QLatin1Char(' ') + member->Value(0).toString()).trimmed()
                : QString::number(membership.ADR_INR);
        basAllgemein::ErrorHandling(0,
                                    QStringLiteral("Die Ersatzleistung Arbeitsdienst von %1 (Abteilung %2) wurde nicht "
                                                   "gebucht; die übrigen Mitglieder sind belastet.")
                                        .arg(name)
                                        .arg(membership.NR_ABTEILUNG),
                                    groupClass, groupRoutine);
    };
    // The charges planned to be written by statements and not yet written; each group's are written before a
    // membership charged alone, so that every row comes in the order charging one after the other gives it.
    std::vector<const Charge *> pending;
    const auto writePending = [&] {
        if (pending.empty())
            return;
        const std::vector<const Charge *> group = std::move(pending);
        pending.clear();
        const qint64 reportedBefore = basAllgemein::Errors()->Raised();
        if (GroupWrite(context, *layer).write(group)) {
            application.ClearAdressenChilds();
            for (size_t c = 0; c < group.size(); ++c)
                progress(++charged);
            return;
        }
        // Written as each membership's own charge: what fails is reported as that charge reports it, and the
        // group's own failure is taken back, so that the run is judged by those charges alone.
        basAllgemein::Errors()->Withdraw(reportedBefore);
        for (const Charge *charge : group)
            chargeAlone(charge->membership);
    };
    for (qsizetype first = 0; first < memberships.size();) {
        GroupPlan plan(application, *layer, memberships.mid(first, groupSize));
        if (!plan.read())
            return charged;
        qsizetype next = first + qsizetype(plan.charges().size());
        for (const Charge &charge : plan.charges()) {
            if (charge.byStatements) {
                pending.push_back(&charge);
                continue;
            }
            writePending();
            chargeAlone(charge.membership);
            if (charge.makesKey) {
                next = first + (&charge - plan.charges().data()) + 1;
                break;
            }
        }
        writePending();
        first = next;
    }
    return charged;
}

} // namespace workduty
