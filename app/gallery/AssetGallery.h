#pragma once
// The fixed-asset register on the sample club, for the screenshot tool: the register's window, the asset dialog,
// an addition and the depreciation run's dialog.

class QString;
class QWidget;

// anlagen.png, anlage.png, anlage-zugang.png, anlagen-fortschreibung.png.
void saveAssetScreens(QWidget *frame, const QString &folder);
