#pragma once
// Printing a letter once per merge row: each row merged in turn, its pages following those of the row before.

#include "texts/LetterMerge.h"

namespace texts {

// All rows' letters into one PDF file; false with a German message when the file could not be written.
bool printLettersToPdf(richtext::Document &letter, const std::vector<clsTXDOKUMENTE_DATASOURCEItem *> &rows,
                       const std::vector<MergeEntry> &entries, const QString &path, QString *error = nullptr);

} // namespace texts
