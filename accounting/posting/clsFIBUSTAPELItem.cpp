#include "fibu/posting/clsFIBUSTAPELItem.h"

#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/root/basAllgemein.h"

PATTERN_TABLE_LAYOUT(clsFIBUSTAPELItem, "STAPEL", "clsFIBUSTAPEL", CLSFIBUSTAPEL_COLUMNS, fibu::accountingTable);

clsFIBUSTAPELItem::clsFIBUSTAPELItem() : ItemBase(tableLayout()) {}

clsFIBUSTAPELItem::~clsFIBUSTAPELItem() = default;

std::shared_ptr<clsFIBUBUCHUNGEN> clsFIBUSTAPELItem::Buchungen(bool Neu)
{
    if (Neu)
        m_buchungen.reset();
    return pattern::childrenOf(m_buchungen, this,
                               QStringLiteral("SELECT * FROM BUCHUNGEN WHERE STAPELNR = ? "
                                              "ORDER BY BELEG_DAT ASC, BELEG_NR ASC, LFD_NR ASC"));
}
