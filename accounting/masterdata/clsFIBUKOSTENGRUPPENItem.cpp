/*
 * Keeps cost centres (TYP 1) and cost objects (TYP 2) in one table, checks them before writing and
 * finds the bookings assigned to them. A booking names them by number in one of two column pairs,
 * so TYP decides which columns to search and a number is unique only within its kind. KZinUSE
 * searches both columns of the pair, and KZNrAenderbar builds on its answer before a number may
 * change.
 */
#include "fibu/masterdata/clsFIBUKOSTENGRUPPENItem.h"

#include "dblayer/clsDbLayer.h"
#include "fibu/masterdata/clsFIBUKOSTENGRUPPEN.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/root/basAllgemein.h"
#include "fibu/root/YearContext.h"
#include "platform/Amount.h"
#include "platform/BasicConversions.h"

PATTERN_TABLE_LAYOUT(clsFIBUKOSTENGRUPPENItem, "KOSTENGRUPPEN", "clsFIBUKOSTENGRUPPEN", CLSFIBUKOSTENGRUPPEN_COLUMNS,
                     [](pattern::TableLayout &s) {
                         fibu::accountingTable(s);
                         // Bookings name cost groups by number and kind; the message names no number (uniqueMessage).
                         s.uniqueMessages = {{Col_NR, QString()}};
                     });

namespace {

const QString kostengruppenItemClass = QStringLiteral("clsFIBUKOSTENGRUPPENItem");

} // namespace

clsFIBUKOSTENGRUPPENItem::clsFIBUKOSTENGRUPPENItem() : ItemBase(tableLayout()) {}

void clsFIBUKOSTENGRUPPENItem::validateRules(ValCollection &messages) const
{
    if (NAME().isEmpty())
        return messages.append({QStringLiteral("Das Feld NAME ist ein Pflichtfeld, bitte ergänzen Sie Ihre Eingabe."),
                                QStringLiteral("NAME"), vartMussfeld});
    // A renumbered cost group is tested too: two of one number and kind would share their bookings.
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return;
    // TYP is part of the test, so cost centre 10 and cost object 10 can exist side by side.
    // Excluding the own ID lets an existing row be saved again.
    const DBRecordsetPtr taken =
        layer->OpenRecordset(QStringLiteral("SELECT NR FROM KOSTENGRUPPEN WHERE NR = ? AND TYP = ? AND ID <> ?"),
                             {NR(), TYP(), ID()}, kostengruppenItemClass, QStringLiteral("Validate"));
    if (taken && taken->RecordCount() > 0)
        messages.append({uniqueMessage(Col_NR), QStringLiteral("NR"), vartWertNichtEindeutig});
}

// Supplies the text that validateRules shows for a number already taken; other columns keep the
// base class's message.
QString clsFIBUKOSTENGRUPPENItem::uniqueMessage(int column) const
{
    return column == Col_NR ? QStringLiteral("Die Nummer ist bereits vergeben, bitte wählen Sie eine Nummer.")
                            : ItemBase::uniqueMessage(column);
}

bool clsFIBUKOSTENGRUPPENItem::beforeWrite(bool inserting)
{
    // A new row carries the ID of the year whose list it was added to.
    if (inserting && ParentCollection()) {
        // The cast yields null if the list's parent isn't an item; ID_MANDANT then stays as it was
        // and the write still goes ahead.
        if (auto *owner = qobject_cast<pattern::ItemBase *>(ParentCollection()->Parent()))
            setID_MANDANT(owner->ID());
    }
    return true;
}

QString clsFIBUKOSTENGRUPPENItem::ArtText() const
{
    switch (ART()) {
    case 0:
        return QStringLiteral("nicht definiert");
    case 1:
        return QStringLiteral("Erlöse");
    case 2:
        return QStringLiteral("Kosten");
    default:
        return QString();
    }
}

// Adds the twelve monthly amounts by column index. This needs Col_JANUAR to Col_DEZEMBER to be
// consecutive in the column list: a column inserted between them would be added too.
money::Amount clsFIBUKOSTENGRUPPENItem::Gesamtsumme() const
{
    money::Amount sum;
    for (int column = Col_JANUAR; column <= Col_DEZEMBER; ++column)
        sum += money::Amount::fromDouble(get(column).toDouble());
    return sum;
}

// Tells whether a booking names this group in either column of its kind. A TYP other than 1 or 2
// has no booking columns and so is never in use.
bool clsFIBUKOSTENGRUPPENItem::KZinUSE() const
{
    QString first;
    QString second;
    if (TYP() == 1) {
        first = QStringLiteral("nr_kostenstelle1");
        second = QStringLiteral("nr_kostenstelle2");
    } else if (TYP() == 2) {
        first = QStringLiteral("nr_kostentraeger1");
        second = QStringLiteral("nr_kostentraeger2");
    } else {
        return false;
    }
    clsDbLayer *layer = context().DBLayer();
    // Without a database the answer is in use, as it is for a failed query below, so that doubt
    // keeps the number locked.
    if (!layer)
        return true;
    // The tests for > 0 keep a group numbered 0 from matching the bookings that have no cost group
    // and hold 0 there.
    const DBRecordsetPtr rows = layer->OpenRecordset(
        QStringLiteral("SELECT ID FROM BUCHUNGEN WHERE (%1 = ? AND %1 > 0) OR (%2 = ? AND %2 > 0)").arg(first, second),
        {NR(), NR()}, kostengruppenItemClass, QStringLiteral("KZinUSE (Get)"));
    return !rows || rows->RecordCount() > 0;
}

// Balance of one month's posted bookings that name this group in the column Feld. Only the two
// second columns are accepted, in any letter case; another name returns zero, as do number 0 and
// an impossible month such as 13.
money::Amount clsFIBUKOSTENGRUPPENItem::OLD_Saldo(const QString &Feld, qint16 Monat, qint16 JAHR) const
{
    // The column comes from this fixed list, never from the argument's text.
    const QString field = Feld.toLower();
    QString column;
    if (field == QStringLiteral("nr_kostenstelle2"))
        column = QStringLiteral("nr_kostenstelle2");
    else if (field == QStringLiteral("nr_kostentraeger2"))
        column = QStringLiteral("nr_kostentraeger2");
    const QDate first(JAHR, Monat, 1);
    clsDbLayer *layer = NR() != 0 && !column.isEmpty() && first.isValid() ? context().DBLayer() : nullptr;
    if (!layer)
        return {};
    money::Amount balance;
    // The range includes the first day and stops before the next month's first. Month 12 of 2023
    // runs up to, but not including, 1 January 2024, so a time of day on 31 December still counts.
    layer->ReadRows(QStringLiteral("SELECT HABEN_SOLL, BETRAGSOLL, BETRAGHABEN FROM BUCHUNGEN WHERE %1 = ? AND "
                                   "KZGEBUCHT = TRUE AND BELEG_DAT >= ? AND BELEG_DAT < ?")
                        .arg(column),
                    {NR(), conv::dateTime(first), conv::dateTime(first.addMonths(1))}, kostengruppenItemClass,
                    QStringLiteral("OLD_Saldo (Get)"), [&balance](DBRecordset &row) {
                        // Rows marked S lower the balance by BETRAGHABEN, the others raise it by
                        // BETRAGSOLL: an S row of 100 and another row of 40 give -60.
                        if (row.Value(0).toString() == QStringLiteral("S"))
                            balance -= money::Amount::fromDouble(row.Value(2).toDouble());
                        else
                            balance += money::Amount::fromDouble(row.Value(1).toDouble());
                        return true;
                    });
    return balance;
}

// Keeping the present number is always allowed and needs no query; a new one requires that no
// booking uses the group.
bool clsFIBUKOSTENGRUPPENItem::KZNrAenderbar(qint32 NeueNR) const
{
    return NeueNR == NR() || !KZinUSE();
}

// Lists the bookings that link this group with account KONTO. The first cost column belongs to
// KONTO, the second to both GEGENKONTO and STEUERKONTO, so each is tested only with its own
// accounts.
std::shared_ptr<clsFIBUBUCHUNGEN> clsFIBUKOSTENGRUPPENItem::Buchungen(qint32 KONTO, bool KZGebucht) const
{
    const QString first = TYP() == 1 ? QStringLiteral("nr_kostenstelle1") : QStringLiteral("nr_kostentraeger1");
    const QString second = TYP() == 1 ? QStringLiteral("nr_kostenstelle2") : QStringLiteral("nr_kostentraeger2");
    auto bookings = std::make_shared<clsFIBUBUCHUNGEN>();
    fibu::workWhere(*bookings, *this);
    // The second column's name is inserted twice through %3. The values are three pairs of group
    // number and account, one for each OR branch.
    bookings->OpenCollection(
        QStringLiteral("SELECT * FROM BUCHUNGEN WHERE %1((%2 = ? AND KONTO = ?) OR (%3 = ? AND GEGENKONTO = ?) OR "
                       "(%3 = ? AND STEUERKONTO = ?)) ORDER BY BELEG_DAT ASC, BELEG_NR ASC")
            .arg(KZGebucht ? QStringLiteral("KZGEBUCHT = TRUE AND ") : QString(), first, second),
        QVariantList{NR(), KONTO, NR(), KONTO, NR(), KONTO});
    return bookings;
}
