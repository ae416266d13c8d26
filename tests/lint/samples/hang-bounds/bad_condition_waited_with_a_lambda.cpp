// A condition waited for a second: the bound follows a lambda whose body holds commas of its own.
#include <QTest>
#include <QWidget>

bool closed(QWidget &dialog, int &tries)
{
    return QTest::qWaitFor(
        [&dialog, &tries] {
            ++tries;
            return !dialog.isVisible();
        },
        1000);
}
