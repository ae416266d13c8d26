/*
 * Fetches an area's saved queries from the dictionary and replaces the views of those names in a
 * database.
 */
#include "basSQL.h"

#include "dblayer/clsDbLayer.h"

namespace basSQL {

std::vector<ddc::ViewDef> readViews(clsDbLayer &dictionary, const QString &area, bool *ok)
{
    std::vector<ddc::ViewDef> views;
    const DBRecordsetPtr rows =
        dictionary.OpenRecordset(QStringLiteral("SELECT NAME, ABFRAGE FROM ABFRAGEN WHERE BEREICH=? ORDER BY POSITION"),
                                 {area}, QStringLiteral("basSQL"), QStringLiteral("CreateViews"));
    *ok = bool(rows);
    // A failed read gives an empty list too; only *ok tells it from an area without queries.
    for (; rows && !rows->Eof(); rows->MoveNext())
        views.push_back({rows->Value(0).toString(), rows->Value(1).toString()});
    return views;
}

// A failure can leave views already deleted, so the caller must hold a transaction.
bool CreateViews(const std::vector<ddc::ViewDef> &views, clsDbLayer &Quelle)
{
    // Views may read each other: all go first, then each is created in the dictionary's order.
    for (auto view = views.rbegin(); view != views.rend(); ++view) {
        if (!Quelle.View_Delete(view->name))
            return false;
    }
    for (const ddc::ViewDef &view : views) {
        if (!Quelle.View_Create(view.name, view.sql))
            return false;
    }
    return true;
}

} // namespace basSQL
