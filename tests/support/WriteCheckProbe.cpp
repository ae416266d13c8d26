// A program of the build that writes one row of the member database it is given outside a unit of work, and ends.
// It links no part of the watch over the written rows: the test of the watch starts it with the watch loaded ahead
// of its own libraries (writecheck::checkedProgramEnvironment), as it starts the conversion tool, and finds the
// row reported in the file of findings.
#include "dblayer/clsDbLayer.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2)
        return 2;
    clsDbLayer layer;
    if (!layer.OpenIt(arguments.at(1), false, true))
        return 1;
    return layer.ExecuteNative(QStringLiteral("INSERT INTO KOMMUNIKATION (ID, ADR_INR, NR, KOMTEXT) VALUES (900, 0, 1, "
                                              "'Probe')"),
                               {}, QStringLiteral("Probe"), QStringLiteral("main"))
               ? 0
               : 1;
}
