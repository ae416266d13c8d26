#pragma once
// The selection editor with its pages, the field criterion dialog and the free-list editor with its two pages, on
// the sample club of the screenshot tool.

class QString;
class QWidget;
class clsApplication;

void saveSelectionScreens(clsApplication &root, QWidget *frame, const QString &folder);
