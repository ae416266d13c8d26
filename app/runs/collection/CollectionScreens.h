#pragma once
// The collection runs as the frame and the other run screens reach them: the menu entry "Beitragseinzug" and the
// debit-position runs' button open the run list; the dunning runs show their protocol in the results window.

class QWidget;

namespace runs::collection {

// Opens the run list on the club's collection runs after testing the right to move money.
void showCollectionRuns(QWidget *parent);

// Registers the frame's command and the openers of the other run screens; the program calls it once at its start.
void registerScreens();

} // namespace runs::collection
