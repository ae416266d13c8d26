#pragma once
// The evaluation rubric screens of the tour.

class QString;
class QWidget;
class clsFIBUApplication;

void saveRubricScreens(clsFIBUApplication &accounting, QWidget *frame, const QString &folder);
