#include "tavoro/dues/clsBJOURNALItem.h"

#include "BookingRemoval.h"
#include "clsBJOURNALHistory.h"
#include "clsBJOURNALSums.h"
#include "collection/RunLines.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "members/MemberChildRows.h"
#include "pattern/HistoryWriter.h"
#include "pattern/UnitOfWork.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/dues/OpenAmounts.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsADRESSENItem.h"

namespace {
const QString journalItemClass = QStringLiteral("clsBJOURNALItem");

// The owner of the item's collection (an address item), or nullptr.
pattern::ItemBase *collectionOwner(const pattern::ItemBase &item)
{
    const pattern::CollectionBase *collection = item.ParentCollection();
    return collection ? qobject_cast<pattern::ItemBase *>(collection->Parent()) : nullptr;
}
} // namespace

PATTERN_TABLE_LAYOUT(clsBJOURNALItem, "BJOURNAL", "clsBJOURNAL", CLSBJOURNAL_COLUMNS, [](pattern::TableLayout &s) {
    members::belongToAddress(s);
    // Journals of a whole period are large; their loads go into the timing log.
    s.timedOpen = true;
    s.history = pattern::HistoryRule::OnInsertAndUpdate;
    // A booking is saved in a transaction of its own, with the rows and balances its save writes.
    s.ownTransaction = true;
    // The saved copy is the row as stored: the defaults of ADR_INR and MITGL_NR ask the owner and the
    // database, which a load of thousands of bookings must not do for each row.
    s.ownGetters = false;
    s.uniqueMessages = {
        {Col_Spendennummer, QStringLiteral("Die Zuwendungsbestätigung Nr. %1 ist in diesem Jahr bereits vergeben.")}};
});

clsBJOURNALItem::clsBJOURNALItem() : ItemBase(tableLayout()) {}

clsBJOURNALItem::~clsBJOURNALItem() = default;

clsBJOURNAL *clsBJOURNALItem::Parent() const
{
    return dynamic_cast<clsBJOURNAL *>(ParentCollection());
}

// --- Getters and Lets ---

qint32 clsBJOURNALItem::ADR_INR() const
{
    const qint32 stored = keyValue(Col_ADR_INR);
    if (stored != 0)
        return stored;
    return conv::CLng(members::ownerValue(*this, QStringLiteral("ADR_INR")));
}

qint64 clsBJOURNALItem::MITGL_NR() const
{
    const qint64 stored = int64Value(Col_MITGL_NR);
    if (stored != 0)
        return stored;
    const std::shared_ptr<clsADRESSENItem> account = Zahler();
    if (!account) {
        context().ErrorHandling(91, QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt"),
                                journalItemClass, QStringLiteral("MITGL_NR (Get)"));
        return 0;
    }
    return account->MITGL_NR();
}

QString clsBJOURNALItem::WKZ() const
{
    if (textValue(Col_WKZ).isEmpty())
        const_cast<clsBJOURNALItem *>(this)->store(Col_WKZ, QStringLiteral("1"));
    return textValue(Col_WKZ);
}

const QVariant &clsBJOURNALItem::getterValue(int column, QVariant &computed) const
{
    switch (column) {
    case Col_ADR_INR:
        return computed = double(ADR_INR());
    case Col_MITGL_NR:
        return computed = MITGL_NR();
    case Col_WKZ:
        return computed = WKZ();
    case Col_SPENDENJAHR:
        return computed = SPENDENJAHR();
    default:
        return ItemBase::getterValue(column, computed);
    }
}

void clsBJOURNALItem::let(int column, const QVariant &value)
{
    const bool plainVariable = column == Col_bjoKZVerarbeitet || column == Col_bjoID_ID;
    // The one column whose Changed event carries another name than the column's.
    const bool renamedEvent = column == Col_ID_LASTSCHRIFTENPOS && Status() == pattern::StatusUnchanged;
    if (!plainVariable && !renamedEvent) {
        ItemBase::let(column, value);
        dropLookUps(column);
        return;
    }
    bool ok = true;
    const QVariant newValue = coerced(column, value, &ok);
    if (!ok) {
        reportError(QStringLiteral("Typen unverträglich"),
                    QString::fromLatin1(tableLayout().columns[size_t(column)].property) + QStringLiteral(" (Let)"));
        return;
    }
    if (renamedEvent) {
        setStatus(pattern::StatusChanged);
        Q_EMIT Changed(QStringLiteral("ID_LASTSCHRIFTPOS"), heldValue(column), newValue);
    }
    store(column, newValue);
}

void clsBJOURNALItem::dropLookUps(int column)
{
    switch (column) {
    case Col_ART:
        m_beitragsart.clear();
        m_zahler.reset();
        m_zahlungFuer.reset();
        break;
    case Col_BS_NR:
        m_bsText.clear();
        m_beitragsschluessel.reset();
        break;
    case Col_ADR_INR:
        m_zahler.reset();
        break;
    case Col_MITGL_NR:
        m_zahlungFuer.reset();
        break;
    case Col_WKZ:
    case Col_SPENDENBESCHREIBUNG1:
    case Col_SPENDENBESCHREIBUNG2:
    case Col_SPENDENBESCHREIBUNG3:
        m_waehrungen.reset();
        break;
    default:
        break;
    }
}

bool clsBJOURNALItem::IsDirty() const
{
    for (int column = 0; column < ColumnCount; ++column) {
        switch (column) {
        case Col_KUERZUNGUM:
        case Col_KZSTORNIERT:
        case Col_KZKEINESPENDE:
        case Col_bjoKZVerarbeitet: // written by every update, so never compared
        case Col_bjoID_ID:
            continue;
        default:
            if (heldValue(column) != oldValue(column))
                return true;
        }
    }
    return false;
}

// --- Validation ---

void clsBJOURNALItem::validateRules(ValCollection &messages) const
{
    if (Buch_Text().isEmpty())
        messages.append(
            {QStringLiteral("Bitte geben Sie einen Buchungstext ein."), QStringLiteral("BUCH_TEXT"), vartMussfeld});
    if (!debit().isZero() && !credit().isZero())
        messages.append({QStringLiteral("Bitte geben Sie einen SOLL oder HABEN Betrag ein."), QStringLiteral("SOLL"),
                         vartMussfeld});
    if (!m_kzKeinBS && BS_NR() < 1) {
        messages.append({ART() == QLatin1String("2") ? QStringLiteral("Bitte geben Sie einen Spendenschlüssel ein.")
                                                     : QStringLiteral("Bitte geben Sie einen Beitragschlüssel ein."),
                         QStringLiteral("BS_NR"), vartMussfeld});
    }
}

// --- Saving ---

const QVariant &clsBJOURNALItem::valueForWrite(int column, QVariant &computed) const
{
    // Written from the number and the booking date, so that the year's numbers stay unique.
    if (column == Col_SPENDENJAHR)
        return computed = m_sharesReceipt && Spendennummer() > 0 ? QVariant() : QVariant(SPENDENJAHR());
    return ItemBase::valueForWrite(column, computed);
}

bool clsBJOURNALItem::alwaysUpdatedDue(int column) const
{
    if (column == Col_SPENDENJAHR)
        return columnChanged(Col_Spendennummer) || columnChanged(Col_BUCH_DAT);
    return true;
}

qint32 clsBJOURNALItem::SpendennummerVergeben()
{
    pattern::UnitOfWork issue(context());
    if (!issue.begun())
        return 0;
    issue.keep(*this);
    const bool sharedBefore = m_sharesReceipt;
    issue.onRollback([this, sharedBefore] { m_sharesReceipt = sharedBefore; });
    const qint32 number = GetNewSpendennummer(qint16(BUCH_DAT().date().year()));
    if (number < 1)
        return 0;
    m_sharesReceipt = false;
    setSpendennummer(number);
    setSPENDENDRUCK(platform::now());
    Apply(nullptr);
    if (!issue.failed())
        countReceiptNumber(number);
    return issue.commit() ? number : 0;
}

bool clsBJOURNALItem::IstSpende() const
{
    return (ART() == QLatin1String("2") || ART() == QLatin1String("4")) && HABEN() > 0 && SOLL() <= 0 &&
           !KZSTORNIERT() && !KZKEINESPENDE();
}

bool clsBJOURNALItem::IstSachspende() const
{
    return ART() == QLatin1String("2") && (BS_NR() == 3 || BS_NR() == 6);
}

qint32 clsBJOURNALItem::SammelnummerVergeben(const std::vector<std::shared_ptr<clsBJOURNALItem>> &bookings)
{
    std::vector<std::shared_ptr<clsBJOURNALItem>> receipted;
    for (const auto &booking : bookings)
        if (booking && booking->IstSpende() && !booking->IstSachspende())
            receipted.push_back(booking);
    if (receipted.empty())
        return 0;
    pattern::DataContext &data = receipted.front()->context();
    pattern::UnitOfWork issue(data);
    if (!issue.begun())
        return 0;
    for (const auto &booking : receipted) {
        issue.keep(*booking);
        issue.onRollback([booking, shared = booking->m_sharesReceipt] { booking->m_sharesReceipt = shared; });
    }
    qint32 number = 0;
    bool first = true;
    for (const auto &booking : receipted) {
        if (booking->Spendennummer() > 0)
            continue;
        if (number == 0)
            number = booking->GetNewSpendennummer(qint16(booking->BUCH_DAT().date().year()));
        booking->setSpendennummer(number);
        booking->m_sharesReceipt = !first;
        first = false;
    }
    if (number == 0)
        number = receipted.front()->Spendennummer();
    for (const auto &booking : receipted) {
        booking->setSPENDENDRUCK(platform::now());
        if (!issue.failed())
            booking->Apply(nullptr);
    }
    if (number > 0 && !issue.failed())
        receipted.front()->countReceiptNumber(number);
    return number > 0 && issue.commit() ? number : 0;
}

void clsBJOURNALItem::Apply(pattern::HistoryWriter *HisObject)
{
    Apply(HisObject, true, false);
}

void clsBJOURNALItem::Apply(pattern::HistoryWriter *HisObject, bool DoHistory, bool)
{
    if (context().HasErrors())
        return;
    // A booking its rules refuse is not saved, and the caller learns so; it keeps what it holds and its saved copy.
    if (!validForSave())
        return;
    // What the save changes outside its own row in memory goes back with the database when any part fails: the
    // owner's last payment date and the counter-row that a transfer adds to this booking's own collection.
    pattern::UnitOfWork work(context());
    if (!work.begun())
        return;
    if (pattern::ItemBase *owner = collectionOwner(*this))
        work.keep(*owner);
    if (clsBJOURNAL *collection = Parent())
        work.keepMembership(*collection);

    m_doHistory = DoHistory;
    ItemBase::Apply(HisObject);
    m_doHistory = true;
    work.commit();
}

void clsBJOURNALItem::bookForPayerOf(const clsADRESSENItem &member)
{
    m_payerOf = member.ADR_INR();
    setMITGL_NR(member.MITGL_NR());
    setADR_INR(member.ADR_INR());
    if (member.ZAHL_ADINR() != member.ADR_INR()) {
        setADR_INR(member.ZAHL_ADINR());
        if (!Zahler())
            setADR_INR(member.ADR_INR());
    }
}

void clsBJOURNALItem::takeStoredPayer()
{
    clsDbLayer *layer = context().DBLayer();
    if (m_payerOf <= 0 || !layer)
        return;
    // Read in the save's own transaction: no other user can change the payer between this read and the write.
    const DBRecordsetPtr stored = layer->OpenNative(
        QStringLiteral("SELECT IFNULL(P.ADR_INR, M.ADR_INR) FROM ADRESSEN AS M LEFT JOIN ADRESSEN AS P ON P.ADR_INR = "
                       "M.ZAHL_ADINR AND IFNULL(P.KZEHEMALIG, 0) = 0 WHERE M.ADR_INR = ?"),
        {m_payerOf}, journalItemClass, QStringLiteral("XX_Insert"));
    if (!stored || stored->Eof())
        return;
    const qint32 account = stored->Value(0).toInt();
    if (account > 0 && account != ADR_INR())
        setADR_INR(account);
}

void clsBJOURNALItem::XX_Insert(pattern::HistoryWriter *HisObject)
{
    takeStoredPayer();
    if (context().HasErrors())
        return;
    ItemBase::XX_Insert(HisObject);
    // Cancelled, refused by the rules or failed: no row was written.
    if (Status() != pattern::StatusUnchanged || context().HasErrors())
        return;
    const QString routine = QStringLiteral("XX_Insert");
    if (credit().sign() > 0 && conv::Val(ART()) == 1) {
        // A dues payment: the last payment date of the address, and its dues key settled when nothing is open.
        if (!setOwnersLastPayment(routine))
            return;
        if (!journal::writeLastPayment(context().DBLayer(), BUCH_DAT(), ADR_INR(), journalItemClass, routine))
            return;
        markSettledDues(routine);
        if (context().HasErrors())
            return;
    }
    if (UseAutomatic) {
        XX_SetzeUmbuchung();
        if (context().HasErrors())
            return;
    }
    writeOpenAmounts({ADR_INR()}, routine);
}

bool clsBJOURNALItem::setOwnersLastPayment(const QString &routine)
{
    pattern::ItemBase *owner = collectionOwner(*this);
    if (!owner) {
        context().ErrorHandling(91, QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt"),
                                journalItemClass, routine);
        return false;
    }
    // The date is written to the address's row with this booking: an owner that held no edits holds what is stored
    // afterwards too, so that a window showing it reads its balances again instead of taking it for edited.
    const bool ownerAsStored = owner->Status() == pattern::StatusUnchanged && !owner->IsDirty();
    if (!owner->letByName(QStringLiteral("LZT_ZAHL"), BUCH_DAT())) {
        context().ErrorHandling(438, QStringLiteral("Objekt unterstützt diese Eigenschaft oder Methode nicht"),
                                journalItemClass, routine);
        return false;
    }
    if (ownerAsStored) {
        owner->SetOldValues();
        owner->setStatus(pattern::StatusUnchanged);
    }
    return !context().HasErrors();
}

void clsBJOURNALItem::markSettledDues(const QString &routine)
{
    bool marked = false;
    journal::markSettledDues(context(), BS_NR(), ADR_INR(), journalItemClass, routine, &marked);
    if (!marked)
        return;
    m_beitragsschluessel.reset();
    // The mark stamped this row too: the booking goes on from its row as stored, not as refused on its next save.
    ExpectStoredVersion();
}

void clsBJOURNALItem::writeOpenAmounts(std::vector<qint32> accounts, const QString &routine)
{
    journal::writeOpenAmounts(context(), std::move(accounts), journal::OpenAmountsStamp::None, journalItemClass,
                              routine);
}

void clsBJOURNALItem::XX_Update(pattern::HistoryWriter *HisObject)
{
    // A booking moved to another account leaves the one it was on.
    const qint32 accountBefore = oldValue(Col_ADR_INR).toInt();
    ItemBase::XX_Update(HisObject);
    if (Status() != pattern::StatusUnchanged || context().HasErrors())
        return;
    writeOpenAmounts({accountBefore, ADR_INR()}, QStringLiteral("XX_Update"));
}

void clsBJOURNALItem::XX_Delete(pattern::HistoryWriter *HisObject)
{
    if (context().HasErrors())
        return;
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return;
    const QString routine = QStringLiteral("XX_Delete");
    // The protocol lines of the runs that wrote or collected the booking go with it.
    layer->ExecuteSQL(QStringLiteral("DELETE FROM SOLLSTELLUNG_LOG WHERE ID_BJOURNAL = ?"), {ID()});
    // The line of a collection whose bank file was written stays: it is the file's record.
    layer->ExecuteNative(QStringLiteral("DELETE FROM BEITRAGSEINZUEGE_LOG WHERE ID_BJOURNAL = ? AND ") +
                             collection::linesOfRunsWithoutBankFile(),
                         {ID()}, tableLayout().itemClass, routine);
    journal::RemovedBookings removed;
    removed.add(ADR_INR(), BS_NR(), ART(), bjoKZVerarbeitet(), debit() - credit());
    ItemBase::XX_Delete(HisObject);
    if (context().HasErrors())
        return;
    removed.mend(context(), journal::OpenAmountsStamp::None, journalItemClass, routine);
}

void clsBJOURNALItem::XX_CreateHistory()
{
    if (!m_doHistory)
        return;
    pattern::HistoryWriter *writer = context().HisObject();
    if (!writer)
        return;
    for (const int column : journal::historyColumns) {
        if (heldValue(column) == oldValue(column))
            continue;
        writer->AddChange(historyChange(QString::fromLatin1(tableLayout().columns[size_t(column)].column),
                                        oldValue(column), get(column)));
    }
}
