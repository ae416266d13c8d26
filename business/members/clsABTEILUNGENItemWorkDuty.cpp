// Charging the work duty a member did not do in one department membership.

#include "tavoro/members/clsABTEILUNGENItem.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRow.h"
#include "dues/BookingRowWriter.h"
#include "members/WorkDutyChargeGroups.h"
#include "platform/Amount.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/dues/clsBEITRAGSSCHLUESSEL.h"
#include "tavoro/dues/clsBJOURNALItem.h"
#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/masterdata/clsSTAMMDATEN.h"
#include "tavoro/members/clsADRESSENItem.h"
#include "tavoro/members/clsARBEITSDIENST.h"

namespace {

const QString workDutyChargeClass = QStringLiteral("clsABTEILUNGENItem");
const QString workDutyChargeRoutine = QStringLiteral("BelasteArbeitsdienst");
const QString workDutyKeyName = QStringLiteral("Arbeitsdienst");
using workduty::isWorkDutyCalculation;
using workduty::workDutyKeyCalculation;

// The last of the membership's dues keys (in the order they are read) that charges work duty, by the one column of
// its catalogue row (the catalogue's key is kind and number); 0 when none does. One statement for all of them: the
// charge runs once per membership of a run.
qint32 lastWorkDutyAssignment(clsDbLayer &layer, qint32 adrInr, qint32 department)
{
    qint32 found = 0;
    layer.ReadRowsNative(QStringLiteral("SELECT B.NR_BS, S.BERECH_ART FROM BEITRAGSSCHLUESSEL AS B LEFT JOIN STAMM1 "
                                        "AS S ON S.ART = 'B' AND S.NR = B.NR_BS WHERE B.ADR_INR = ? AND "
                                        "B.NR_ABTEILUNG = ? ORDER BY B.ROWID"),
                         {adrInr, department}, workDutyChargeClass, workDutyChargeRoutine, [&found](const DBRow &row) {
                             if (isWorkDutyCalculation(row.value(1).toString()))
                                 found = conv::CLng(row.value(0));
                             return true;
                         });
    return found;
}

// Whether the dues key of that number charges work duty.
bool chargesWorkDuty(clsDbLayer &layer, qint32 number)
{
    bool workDuty = false;
    layer.ReadRowsNative(QStringLiteral("SELECT BERECH_ART FROM STAMM1 WHERE ART = 'B' AND NR = ?"), {number},
                         workDutyChargeClass, workDutyChargeRoutine, [&workDuty](const DBRow &row) {
                             workDuty = isWorkDutyCalculation(row.value(0).toString());
                             return true;
                         });
    return workDuty;
}

} // namespace

void clsABTEILUNGENItem::BelasteArbeitsdienst()
{
    if (ARBD_SOLL() <= 0)
        return;
    // Carried into the member account, so in whole cents.
    const money::Amount amount = money::Amount::fromDouble((ARBD_SOLL() - ARBD_IST()) * ARBD_GELDWERT());
    if (amount <= money::Amount()) { // enough work done, or no money value: nothing to book
        resetWorkDuty();
        return;
    }
    const qint32 key = workDutyKey();
    if (key <= 0 || context().HasErrors())
        return;

    pattern::CollectionBase *collection = ParentCollection();
    auto *member = collection ? qobject_cast<clsADRESSENItem *>(collection->Parent()) : nullptr;
    if (!member) {
        context().ErrorHandling(0, QStringLiteral("Die Abteilungszugehörigkeit gehört zu keiner Adresse."),
                                workDutyChargeClass, workDutyChargeRoutine);
        return;
    }
    const QString department = Abteilung();
    const QString chargeText = QStringLiteral("Ersatzleistung Arbeitsdienst (") + department + QLatin1Char(')');
    const QString memberName = member->NAME1() + QStringLiteral(", ") + member->VORNAME();
    // A booking without a member number takes that of the address it is booked on, as the journal's own does.
    const auto memberNumber = [&](const clsADRESSENItem &account) {
        return member->MITGL_NR() != 0 ? member->MITGL_NR() : account.MITGL_NR();
    };
    using J = clsBJOURNALItem;
    const QVariant kind = QStringLiteral("1");
    const QVariant day = conv::dateTime(platform::today());
    const QVariant currency = QString::number(member->WKZ());
    const QVariant debit = amount.toDouble();
    // Every booking is one the journal moves nowhere else: the member's own account, or the transfer written here.
    journal::BookingRowWriter journal(context());
    if (member->ZAHL_ADINR() == member->ADR_INR()) {
        journal.book(*member, {{J::Col_ART, kind},
                               {J::Col_BUCH_DAT, day},
                               {J::Col_WKZ, currency},
                               {J::Col_BS_NR, key},
                               {J::Col_MITGL_NR, memberNumber(*member)},
                               {J::Col_ADR_INR, member->ZAHL_ADINR()},
                               {J::Col_Buch_Text, chargeText},
                               {J::Col_SOLL, debit},
                               {J::Col_NAME, memberName}});
    } else {
        // The member's account shows the charge and its transfer, the payer's account the charge.
        clsADRESSENItem *payer = member->Zahler(true);
        const QString transferText = QStringLiteral("Umbuchung der Ersatzleistung Arbeitsdienst  (") + department +
                                     QStringLiteral(") auf") + (payer ? payer->FullName() : QString());
        const QString payerName = payer ? payer->NAME1() + QStringLiteral(", ") + payer->VORNAME() : QString();
        const bool onMember = journal.book(*member, {{J::Col_ART, kind},
                                                     {J::Col_BUCH_DAT, day},
                                                     {J::Col_WKZ, currency},
                                                     {J::Col_BS_NR, key},
                                                     {J::Col_MITGL_NR, memberNumber(*member)},
                                                     {J::Col_ADR_INR, member->ADR_INR()},
                                                     {J::Col_Buch_Text, chargeText},
                                                     {J::Col_SOLL, debit},
                                                     {J::Col_NAME, memberName}}) &&
                              journal.book(*member, {{J::Col_ART, kind},
                                                     {J::Col_BUCH_DAT, day},
                                                     {J::Col_WKZ, currency},
                                                     {J::Col_BS_NR, key},
                                                     {J::Col_MITGL_NR, memberNumber(*member)},
                                                     {J::Col_ADR_INR, member->ADR_INR()},
                                                     {J::Col_Buch_Text, transferText},
                                                     {J::Col_HABEN, debit},
                                                     {J::Col_NAME, payerName}});
        if (onMember && payer)
            journal.book(*payer, {{J::Col_ART, kind},
                                  {J::Col_BUCH_DAT, day},
                                  {J::Col_WKZ, currency},
                                  {J::Col_BS_NR, key},
                                  {J::Col_MITGL_NR, memberNumber(*payer)},
                                  {J::Col_ADR_INR, payer->ADR_INR()},
                                  {J::Col_Buch_Text, chargeText},
                                  {J::Col_SOLL, debit},
                                  {J::Col_NAME, memberName}});
    }
    if (!context().HasErrors())
        resetWorkDuty();
}

// The dues key the charge books on: the membership's last work duty key, else the department's work duty key of
// the catalogue (assigned to the member first), else a new catalogue key "Arbeitsdienst" for the department. 0
// when there is none.
qint32 clsABTEILUNGENItem::workDutyKey()
{
    qint32 found = 0;
    if (m_beitragsschluessel) {
        // The keys held, with what was changed in them.
        for (int i = 1; i <= m_beitragsschluessel->CountAll(); ++i) {
            const auto assignment = m_beitragsschluessel->Item(i);
            if (assignment && chargesWorkDuty(*context().DBLayer(), assignment->NR_BS()))
                found = assignment->NR_BS();
        }
    } else if (ADR_INR() > 0 && ID() > 0) { // a membership not saved yet has no keys of its own
        found = lastWorkDutyAssignment(*context().DBLayer(), ADR_INR(), NR_ABTEILUNG());
    }
    if (found > 0)
        return found;

    clsApplication *application = basAllgemein::currentApplication();
    if (!application)
        return 0;
    const std::shared_ptr<clsSTAMM1> catalogue = application->Stammdaten()->Beitragsschluessel();
    std::shared_ptr<clsSTAMM1Item> departmentKey;
    for (int i = 1; catalogue && i <= catalogue->CountAll(); ++i) {
        const auto row = catalogue->Item(i);
        if (row && isWorkDutyCalculation(row->BERECH_ART()) && row->ABTEILUNG_NR() == NR_ABTEILUNG())
            departmentKey = row;
    }
    if (departmentKey) {
        if (departmentKey->NR() <= 0)
            return 0;
        return assignKey(qint32(departmentKey->NR()));
    }

    const std::shared_ptr<clsSTAMM1Item> created = catalogue->Add(pattern::StatusNew, 0);
    const std::shared_ptr<clsSTAMM1> departmentRows = STAMM1Abteilung();
    const QString departmentName =
        departmentRows && departmentRows->CountAll() > 0 ? departmentRows->Item(1)->NAME() : QString();
    created->setBERECH_ART(QString::number(workDutyKeyCalculation));
    created->setNAME(workDutyKeyName);
    created->setNR(-1); // the insert issues the next free number
    created->setBIS_ALTER(0);
    created->setABTEILUNG_NR(NR_ABTEILUNG());
    created->setBEITR_ART(1);
    created->setZW(1);
    created->setART(QStringLiteral("B"));
    created->setZEICHEN1(departmentRows && departmentRows->CountAll() > 0
                             ? workDutyKeyName + QStringLiteral(" / ") + departmentName
                             : workDutyKeyName);
    created->Apply(nullptr);
    if (created->Status() != pattern::StatusUnchanged) {
        // Not written: the catalogue must not keep a key without a number that later charges would find.
        catalogue->Remove(catalogue->CountAll());
        if (!context().HasErrors())
            context().ErrorHandling(0,
                                    QStringLiteral("Der Beitragsschlüssel \"Arbeitsdienst\" für die Abteilung %1 "
                                                   "konnte nicht angelegt werden.")
                                        .arg(NR_ABTEILUNG()),
                                    workDutyChargeClass, workDutyChargeRoutine);
        return 0;
    }
    return assignKey(qint32(created->NR()));
}

qint32 clsABTEILUNGENItem::assignKey(qint32 number)
{
    const std::shared_ptr<clsBEITRAGSSCHLUESSELItem> assignment = Beitragsschluessel()->Add(pattern::StatusNew, 0, 0);
    assignment->setNR_BS(number);
    assignment->setADR_INR(ADR_INR());
    assignment->Apply(nullptr);
    return context().HasErrors() ? 0 : number;
}

// The work duty is settled: its entries go, and target and hours done are back to 0.
void clsABTEILUNGENItem::resetWorkDuty()
{
    setStatus(pattern::StatusChanged);
    if (!context().DBLayer()->ExecuteSQL(QStringLiteral("DELETE FROM ARBEITSDIENST WHERE ID_ABT=? AND ADR_INR=?"),
                                         {NR_ABTEILUNG(), ADR_INR()}, workDutyChargeClass, workDutyChargeRoutine))
        return;
    m_arbeitsdienst.reset(); // the entries held are gone from the table
    setARBD_SOLL(0);
    setARBD_IST(0);
    Apply(nullptr);
}
