#include "dasi/clsDASIIMEXItem.h"

// Every Let raises Changed, also of an unchanged value; an update writes its changes into the history the caller
// hands in, none without one.
PATTERN_TABLE_LAYOUT(clsDASIIMEXItem, "IMEX", "clsDASIIMEX", CLSDASIIMEX_COLUMNS, [](pattern::TableLayout &s) {
    s.history = pattern::HistoryRule::OnUpdateToCaller;
    s.changedOnEveryLet = true;
    // The log rows added to a saved run are saved with it.
    s.applyChildsWhenUnchanged = true;
});

clsDASIIMEXItem::clsDASIIMEXItem() : ItemBase(tableLayout()) {}

clsDASIIMEXItem::~clsDASIIMEXItem() = default;

std::shared_ptr<clsDASIIMEX_DETAILS> clsDASIIMEXItem::Details()
{
    return pattern::childrenOf(m_details, this,
                               QStringLiteral("SELECT * FROM IMEX_DETAILS WHERE ID_IMEX=? ORDER BY DATUM, ID"));
}

void clsDASIIMEXItem::Clear()
{
    m_details.reset();
}

void clsDASIIMEXItem::setFortschritt(std::function<void(int, const QString &)> handler)
{
    m_fortschritt = std::move(handler);
}

std::vector<pattern::ChildDeclaration> clsDASIIMEXItem::childDeclarations() const
{
    auto *self = const_cast<clsDASIIMEXItem *>(this);
    return {pattern::declareChild(m_details, pattern::ChildSaved | pattern::ChildDeleted,
                                  std::function([self] { return self->Details(); }))};
}
