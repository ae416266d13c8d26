#pragma once
// The address module's tools on the sample club, for the screenshot tool.

class QString;
class QWidget;
class clsApplication;
class clsDruckspooler;

// austritte.png, arbeitsdienst.png, adr4spalten.png, mitgliederbeitrag.png, verbandsmeldung.png.
void saveBulkScreens(clsApplication &root, clsDruckspooler &spooler, QWidget *frame, const QString &folder);
