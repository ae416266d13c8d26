#pragma once
// The batch screens of the tour: the batch list, a batch's details and the batch chooser.

class QString;
class QWidget;
class clsFIBUApplication;

void saveBatchScreens(clsFIBUApplication &accounting, QWidget *frame, const QString &folder);
