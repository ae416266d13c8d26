#include "tavoro/core/clsApplication.h"

#include "dblayer/clsDbLayer.h"
#include "platform/clsErrors.h"
#include "platform/FileVersion.h"
#include "platform/MessageBoxes.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/core/clsPROGRAMME.h"
#include "tavoro/core/RestoreRecord.h"
#include "tavoro/dues/clsBSFORTSCHREIBUNG.h"
#include "tavoro/dues/clsSOLLSTELLUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"

namespace {
const QString className = QStringLiteral("clsApplication");
}

clsApplication::clsApplication() = default;

clsApplication::~clsApplication()
{
    if (basAllgemein::currentApplication() == this) {
        basAllgemein::Terminate();
        basAllgemein::setCurrentApplication(nullptr);
    }
    // A list refreshed while the root goes would read from a database that is closing.
    m_adressen.reset();
    Reload(true, true);
}

void clsApplication::reportError(const QString &description, const QString &routine) const
{
    context().ErrorHandling(5, description, className, routine);
}

bool clsApplication::KZDebug() const
{
    return basAllgemein::KZDebug();
}

void clsApplication::setKZDebug(bool value)
{
    basAllgemein::setKZDebug(value);
}

bool clsApplication::KZLog() const
{
    return context().KZLog();
}

void clsApplication::setKZLog(bool value)
{
    basAllgemein::setKZLog(value);
}

pattern::DataContext &clsApplication::context() const
{
    return basAllgemein::memberContext();
}

clsErrors *clsApplication::Errors() const
{
    return basAllgemein::Errors();
}

void clsApplication::setErrors(clsErrors *value)
{
    basAllgemein::setErrors(value);
}

void clsApplication::Initialize(const QString &Database, const QString &, const QString &, const QString &)
{
    basAllgemein::setCurrentApplication(this);
    clsDbLayer *layer = context().DBLayer();
    if (!layer) {
        reportError(QStringLiteral("Die Datenbankschicht konnte nicht angelegt werden."), QStringLiteral("Initialize"));
        return;
    }
    // The club's database lies in the club's folder held for the session, and opens there.
    QString failure;
    if (!platform::holdClubOfDatabase(*this, Database, &failure)) {
        reportError(failure, QStringLiteral("Initialize"));
        return;
    }
    // A restore of the club that the program's end cut short is finished or undone before the club opens.
    if (const QString said = MemberBackup::finishCutShortRestore(Database, PfadTEXTE(), PfadVEREIN()); !said.isEmpty())
        platform::MsgBox(said, platform::vbInformation, QStringLiteral("Hinweis"));
    if (!layer->OpenIt(Database, false, false))
        return; // the layer has recorded why
    m_initialized = true;
    Reload(false, true);
    followCachedTables();
}

DBRecordsetPtr clsApplication::GetResultset(const QString &SQL, const QString &Objekt, const QString &Routine, int Typ)
{
    clsDbLayer *layer = context().DBLayer();
    return layer ? layer->OpenRecordset(SQL, Objekt, Routine, Typ) : nullptr;
}

bool clsApplication::ExecuteSQL(const QString &SQL)
{
    clsDbLayer *layer = context().DBLayer();
    return layer && layer->ExecuteSQL(SQL, className, QStringLiteral("ExecuteSQL"));
}

QString clsApplication::Databasename() const
{
    clsDbLayer *layer = context().DBLayer();
    return layer ? layer->DBName() : QString();
}

QString clsApplication::Asterix() const
{
    clsDbLayer *layer = context().DBLayer();
    return layer ? layer->SQLWildcard() : QString();
}

clsDbLayer *clsApplication::MITGL_DBLayer() const
{
    return context().DBLayer();
}

QString clsApplication::VERSION() const
{
    // The library's version as major.minor.revision.
    const QStringList parts = QStringLiteral(KALVERA_VERSION_TEXT).split(QLatin1Char('.'));
    return parts.value(0) + QLatin1Char('.') + parts.value(1) + QLatin1Char('.') + parts.value(3);
}

QString clsApplication::AppPath() const
{
    return platform::programFolder();
}

bool clsApplication::DDCAusfuehren() const
{
    // Asking must not create the layer object before Initialize.
    if (!m_initialized)
        return false;
    clsDbLayer *layer = context().DBLayer();
    return layer && layer->DDCAusfuehren();
}

std::shared_ptr<clsPROGRAMME> clsApplication::Programme()
{
    bool userFound = false;
    const QString rights = rightsOfCurrentUser(&userFound);
    if (!userFound) {
        reportError(QStringLiteral("Der Benutzer %1 ist nicht angelegt.").arg(DBUsername()),
                    QStringLiteral("Programme (Get)"));
        return m_programme;
    }
    // A user without any right sees no program at all.
    if (rights.isEmpty() || m_programme)
        return m_programme;
    m_programme = std::make_shared<clsPROGRAMME>();
    m_programme->setParent(this);
    m_programme->OpenCollection(QStringLiteral("SELECT * FROM PROGRAMME WHERE RECHT IS NULL OR RECHT in (") + rights +
                                QStringLiteral(") ORDER BY GRUPPE, ORDERNR"));
    return m_programme;
}

std::shared_ptr<clsEINSTELLUNGEN> clsApplication::Einstellungen()
{
    if (!m_einstellungen) {
        m_einstellungen = std::make_shared<clsEINSTELLUNGEN>();
        m_einstellungen->setParent(this);
        m_einstellungen->OpenCollection();
    }
    return m_einstellungen;
}

void clsApplication::Reload(bool, bool RefreshAdressen)
{
    // The address list is shown in the screens: it is never dropped, only reloaded in place when asked; without
    // the request the screens keep the list they show, with its positions.
    if (RefreshAdressen && m_adressen)
        m_adressen->Refresh();
    m_programme.reset();
    m_einstellungen.reset();
    m_systemsteuerung.reset();
    m_stammdaten.reset();
    m_vorbelegungen.reset();
    m_arbeitsdienstSetzen.reset();
    m_beitragseinzug.reset();
    m_manuelleLST.reset();
    m_kasseEinstellungen.reset();
    m_sollstellungen.reset();
    m_bsFortschreibung.reset();
    m_felder.reset();
    m_selektionen.reset();
    m_freieListen.reset();
    m_listen.reset();
    m_etiketten.reset();
    m_txOrdner.reset();
    m_txVorlagenOrdner.reset();
    m_txBausteine.reset();
    m_txFunktionen.reset();
    m_droppedOnReload.clear();
    m_debugWindow = nullptr;
}
