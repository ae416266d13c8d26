/*
 * Describes the rows that link a user to a user group. Both ends are declared as belonging to a
 * parent row, ID_USER to USER and ID_GRUPPE to USERGRUPPEN, each through the parent's ID.
 */
#include "tavoro/core/clsUSERGRUPPENZUWEISUNGItem.h"

PATTERN_TABLE_LAYOUT(clsUSERGRUPPENZUWEISUNGItem, "USERGRUPPENZUWEISUNG", "clsUSERGRUPPENZUWEISUNG",
                     CLSUSERGRUPPENZUWEISUNG_COLUMNS, [](pattern::TableLayout &s) {
                         s.belongsTo("ID_USER", QStringLiteral("USER"), QStringLiteral("ID"),
                                     QStringLiteral("Der Benutzer, zu dem diese Gruppenzuordnung gehört"));
                         s.belongsTo("ID_GRUPPE", QStringLiteral("USERGRUPPEN"), QStringLiteral("ID"),
                                     QStringLiteral("Die Benutzergruppe, zu der diese Zuordnung gehört"));
                     });

clsUSERGRUPPENZUWEISUNGItem::clsUSERGRUPPENZUWEISUNGItem() : ItemBase(tableLayout()) {}
