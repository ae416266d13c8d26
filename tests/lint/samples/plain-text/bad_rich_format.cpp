// A plain label turned back into one that guesses.
#include "platform/PlainText.h"

void showName(platform::PlainLabel &label, const QString &name)
{
    label.setTextFormat(Qt::AutoText);
    label.setText(name);
}
