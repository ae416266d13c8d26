#pragma once
// The accounting's export screens of the tour.

class QString;
class QWidget;

void saveExchangeScreens(QWidget *frame, const QString &folder);
