// The screens of the program on a sample club, for looking at them and for screenshots in reviews:
//
//   build/bin/kalvera_shell_screens [--screenshots FOLDER]
//
// With "--screenshots" every screen of the tour is written to FOLDER and the program ends; without it the sample
// club's frame stays open.

#include "ScreenGallery.h"

#include "platform/QtTexts.h"
#include "shell/ProgramPictures.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kalvera"));
    QApplication::setWindowIcon(QIcon(shell::ProductLogo(64)));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    platform::installGermanQtTexts();
    const QStringList arguments = app.arguments();
    const qsizetype option = arguments.indexOf(QStringLiteral("--screenshots"));
    if (option < 0)
        return gallery::showScreens();
    if (option + 1 >= arguments.size())
        return 2;
    return gallery::saveScreens(arguments.at(option + 1)) ? 0 : 1;
}
