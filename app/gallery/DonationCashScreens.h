#pragma once
// The donations program and the cash book on the sample club, for the screenshot tool.

class QString;
class QWidget;
class clsApplication;

// spenden.png, kassenbuch.png, kassenbuchungen.png.
void saveDonationCashScreens(clsApplication &root, QWidget *frame, const QString &folder);
