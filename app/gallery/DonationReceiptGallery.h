#pragma once
// The tour's donation receipt: the club's receipt template and tax office, a collective receipt of the sample
// donations, and its letter in the print preview.

class QString;
class QWidget;
class clsApplication;

void saveDonationReceiptScreens(clsApplication &root, QWidget *frame, const QString &folder);
