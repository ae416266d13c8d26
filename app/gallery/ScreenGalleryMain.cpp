// The screens of the program on a sample club, for looking at them and for screenshots in reviews:
//
//   build/bin/kalvera_shell_screens [--screenshots FOLDER]
//
// With "--screenshots" every screen of the tour is written to FOLDER and the program ends; without it the sample
// club's frame stays open. Each bound page filled on the way is written to standard output once as
// "Seite: <page>"; a binding that fails (a control the page lacks, a property its item lacks) is written to standard
// error as "Bindung: <page>: <what>", a grid's column map entry that fills nothing as "Spaltenzuordnung: <place>:
// <what>", and the program then ends with 2.

#include "ScreenGallery.h"

#include "forms/Binder.h"

#include "platform/DataGridTypes.h"
#include "platform/QtTexts.h"
#include "shell/ProgramPictures.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QStringList>

#include <cstdio>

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
    QStringList filledPages;
    QStringList bindingFaults;
    forms::setBindingObserver({.filled =
                                   [&filledPages](const QString &page) {
                                       if (!filledPages.contains(page))
                                           filledPages << page;
                                   },
                               .fault =
                                   [&bindingFaults](const QString &page, const QString &description) {
                                       bindingFaults << page + QStringLiteral(": ") + description;
                                   }});
    QStringList mapFaults;
    platform::setDataGridMapObserver(
        [&mapFaults](const QString &where, const QString &what) { mapFaults << where + QStringLiteral(": ") + what; });
    const bool saved = gallery::saveScreens(arguments.at(option + 1));
    platform::setDataGridMapObserver({});
    for (const QString &page : std::as_const(filledPages))
        std::fprintf(stdout, "Seite: %s\n", qPrintable(page));
    for (const QString &fault : std::as_const(bindingFaults))
        std::fprintf(stderr, "Bindung: %s\n", qPrintable(fault));
    for (const QString &fault : std::as_const(mapFaults))
        std::fprintf(stderr, "Spaltenzuordnung: %s\n", qPrintable(fault));
    if (!saved)
        return 1;
    return bindingFaults.isEmpty() && mapFaults.isEmpty() ? 0 : 2;
}
