#pragma once
// Printing a letter once per merge row: each row merged in turn, its pages following those of the row before; on
// the printer the user chooses for every printout, or into a PDF file.

#include "texts/LetterMerge.h"

namespace texts {

// Which pages of each letter are printed, and how often: pages `from` to `to` (from 1; `to` 0: to the last page),
// the range of one letter `copies` times in a row before the next letter.
struct PrintRange
{
    int from = 1;
    int to = 0;
    int copies = 1;
};

// All rows' letters into one PDF file; false with a German message when the file could not be written. A long run
// is printed in `parts` pieces side by side (0: as many as the processor has cores, for 200 letters and more), each
// into a file of its own, which poppler's "pdfunite" then joins in the rows' order; without it the run is printed
// in one piece.
bool printLettersToPdf(richtext::Document &letter, const std::vector<clsTXDOKUMENTE_DATASOURCEItem *> &rows,
                       const std::vector<MergeEntry> &entries, const QString &path, QString *error = nullptr,
                       int parts = 0, const PrintRange &range = {});

// Prints on the printer chosen as for every printout, the pages and copies chosen in the print options ("Drucken");
// the PDF printer asks for its file. With rows each row's letter is printed in turn, without rows the letter as it
// stands. False when nothing was printed: the printer choice, the options or the file question were cancelled, or the
// printer or file refused the job (the user is told then).
bool printLetters(richtext::Document &letter, const std::vector<clsTXDOKUMENTE_DATASOURCEItem *> &rows,
                  const std::vector<MergeEntry> &entries, const QString &title);

} // namespace texts
