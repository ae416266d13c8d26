#pragma once
// The text editor program on the sample club: the editor in band view, "Speichern unter", "Seite einrichten" and
// the header and footer dialog.

class clsApplication;
class QString;
class QWidget;

void saveTextEditorProgramScreens(clsApplication &root, QWidget *frame, const QString &folder);
