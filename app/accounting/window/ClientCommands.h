#pragma once
// The commands that choose, create, switch and delete the accounting's clients and fiscal years, and the restart of
// the accounting window that ends every switch. Each works on the current client and year of the open club's
// accounting root and keeps nothing itself. Every change of data passes its right first: 201 a new client (on every
// path), 203 deleting a client or a fiscal year, 205 a new fiscal year.

#include <functional>
#include <memory>
#include <QtGlobal>

class QWidget;
class clsFIBUApplication;
class clsFIBUMANDANTENItem;

namespace accounting::window {

constexpr qint16 RechtNeuerMandant = 201;
constexpr qint16 RechtMandantLoeschen = 203;
constexpr qint16 RechtNeuesBuchungsjahr = 205;

// The accounting of the open club; none when it cannot be opened.
clsFIBUApplication *accountingRoot();
// Whether the login holds the right; when not, its message has been shown.
bool mayDo(qint16 right);

// Closes, before the current client or year changes, every program window that holds what was typed and not saved,
// each after its question whether to save it first: a save goes into the client and year it was typed in. False
// when a window stays open (the user chose "Abbrechen", or the save was refused): the change must not happen then.
bool closeUnsavedWindows();

// Makes the client at that position of the root's clients current, closing the previous year's database first;
// false when a window kept its unsaved work (closeUnsavedWindows) and nothing changed.
bool switchClient(clsFIBUApplication &root, qint32 colIndex);

// A current client: the first one created through the client dialog when there is none, else the one picked from
// the client list. True when a client is current afterwards.
bool MandantWaehlen(QWidget *parent);
// A new client through the client dialog (right 201). The new client, current and saved; none when the right is
// missing or the dialog was cancelled, and then no new row stays in the client list.
std::shared_ptr<clsFIBUMANDANTENItem> newClient(QWidget *parent);
// A new fiscal year of the current client (right 205): its choice, the year and its database, the switch to it and
// the carry-over of master data from another year.
void newYear(QWidget *parent);
// The current client deleted with its years after a question (right 203), then another chosen.
void MandantLoeschen(QWidget *parent);
// The current fiscal year deleted with its database after a question (right 203), then another chosen.
void BJLoeschen(QWidget *parent);
// The client and year action chooser, its choice carried out.
void chooseClientAction(QWidget *parent);
// The fiscal-year chooser on the current client's years; a choice switches to it.
void chooseYear(QWidget *parent);
// The opening balances of the previous year's balance-sheet accounts into a batch of the current year; the user is
// told what was carried over or why nothing was.
void EBBuchungen(QWidget *parent);

// The hint, shown by every accounting program on its client, that an example client's changes are overwritten by
// every update; nothing for another client or none.
void hintExampleClient(const clsFIBUMANDANTENItem *client);

// Makes the current client's fiscal year JAHR current and restarts the accounting window; nothing when the client
// has no such year and none is current, or when a window kept its unsaved work (closeUnsavedWindows).
void FibuChangeBJ(qint32 jahr);
// What the making of a year or a take-over into the current year left where the program ended midway: the makings
// of the current client cleared, the take-over into its current year finished (or the year deleted again where its
// source is gone), each told as a notice.
void finishCutShortYears();
// Closes every program window and opens the accounting window anew, once control is back in the event loop and no
// dialog is open any more (the window that asked may be one of those closed); several requests before then restart
// it once.
void RestartConFibu();
// What a restart does (tests count them); returns the previous one. An empty one restores the program's.
using Restarter = std::function<void()>;
Restarter setRestarter(Restarter restarter);

} // namespace accounting::window
