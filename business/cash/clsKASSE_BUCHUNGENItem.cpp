#include "tavoro/cash/clsKASSE_BUCHUNGENItem.h"

#include "core/NumberLists.h"
#include "dblayer/AttachedDatabase.h"
#include "dblayer/clsDbLayer.h"
#include "pattern/DataContext.h"
#include "pattern/RowMarks.h"

PATTERN_TABLE_LAYOUT(clsKASSE_BUCHUNGENItem, "KASSE_BUCHUNGEN", "clsKASSE_BUCHUNGEN", CLSKASSE_BUCHUNGEN_COLUMNS,
                     [](pattern::TableLayout &s) {
                         // The saved copy is the row as written, so that a later return to it (a refused change,
                         // the rollback of its cash box) keeps the booking's ID and stamp.
                         s.setOldValuesAfterInsert = true;
                         s.belongsTo("ID_KASSE", QStringLiteral("KASSE_EINSTELLUNGEN"), QStringLiteral("ID"),
                                     QStringLiteral("Die Kasse, zu der diese Buchung gehört"));
                     });

clsKASSE_BUCHUNGENItem::clsKASSE_BUCHUNGENItem()
    : OwnedRow(tableLayout(), "ID_KASSE", QStringLiteral("Die Kasse muss zuerst gespeichert werden."))
{}

clsKASSE_BUCHUNGENItem::~clsKASSE_BUCHUNGENItem() = default;

money::Amount clsKASSE_BUCHUNGENItem::saldo() const
{
    return money::Amount::fromDouble(EINNAHMEN()) - money::Amount::fromDouble(AUSGABEN());
}

void clsKASSE_BUCHUNGENItem::Apply(pattern::HistoryWriter *HisObject)
{
    if (validForSave())
        OwnedRow::Apply(HisObject);
}

void clsKASSE_BUCHUNGENItem::validateRules(ValCollection &messages) const
{
    // The balance brought forward of the cash box already carries a booking handed over, and the accounting a
    // posted one: taken back, either would count twice.
    if (oldValue(Col_KZFIBU).toBool() && !KZFIBU())
        messages.append({QStringLiteral("Eine an die Finanzbuchhaltung übergebene Buchung kann nicht in das "
                                        "Kassenbuch zurückgeholt werden."),
                         QStringLiteral("KZFIBU"), vartFalscheingabe});
    if (oldValue(Col_KZGEBUCHT).toBool() && !KZGEBUCHT())
        messages.append({QStringLiteral("Eine in die Finanzbuchhaltung übertragene Buchung kann nicht "
                                        "zurückgenommen werden."),
                         QStringLiteral("KZGEBUCHT"), vartFalscheingabe});
    if (KZGEBUCHT() && !KZFIBU())
        messages.append({QStringLiteral("Eine Buchung wird erst nach der Übergabe an die Finanzbuchhaltung dort "
                                        "gebucht."),
                         QStringLiteral("KZGEBUCHT"), vartFalscheingabe});
}

bool clsKASSE_BUCHUNGENItem::GiveBack(pattern::DataContext &members, const std::vector<qint32> &ids,
                                      const AttachedDatabase &cashBook)
{
    if (ids.empty())
        return true;
    const QString routine = QStringLiteral("GiveBack");
    const pattern::RowMark handedOver{.column = Col_KZGEBUCHT,
                                      .value = false,
                                      .where = QStringLiteral("ID IN (SELECT value FROM json_each(?)) AND KZFIBU <> 0"),
                                      .values = {tavoro::jsonNumberArray(ids)},
                                      .attached = &cashBook};
    if (!pattern::markRows(members, tableLayout(), handedOver, tableLayout().itemClass, routine))
        return false;
    // A row not taken over any more is not marked: another user gave it back meanwhile, or deleted it.
    if (cashBook.host().RecordsAffected() != qint64(ids.size())) {
        members.ErrorHandling(0,
                              QStringLiteral("Von den %1 Kassenbuchungen stehen nur noch %2 als in die "
                                             "Finanzbuchhaltung übertragen im Kassenbuch; ein anderer Benutzer hat "
                                             "sie inzwischen zurückgegeben. Es wurde nichts gelöscht.")
                                  .arg(ids.size())
                                  .arg(cashBook.host().RecordsAffected()),
                              tableLayout().itemClass, routine);
        return false;
    }
    return true;
}
