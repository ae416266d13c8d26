#pragma once
// The register's two year-end steps: the depreciation run into a batch, after which every asset stores the
// year-end values that now follow from its movements, and the carry-over of the assets into the next fiscal year.

class QWidget;

#include <QtGlobal>

class QString;

namespace accounting::assets {

// An information box of the register, titled "Hinweis".
void hinweis(const QString &text);

// The run's dialog on the open batches of the year; true when the run went ahead (the register then shows the
// assets anew), false when the user cancelled.
bool Fortschreibung(QWidget *parent);

// Whether the current client has the fiscal year after `jahr`.
bool NextBJVorhanden(qint32 jahr);

// "Übertragen ins nächste BJ": after the question, the year's assets that the next year lacks go there.
void InsNaechsteBJ(QWidget *parent);

} // namespace accounting::assets
