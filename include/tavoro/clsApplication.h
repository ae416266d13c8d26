#pragma once
// The root of the member library, one per opened club: the club's folders, the login, the member database and
// the library's collections, most of them created on first use and kept until Reload.

#include "dblayer/DBRecordset.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

class clsDbLayer;
class clsErrors;
class clsEINSTELLUNGEN;
class clsPROGRAMME;
class clsUSER;
class clsUSERItem;
class sysSYSTEMSTEUERUNG;
class clsSTAMMDATEN;
class clsVORBELEGUNGEN;

#define TAVORO_TEXT_FIELD(Name)                                                                                        \
public:                                                                                                                \
    QString Name() const { return m_##Name; }                                                                          \
    void set##Name(const QString &value) { m_##Name = value; }                                                         \
                                                                                                                       \
private:                                                                                                               \
    QString m_##Name;

class clsApplication : public QObject
{
    Q_OBJECT
    TAVORO_TEXT_FIELD(SystemDatenbank)
    TAVORO_TEXT_FIELD(PfadDATEN)
    TAVORO_TEXT_FIELD(PfadPROGRAMM)
    TAVORO_TEXT_FIELD(PfadVEREIN)
    TAVORO_TEXT_FIELD(PfadEXPORT)
    TAVORO_TEXT_FIELD(PfadDASI)
    TAVORO_TEXT_FIELD(PfadDTA)
    TAVORO_TEXT_FIELD(PfadTEXTE)
    TAVORO_TEXT_FIELD(PfadFIBU)
    TAVORO_TEXT_FIELD(PfadEXPORT_DATEV)
    TAVORO_TEXT_FIELD(PfadEXPORT_FA)
    TAVORO_TEXT_FIELD(PfadDASI_FIBU)
    TAVORO_TEXT_FIELD(PfadDASI_MV)
    TAVORO_TEXT_FIELD(LOGIN)

public:
    clsApplication();
    ~clsApplication() override;

    QObject *DebugWindow() const { return m_debugWindow; }
    void setDebugWindow(QObject *value) { m_debugWindow = value; }
    bool KZDebug() const;
    void setKZDebug(bool value);
    bool KZLog() const;
    void setKZLog(bool value);
    clsErrors *Errors() const;
    void setErrors(clsErrors *value);

    // Makes this the library's current application and opens the member database (upgrading it to the schema
    // dictionary first). Username, PWD and SystemDatabase are kept for the interface's sake only.
    void Initialize(const QString &Database, const QString &Username = QString(), const QString &PWD = QString(),
                    const QString &SystemDatabase = QString());
    bool IsInitialized() const { return m_initialized; }

    DBRecordsetPtr GetResultset(const QString &SQL, const QString &Objekt = QString(),
                                const QString &Routine = QString(), int Typ = dbOpenForwardOnly);
    bool ExecuteSQL(const QString &SQL);
    QString DBUsername() const { return m_LOGIN; }
    QString Databasename() const;
    QString Asterix() const;
    clsDbLayer *MITGL_DBLayer() const;
    QString VERSION() const;
    QString AppPath() const;
    bool DDCAusfuehren() const;

    // Child collections.
    std::shared_ptr<clsPROGRAMME> Programme();
    std::shared_ptr<clsEINSTELLUNGEN> Einstellungen();

    // Drops the held collections (the users and the manual transfers stay) and, when asked, reloads the address
    // list in place.
    void Reload(bool QuitProgramm = false, bool RefreshAdressen = false);

    // --- Users, rights and system control (defined in core/clsApplicationRights.cpp) ---

    // --- Master data and look-ups (defined in masterdata/clsApplicationMasterData.cpp) ---

    // --- Bulk operations, dues-key queries, backup and restore (defined in core/clsApplicationMaintenance.cpp) ---

private:
    void reportError(const QString &description, const QString &routine) const;
    QString rightsOfCurrentUser(bool *userFound);

    QPointer<QObject> m_debugWindow;
    bool m_initialized = false;
    std::shared_ptr<clsPROGRAMME> m_programme;
    std::shared_ptr<clsEINSTELLUNGEN> m_einstellungen;
    std::shared_ptr<clsUSER> m_user; // kept by Reload
    std::shared_ptr<sysSYSTEMSTEUERUNG> m_systemsteuerung;
    std::shared_ptr<clsSTAMMDATEN> m_stammdaten;
    std::shared_ptr<clsVORBELEGUNGEN> m_vorbelegungen;
    // Collections of the bulk operations and queries that Reload drops (the donations of the last Spenden call).
    std::vector<std::shared_ptr<QObject>> m_droppedOnReload;
};
