// Kalvera: the splash, then the club named on the command line (or the first of the club list) opens with its
// login and its frame. The program ends when the last frame has closed.
//
//   Kalvera [club name | /log | /debug]

#include "platform/Heap.h"
#include "platform/PrivateFiles.h"
#include "platform/QtTexts.h"
#include "ProgramScreens.h"
#include "shell/clsApp.h"
#include "shell/clsDatenbank.h"
#include "shell/FrameOpening.h"
#include "shell/ProgramPictures.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QStringList>

int main(int argc, char **argv)
{
    platform::tuneHeap();
    QApplication app(argc, argv);
    // Before anything is written: what the program makes is its user's alone (or the group's, in a shared folder).
    platform::restrictNewFiles(kalvera::PfadDATEN());
    QApplication::setApplicationName(QStringLiteral("Kalvera"));
    QApplication::setWindowIcon(QIcon(shell::ProductLogo(64)));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    platform::installGermanQtTexts();
    // A frame that closes to open another club is not the end of the program: the frame decides.
    QApplication::setQuitOnLastWindowClosed(false);
    // The frame opens its screens by name only.
    program::registerScreens();

    const QString commandLine = app.arguments().mid(1).join(QLatin1Char(' '));
    if (!kalvera::Main(commandLine))
        return 0;
    const int result = app.exec();
    kalvera::releaseAppTavoro();
    return result;
}
