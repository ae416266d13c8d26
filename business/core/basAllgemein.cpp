#include "tavoro/basAllgemein.h"

#include "dblayer/clsDbLayer.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/FileVersion.h"
#include "platform/TextFiles.h"
#include "platform/WinPath.h"
#include "platform/clsErrors.h"
#include "tavoro/CollectionBase.h"
#include "tavoro/HistoryWriter.h"
#include "tavoro/clsApplication.h"
#include "tavoro/clsHISTORY.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>

namespace basAllgemein {

namespace {

const QString moduleName = QStringLiteral("basAllgemein");

// Tells the shared error collection about the open club, for the version, user and log fields of its entries.
class MemberLibraryContext final : public ErrorContext
{
public:
    bool hasApplication() const override;
    QString currentUser() const override { return CurrentUser(); }
    QString dbUsername() const override;
    QString databasename() const override;
    QString clubFolder() const override;
};

struct ModuleState
{
    QPointer<clsApplication> application;
    bool kzDebug = false;
    bool kzLog = false;
    QPointer<clsErrors> errors;
    std::unique_ptr<clsDbLayer> layer;
    std::shared_ptr<tavoro::HistoryWriter> history;
    std::function<std::shared_ptr<tavoro::HistoryWriter>()> historyFactory;
    MemberLibraryContext context;
};

ModuleState &state()
{
    static ModuleState module;
    return module;
}

bool MemberLibraryContext::hasApplication() const
{
    // From the start of Initialize on, errors carry the club's data and reach the club's error log.
    return state().application != nullptr;
}

QString MemberLibraryContext::dbUsername() const
{
    return state().application ? state().application->DBUsername() : QString();
}

QString MemberLibraryContext::databasename() const
{
    return state().layer ? state().layer->DBName() : QString();
}

QString MemberLibraryContext::clubFolder() const
{
    return state().application ? state().application->PfadVEREIN() : QString();
}

} // namespace

clsApplication *currentApplication()
{
    return state().application;
}

void setCurrentApplication(clsApplication *application)
{
    state().application = application;
}

bool KZDebug()
{
    return state().kzDebug;
}

void setKZDebug(bool value)
{
    state().kzDebug = value;
}

bool KZLog()
{
    return state().kzLog;
}

void setKZLog(bool value)
{
    state().kzLog = value;
}

clsErrors *Errors()
{
    return state().errors;
}

void setErrors(clsErrors *errors)
{
    state().errors = errors;
    if (errors)
        errors->setContext(&state().context);
}

bool HasErrors()
{
    return state().errors && state().errors->Count() > 0;
}

clsDbLayer *DBLayer()
{
    ModuleState &module = state();
    if (module.layer)
        return module.layer.get();
    module.layer = std::make_unique<clsDbLayer>();
    clsDbLayer &layer = *module.layer;
    layer.setKZDebug(module.kzDebug);
    layer.setKZLog(module.kzLog);
    clsApplication *application = module.application;
    if (!application) {
        // The object keeps what it received until the failure.
        ErrorHandling(91, QStringLiteral("Es ist keine Anwendung geöffnet."), moduleName, QStringLiteral("DBLayer (Get)"));
        return nullptr;
    }
    layer.setLOGIN(application->LOGIN());
    layer.setPfad(QStringLiteral("PfadPROGRAMM"), application->PfadPROGRAMM());
    layer.setPfad(QStringLiteral("PfadDATEN"), application->PfadDATEN());
    layer.setPfad(QStringLiteral("PfadVEREIN"), application->PfadVEREIN());
    layer.setPfad(QStringLiteral("PfadDASI"), application->PfadDASI());
    layer.setPfad(QStringLiteral("PfadDTA"), application->PfadDTA());
    layer.setPfad(QStringLiteral("PfadEXPORT"), application->PfadEXPORT());
    layer.setPfad(QStringLiteral("PfadFIBU"), application->PfadFIBU());
    layer.setPfad(QStringLiteral("PfadTEXTE"), application->PfadTEXTE());
    layer.setPfad(QStringLiteral("PfadEXPORT_DATEV"), application->PfadEXPORT_DATEV());
    layer.setPfad(QStringLiteral("PfadEXPORT_FA"), application->PfadEXPORT_FA());
    layer.setPfad(QStringLiteral("PfadDASI_FIBU"), application->PfadDASI_FIBU());
    layer.setPfad(QStringLiteral("PfadDASI_MV"), application->PfadDASI_MV());
    layer.setDebugWindow(application->DebugWindow());
    layer.setErrors(module.errors);
    return &layer;
}

QString CurrentUser()
{
    return state().application ? state().application->DBUsername() : QString();
}

tavoro::HistoryWriter *HisObject()
{
    ModuleState &module = state();
    // Without a factory of its own (tests record the changes) the library writes into the table HISTORY.
    if (!module.history)
        module.history = module.historyFactory ? module.historyFactory() : clsHISTORY::createShared();
    return module.history.get();
}

void setHistoryFactory(std::function<std::shared_ptr<tavoro::HistoryWriter>()> factory)
{
    state().historyFactory = std::move(factory);
    state().history.reset();
}

void Terminate()
{
    ModuleState &module = state();
    module.layer.reset();
    if (module.errors)
        module.errors->setContext(nullptr);
    module.errors = nullptr;
    module.history.reset();
}

void ErrorHandling(qint32 number, const QString &description, const QString &objekt, const QString &procedure,
                   const QString &extra)
{
    if (description.isEmpty() || !state().errors)
        return;
    state().errors->Add(number, description, description, objekt, procedure, extra, true);
}

void ApplyChilds(tavoro::CollectionBase *collection, tavoro::HistoryWriter *HisObject)
{
    if (!collection)
        return;
    for (qint32 i = 1; i <= collection->CountAll(); ++i) {
        if (HasErrors())
            return;
        if (const tavoro::ItemPtr item = collection->items()[size_t(i - 1)])
            item->Apply(HisObject);
    }
}

void DeleteChilds(tavoro::CollectionBase *collection, tavoro::HistoryWriter *HisObject)
{
    if (!collection)
        return;
    for (qint32 i = 1; i <= collection->CountAll(); ++i) {
        const tavoro::ItemPtr item = collection->items()[size_t(i - 1)];
        item->setStatus(tavoro::StatusDeleted);
        item->Apply(HisObject);
    }
}

void DeleteChild(tavoro::ItemBase *item, tavoro::HistoryWriter *HisObject)
{
    if (!item)
        return;
    item->setStatus(tavoro::StatusDeleted);
    item->Apply(HisObject);
}

ValCollectionPtr ValidateChilds(ValCollectionPtr ValCol, tavoro::CollectionBase *collection)
{
    if (!ValCol)
        return nullptr;
    if (!ValCol->isEmpty() || !collection)
        return ValCol;
    ValCollectionPtr result = ValCol;
    for (qint32 i = 1; i <= collection->CountAll(); ++i) {
        result = collection->items()[size_t(i - 1)]->Validate(ValCol);
        if (!result->isEmpty())
            break;
    }
    return result;
}

void WriteLogFile(const QString &objekt, const QString &procedure, const QString &text)
{
    clsApplication *application = state().application;
    if (!application)
        return;
    const QString line = QLatin1Char('"') + platform::now().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) +
                         QStringLiteral(" - ") + objekt + QStringLiteral(": ") + procedure + QStringLiteral(" - ") +
                         text + QLatin1Char('"');
    QString failure;
    const QString file = QDir(platform::fromWindowsPath(application->PfadVEREIN())).filePath(QStringLiteral("tavoro.log"));
    if (!platform::appendTextLine(file, line, &failure))
        ErrorHandling(75, failure, moduleName, QStringLiteral("WriteLogFile"));
}

QString MakeUSDate(const QVariant &value)
{
    if (!conv::IsDate(value))
        return QString();
    const QDate date = conv::CDate(value).date();
    return QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year());
}

QString MakeDBText(const QString &text)
{
    QString result = text;
    result.replace(QLatin1Char('\''), QStringLiteral("´"));
    return result;
}

QString ZiffernInWorten(double amount)
{
    static const char *const words[] = {"NULL ", "EINS ", "ZWEI ", "DREI ", "VIER ",
                                        "FÜNF ", "SECHS ", "SIEBEN ", "ACHT ", "NEUNE "};
    QString result;
    for (const QChar c : conv::CStr(amount).trimmed()) {
        if (c.isDigit())
            result += QString::fromUtf8(words[c.digitValue()]);
        else if (c == QLatin1Char(','))
            result += QStringLiteral("KOMMA ");
    }
    return result;
}

bool CopyFiles(const QString &source, const QString &target)
{
    const QString from = platform::fromWindowsPath(source);
    const QString to = platform::fromWindowsPath(target);
    const QFileInfo info(from);
    if (info.isFile()) {
        const QString destination = QFileInfo(to).isDir() ? QDir(to).filePath(info.fileName()) : to;
        QFile::remove(destination);
        return QFile::copy(from, destination);
    }
    if (!info.isDir())
        return false;
    // A folder lands inside the target folder, as the shell copies it.
    const QString root = QDir(to).filePath(info.fileName());
    if (!QDir().mkpath(root))
        return false;
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(from).relativeFilePath(path);
        const QString destination = QDir(root).filePath(relative);
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(destination))
                return false;
        } else {
            QFile::remove(destination);
            if (!QFile::copy(path, destination))
                return false;
        }
    }
    return true;
}

bool SetAttributesRecursive(const QString &folder, int attributes)
{
    const QString root = platform::fromWindowsPath(folder);
    if (!QFileInfo(root).isDir())
        return false;
    // Attribute 1 is "read-only"; everything else leaves the file writable for its owner.
    const bool readOnly = attributes & 1;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile::Permissions permissions = QFile::permissions(path);
        if (readOnly)
            permissions &= ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther);
        else
            permissions |= QFile::WriteOwner | QFile::WriteUser;
        if (!QFile::setPermissions(path, permissions))
            return false;
    }
    return true;
}

QString GetDateiVersion(const QString &fileName)
{
    return platform::GetDateiVersion(fileName);
}

} // namespace basAllgemein
