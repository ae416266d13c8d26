#pragma once
// Printing a letter once per merge row: each row merged in turn, its pages following those of the row before; on
// the printer the user chooses for every printout, or into a PDF file.

#include "texts/LetterMerge.h"

namespace texts {

// All rows' letters into one PDF file; false with a German message when the file could not be written. A long run
// is printed in `parts` pieces side by side (0: as many as the processor has cores, for 200 letters and more), each
// into a file of its own, which poppler's "pdfunite" then joins in the rows' order; without it the run is printed
// in one piece.
bool printLettersToPdf(richtext::Document &letter, const std::vector<clsTXDOKUMENTE_DATASOURCEItem *> &rows,
                       const std::vector<MergeEntry> &entries, const QString &path, QString *error = nullptr,
                       int parts = 0);

// Prints on the printer chosen as for every printout; the PDF printer asks for its file. With rows each row's letter
// is printed in turn, without rows the letter as it stands. False when nothing was printed: the file question was
// cancelled, or the printer or file refused the job (the user is told then).
bool printLetters(richtext::Document &letter, const std::vector<clsTXDOKUMENTE_DATASOURCEItem *> &rows,
                  const std::vector<MergeEntry> &entries, const QString &title);

} // namespace texts
