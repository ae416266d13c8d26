#pragma once
// The text editor's command dialogs on the screenshot tour: find and replace, the format dialogs and the table
// dialog, each over a short letter; and the preview of a sheet of address labels.

class QString;
class QWidget;

void saveTextCommandScreens(QWidget *frame, const QString &folder);
