#pragma once
// The backup and restore screens of the tour.

class QString;
class QWidget;
class clsDatenbank;

void saveBackupScreens(clsDatenbank &club, QWidget *frame, const QString &folder);
