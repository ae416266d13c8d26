/*
 * Ties a database transaction to the in-memory state of the objects a save touches, so that both
 * go back together. Callers register undo steps first, change things, then call commit(); a failed
 * commit, rollback() or destruction of an unended unit runs the steps. UnitBatch instead holds one
 * transaction over many rows and judges each row by its own error scope.
 */
#include "pattern/UnitOfWork.h"

#include "pattern/CollectionBase.h"

namespace pattern {

namespace {

bool outerStands(const DataContext &context)
{
    // When false, the constructors hand the transaction a null layer.
    return !(context.InOperation() && context.HasErrors());
}

} // namespace

UnitOfWork::UnitOfWork(DataContext &context)
    : m_outerStands(outerStands(context)), m_scope(context), m_transaction(m_outerStands ? context.DBLayer() : nullptr)
{}

UnitOfWork::UnitOfWork(DataContext &context, const QString &Objekt, const QString &Routine)
    : m_outerStands(outerStands(context)), m_scope(context),
      m_transaction(m_outerStands ? context.DBLayer() : nullptr, Objekt, Routine)
{}

UnitOfWork::UnitOfWork(DataContext &context, clsDbLayer *layer)
    : m_outerStands(outerStands(context)), m_scope(context), m_transaction(m_outerStands ? layer : nullptr)
{}

UnitOfWork::UnitOfWork(DataContext &context, clsDbLayer *layer, const QString &Objekt, const QString &Routine)
    : m_outerStands(outerStands(context)), m_scope(context),
      m_transaction(m_outerStands ? layer : nullptr, Objekt, Routine)
{}

UnitOfWork::~UnitOfWork()
{
    if (!m_ended)
        rollback();
}

void UnitOfWork::keep(ItemBase &item)
{
    // The state is captured here, so call this before changing the item; the reference must stay
    // valid until the unit ends.
    m_restore.emplace_back([&item, state = item.saveState()] { item.rolledBack(state); });
}

void UnitOfWork::keep(CollectionBase &collection)
{
    m_restore.emplace_back([&collection, state = collection.saveState()] { collection.rolledBack(state); });
}

void UnitOfWork::keepMembership(CollectionBase &collection)
{
    m_restore.emplace_back([&collection, held = collection.CountAll()] {
        // Removes from the end: with 3 held and 5 now, positions 5 and 4 go.
        while (collection.CountAll() > held)
            collection.Remove(collection.CountAll());
    });
}

void UnitOfWork::onRollback(std::function<void()> restore)
{
    m_restore.push_back(std::move(restore));
}

bool UnitOfWork::commit()
{
    if (m_ended)
        return false;
    // A commit that fails has rolled back already and reported why.
    if (begun() && !failed() && m_transaction.commit()) {
        m_ended = true;
        return true;
    }
    rollback();
    return false;
}

void UnitOfWork::rollback()
{
    if (m_ended)
        return;
    // Set before the steps run, so a step that calls rollback() again returns at once.
    m_ended = true;
    m_transaction.rollback();
    restore();
}

void UnitOfWork::restore()
{
    // Last kept, first restored: an item kept after its collection comes back before the collection drops what
    // the work added.
    for (auto it = m_restore.rbegin(); it != m_restore.rend(); ++it)
        (*it)();
    m_restore.clear();
}

bool runAsUnit(DataContext &context, const std::function<bool(UnitOfWork &work)> &work)
{
    UnitOfWork unit(context);
    if (!unit.begun())
        return false;
    if (!work(unit)) {
        unit.rollback();
        return false;
    }
    return unit.commit();
}

UnitBatch::UnitBatch(DataContext &context) : UnitBatch(context, context.DBLayer()) {}

UnitBatch::UnitBatch(DataContext &context, clsDbLayer *layer) : m_context(context), m_transaction(layer) {}

bool UnitBatch::row(const std::function<void()> &work)
{
    // A failed row only yields false; m_transaction is neither committed nor rolled back here.
    const ErrorScope own(m_context);
    work();
    return !own.failed();
}

} // namespace pattern
