/*
 * Keeps a print layout as a row of LISTEN, found by its KEY, with its fields as child rows that
 * are saved and deleted along with it. Asking the collection for an unknown key creates the layout
 * with default settings.
 */
#include "tavoro/texts/clsLISTENItem.h"

#include "tavoro/texts/clsLISTEN.h"
#include "tavoro/texts/clsLISTEN_FELDER.h"

PATTERN_TABLE_LAYOUT(clsLISTENItem, "LISTEN", "clsLISTEN", CLSLISTEN_COLUMNS, [](pattern::TableLayout &s) {
    s.key = pattern::KeyRule::ByColumn;
    s.keyColumn = clsLISTENItem::Col_KEY;
    s.setOldValuesAfterInsert = true;
    s.rollbackKeepsEdits = true;
    // An unchanged layout still saves the columns the dialog changed.
    s.applyChildsWhenUnchanged = true;
});

clsLISTENItem::clsLISTENItem() : ItemBase(tableLayout()) {}

clsLISTENItem::~clsLISTENItem() = default;

// The fields are tied to the layout by its ID, not by the KEY it is looked up with.
std::shared_ptr<clsLISTEN_FELDER> clsLISTENItem::Felder()
{
    return pattern::childrenOf(m_felder, this,
                               QStringLiteral("SELECT * FROM LISTEN_FELDER WHERE ID_LISTE=? ORDER BY ID"));
}

std::vector<pattern::ChildDeclaration> clsLISTENItem::childDeclarations() const
{
    // Felder() is not const, as it may fill m_felder; the cast lets this const method hand it on
    // as the loader.
    auto *self = const_cast<clsLISTENItem *>(this);
    return {pattern::declareChild(m_felder, pattern::ChildSaved | pattern::ChildDeleted,
                                  std::function([self] { return self->Felder(); }))};
}

std::shared_ptr<clsLISTENItem> clsLISTEN::Item(const QString &KEY)
{
    if (auto found = Collection::Item(QVariant(KEY.trimmed())))
        return found;
    auto layout = typed(addItem(pattern::StatusNew, 0, KEY));
    // Null comes back only when the collection could not add the row.
    if (!layout)
        return nullptr;
    layout->setKEY(KEY);
    layout->setAUSRICHTUNG(1);
    layout->setRAND_LINKS(2.0);
    layout->setRAND_OBEN(2);
    layout->setRAND_RECHTS(2);
    layout->setRAND_UNTEN(2);
    layout->setKZREPEATHEADER(true);
    layout->setKZFITCOLUMNS(true);
    layout->setKZTRANSLATECOLORS(true);
    return layout;
}
