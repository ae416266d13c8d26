#pragma once
// The accounting window with its client and fiscal-year dialogs and choosers on the sample club, for the screenshot
// tool.

class QString;
class QWidget;
class clsDatenbank;

// fibu.png, fibu_mandant.png, fibu_*auswahl.png, fibu_konsolidierung.png and the other dialogs of clients and years.
void saveAccountingWindowScreens(clsDatenbank &club, QWidget *frame, const QString &folder);
