/*
 * Counts the different BS_NR values and departments among the loaded positions; a set drops
 * repeats, so positions with BS_NR 5, 5 and 7 give 2.
 */
#include "tavoro/collection/clsRECHNUNGEN_POS.h"

#include "tavoro/masterdata/clsSTAMM1Item.h"

#include <set>

qint32 clsRECHNUNGEN_POS::BSCount() const
{
    std::set<qint32> keys;
    for (const pattern::ItemPtr &item : items())
        keys.insert(static_cast<clsRECHNUNGEN_POSItem *>(item.get())->BS_NR());
    return qint32(keys.size());
}

qint16 clsRECHNUNGEN_POS::AbteilungsCount() const
{
    std::set<qint32> departments;
    for (const pattern::ItemPtr &item : items()) {
        // A position whose key has no row adds no department.
        if (const auto key = static_cast<clsRECHNUNGEN_POSItem *>(item.get())->Beitragsschluessel())
            departments.insert(key->ABTEILUNG_NR());
    }
    return qint16(departments.size());
}
