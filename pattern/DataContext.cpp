#include "pattern/DataContext.h"

#include "dblayer/clsDbLayer.h"
#include "platform/Clock.h"
#include "platform/clsErrors.h"
#include "platform/HookRegistry.h"

#include <algorithm>

namespace pattern {

namespace {

// Stands in while no library has registered its root: no database, so every load and save reports nothing and
// does nothing, as before a club is open.
class NoContext final : public DataContext
{
public:
    clsDbLayer *DBLayer() override { return nullptr; }
    QString CurrentUser() const override { return QString(); }
    HistoryWriter *HisObject() override { return nullptr; }
};

// The context the library that opens the program's club registers; the context takes itself out as it goes.
struct DataContextHooks
{
    DataContext *defaultContext = nullptr;
};
using DataContextHookRegistry = platform::HookRegistry<DataContextHooks, platform::TakenBack::ByObject>;

DataContext *registeredDefault()
{
    return DataContextHookRegistry::installed(&DataContextHooks::defaultContext);
}

} // namespace

DataContext::DataContext() = default;

DataContext::~DataContext()
{
    // A context that was replaced meanwhile must not unregister its successor.
    if (registeredDefault() == this)
        DataContextHookRegistry::install(&DataContextHooks::defaultContext, static_cast<DataContext *>(nullptr));
}

clsErrors *DataContext::Errors() const
{
    return m_errors;
}

void DataContext::setErrors(clsErrors *errors)
{
    m_errors = errors;
}

void DataContext::ErrorHandling(qint32 number, const QString &description, const QString &objekt,
                                const QString &procedure, const QString &extra) const
{
    // An empty description means there is nothing to report; without a collection the report is
    // dropped, not kept for later.
    if (description.isEmpty() || !m_errors)
        return;
    m_errors->Add(number, description, description, objekt, procedure, extra, true);
}

void DataContext::Notice(qint32 number, const QString &description, const QString &objekt,
                         const QString &procedure) const
{
    if (description.isEmpty() || !m_errors)
        return;
    m_errors->AddNotice(number, description, objekt, procedure);
}

bool DataContext::HasErrors() const
{
    if (!m_errors)
        return false;
    // With no scope open, any entry still in the collection counts. Inside one, older errors are
    // ignored: opened at 5 raised, it fails from the 6th on.
    if (m_scopes.empty())
        return m_errors->Count() > 0;
    return m_errors->Raised() > m_scopes.back();
}

// The collection has to be set before the scope opens: without one the start is 0, and everything
// a later collection has raised would count as this scope's.
ErrorScope::ErrorScope(DataContext &context)
    : m_context(context), m_start(context.m_errors ? context.m_errors->Raised() : 0)
{
    m_context.m_scopes.push_back(m_start);
}

ErrorScope::~ErrorScope()
{
    m_context.m_scopes.pop_back();
}

bool ErrorScope::failed() const
{
    return m_context.m_errors && m_context.m_errors->Raised() > m_start;
}

bool ErrorScope::fileHeldByOthers() const
{
    const clsErrors *errors = m_context.m_errors;
    if (!errors)
        return false;
    // The entries of the scope are the last ones, unless the collection was cleared meanwhile.
    const qint64 own = std::min<qint64>(errors->Raised() - m_start, errors->Count());
    // Items are numbered from 1. With 12 raised, a start of 9 and 10 entries held, own is 3 and
    // the loop reads 8 to 10.
    for (qint64 index = errors->Count() - own + 1; index <= errors->Count(); ++index)
        if (const auto error = errors->Item(qint32(index)); error && clsDbLayer::HeldByOthers(error->NR))
            return true;
    return false;
}

void ErrorScope::withdraw() const
{
    if (m_context.m_errors)
        m_context.m_errors->Withdraw(m_start);
}

// With the open scopes set aside, HasErrors judges as if no operation were running.
OperationsPaused::OperationsPaused(DataContext &context) : m_context(context), m_paused(std::move(context.m_scopes))
{
    m_context.m_scopes.clear();
}

OperationsPaused::~OperationsPaused()
{
    // This overwrites the list, so scopes opened during the pause must have closed before;
    // otherwise their pop_back would remove a restored one.
    m_context.m_scopes = std::move(m_paused);
}

WriterStamp DataContext::writerStamp()
{
    if (m_stampScopes == 0)
        return WriterStamp::now(CurrentUser());
    // The first request fixes time and user, not the opening of the scope; later requests get the
    // same stamp.
    if (!m_sharedStamp)
        m_sharedStamp = WriterStamp::now(CurrentUser());
    return *m_sharedStamp;
}

namespace {

QString deletedRowKey(const QString &table, const QString &column, qint64 key)
{
    // Upper case makes noting and look-up agree however the names are spelled: "adr", "Id" and 7
    // give "ADR.ID=7".
    return table.toUpper() + QLatin1Char('.') + column.toUpper() + QLatin1Char('=') + QString::number(key);
}

} // namespace

void DataContext::noteDeletedHere(const QString &table, const QString &column, qint64 key)
{
    if (clsDbLayer *layer = DBLayer())
        layer->noteDeletedHere(deletedRowKey(table, column, key));
}

bool DataContext::deletedHere(const QString &table, const QString &column, qint64 key)
{
    clsDbLayer *layer = DBLayer();
    return layer && layer->deletedHere(deletedRowKey(table, column, key));
}

WriterStamp WriterStamp::now(const QString &writer)
{
    return {platform::now(), writer};
}

SharedStampScope::SharedStampScope(DataContext &context) : m_context(context)
{
    ++m_context.m_stampScopes;
}

SharedStampScope::~SharedStampScope()
{
    // Scopes nest; only the outermost one forgets the stamp.
    if (--m_context.m_stampScopes == 0)
        m_context.m_sharedStamp.reset();
}

DatabaseContext::DatabaseContext(std::unique_ptr<clsDbLayer> layer, const QString &user)
    : m_layer(std::move(layer)), m_user(user)
{}

DatabaseContext::~DatabaseContext() = default;

void DatabaseContext::setErrors(clsErrors *errors)
{
    DataContext::setErrors(errors);
    // The layer shares the collection, so errors it adds there count in HasErrors and in open
    // scopes.
    if (m_layer)
        m_layer->setErrors(errors);
}

DataContext &defaultContext()
{
    static NoContext none;
    DataContext *registered = registeredDefault();
    return registered ? *registered : none;
}

DataContext *setDefaultContext(DataContext *context)
{
    return DataContextHookRegistry::install(&DataContextHooks::defaultContext, context);
}

} // namespace pattern
