#pragma once
// The chart-of-accounts screens on the sample club's accounting, for the screenshot tool.

class QString;
class QWidget;
class clsFIBUApplication;

// A client with a fiscal year, its chart in folders and a few posted bookings, then kontenrahmen.png,
// kontodetails*.png, kontoanzeige.png, kontoabfrage.png, etats.png and etatvorschlag.png.
void saveChartScreens(clsFIBUApplication &root, QWidget *frame, const QString &folder);
