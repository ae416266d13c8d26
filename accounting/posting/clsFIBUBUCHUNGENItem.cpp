/*
 * Holds one booking, checks its input and keeps posted or closed bookings from being changed.
 * Insert, update and delete each have periodRead fetch the state of batch and year into m_period,
 * judge by that copy and clear it at the end; outside a write the period is fetched when a rule
 * needs it. It comes from the owning batch in memory if there is one, otherwise from the database.
 * A delete also guards bookings taken over from the cash book, which may go only when m_givenBack
 * is there to note them.
 */
#include "fibu/posting/clsFIBUBUCHUNGENItem.h"

#include "dblayer/clsDbLayer.h"
#include "fibu/masterdata/clsFIBUKOSTENGRUPPEN.h"
#include "fibu/masterdata/clsFIBUSTEUERSAETZE.h"
#include "fibu/posting/CashBookReturn.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/root/basAllgemein.h"
#include "fibu/root/YearTable.h"
#include "pattern/DataContext.h"
#include "platform/Amount.h"
#include "platform/BasicConversions.h"

#include <QLocale>

PATTERN_TABLE_LAYOUT(clsFIBUBUCHUNGENItem, "BUCHUNGEN", "clsFIBUBUCHUNGEN", CLSFIBUBUCHUNGEN_COLUMNS,
                     [](pattern::TableLayout &s) {
                         fibu::accountingTable(s);
                         s.timedOpen = true;
                         // A batch is deleted with the bookings its list showed; one that another user booked
                         // into meanwhile stays, for whoever deletes it to see what it holds now.
                         s.belongsTo("STAPELNR", QStringLiteral("STAPEL"), QStringLiteral("ID"),
                                     QStringLiteral("Der Stapel, zu dem diese Buchung gehört"))
                             .keepsOwner(QStringLiteral("Der Stapel wurde nicht gelöscht: ein anderer Benutzer hat "
                                                        "mittlerweile Buchungen in diesem Stapel gespeichert. Bitte "
                                                        "laden Sie die Daten neu."));
                     });

namespace {

const QString buchungenItemClass = QStringLiteral("clsFIBUBUCHUNGENItem");

QString buchungenCorrect(const QString &what)
{
    return what + QStringLiteral(" Bitte korrigieren Sie Ihre Eingabe.");
}

QString buchungenDay(const QDate &day)
{
    return day.toString(QStringLiteral("dd.MM.yyyy"));
}

// Shows as many decimals as the number has: 12.345 appears as 12,345. Rounding to two places would
// hide the very digits the message complains about.
QString buchungenAmount(double amount)
{
    return QLocale(QLocale::German, QLocale::Germany).toString(amount, 'f', QLocale::FloatingPointShortest);
}

} // namespace

clsFIBUBUCHUNGENItem::clsFIBUBUCHUNGENItem()
    : OwnedRow(tableLayout(), "STAPELNR", QStringLiteral("Der Stapel muss zuerst gespeichert werden."))
{}

// Null for a booking that is in no collection or whose collection does not hang on a batch.
// Callers must be ready for that and fall back on STAPELNR.
const clsFIBUSTAPELItem *clsFIBUBUCHUNGENItem::owningBatch() const
{
    const pattern::CollectionBase *collection = ParentCollection();
    return collection ? dynamic_cast<const clsFIBUSTAPELItem *>(collection->Parent()) : nullptr;
}

// False means not confirmed: it stands for an unknown number, but also for a missing connection or
// a failed read.
bool clsFIBUBUCHUNGENItem::accountExists(qint32 Kontonummer) const
{
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return false;
    const DBRecordsetPtr rows = layer->OpenRecordset(QStringLiteral("SELECT ID FROM KONTEN WHERE NR = ?"),
                                                     {Kontonummer}, buchungenItemClass, QStringLiteral("Validate"));
    return rows && rows->RecordCount() > 0;
}

// Stops at the first rule that fails, so the user gets one message at a time. The order runs from
// dates and text over the accounts to the amounts; the checks that need a query for each account
// come after the cheap ones for empty fields.
void clsFIBUBUCHUNGENItem::validateRules(ValCollection &messages) const
{
    if (conv::isZeroDate(BELEG_DAT()))
        return messages.append({buchungenCorrect(QStringLiteral("Sie müssen ein Belegdatum eingeben.")),
                                QStringLiteral("BELEG_DAT"), vartMussfeld});
    // During a write the period already read is used, so these rules and the later check for
    // closed books judge by the same state.
    const fibu::LedgerPeriod period = m_period ? *m_period : ledgerPeriod();
    const QDate day = BELEG_DAT().date();
    // A late receipt goes into the batch being typed: only a day after the batch's end is refused here.
    if (period.batchBis.isValid() && day > period.batchBis)
        return messages.append({buchungenCorrect(QStringLiteral(
                                    "Das Buchungsdatum muss sich im Zeitraum des zugeordneten Stapels befinden.")),
                                QStringLiteral("BELEG_DAT"), vartFalscheingabe});
    // The year is a limit on both sides, unlike the batch. A year that was not found sets no
    // limit, since its dates would be empty.
    if (period.yearKnown && (day < period.yearVon || day > period.yearBis))
        return messages.append(
            {buchungenCorrect(QStringLiteral("Das Belegdatum muss im Buchungsjahr %1 (%2 bis %3) liegen.")
                                  .arg(period.yearName, buchungenDay(period.yearVon), buchungenDay(period.yearBis))),
             QStringLiteral("BELEG_DAT"), vartFalscheingabe});
    if (BUCHTEXT().isEmpty())
        return messages.append({buchungenCorrect(QStringLiteral("Sie müssen ein Buchungstext eingeben.")),
                                QStringLiteral("BUCHTEXT"), vartMussfeld});
    if (KONTO() == 0)
        return messages.append({buchungenCorrect(QStringLiteral("Sie müssen ein KONTO eingeben.")),
                                QStringLiteral("KONTO"), vartMussfeld});
    if (GEGENKONTO() == 0)
        return messages.append({buchungenCorrect(QStringLiteral("Sie müssen ein GEGENKONTO eingeben.")),
                                QStringLiteral("GEGENKONTO"), vartMussfeld});
    const QString missingAccount = buchungenCorrect(QStringLiteral("Die Kontonummer ist nicht vorhanden."));
    // Only numbers above zero are looked up. Zero was refused above for the two main accounts; for
    // the tax account it means that there is none, which amountRules judges together with the tax
    // amount.
    if (KONTO() > 0 && !accountExists(KONTO()))
        return messages.append({missingAccount, QStringLiteral("KONTO"), vartFalscheingabe});
    if (GEGENKONTO() > 0 && !accountExists(GEGENKONTO()))
        return messages.append({missingAccount, QStringLiteral("GEGENKONTO"), vartFalscheingabe});
    if (STEUERKONTO() > 0 && !accountExists(STEUERKONTO()))
        return messages.append({missingAccount, QStringLiteral("STEUERKONTO"), vartFalscheingabe});
    amountRules(messages);
    // What follows concerns bookings of a member only; any other booking is done here. A message
    // from amountRules also ends the check, to keep to one message.
    if (!messages.isEmpty() || ID_MITGLIED() <= 0)
        return;
    const QString kind = BUCHUNGSART().toLower();
    if (kind.isEmpty())
        return messages.append({buchungenCorrect(QStringLiteral("Die Buchungsart ist nicht vorhanden.")),
                                QStringLiteral("BUCHUNGSART"), vartFalscheingabe});
    // A donation is tied to ID_SPENDE and returns here, so it is never asked for an ID_BJOURNAL.
    if (kind == QStringLiteral("spende")) {
        if (ID_SPENDE() == 0)
            messages.append({buchungenCorrect(QStringLiteral("Der Spendenschlüssel ist nicht vorhanden.")),
                             QStringLiteral("ID_SPENDE"), vartFalscheingabe});
        return;
    }
    if (ID_BJOURNAL() != 0)
        return;
    // The rule is the same for the remaining kinds, only the wording differs: zahlung re misses
    // its invoice, the others their contribution key.
    messages.append({buchungenCorrect(kind == QStringLiteral("zahlung re")
                                          ? QStringLiteral("Die Rechnung ist nicht vorhanden.")
                                          : QStringLiteral("Der Beitragsschlüssel ist nicht vorhanden.")),
                     QStringLiteral("ID_BJOURNAL"), vartFalscheingabe});
}

// Checks in turn that the three amounts are whole cents, that a tax amount has an account, and
// that the booking balances. The order matters, because the later steps work with amounts already
// rounded to cents.
void clsFIBUBUCHUNGENItem::amountRules(ValCollection &messages) const
{
    const std::pair<int, const char *> amounts[] = {
        {Col_BETRAGSOLL, "BETRAGSOLL"}, {Col_BETRAGHABEN, "BETRAGHABEN"}, {Col_STEUERBETRAG, "STEUERBETRAG"}};
    for (const auto &[column, key] : amounts) {
        // The raw double is tested, since converting it to an amount first would round away the
        // fraction that is looked for.
        const double amount = heldValue(column).toDouble();
        if (!fibu::wholeCents(amount))
            return messages.append({buchungenCorrect(QStringLiteral("Der Betrag %1 hat Bruchteile eines Cents: es "
                                                                    "wird in ganzen Cent gebucht.")
                                                         .arg(buchungenAmount(amount))),
                                    QString::fromLatin1(key), vartFalscheingabe});
    }
    const money::Amount tax = money::Amount::fromDouble(STEUERBETRAG());
    if (!tax.isZero() && STEUERKONTO() == 0)
        return messages.append({buchungenCorrect(QStringLiteral("Für den Steuerbetrag fehlt das Steuerkonto.")),
                                QStringLiteral("STEUERKONTO"), vartMussfeld});
    // The account's side carries the gross amount, the other side the net amount; the tax makes up the difference.
    const bool debit = HABEN_SOLL().compare(QStringLiteral("S"), Qt::CaseInsensitive) == 0;
    // With S, 119 in BETRAGSOLL, 100 in BETRAGHABEN and 19 tax the booking balances, as 119 = 100
    // + 19. Every other value of HABEN_SOLL, even an empty one, is read as credit, with the two
    // columns changing places.
    const money::Amount gross = money::Amount::fromDouble(debit ? BETRAGSOLL() : BETRAGHABEN());
    const money::Amount net = money::Amount::fromDouble(debit ? BETRAGHABEN() : BETRAGSOLL());
    // Compared as amounts and not as doubles, so equal cents are equal. The message is put on the
    // gross column of the booking's side.
    if (gross != net + tax)
        messages.append({buchungenCorrect(QStringLiteral("Die Buchung ist nicht ausgeglichen: der Bruttobetrag %1 "
                                                         "ist nicht die Summe aus Nettobetrag %2 und Steuer %3.")
                                              .arg(gross.toText(), net.toText(), tax.toText())),
                         debit ? QStringLiteral("BETRAGSOLL") : QStringLiteral("BETRAGHABEN"), vartFalscheingabe});
}

// The owning batch is asked first. Without one the period is read by STAPELNR, and the year 0
// makes storedPeriod take the year noted on the batch. With no valid STAPELNR the layer is null
// and the period comes back empty, with neither batch nor year known.
fibu::LedgerPeriod clsFIBUBUCHUNGENItem::ledgerPeriod() const
{
    if (const clsFIBUSTAPELItem *batch = owningBatch())
        return batch->ledgerPeriod();
    clsDbLayer *layer = STAPELNR() >= 1 ? context().DBLayer() : nullptr;
    return fibu::storedPeriod(layer, STAPELNR(), 0, buchungenItemClass, QStringLiteral("Apply"));
}

// Returns an empty text when the write may go on. The widest reason is named first: the closed
// year, then the closed batch, then the booking itself.
QString clsFIBUBUCHUNGENItem::closedRefusal(const fibu::LedgerPeriod &period) const
{
    // Every status but a changed row counts as touching the ledger without looking further. A
    // changed row does so only when a column other than the three excepted below differs, so a
    // page number can still be noted in a closed batch.
    bool changesLedger = Status() != pattern::StatusChanged;
    // The page of the prima nota is noted on every booking of a printed batch, posted or not.
    for (int column = 0; !changesLedger && column < ColumnCount; ++column)
        changesLedger =
            columnChanged(column) && column != Col_SEITE_PN && column != Col_LUSER && column != Col_LAENDERUNG;
    if (!changesLedger)
        return QString();
    if (period.yearClosed)
        return fibu::closedYearRefusal(period);
    const bool deleted = Status() == pattern::StatusDeleted;
    // A posted booking that is to go is corrected by a counter-booking, which the refusal of its delete names.
    const QString advice =
        deleted ? QLatin1Char(' ') + fibu::postedDeleteAdvice(oldValue(Col_ID_KASSE_BUCHUNG).toInt() > 0) : QString();
    if (period.batchClosed)
        return fibu::closedBatchRefusal(period) + advice;
    // The stored flag decides, not the one in memory, so clearing KZGEBUCHT on the item does not
    // unlock a posted booking. A new booking has no stored state to ask.
    if (Status() != pattern::StatusNew && oldValue(Col_KZGEBUCHT).toBool())
        return QStringLiteral("Die Buchung \"%1\" vom %2 ist gebucht und kann nicht mehr %3 werden.")
                   .arg(oldValue(Col_BUCHTEXT).toString(), buchungenDay(oldValue(Col_BELEG_DAT).toDateTime().date()),
                        deleted ? QStringLiteral("gelöscht") : QStringLiteral("geändert")) +
               advice;
    return QString();
}

bool clsFIBUBUCHUNGENItem::periodRead()
{
    // A period that could not be read is no answer: neither an open batch nor one without bounds. The failed read,
    // reported, stops the save in place of the judgement it would have led to.
    const pattern::ErrorScope reading(context());
    // One reading serves the whole write. The caller has to reset m_period afterwards, whatever
    // the outcome.
    m_period = ledgerPeriod();
    if (!reading.failed())
        return true;
    m_period.reset();
    return false;
}

// Turns a refusal into a notice for the user and false for the caller. Where no write has read the
// period yet, it is fetched here.
bool clsFIBUBUCHUNGENItem::ledgerAllows(const QString &routine)
{
    const QString refused = closedRefusal(m_period ? *m_period : ledgerPeriod());
    if (refused.isEmpty())
        return true;
    // What is posted or closed was posted or closed by a user (often another one meanwhile): no fault of the
    // program, told as a notice.
    context().Notice(13, refused, buchungenItemClass, routine);
    return false;
}

// The base class is asked first; if it refuses, the ledger is not judged and no second message
// appears.
bool clsFIBUBUCHUNGENItem::beforeWrite(bool inserting)
{
    // The rules have passed (ItemBase::validForSave); what is posted or closed is not changed.
    return OwnedRow::beforeWrite(inserting) &&
           ledgerAllows(inserting ? QStringLiteral("XX_Insert") : QStringLiteral("XX_Update"));
}

// The period is read before the base class starts, because beforeWrite relies on it. Nothing is
// inserted when the read failed.
void clsFIBUBUCHUNGENItem::XX_Insert(pattern::HistoryWriter *HisObject)
{
    if (periodRead())
        OwnedRow::XX_Insert(HisObject);
    // A period kept longer would go stale: the batch may be closed before the next save, and the
    // rules would still judge by the old state.
    m_period.reset();
}

void clsFIBUBUCHUNGENItem::XX_Update(pattern::HistoryWriter *HisObject)
{
    if (periodRead())
        OwnedRow::XX_Update(HisObject);
    m_period.reset();
}

// Does for itself what beforeWrite does for the other two writes: it reads the period and asks
// ledgerAllows before the base class deletes the row.
void clsFIBUBUCHUNGENItem::XX_Delete(pattern::HistoryWriter *HisObject)
{
    // An error already pending, such as one from a row deleted before this one, stops the delete
    // before anything is read.
    if (context().HasErrors())
        return;
    const QString routine = QStringLiteral("XX_Delete");
    if (periodRead() && ledgerAllows(routine)) {
        // A booking the cash book handed over stands for its cash booking, which the cash book counts as
        // transferred: it goes only where the delete gives the cash booking back, or the cash movement would stand
        // in neither book.
        const qint32 cashBooking = oldValue(Col_ID_KASSE_BUCHUNG).toInt();
        // Number, date and text are taken as stored, so the label names the booking as the books
        // show it and not as it was last typed.
        const QString label =
            fibu::bookingLabel(oldValue(Col_BELEG_NR).toDouble(), oldValue(Col_BELEG_DAT).toDateTime().date(),
                               oldValue(Col_BUCHTEXT).toString());
        // m_givenBack must be set before the delete by whoever returns the cash bookings. Without
        // it a booking taken over is refused with a notice and its row stays.
        if (cashBooking > 0 && !m_givenBack) {
            context().Notice(13, fibu::takenOverRefusal(QStringLiteral("Die Buchung"), {label}), buchungenItemClass,
                             routine);
        } else {
            // Tells whether this very delete failed. Only a booking that is really gone may be
            // handed back, or the cash movement would stand in both books.
            const pattern::ErrorScope deleting(context());
            OwnedRow::XX_Delete(HisObject);
            if (cashBooking > 0 && !deleting.failed()) {
                // ID and label are added together, so the two lists stay in step: the same
                // position means the same booking.
                m_givenBack->cashBookings.push_back(cashBooking);
                m_givenBack->labels << label;
            }
        }
    }
    m_period.reset();
}

// An unknown account gives an empty text and no error, so the result can be shown as it is.
QString clsFIBUBUCHUNGENItem::Kontobezeichnung(qint32 Kontonummer) const
{
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return QString();
    const DBRecordsetPtr rows =
        layer->OpenRecordset(QStringLiteral("SELECT NAME FROM KONTEN WHERE NR = ?"), {Kontonummer}, buchungenItemClass,
                             QStringLiteral("Kontobezeichnung (Get)"));
    return rows && rows->RecordCount() > 0 ? rows->Value(0).toString() : QString();
}

// Both values are needed to find the group: the query matches NR within one TYP, not NR alone.
std::shared_ptr<clsFIBUKOSTENGRUPPENItem> clsFIBUBUCHUNGENItem::KostengruppenItem(qint32 NR, qint32 TYP) const
{
    return fibu::firstIn<clsFIBUKOSTENGRUPPEN>(
        *this, QStringLiteral("SELECT * FROM KOSTENGRUPPEN WHERE NR = ? AND TYP = ?"), {NR, TYP});
}

std::shared_ptr<clsFIBUSTEUERSAETZEItem> clsFIBUBUCHUNGENItem::SteuersaetzeItem() const
{
    return fibu::firstIn<clsFIBUSTEUERSAETZE>(*this, QStringLiteral("SELECT * FROM STEUERSAETZE WHERE NR = ?"),
                                              {NR_STEUER()});
}

// The kind is compared in lower case and as a whole, so Zahlung RE gives ZA-R, while an unknown or
// empty kind gives an empty text.
QString clsFIBUBUCHUNGENItem::BuchungsartKurzform() const
{
    static const std::pair<const char *, const char *> shortForms[] = {
        {"zahlung re", "ZA-R"}, {"zahlung ls", "ZA-L"},   {"zahlung gebühr", "ZA-G"},      {"rücklastschrift", "RL"},
        {"spende", "SP"},       {"gebühr zahlung", "GZ"}, {"gebühr rücklastschrift", "GR"}};
    const QString kind = BUCHUNGSART().toLower();
    for (const auto &[name, shortForm] : shortForms) {
        // The names contain umlauts and are therefore read as UTF-8; the short forms are plain
        // ASCII, for which Latin-1 is enough.
        if (kind == QString::fromUtf8(name))
            return QString::fromLatin1(shortForm);
    }
    return QString();
}
