#pragma once
// What an invoice or dunning letter needs before it can be made: letter templates at all, and the templates the
// club settings name for invoices and for the three dunning levels. The letters themselves are made in the text
// program, which the program does not have yet; after the checks the user is told so and nothing is opened.

class clsApplication;

namespace runs::invoices {

// Each check shows its refusal ("Hinweis") and answers false when something is missing.
bool invoiceLetterTemplatesSet(clsApplication &root);
bool dunningLetterTemplatesSet(clsApplication &root);

// The refusal of a letter that needs the text program.
void letterNeedsTextProgram();

} // namespace runs::invoices
