#pragma once
// A message box as a test's handler of the message box seam received it.

#include <QString>

struct ShownMessage
{
    QString text;
    int style;
    QString title;
};
