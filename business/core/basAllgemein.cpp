#include "tavoro/core/basAllgemein.h"

#include "dblayer/clsDbLayer.h"
#include "pattern/CollectionBase.h"
#include "pattern/HistoryWriter.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/clsErrors.h"
#include "platform/ClubFolder.h"
#include "platform/ClubPaths.h"
#include "platform/CopyFiles.h"
#include "platform/FileVersion.h"
#include "platform/HookRegistry.h"
#include "platform/MakeFolders.h"
#include "platform/TextFiles.h"
#include "platform/WinPath.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/members/clsHISTORY.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>

namespace basAllgemein {

namespace {

const QString moduleName = QStringLiteral("basAllgemein");

// The member side's context: the open club's database layer (made on first use from the root's paths and
// flags), the program's error collection, the shared change history and the login. It also tells the error
// collection about the open club, for the version, user and log fields of its entries.
class MemberContext final : public pattern::DataContext, public ErrorContext
{
public:
    MemberContext() { pattern::setDefaultContext(this); }

    clsDbLayer *DBLayer() override;
    QString CurrentUser() const override { return application ? application->DBUsername() : QString(); }
    pattern::HistoryWriter *HisObject() override;
    bool KZLog() const override { return kzLog; }
    void WriteLogFile(const QString &objekt, const QString &procedure, const QString &text) override
    {
        basAllgemein::WriteLogFile(objekt, procedure, text);
    }
    void setErrors(clsErrors *errors) override
    {
        if (Errors() && Errors() != errors)
            Errors()->setContext(nullptr);
        pattern::DataContext::setErrors(errors);
        if (errors)
            errors->setContext(this);
    }

    // ErrorContext
    bool hasApplication() const override { return application != nullptr; }
    QString currentUser() const override { return CurrentUser(); }
    QString dbUsername() const override { return application ? application->DBUsername() : QString(); }
    QString databasename() const override { return layer ? layer->DBName() : QString(); }
    QString clubFolder() const override { return application ? application->PfadVEREIN() : QString(); }

    QPointer<clsApplication> application;
    bool kzDebug = false;
    bool kzLog = false;
    std::unique_ptr<clsDbLayer> layer;
    std::shared_ptr<pattern::HistoryWriter> history;
};

// The writer of the change history a test installs to record the changes itself.
struct MemberHooks
{
    basAllgemein::HistoryFactory historyFactory;
};
using MemberHookRegistry = platform::HookRegistry<MemberHooks>;

MemberContext &state()
{
    static MemberContext module;
    return module;
}

clsDbLayer *MemberContext::DBLayer()
{
    if (layer)
        return layer.get();
    // Without an application no layer is kept: one made now would lack the login, the paths and the error
    // collection of the club opened later, which would then report none of its failures.
    if (!application) {
        ErrorHandling(91, QStringLiteral("Es ist keine Anwendung geöffnet."), moduleName,
                      QStringLiteral("DBLayer (Get)"));
        return nullptr;
    }
    layer = std::make_unique<clsDbLayer>();
    clsDbLayer &created = *layer;
    created.setKZDebug(kzDebug);
    created.setKZLog(kzLog);
    created.setLOGIN(application->LOGIN());
    platform::handClubPaths(*application, created);
    created.setDebugWindow(application->DebugWindow());
    created.setErrors(Errors());
    return &created;
}

pattern::HistoryWriter *MemberContext::HisObject()
{
    // Without a factory of its own (tests record the changes) the library writes into the table HISTORY.
    if (!history) {
        const basAllgemein::HistoryFactory &factory = MemberHookRegistry::installed(&MemberHooks::historyFactory);
        history = factory ? factory() : clsHISTORY::createShared();
    }
    return history.get();
}

} // namespace

pattern::DataContext &memberContext()
{
    return state();
}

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
    return state().Errors();
}

void setErrors(clsErrors *errors)
{
    state().setErrors(errors);
}

bool HasErrors()
{
    return state().HasErrors();
}

clsDbLayer *DBLayer()
{
    return state().DBLayer();
}

QString CurrentUser()
{
    return state().CurrentUser();
}

pattern::HistoryWriter *HisObject()
{
    return state().HisObject();
}

HistoryFactory setHistoryFactory(HistoryFactory factory)
{
    state().history.reset();
    return MemberHookRegistry::install(&MemberHooks::historyFactory, std::move(factory));
}

void Terminate()
{
    MemberContext &module = state();
    module.layer.reset();
    module.setErrors(nullptr);
    module.history.reset();
}

void ErrorHandling(qint32 number, const QString &description, const QString &objekt, const QString &procedure,
                   const QString &extra)
{
    state().ErrorHandling(number, description, objekt, procedure, extra);
}

void ApplyChilds(pattern::CollectionBase *collection, pattern::HistoryWriter *HisObject)
{
    pattern::ApplyChilds(collection, HisObject);
}

void DeleteChilds(pattern::CollectionBase *collection, pattern::HistoryWriter *HisObject)
{
    pattern::DeleteChilds(collection, HisObject);
}

void DeleteChild(pattern::ItemBase *item, pattern::HistoryWriter *HisObject)
{
    pattern::DeleteChild(item, HisObject);
}

ValCollectionPtr ValidateChilds(ValCollectionPtr ValCol, pattern::CollectionBase *collection)
{
    return pattern::ValidateChilds(std::move(ValCol), collection);
}

void WriteLogFile(const QString &objekt, const QString &procedure, const QString &text)
{
    clsApplication *application = state().application;
    if (!application)
        return;
    QString failure;
    if (!platform::appendTimingLine(application->PfadVEREIN(), objekt, procedure, text, &failure))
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
    static const char *const words[] = {"NULL ", "EINS ",  "ZWEI ",   "DREI ", "VIER ",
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

bool CopyFiles(const QString &source, const QString &target, const platform::FolderBound &bound, QString *failure)
{
    const QString from = platform::fromWindowsPath(source);
    const QString to = platform::fromWindowsPath(target);
    const QFileInfo info(from);
    const platform::HeldFolder::Entry there = platform::entryAt(from, platform::LinkOutside::Seen);
    if (there == platform::HeldFolder::Entry::File) {
        const QString destination =
            platform::entryAt(to) == platform::HeldFolder::Entry::Folder ? QDir(to).filePath(info.fileName()) : to;
        return platform::copyFile(from, destination, bound.eachFile, platform::CopyTarget::Replacing, failure);
    }
    // A folder lands inside the target folder, as the shell copies it; a link, a pipe or a missing source is refused
    // as the copier refuses it. The folder is read as it is held, its own path taken as the caller names it.
    if (there != platform::HeldFolder::Entry::Folder)
        return platform::copyFile(from, to, bound.eachFile, platform::CopyTarget::Replacing, failure);
    platform::HeldFolder folder;
    return platform::holdFolder(from, from, failure, &folder) &&
           platform::copyFolder(folder, to, QDir(to).filePath(info.fileName()), bound, failure);
}

bool SetAttributesRecursive(const platform::HeldFolder &folder, int attributes)
{
    // Attribute 1 is "read-only"; everything else leaves the file writable for its owner.
    return folder.setFilesWritable(!(attributes & 1));
}

QString GetDateiVersion(const QString &fileName)
{
    return platform::GetDateiVersion(fileName);
}

} // namespace basAllgemein
