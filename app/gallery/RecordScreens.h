#pragma once
// The member record window with each of its own pages, the duplicate check and a member's change history, on the
// sample club of the screenshot tool.

class QString;
class QWidget;
class clsApplication;

void saveRecordScreens(clsApplication &root, QWidget *frame, const QString &folder);
