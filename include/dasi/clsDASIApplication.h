#pragma once
// The backup library's root, one per open club: the club's paths and login, the member database opened through a
// database layer of its own, and, each made on first use, the backup and restore catalogues and the register of
// import runs. Everything it works with (layer, error collection, user) belongs to this root: releasing one root
// never touches the next one's.

#include "pattern/DataContext.h"
#include "platform/ClubPaths.h"

#include <memory>
#include <QObject>
#include <QPointer>
#include <QString>

class clsDASIBACKUP;
class clsDASIIMEX;
class clsDbLayer;
class clsErrors;

class clsDASIApplication : public QObject, public pattern::ContextOwner
{
    // The club's folders, its system database and the login (given to the layer when Initialize makes it).
    KALVERA_CLUB_PATHS

public:
    clsDASIApplication();
    ~clsDASIApplication() override;

    QObject *DebugWindow() const { return m_debugWindow; }
    void setDebugWindow(QObject *value);
    bool KZDebug() const { return m_kzDebug; }
    void setKZDebug(bool value) { m_kzDebug = value; }
    bool KZLog() const { return m_kzLog; }
    void setKZLog(bool value) { m_kzLog = value; }
    clsErrors *Errors() const;
    void setErrors(clsErrors *value);

    // The user name given to Initialize; the password is used for nothing and kept nowhere.
    QString DBUsername() const { return m_dbUsername; }
    QString Database() const { return m_database; }

    // Drops the catalogues and the register; their next use reads them again.
    void Reload();
    // Opens the member database; false, reported, when it cannot be opened (the catalogues work without it).
    bool Initialize(const QString &Database, const QString &USERNAME, const QString &Pwd = QString(),
                    const QString &SystemDatabase = QString());
    clsDbLayer *DASI_DBLayer() const;

    std::shared_ptr<clsDASIIMEX> DATENIMPORT();
    std::shared_ptr<clsDASIBACKUP> Backup();
    std::shared_ptr<clsDASIBACKUP> Restore();
    QString Version() const;
    QString AppPath() const;

    pattern::DataContext &context() const override;

private:
    std::shared_ptr<clsDASIBACKUP> catalogue(std::shared_ptr<clsDASIBACKUP> &held, qint16 typ);

    QPointer<QObject> m_debugWindow;
    bool m_kzDebug = false;
    bool m_kzLog = false;
    QString m_database;
    QString m_dbUsername;
    class Context;
    std::unique_ptr<Context> m_context;
    std::shared_ptr<clsDASIIMEX> m_import;
    std::shared_ptr<clsDASIBACKUP> m_backup;
    std::shared_ptr<clsDASIBACKUP> m_restore;
};
