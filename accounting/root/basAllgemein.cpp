/*
 * Holds the state shared by the whole accounting: the bound application, the debug and log
 * switches, the error list and the connection to the master database. All of it lives in one
 * MasterContext, reached through fibuState, and the free functions are the way in for other code.
 * The connection is created on first request and dropped by Terminate, after which the next
 * request creates a new one. Helpers for logging, deleting folders and splitting text report or
 * work through the same state.
 */
#include "fibu/root/basAllgemein.h"

#include "dblayer/clsDbLayer.h"
#include "fibu/root/clsFIBUApplication.h"
#include "pattern/DataContext.h"
#include "pattern/TableLayout.h"
#include "platform/clsErrors.h"
#include "platform/ClubFolder.h"
#include "platform/ClubPaths.h"
#include "platform/HeldFolder.h"
#include "platform/MakeFolders.h"
#include "platform/TextFiles.h"
#include "platform/WinPath.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace fibu {

namespace {

const QString fibuModule = QStringLiteral("basAllgemein");

class MasterContext final : public pattern::DataContext
{
public:
    // Creates the layer on first use but does not open it; clsFIBUApplication::Initialize opens
    // the database.
    clsDbLayer *DBLayer() override
    {
        if (!layer)
            layer = newDbLayer();
        return layer.get();
    }
    QString CurrentUser() const override { return application ? application->DBUsername() : QString(); }
    pattern::HistoryWriter *HisObject() override { return nullptr; }
    bool KZLog() const override { return kzLog; }
    void WriteLogFile(const QString &objekt, const QString &procedure, const QString &text) override
    {
        fibu::WriteLogFile(objekt, procedure, text);
    }

    // A guarded pointer turns null when the application is destroyed, so the null tests in this
    // code also cover that case.
    QPointer<clsFIBUApplication> application;
    bool kzDebug = false;
    bool kzLog = false;
    std::unique_ptr<clsDbLayer> layer;
};

MasterContext &fibuState()
{
    // Built at the first call, so it does not depend on the order in which other static objects
    // are set up.
    static MasterContext module;
    return module;
}

} // namespace

clsFIBUApplication *root()
{
    return fibuState().application;
}

void setRoot(clsFIBUApplication *application)
{
    fibuState().application = application;
}

pattern::DataContext &masterContext()
{
    return fibuState();
}

clsDbLayer *GlobalDbLayer()
{
    return fibuState().DBLayer();
}

QString CurrentUser()
{
    return fibuState().CurrentUser();
}

clsErrors *Errors()
{
    return fibuState().Errors();
}

void setErrors(clsErrors *errors)
{
    fibuState().setErrors(errors);
    // The member is tested directly, because GlobalDbLayer would create a layer just to set its
    // errors. One created later takes the list in newDbLayer.
    if (fibuState().layer)
        fibuState().layer->setErrors(errors);
}

bool KZDebug()
{
    return fibuState().kzDebug;
}

void setKZDebug(bool value)
{
    fibuState().kzDebug = value;
}

bool KZLog()
{
    return fibuState().kzLog;
}

void setKZLog(bool value)
{
    fibuState().kzLog = value;
    // An existing layer has its own copy of the switch and must be told; a later one is given it
    // when created.
    if (fibuState().layer)
        fibuState().layer->setKZLog(value);
}

// Only the connection goes; the bound application, the switches and the error list stay as they
// are.
void Terminate()
{
    MasterContext &module = fibuState();
    if (module.layer)
        module.layer->CloseIt();
    module.layer.reset();
}

// The new layer takes over the switches and errors of this moment. Login, debug window and club
// paths come from the bound application, so setRoot has to run before the first layer is
// requested.
std::unique_ptr<clsDbLayer> newDbLayer()
{
    auto layer = std::make_unique<clsDbLayer>();
    const MasterContext &module = fibuState();
    layer->setKZLog(module.kzLog);
    layer->setErrors(module.Errors());
    if (const clsFIBUApplication *application = module.application) {
        layer->setLOGIN(application->LOGIN());
        layer->setDebugWindow(application->DebugWindow());
        platform::handClubPaths(*application, *layer);
    }
    return layer;
}

void ErrorHandling(qint32 number, const QString &description, const QString &objekt, const QString &procedure,
                   const QString &extra)
{
    fibuState().ErrorHandling(number, description, objekt, procedure, extra);
}

void WriteLogFile(const QString &objekt, const QString &procedure, const QString &text)
{
    const clsFIBUApplication *application = fibuState().application;
    // The log's folder comes from the application, so without one the line is dropped silently.
    if (!application)
        return;
    QString failure;
    if (!platform::appendTimingLine(application->PfadVEREIN(), objekt, procedure, text, &failure))
        ErrorHandling(75, failure, fibuModule, QStringLiteral("WriteLogFile"));
}

bool DelTree(const QString &folder)
{
    // The folder the caller names is taken as it stands above the folder removed; the folder itself and everything in
    // it are removed through the folders held, never through a link: a link at the folder's name is refused and left,
    // one in it removed itself, and nothing either points to is touched.
    const QString path = QDir::cleanPath(platform::fromWindowsPath(folder));
    const QFileInfo named(path);
    const platform::HeldFolder::Entry there =
        path.isEmpty() ? platform::HeldFolder::Entry::Nothing : platform::entryAt(path, platform::LinkOutside::Seen);
    platform::HeldFolder above;
    QString failure;
    // The steps depend on each other: the parent folder is held only if the name is a folder or
    // link, and the removal works through that held parent. A folder that does not exist therefore
    // ends in the error below and returns false.
    const bool removed = (there == platform::HeldFolder::Entry::Folder || there == platform::HeldFolder::Entry::Link) &&
                         platform::holdFolder(named.path(), named.path(), &failure, &above) &&
                         above.removeTree(named.fileName(), &failure);
    if (!removed) {
        ErrorHandling(76,
                      QStringLiteral("Der Ordner %1 kann nicht gelöscht werden.").arg(folder) +
                          (failure.isEmpty() ? QString() : QLatin1Char(' ') + failure),
                      QStringLiteral("ZR_FIBU - basAllgemein"), QStringLiteral("DelTree"),
                      QStringLiteral("Löschen der Verzeichnisstruktur: ") + folder);
        return false;
    }
    return true;
}

// Just one closing separator is dropped: "a;b;" gives two parts, "a;b;;" gives three with an empty
// last one. Empty text gives a list with one empty string.
QStringList ParseString(const QString &text, QChar separator)
{
    QString rest = text.trimmed();
    if (rest.endsWith(separator))
        rest.chop(1);
    return rest.split(separator);
}

void accountingTable(pattern::TableLayout &layout)
{
    layout.history = pattern::HistoryRule::OnUpdateToCaller;
    layout.changedOnEveryLet = true;
    layout.setOldValuesAfterInsert = true;
}

} // namespace fibu
