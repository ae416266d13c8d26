/*
 * Owns the database connection of one fiscal year and hands it out until the year is closed. Close
 * drops the connection for good; from then on DBLayer returns null and reports that the view must
 * be opened again, so callers must test the pointer. Logging is passed on to the accounting-wide
 * functions.
 */
#include "fibu/root/YearContext.h"

#include "dblayer/clsDbLayer.h"
#include "fibu/root/basAllgemein.h"

namespace fibu {

YearContext::YearContext(std::unique_ptr<clsDbLayer> layer, const QString &user, const QString &yearName)
    : m_layer(std::move(layer)), m_user(user), m_yearName(yearName)
{}

YearContext::~YearContext()
{
    Close();
}

clsDbLayer *YearContext::DBLayer()
{
    if (m_layer)
        return m_layer.get();
    // Inside a save or run the first refusal says it all; the steps after it would only repeat it.
    if (!InOperation() || !HasErrors())
        ErrorHandling(3420,
                      QStringLiteral("Das Buchungsjahr %1 wurde geschlossen (ein anderes Buchungsjahr wurde "
                                     "gewählt): was aus ihm gelesen wurde, kann nicht mehr gelesen oder gespeichert "
                                     "werden. Bitte öffnen Sie die Ansicht neu.")
                          .arg(m_yearName),
                      QStringLiteral("clsFIBUBUCHUNGSJAHRItem"), QStringLiteral("myDbLayer (Get)"));
    return nullptr;
}

bool YearContext::KZLog() const
{
    return fibu::KZLog();
}

void YearContext::WriteLogFile(const QString &objekt, const QString &procedure, const QString &text)
{
    fibu::WriteLogFile(objekt, procedure, text);
}

// The open connection keeps its own pointer to the error list, so both must be switched together.
void YearContext::setErrors(clsErrors *errors)
{
    DataContext::setErrors(errors);
    if (m_layer)
        m_layer->setErrors(errors);
}

// May be called again, as the destructor does after an earlier Close: without a layer nothing
// happens.
void YearContext::Close()
{
    if (m_layer && m_layer->IsOpen())
        m_layer->CloseIt();
    m_layer.reset();
}

} // namespace fibu
