#pragma once
// The dialogs the other pictures of the tour do not show, on the sample club: pickers, the small question windows,
// the printout and label dialogs, the debit and credit list's range, the account and invoice dialogs, the users'
// and the shell's windows, each at the size it opens.

class QString;
class QWidget;
class clsApplication;
class clsDruckspooler;

// dialog-*.png, one per dialog, and soll-haben.png (the range of the debit and credit list).
void saveDialogScreens(clsApplication &root, clsDruckspooler &spooler, QWidget *frame, const QString &folder);
