#pragma once
// One club of the club list: its name, its folder and the paths below it, the login of the current user and the
// library roots, created for that login on first use. Show opens the club: login, rights, frame, housekeeping.

#include <functional>
#include <memory>
#include <QString>
#include <QStringList>

namespace platform {
class ClubFolder;
}

class clsApplication;
class clsDASIApplication;
class clsDDCApplication;
class clsDruckspooler;
class clsFIBUApplication;
class clsMDI;

class clsDatenbank
{
public:
    clsDatenbank();
    ~clsDatenbank();

    QString DatenbankMITGL;
    QString Username;
    QString Password;
    QString DatenbankFIBU;
    QString DatenbankDDC;
    QString SystemDatenbank;
    QString Name;
    qint32 Colindex = 0;
    QString PfadDATEN;
    QString PfadPROGRAMM;
    QString PfadVEREIN;
    QString PfadEXPORT;
    QString PfadEXPORT_DATEV;
    QString PfadEXPORT_FA;
    QString PfadDASI_FIBU;
    QString PfadDASI_MV;
    QString PfadDASI;
    QString PfadDTA;
    QString PfadTEXTE;
    QString PfadFIBU;

    // Logs in and opens the frame; true when the club is open afterwards. Leaving the login by "Abbrechen" or a
    // user without rights leaves it closed.
    bool OpenDatabase();
    // Ends the work with the club: its frame wrapper and its library roots go; the club can be opened again.
    void CloseDatabase();
    void ChangeDirName(const QString &) {}
    // Opens the club unless it is open already.
    bool Show();
    // True from the opened frame on.
    bool HasOpen() const { return m_open; }
    // True when the member database exists and is write-protected.
    bool ReadOnly() const;

    // The member library's root for the current login, created and initialised on first use; nullptr when the
    // member database cannot be opened.
    clsApplication *Application();
    // The accounting library's root for the current login, created and initialised on first use after the member
    // root; nullptr when either database cannot be opened.
    clsFIBUApplication *ApplicationFIBU();
    // The backup library's root (catalogues of backups and restores, import runs), created on first use after the
    // member root; nullptr when the member database cannot be opened.
    clsDASIApplication *ApplicationDASI();
    // The schema dictionary, created on first use; member databases are brought up to it when opened.
    clsDDCApplication *ApplicationDDC();
    // The club's print spooler, created on first use and reporting into the shared error collection; before the
    // printer chooser opens the frame's status bar shows its fields again.
    clsDruckspooler *Drucker();
    // Whether this club's member root is that one (without creating the root).
    bool Holds(const clsApplication *application) const { return application && m_application.get() == application; }
    // The club's frame and its program windows, created on first use.
    clsMDI *MDI();

    // What opening the frame means. The frame installs it; without one the club counts as open once the login
    // and the housekeeping are done.
    using FrameOpener = std::function<void(clsDatenbank &club)>;
    static FrameOpener setFrameOpener(FrameOpener opener);

private:
    // Hands a library root the flags, login, error collection, debug window and the club's paths.
    template <class Root> void bindRoot(Root &root) const;
    void releaseRoots();
    void housekeeping();
    // Shows the notes of an upgrade of the club's database that the user has not seen yet.
    void showUpgradeNotes();
    // A club without any user: offers the typed login as its first administrator. True when the user exists now.
    bool createFirstAdministrator();
    // Whether the club has no user yet, so that the login creates its first administrator.
    bool hasNoUsers();

    bool m_open = false;
    // The club's folder, held from the login on for the session: every root works in it.
    std::shared_ptr<const platform::ClubFolder> m_club;
    // What an upgrade of the member database has to tell the user. It is kept until a login succeeds: the upgrade
    // runs on the first opening, whatever the login's outcome, and does not run again.
    QStringList m_upgradeNotes;
    std::unique_ptr<clsApplication> m_application;
    std::unique_ptr<clsFIBUApplication> m_fibu;
    std::unique_ptr<clsDASIApplication> m_dasi;
    std::unique_ptr<clsDDCApplication> m_ddc;
    std::unique_ptr<clsDruckspooler> m_drucker;
    std::unique_ptr<clsMDI> m_mdi;
};
