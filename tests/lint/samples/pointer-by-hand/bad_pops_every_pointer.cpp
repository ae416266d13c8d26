// The default pointer shown by emptying the application's stack of pointers, another window's among them.
#include <QGuiApplication>

void zeigeStandardZeiger()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}
