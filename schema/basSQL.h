#pragma once
// The saved queries of a club database, kept in the dictionary's table ABFRAGEN per area.

#include "ddc/DictionaryText.h"

#include <vector>

class clsDbLayer;

namespace basSQL {

std::vector<ddc::ViewDef> readViews(clsDbLayer &dictionary, const QString &area, bool *ok);
// Deletes the views and creates them anew in the given order.
bool CreateViews(const std::vector<ddc::ViewDef> &views, clsDbLayer &Quelle);

} // namespace basSQL
