#pragma once
// The three dues-key checks a debit-position run, a collection run and a bank file pass before they start: keys
// given twice to a member, keys the catalogue marks as donations, and assignments of keys the catalogue does not
// know.

#include <QString>

class clsApplication;

namespace runs {

// Asks the club for all three findings, always all of them, and shows each one found in a message of its own
// ("Hinweis"), which begins with `refusal` ("Es kann keine Sollstellung gestartet werden, da ") and gives the
// findings after a line break. True when none found anything.
bool duesKeysAllowRun(clsApplication &root, const QString &refusal);

} // namespace runs
