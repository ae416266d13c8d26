#pragma once
// The rights the rubric screens ask for, and where they find the club the login belongs to.

#include <QtGlobal>

class clsFIBUApplication;

namespace accounting::rubrics {

// "Konten und Steuerschlüssel anlegen": who keeps the chart and its master data may also replace whole rubric trees.
constexpr qint16 RechtStammdatenFibu = 208;

// Whether the login holds the right; otherwise its message is shown.
bool mayReplaceRubrics();

// The accounting the screens work on; none before the club's accounting was opened.
clsFIBUApplication *accounting();

} // namespace accounting::rubrics
