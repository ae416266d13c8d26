#pragma once
// The print dialogs of the accounting's reports on the sample club, for the screenshot tool.

class QString;
class QWidget;
class clsDatenbank;

// kontoblaetter-druck.png, kostenstellen-druck.png, kostenarten-druck.png.
void saveAccountingReportScreens(clsDatenbank &club, QWidget *frame, const QString &folder);
