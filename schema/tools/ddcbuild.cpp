// Build step: makes the schema dictionary DDC.mdb from its text form and the template databases of the program
// folder's "voreinstellungen" by running the upgrade on empty databases, the one path that creates and upgrades.
//
//   ddcbuild <dictionary folder> <program folder>

#include "ddc/DictionaryText.h"
#include "ddc/DictionaryWriter.h"
#include "ddc/TemplateDatabases.h"
#include "platform/clsErrors.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err << "Aufruf: ddcbuild <Datenwörterbuch> <Programmordner>\n";
        return 2;
    }
    ddc::DictionaryText dictionary;
    QString failure;
    if (!dictionary.load(args.at(1), &failure)) {
        err << failure << '\n';
        return 1;
    }
    clsErrors errors;
    const QString programFolder = args.at(2);
    QDir().mkpath(programFolder);
    const QString ddcPath = QDir(programFolder).filePath(QStringLiteral("DDC.mdb"));
    if (!ddc::writeDictionaryDatabase(dictionary, ddcPath, &errors, &failure) ||
        !ddc::createTemplateDatabases(ddcPath, QDir(programFolder).filePath(QStringLiteral("voreinstellungen")),
                                      &errors, &failure)) {
        err << failure << '\n';
        for (qint32 i = 1; i <= errors.Count(); ++i)
            err << errors.Item(i)->Objekt << '.' << errors.Item(i)->Routine << ": "
                << errors.Item(i)->DescriptionOriginal << ' ' << errors.Item(i)->Zusatz << '\n';
        return 1;
    }
    return 0;
}
