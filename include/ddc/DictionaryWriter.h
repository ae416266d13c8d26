#pragma once
// Makes the dictionary database DDC.mdb from the dictionary's text form.

#include "ddc/DictionaryText.h"

class clsErrors;

namespace ddc {

// Writes a new dictionary database at `path` (replacing an older one only once the new one is complete).
bool writeDictionaryDatabase(const DictionaryText &dictionary, const QString &path, clsErrors *errors,
                             QString *failure);

} // namespace ddc
