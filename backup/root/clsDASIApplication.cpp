#include "dasi/clsDASIApplication.h"

#include "dasi/clsDASIBACKUP.h"
#include "dasi/clsDASIIMEX.h"

#include "dblayer/clsDbLayer.h"
#include "platform/clsErrors.h"
#include "platform/FileVersion.h"

namespace {
const QString dasiRootClass = QStringLiteral("clsDASIApplication");
}

// What the root's catalogues, register and import runs work in: the root's own layer, the error collection the
// program handed to this root, and the user given to Initialize. No change history of its own: the register's saves
// write into the history their caller hands in.
class clsDASIApplication::Context final : public pattern::DataContext
{
public:
    explicit Context(const clsDASIApplication &root) : m_root(root) {}
    clsDbLayer *DBLayer() override { return m_layer.get(); }
    QString CurrentUser() const override { return m_root.DBUsername(); }
    pattern::HistoryWriter *HisObject() override { return nullptr; }
    bool KZLog() const override { return m_root.KZLog(); }
    void setErrors(clsErrors *errors) override
    {
        DataContext::setErrors(errors);
        if (m_layer)
            m_layer->setErrors(errors);
    }
    clsDbLayer &layer()
    {
        if (!m_layer) {
            m_layer = std::make_unique<clsDbLayer>();
            m_layer->setErrors(Errors());
            m_layer->setLOGIN(m_root.LOGIN());
            m_layer->setDebugWindow(m_root.DebugWindow());
            platform::handClubPaths(m_root, *m_layer);
        }
        return *m_layer;
    }
    bool hasLayer() const { return m_layer != nullptr; }

private:
    const clsDASIApplication &m_root;
    std::unique_ptr<clsDbLayer> m_layer;
};

clsDASIApplication::clsDASIApplication() : m_context(std::make_unique<Context>(*this)) {}

clsDASIApplication::~clsDASIApplication()
{
    Reload();
}

void clsDASIApplication::setDebugWindow(QObject *value)
{
    m_debugWindow = value;
    if (m_context->hasLayer())
        m_context->layer().setDebugWindow(value);
}

clsErrors *clsDASIApplication::Errors() const
{
    return m_context->Errors();
}

void clsDASIApplication::setErrors(clsErrors *value)
{
    m_context->setErrors(value);
}

void clsDASIApplication::Reload()
{
    m_import.reset();
    m_backup.reset();
    m_restore.reset();
}

bool clsDASIApplication::Initialize(const QString &Database, const QString &USERNAME, const QString &Pwd,
                                    const QString &SystemDatabase)
{
    m_database = Database;
    m_dbUsername = USERNAME;
    clsDbLayer &layer = m_context->layer();
    if (layer.IsOpen())
        layer.CloseIt();
    // The club's database lies in the club's folder held for the session, and opens there.
    QString failure;
    if (!platform::holdClubOfDatabase(*this, Database, &failure)) {
        // Reported as the layer reports a database it does not find.
        layer.reportError(3024, failure, QStringLiteral("clsDASIApplication"), QStringLiteral("Initialize"));
        return false;
    }
    return layer.OpenIt(Database, false, false);
}

clsDbLayer *clsDASIApplication::DASI_DBLayer() const
{
    return &m_context->layer();
}

std::shared_ptr<clsDASIIMEX> clsDASIApplication::DATENIMPORT()
{
    if (!m_import) {
        m_import = std::make_shared<clsDASIIMEX>();
        m_import->setParent(this);
        m_import->OpenCollection(QStringLiteral("SELECT * FROM IMEX WHERE TYP=2 ORDER BY NAME ASC"));
    }
    return m_import;
}

std::shared_ptr<clsDASIBACKUP> clsDASIApplication::catalogue(std::shared_ptr<clsDASIBACKUP> &held, qint16 typ)
{
    if (!held) {
        held = std::make_shared<clsDASIBACKUP>();
        held->setContext(m_context.get());
        held->setFolder(PfadVEREIN());
        held->setTyp(typ);
        held->OpenCollection(QString(), 0, 0);
    }
    return held;
}

std::shared_ptr<clsDASIBACKUP> clsDASIApplication::Backup()
{
    return catalogue(m_backup, 1);
}

std::shared_ptr<clsDASIBACKUP> clsDASIApplication::Restore()
{
    return catalogue(m_restore, 2);
}

QString clsDASIApplication::Version() const
{
    // The deliverables' file version is major.minor.revision.0: the library names itself by the first three, as the
    // program does.
    return QStringLiteral(KALVERA_VERSION_TEXT).section(QLatin1Char('.'), 0, 2);
}

QString clsDASIApplication::AppPath() const
{
    return platform::programFolder();
}

pattern::DataContext &clsDASIApplication::context() const
{
    return *m_context;
}
