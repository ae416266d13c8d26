#pragma once
// The entry points of the accounting's master-data windows for the frame's menu and the accounting window: each
// opens its window modally on the current fiscal year after the master-data right was tested, and does nothing
// without a current client and year.

class QWidget;

namespace accounting::masterdata {

void Edit_Steuersaetze(QWidget *parent);
void Edit_Festkonten(QWidget *parent);
void Edit_Buchungstexte(QWidget *parent);
void Edit_Kostengruppen(QWidget *parent);

// Registers the openers as the commands of the frame's accounting menu entries ("mnuFIBUStammdatenSteuersaetze",
// "mnuFIBUStammdatenFestkonten", "mnuFIBUStammdatenBuchungstexte", "mnuFIBUStammdatenKostengruppen").
void registerScreens();

} // namespace accounting::masterdata
