#include "clsApp.h"

#include "clsDatenbanken.h"
#include "DebugConsole.h"
#include "ErrorSink.h"
#include "platform/clsErrors.h"
#include "platform/FileVersion.h"

#include <QStringList>

clsApp::clsApp() = default;

clsApp::~clsApp()
{
    // The clubs hold library roots that report into the collection: they go first.
    m_datenbanken.reset();
    m_debugWindow.reset();
    if (shell::ErrorSink::instance().Errors() == m_errors)
        shell::ErrorSink::instance().setErrors(nullptr);
    m_ownErrors.reset();
}

clsErrors *clsApp::Errors()
{
    if (!m_errors) {
        m_ownErrors = std::make_unique<clsErrors>();
        setErrors(m_ownErrors.get());
    }
    return m_errors;
}

void clsApp::setErrors(clsErrors *value)
{
    m_errors = value;
    // Every error of the program and the libraries goes to the error window through the sink.
    shell::ErrorSink::instance().setErrors(value);
}

shell::DebugConsole *clsApp::DebugWindow()
{
    if (!m_debugWindow)
        m_debugWindow = shell::createDebugConsole();
    return m_debugWindow.get();
}

clsDatenbanken *clsApp::Datenbanken()
{
    if (!m_datenbanken) {
        m_datenbanken = std::make_unique<clsDatenbanken>();
        m_datenbanken->setParent(this);
        m_datenbanken->OpenCollection();
    }
    return m_datenbanken.get();
}

QString clsApp::Version() const
{
    // The deliverables carry major.minor.build.revision; the program names itself by the first three.
    QString full = platform::GetDateiVersion(QStringLiteral("kalvera.exe"));
    if (full.isEmpty())
        full = platform::GetDateiVersion(QStringLiteral("zr_tavoro.dll"));
    return full.split(QLatin1Char('.')).mid(0, 3).join(QLatin1Char('.'));
}
