#pragma once
// The text editor's screens on a sample letter to three members, for the screenshot tool.

class QString;
class QWidget;

// texteditor.png (the letter in page view, a merge field selected), texteditor_adressen.png (its merge rows with the
// switch between field names and data) and textvorschau.png (the print preview).
void saveTextEditorScreens(QWidget *frame, const QString &folder);
