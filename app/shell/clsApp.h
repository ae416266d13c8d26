#pragma once
// The main program's one object per run: the switches of the command line, the shared error collection, the
// club list and the program's version.

#include <memory>
#include <QObject>
#include <QString>

class clsErrors;
class clsDatenbanken;

namespace shell {
class DebugConsole;
}

class clsApp : public QObject
{
public:
    clsApp();
    ~clsApp() override;

    // The one error collection every library reports into; created on first use.
    clsErrors *Errors();
    void setErrors(clsErrors *value);
    // The club list, read from Daten.ini on first use and only appended to afterwards.
    clsDatenbanken *Datenbanken();

    // The debug console of this run, created on first use from the installed one; every library root gets it as
    // its trace window.
    shell::DebugConsole *DebugWindow();

    bool IsDebug() const { return m_isDebug; }
    void setIsDebug(bool value) { m_isDebug = value; }
    bool IsLog() const { return m_isLog; }
    void setIsLog(bool value) { m_isLog = value; }

    // major.minor.revision, as the login dialog's caption shows it.
    QString Version() const;

private:
    bool m_isDebug = false;
    bool m_isLog = false;
    std::unique_ptr<clsDatenbanken> m_datenbanken;
    std::unique_ptr<shell::DebugConsole> m_debugWindow;
    std::unique_ptr<clsErrors> m_ownErrors;
    clsErrors *m_errors = nullptr;
};
