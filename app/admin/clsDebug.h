#pragma once
// The debug console: the trace every part of the program and the libraries write into, and the command line
// that inspects a running club. It exists for debug mode only; outside it every trace line is dropped and its
// window is never loaded. Its command line reads any table, so it also needs the logged-in user's right to
// administer the users: asked when the console is to be shown (after the login, when the club's frame opens) and
// at every command; until a login holds the right every line is dropped as well. One object per program run, handed to
// the library roots as their DebugWindow (they reach Add by name, so the libraries need not know the shell).

#include "shell/DebugConsole.h"

#include <QPointer>
#include <QString>

class clsApplication;
class clsDatenbank;
class fDebug;

class clsDebug : public shell::DebugConsole
{
    Q_OBJECT
public:
    explicit clsDebug(QObject *parent = nullptr);
    ~clsDebug() override;

    // Object-name prefix that lets through only the SQL trace lines of matching objects; "" shows all.
    QString WatchSQL() const { return m_watchSQL; }
    void setWatchSQL(const QString &value) { m_watchSQL = value; }

    // The club whose databases and paths the commands "db" and "path" list; nullptr while none is open. A club
    // set in debug mode shows the console, if its login may use it.
    void setDatenbank(clsDatenbank *club) override;

    // In debug mode, and when the logged-in user holds the right, the console window, loaded on first use;
    // otherwise it unloads the window and gives nullptr.
    fDebug *MyWindow();
    // Shows the window without blocking (debug mode only).
    void Show() override;
    void CloseWindow() override;

    // One trace line; Color indexes the 16-colour text-mode palette.
    void Add(const QString &Text, int Color = 0, bool Bold = false, const QString &Objekt = QString(),
             const QString &Routine = QString()) override;
    // Runs one console command as typed.
    Q_INVOKABLE void Execute(const QString &Befehl);

    // Writes the whole console text to the file; an empty name asks for one.
    void XX_SaveToFile(const QString &fileName);
    void XX_Adressen(const QString &Command);
    void XX_AdressenItem(const QString &Command);

    // The console text as saved: lines ended by CR LF.
    QString Text() const;

private:
    void XX_ExecuteSQL(const QString &Text);
    void listDatabases();
    void listPaths();
    void listForms();
    void listErrors();
    void version();
    void clear();
    void unloadWindow();
    bool isDebug() const;
    // The right of the logged-in user: asked once per login (a refusal shows its message), or again (askRight).
    bool mayOpen();
    bool askRight();
    // True once the current login was found to hold the right; lines traced before are dropped.
    bool granted() const;

    QString m_watchSQL;
    QPointer<fDebug> m_window;
    clsDatenbank *m_datenbank = nullptr;
    // The login the last answer was for; a new club root or login has to ask again.
    const clsApplication *m_rightApplication = nullptr;
    QString m_rightLogin;
    bool m_rightHeld = false;
};
