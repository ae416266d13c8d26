#include "fibu/posting/clsFIBUSTAPELItem.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "fibu/posting/AccountBalance.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/root/basAllgemein.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "pattern/DataContext.h"
#include "platform/Amount.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"

#include "fibu/root/YearContext.h"
#include <algorithm>
#include <limits>

PATTERN_TABLE_LAYOUT(clsFIBUSTAPELItem, "STAPEL", "clsFIBUSTAPEL", CLSFIBUSTAPEL_COLUMNS, [](pattern::TableLayout &s) {
    fibu::accountingTable(s);
    // The batch row and its bookings are written and deleted together.
    s.ownTransaction = true;
    s.applyChildsWhenUnchanged = true;
    s.uniqueMessages = {{Col_NR, QStringLiteral("Die Stapelnummer %1 ist in diesem Buchungsjahr bereits vergeben.")}};
    // The fiscal years are rows of the accounting's master database.
    s.belongsTo("ID_BUCHUNGSJAHR", QStringLiteral("BUCHUNGSJAHR"), QStringLiteral("ID"),
                QStringLiteral("Das Buchungsjahr, zu dem dieser Stapel gehört"), fibu::GlobalDbLayer);
});

namespace {

const QString stapelItemClass = QStringLiteral("clsFIBUSTAPELItem");

QString stapelCorrect(const QString &what)
{
    return what + QStringLiteral(" Bitte korrigieren Sie Ihre Eingabe.");
}

QString stapelShortDate(const QDateTime &value)
{
    return value.date().toString(QStringLiteral("dd.MM.yyyy"));
}

// Whether another batch of the year holds the number. The unique index refuses it too; this check also holds in a
// year whose older batches share a number, where the index could not be made unique.
bool batchNumberTaken(clsDbLayer *layer, qint32 nr, qint32 id)
{
    const DBRecordsetPtr rows =
        layer ? layer->OpenRecordset(QStringLiteral("SELECT ID FROM STAPEL WHERE NR = ? AND ID <> ?"), {nr, id},
                                     stapelItemClass, QStringLiteral("Validate"))
              : nullptr;
    return rows && rows->RecordCount() > 0;
}

} // namespace

clsFIBUSTAPELItem::clsFIBUSTAPELItem()
    : OwnedRow(tableLayout(), "ID_BUCHUNGSJAHR", QStringLiteral("Das Buchungsjahr muss zuerst gespeichert werden."))
{}

clsFIBUSTAPELItem::~clsFIBUSTAPELItem() = default;

std::shared_ptr<clsFIBUBUCHUNGEN> clsFIBUSTAPELItem::Buchungen(bool Neu)
{
    if (Neu)
        m_buchungen.reset();
    return pattern::childrenOf(m_buchungen, this,
                               QStringLiteral("SELECT * FROM BUCHUNGEN WHERE STAPELNR = ? "
                                              "ORDER BY BELEG_DAT ASC, BELEG_NR ASC, LFD_NR ASC"));
}

std::vector<pattern::ChildDeclaration> clsFIBUSTAPELItem::childDeclarations() const
{
    auto *self = const_cast<clsFIBUSTAPELItem *>(this);
    return {pattern::declareChild<clsFIBUBUCHUNGEN>(m_buchungen, pattern::ChildSaved | pattern::ChildDeleted,
                                                    [self] { return self->Buchungen(); })};
}

void clsFIBUSTAPELItem::validateRules(ValCollection &messages) const
{
    if (NAME().isEmpty())
        return messages.append(
            {stapelCorrect(QStringLiteral("Sie müssen einen Namen vergeben!")), QStringLiteral("NAME"), vartMussfeld});
    if (conv::isZeroDate(VON()))
        return messages.append({stapelCorrect(QStringLiteral("Sie müssen den Zeitraumstart angeben!")),
                                QStringLiteral("VON"), vartMussfeld});
    if (conv::isZeroDate(BIS()))
        return messages.append({stapelCorrect(QStringLiteral("Sie müssen das Zeitraumende angeben!")),
                                QStringLiteral("BIS"), vartMussfeld});
    if (VON().date() > BIS().date())
        return messages.append({stapelCorrect(QStringLiteral("Das Zeitraumende darf nicht vor dem Zeitraumstart "
                                                             "liegen!")),
                                QStringLiteral("VON"), vartFalscheingabe});
    // A batch keeps its number even where older batches share it; a new or changed number must be free.
    const bool numberGiven =
        !numberDrawnOnInsert() && (Status() == pattern::StatusNew || NR() != oldValue(Col_NR).toInt());
    if (numberGiven && batchNumberTaken(context().DBLayer(), NR(), ID()))
        messages.append({uniqueMessage(Col_NR), QStringLiteral("NR"), vartWertNichtEindeutig});
}

bool clsFIBUSTAPELItem::numberDrawnOnInsert() const
{
    return Status() == pattern::StatusNew && (NR() == NextNumber || m_numberProposed);
}

bool clsFIBUSTAPELItem::ProposeNumber()
{
    clsDbLayer *layer = context().DBLayer();
    const qint64 next = layer ? layer->PeekNextNr(stapelItemClass, QStringLiteral("ProposeNumber"),
                                                  QStringLiteral("NR"), QStringLiteral("STAPEL"))
                              : 0;
    if (next <= 0 || next > std::numeric_limits<qint32>::max())
        return false;
    setNR(qint32(next));
    m_numberProposed = true;
    return true;
}

bool clsFIBUSTAPELItem::beforeWrite(bool inserting)
{
    if (!OwnedRow::beforeWrite(inserting))
        return false;
    if (inserting && Buchungsjahr().isEmpty()) {
        // Whoever makes a batch, it names its fiscal year as the year's screens show it.
        const pattern::CollectionBase *collection = ParentCollection();
        const auto *year = collection ? dynamic_cast<const clsFIBUBUCHUNGSJAHRItem *>(collection->Parent()) : nullptr;
        if (year)
            setBuchungsjahr(year->YearText());
    }
    if (!inserting || !numberDrawnOnInsert())
        return true;
    clsDbLayer *layer = context().DBLayer();
    const qint64 next = layer ? layer->GetNextNr(stapelItemClass, QStringLiteral("XX_Insert"), QStringLiteral("NR"),
                                                 QStringLiteral("STAPEL"))
                              : 0;
    if (next <= 0)
        return false;
    setNR(qint32(next));
    return true;
}

void clsFIBUSTAPELItem::applyChildren(pattern::HistoryWriter *HisObject)
{
    applyDeclaredChildren(HisObject);
    if (!m_buchungen || context().HasErrors())
        return;
    // A booking whose save a handler cancelled (BeforeInsert, BeforeUpdate) stops silently; the batch must not count
    // as saved then, or the booking would be lost without a word.
    for (const pattern::ItemPtr &entry : m_buchungen->items()) {
        if (entry->Status() != pattern::StatusNew && entry->Status() != pattern::StatusChanged)
            continue;
        const ValCollectionPtr messages = entry->Validate();
        const auto &booking = static_cast<const clsFIBUBUCHUNGENItem &>(*entry);
        reportError(QStringLiteral("Die Buchung \"%1\" vom %2 wurde nicht gespeichert: %3")
                        .arg(booking.BUCHTEXT(), stapelShortDate(booking.BELEG_DAT()),
                             messages->isEmpty() ? QStringLiteral("Das Speichern wurde abgebrochen.")
                                                 : messages->first().Beschreibung),
                    QStringLiteral("Apply"));
        return;
    }
}

QString clsFIBUSTAPELItem::goneMessage() const
{
    return QStringLiteral("Der Stapel %1 wurde mittlerweile von einem anderen Benutzer gelöscht.").arg(NR());
}

fibu::LedgerPeriod clsFIBUSTAPELItem::ledgerPeriod() const
{
    if (m_saving)
        return *m_saving;
    const pattern::CollectionBase *collection = ParentCollection();
    const auto *year = collection ? qobject_cast<const pattern::ItemBase *>(collection->Parent()) : nullptr;
    fibu::LedgerPeriod period =
        fibu::storedPeriod(ID() >= 1 ? context().DBLayer() : nullptr, ID(), year ? year->ID() : ID_BUCHUNGSJAHR(),
                           stapelItemClass, QStringLiteral("Apply"));
    period.batchNr = NR();
    period.batchBis = BIS().date();
    return period;
}

QString clsFIBUSTAPELItem::refusal(const fibu::LedgerPeriod &period) const
{
    if (Status() == pattern::StatusUnchanged)
        return QString();
    // What a printout or the entry screen notes on a batch is no part of the ledger.
    static const int notedOnly[] = {Col_SEITEN_JOURNAL, Col_SEITEN_PRIMANOTA, Col_KZKONTOBLATT,
                                    Col_KZKONTOFIX,     Col_KZGEGENKONTOFIX,  Col_LUSER,
                                    Col_LAENDERUNG};
    bool changesLedger = Status() != pattern::StatusChanged;
    for (int column = 0; !changesLedger && column < ColumnCount; ++column)
        changesLedger = columnChanged(column) &&
                        std::find(std::begin(notedOnly), std::end(notedOnly), column) == std::end(notedOnly);
    if (!changesLedger)
        return QString();
    if (period.yearClosed)
        return fibu::closedYearRefusal(period);
    if (period.batchClosed && Status() != pattern::StatusNew)
        return Status() == pattern::StatusDeleted
                   ? QStringLiteral("Der Stapel %1 ist gebucht und kann nicht gelöscht werden.").arg(period.batchNr)
                   : QStringLiteral("Der Stapel %1 ist gebucht und kann nicht mehr geändert werden.")
                         .arg(period.batchNr);
    return QString();
}

void clsFIBUSTAPELItem::Apply(pattern::HistoryWriter *HisObject)
{
    pattern::DataContext &data = context();
    if (data.InOperation() && data.HasErrors())
        return;
    // The bookings saved with the batch are judged by what was stored when the save began: posting the batch
    // closes it before its bookings are marked posted.
    const std::optional<fibu::LedgerPeriod> outer = m_saving;
    // A batch or year that could not be read is neither open nor posted: the failed read, reported, stops the save.
    const pattern::ErrorScope reading(data);
    m_saving = ledgerPeriod();
    const bool deleted = Status() == pattern::StatusDeleted;
    const QStringList takenOver = deleted ? takenOverBookings() : QStringList();
    QString refused = refusal(*m_saving);
    if (!refused.isEmpty() && deleted && m_saving->batchClosed && !m_saving->yearClosed)
        refused += QLatin1Char(' ') + fibu::postedDeleteAdvice(!takenOver.isEmpty());
    if (!reading.failed()) {
        if (!refused.isEmpty())
            // Posted or closed by a user, often another one meanwhile: told as a notice.
            data.Notice(13, refused, stapelItemClass, QStringLiteral("Apply"));
        else if (!takenOver.isEmpty() && !m_givenBack)
            // Told before anything is deleted, all of them at once; each booking's own delete refuses the same
            // (a booking another user took over into the batch meanwhile).
            data.Notice(13, fibu::takenOverRefusal(QStringLiteral("Der Stapel %1").arg(NR()), takenOver),
                        stapelItemClass, QStringLiteral("Apply"));
        else
            ItemBase::Apply(HisObject);
    }
    m_saving = outer;
}

bool clsFIBUSTAPELItem::HoldsTakenOver() const
{
    return !takenOverBookings().isEmpty();
}

QStringList clsFIBUSTAPELItem::takenOverBookings() const
{
    QStringList labels;
    if (clsDbLayer *layer = ID() >= 1 ? context().DBLayer() : nullptr)
        layer->ReadRows(QStringLiteral("SELECT BELEG_NR, BELEG_DAT, BUCHTEXT FROM BUCHUNGEN WHERE STAPELNR = ? AND "
                                       "ID_KASSE_BUCHUNG > 0 ORDER BY BELEG_DAT ASC, BELEG_NR ASC"),
                        {ID()}, stapelItemClass, QStringLiteral("Apply"), [&labels](DBRecordset &row) {
                            labels << fibu::bookingLabel(row.Value(0).toDouble(), conv::CDate(row.Value(1)).date(),
                                                         row.Value(2).toString());
                            return true;
                        });
    return labels;
}

void clsFIBUSTAPELItem::Buchen(qint32 GESCHLOSSEN_VON, pattern::HistoryWriter *HisObject)
{
    setKZGESCHLOSSEN(true);
    setGESCHLOSSEN_AM(conv::dateTime(platform::now().date()));
    setGESCHLOSSEN_VON(GESCHLOSSEN_VON);
    for (const pattern::ItemPtr &entry : Buchungen()->items())
        static_cast<clsFIBUBUCHUNGENItem &>(*entry).setKZGEBUCHT(true);
    Apply(HisObject);
}

QStringList clsFIBUSTAPELItem::postingRefusals(const std::function<QString(const clsFIBUBUCHUNGENItem &)> &label)
{
    QStringList refusals;
    // Judged by the batch and year as stored now, read once for all bookings, as the posting's save reads them.
    const std::optional<fibu::LedgerPeriod> outer = m_saving;
    m_saving = ledgerPeriod();
    if (m_saving->yearClosed)
        refusals << fibu::closedYearRefusal(*m_saving);
    else if (m_saving->batchClosed)
        refusals << fibu::closedBatchRefusal(*m_saving);
    else {
        if (const ValCollectionPtr messages = Validate(); !messages->isEmpty())
            refusals << QStringLiteral("Stapel %1: %2").arg(NR()).arg(messages->first().Beschreibung);
        for (const pattern::ItemPtr &entry : Buchungen()->items()) {
            auto &booking = static_cast<clsFIBUBUCHUNGENItem &>(*entry);
            if (const ValCollectionPtr messages = booking.Validate(); !messages->isEmpty())
                refusals << label(booking) + QStringLiteral(": ") + messages->first().Beschreibung;
        }
    }
    m_saving = outer;
    return refusals;
}

std::shared_ptr<clsFIBUBUCHUNGEN> clsFIBUSTAPELItem::SteuersaetzeBuchungen(qint32 SteuerID) const
{
    auto bookings = std::make_shared<clsFIBUBUCHUNGEN>();
    fibu::workWhere(*bookings, *this);
    bookings->OpenCollection(
        QStringLiteral("SELECT * FROM BUCHUNGEN WHERE STAPELNR = ? AND NR_STEUER = ? ORDER BY BELEG_NR ASC"),
        QVariantList{ID(), SteuerID});
    return bookings;
}

fibu::SideSums clsFIBUSTAPELItem::taxSums(const QString &column, qint32 SteuerID, const QString &routine) const
{
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return {};
    // The column is one of the class's own names, never input.
    return fibu::sumsBySide(
        *layer, QStringLiteral("SELECT HABEN_SOLL, %1 FROM BUCHUNGEN WHERE STAPELNR = ? AND NR_STEUER = ?").arg(column),
        {ID(), SteuerID}, stapelItemClass, routine);
}

money::Amount clsFIBUSTAPELItem::SteuerUmsatz(qint32 SteuerID) const
{
    // The net amounts: BETRAGHABEN of a row debiting its account, BETRAGSOLL of one crediting it.
    const QString routine = QStringLiteral("SteuerUmsatz (Get)");
    return (taxSums(QStringLiteral("BETRAGHABEN"), SteuerID, routine).debitSide -
            taxSums(QStringLiteral("BETRAGSOLL"), SteuerID, routine).creditSide);
}

money::Amount clsFIBUSTAPELItem::SteuerBetrag(qint32 SteuerID) const
{
    const fibu::SideSums tax = taxSums(QStringLiteral("STEUERBETRAG"), SteuerID, QStringLiteral("SteuerBetrag (Get)"));
    return tax.debitSide + tax.creditSide;
}

QString clsFIBUSTAPELItem::Zeitraum() const
{
    return stapelShortDate(VON()) + QStringLiteral(" - ") + stapelShortDate(BIS());
}

QString clsFIBUSTAPELItem::FormattedNumber() const
{
    return QStringLiteral("%1 - %2").arg(NR(), 3, 10, QLatin1Char('0')).arg(Buchungsjahr());
}
