#pragma once
// The manual debits and their details on the sample club, for the screenshot tool.

class QString;
class QWidget;
class clsApplication;
class clsDruckspooler;

// lastschriften.png, lastschrift-details.png.
void saveManualPaymentScreens(clsApplication &root, clsDruckspooler &spooler, QWidget *frame, const QString &folder);
