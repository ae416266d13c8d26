#pragma once
// A message box as a test's handler of the message box seam received it.

#include <QString>

struct ShownMessage
{
    QString text;
    int style;
    QString title;
    // The object name of the window the question was asked over (platform::questionOwner); empty when it named none.
    QString window = {};
};
