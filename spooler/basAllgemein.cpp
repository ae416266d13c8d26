/*
 * Turns error numbers into texts, records errors in the collection that the context finds, and
 * lets Qt's event loop run during long work. raise builds an error from its number and either
 * hands it to the caller or sends it through ErrorHandling.
 */
#include "basAllgemein.h"

#include "platform/clsErrors.h"
#include "SpoolerContext.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace spooler {

QString fehlerText(int nummer)
{
    switch (nummer) {
    case SeiteNichtGefunden:
        return QStringLiteral("Aktuelle Seite nicht gefunden.");
    case SeitenendeErreicht:
        return QStringLiteral("Seitenende erreicht, nachfolgende Seite bereits vorhanden.");
    case DokumentNichtGefunden:
        return QStringLiteral("Dokument wurde nicht gefunden.");
    case ElementNichtGefunden:
        return QStringLiteral("Aktuelles Element nicht gefunden.");
    case HeaderFooterGesperrt:
        return QStringLiteral(
            "Header/Footer kann nicht hinzugefügt werden da bereits Seiten im Dokument vorhanden sind.");
    default:
        // A number without a text gives a null string, which ErrorHandling drops: raise then
        // records nothing.
        return QString();
    }
}

QString produktName()
{
    return QStringLiteral("ZR_Druckspooler");
}

void ErrorHandling(const SpoolerContext *context, qint32 number, const QString &description, const QString &objekt,
                   const QString &routine)
{
    if (description.isEmpty())
        return;
    // The recorder may be the collection of another living spooler if this one has none.
    clsErrors *errors = context ? context->recorder() : nullptr;
    if (!errors)
        return;
    errors->Add(number, description, description, objekt, routine, QString());
}

void ErrorHandling(const SpoolerContext *context, const SpoolerError &error, const QString &objekt,
                   const QString &routine)
{
    ErrorHandling(context, error.Nummer, error.Beschreibung, objekt, routine);
}

void raise(const SpoolerContext *context, SpoolerError *to, int number, const QString &objekt, const QString &routine)
{
    // The source goes only to a caller that passed `to`; the recording path takes just number and
    // description from the error.
    SpoolerError error{number, fehlerText(number), produktName()};
    if (to)
        *to = error;
    else
        ErrorHandling(context, error, objekt, routine);
}

void DoEvents()
{
    // At most once in a frame's time: a printout of a million entries spent a third of its time asking the loop.
    static QElapsedTimer sinceLast;
    if (!QCoreApplication::instance() || (sinceLast.isValid() && sinceLast.elapsed() < 15))
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Started after the events have run, so their own duration does not count: a call 10 ms later
    // returns at once, one 15 ms later yields again.
    sinceLast.start();
}

} // namespace spooler
