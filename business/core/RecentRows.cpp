/*
 * Writes one row into either recent list, that of the addresses or that of the letters. Both
 * tables share one column order, so the same RecentColumn positions serve both and only the
 * builder picked by recentRow() differs. addRecentRow() fills in entry and user, adds the entry's
 * stamp, then asks for a key and writes the row. Layouts and builders are statics, made on the
 * first call and reused.
 */
#include "core/RecentRows.h"

#include "pattern/RunInsertRow.h"
#include "pattern/TableLayout.h"

namespace tavoro {

namespace {

// The columns of a recent list, in this order: the row's key, the entry, the user, the entry's stamp.
enum RecentColumn { Id, Entry, User };

const pattern::RunInsertRow &recentRow(RecentList list)
{
    using pattern::ColType;
    // The order here has to follow RecentColumn: Entry is 1, so it fills ADR_INR in this table and
    // ID_DOKUMENT in the other. A column put in front of it would shift the values into the wrong
    // places.
    static const pattern::TableLayout addresses = pattern::makeLayout("ADRESSEN_RECENT", "", "clsADRESSENItem",
                                                                      {{"ID", "ID", ColType::Int32},
                                                                       {"ADR_INR", "ADR_INR", ColType::Double},
                                                                       {"BENUTZER", "BENUTZER", ColType::Text},
                                                                       {"LUSER", "LUSER", ColType::Text},
                                                                       {"LAENDERUNG", "LAENDERUNG", ColType::Date}});
    static const pattern::TableLayout letters = pattern::makeLayout("TXDOKUMENTE_RECENT", "", "clsTXDOKUMENTEItem",
                                                                    {{"ID", "ID", ColType::Int32},
                                                                     {"ID_DOKUMENT", "ID_DOKUMENT", ColType::Int32},
                                                                     {"BENUTZER", "BENUTZER", ColType::Text},
                                                                     {"LUSER", "LUSER", ColType::Text},
                                                                     {"LAENDERUNG", "LAENDERUNG", ColType::Date}});
    static const pattern::RunInsertRow addressRow(addresses);
    static const pattern::RunInsertRow letterRow(letters);
    return list == RecentList::Addresses ? addressRow : letterRow;
}

} // namespace

bool addRecentRow(clsDbLayer &layer, RecentList list, const QVariant &entry, const QString &user,
                  const pattern::WriterStamp &entryStamp, const QString &objekt, const QString &routine)
{
    const pattern::RunInsertRow &builder = recentRow(list);
    QVariantList row = builder.values({{Entry, entry}, {User, user}});
    builder.stamp(entryStamp, row);
    // A key of zero or less ends the call here with false, and no write is tried.
    return builder.key(layer, row, objekt, routine) > 0 && builder.write(layer, row, objekt, routine);
}

} // namespace tavoro
