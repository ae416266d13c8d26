#pragma once
// What the collections and items of one root work against: its database layer, its error collection, its
// change history and its user. Every root (the member side, the accounting, a converter's source club) owns one;
// collections and items reach it through their owner (the item or root they belong to), so that two roots work
// side by side in one process without touching each other's database or errors.

#include "pattern/WriterStamp.h"

#include <memory>
#include <optional>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <vector>

class clsDbLayer;
class clsErrors;

namespace pattern {

class HistoryWriter;

class DataContext
{
public:
    DataContext();
    virtual ~DataContext();
    DataContext(const DataContext &) = delete;
    DataContext &operator=(const DataContext &) = delete;

    // The database layer; nullptr when the root has none (a root that needs one reports why).
    virtual clsDbLayer *DBLayer() = 0;
    // The login written into the last-writer columns and the change history.
    virtual QString CurrentUser() const = 0;
    // Where saves write their change history; nullptr for a root that keeps none.
    virtual HistoryWriter *HisObject() = 0;
    // The timing log of loads that are timed.
    virtual bool KZLog() const { return false; }
    virtual void WriteLogFile(const QString &objekt, const QString &procedure, const QString &text) {}

    clsErrors *Errors() const;
    virtual void setErrors(clsErrors *errors);
    // An entry in the root's error collection (and its error log); dropped when the description is empty or the
    // root has no collection.
    void ErrorHandling(qint32 number, const QString &description, const QString &objekt, const QString &procedure,
                       const QString &extra = QString()) const;
    // An expected condition that stops the operation as an error does, told to the user as a notice and written
    // into no error log (clsErrors::AddNotice).
    void Notice(qint32 number, const QString &description, const QString &objekt, const QString &procedure) const;
    // Whether the running operation raised an error: since the innermost open ErrorScope began, or any entry in
    // the collection when no operation is open.
    bool HasErrors() const;
    bool InOperation() const { return !m_scopes.empty(); }

    // The stamp of a write now by the context's user (include/pattern/WriterStamp.h): within an open
    // SharedStampScope the scope's one stamp, taken from the clock and the login at its first use.
    WriterStamp writerStamp();

    // The rows this program deleted itself in the context's database, by the table and a column that names them
    // (the row's ID, an address's ADR_INR), kept by its layer while the database is open (clsDbLayer::deletedHere).
    // A delete that was rolled back leaves its row stored, so that nothing asks about it.
    void noteDeletedHere(const QString &table, const QString &column, qint64 key);
    bool deletedHere(const QString &table, const QString &column, qint64 key);

private:
    friend class ErrorScope;
    friend class OperationsPaused;
    friend class SharedStampScope;
    QPointer<clsErrors> m_errors;
    std::vector<qint64> m_scopes; // the error count each open operation began at
    int m_stampScopes = 0;
    std::optional<WriterStamp> m_sharedStamp;
};

// One operation (a save, a run) that judges only the errors raised since it began: an earlier error of
// something else, still shown or not yet cleared, does not stop it. Scopes nest; an error inside an inner one
// counts for the outer ones too.
class ErrorScope
{
public:
    explicit ErrorScope(DataContext &context);
    ~ErrorScope();
    ErrorScope(const ErrorScope &) = delete;
    ErrorScope &operator=(const ErrorScope &) = delete;

    // Whether an error was raised since the scope began.
    bool failed() const;
    // Whether one of them was another user's or program's hold on a database file that outlasted the wait: the
    // work may go through once tried again.
    bool fileHeldByOthers() const;
    // Takes back the entries raised since the scope began, for a failure the caller tells the user in a sentence of
    // its own (a file another program held, named by fibu::filesInUse): no error window follows its message. Their
    // lines stay in the error log.
    void withdraw() const;

private:
    DataContext &m_context;
    qint64 m_start;
};

// The open operations of a context, paused while a modal window shows. A frame command that opens the window waits
// for it to close; the window's commands are operations of their own, judged by the errors they raise, as those of
// any other window, and not by what the operations around the window raised before or between them. Afterwards
// the operations around it go on as they were.
class OperationsPaused
{
public:
    explicit OperationsPaused(DataContext &context);
    ~OperationsPaused();
    OperationsPaused(const OperationsPaused &) = delete;
    OperationsPaused &operator=(const OperationsPaused &) = delete;

private:
    DataContext &m_context;
    std::vector<qint64> m_paused;
};

// The save of a collection: the rows it writes carry one change time and one writer, taken from the clock and the
// login once, when its first row is stamped, and not by each row again. Scopes nest; the outermost one's stamp
// holds for all of them.
class SharedStampScope
{
public:
    explicit SharedStampScope(DataContext &context);
    ~SharedStampScope();
    SharedStampScope(const SharedStampScope &) = delete;
    SharedStampScope &operator=(const SharedStampScope &) = delete;

private:
    DataContext &m_context;
};

// The owner through which collections and items find their context: a root, or an item for the child
// collections it holds.
class ContextOwner
{
public:
    virtual ~ContextOwner() = default;
    virtual DataContext &context() const = 0;
    // The context when the owner shares in its lifetime (a context that closes before the root does, such as a
    // fiscal year's): what the owner hands it to keeps it alive, so that using it after it closed is an error it
    // reports, never freed memory. None for a context that lives as long as its root.
    virtual std::shared_ptr<DataContext> sharedContext() const { return nullptr; }
};

// A context over a database layer of its own, for a root that reads a second database (a converter's source
// club, another club's data) beside the open club, with its own error collection and no change history.
class DatabaseContext final : public DataContext
{
public:
    explicit DatabaseContext(std::unique_ptr<clsDbLayer> layer, const QString &user = QString());
    ~DatabaseContext() override;
    clsDbLayer *DBLayer() override { return m_layer.get(); }
    QString CurrentUser() const override { return m_user; }
    HistoryWriter *HisObject() override { return m_history; }
    void setErrors(clsErrors *errors) override;
    void setHistoryWriter(HistoryWriter *writer) { m_history = writer; }

private:
    std::unique_ptr<clsDbLayer> m_layer;
    QString m_user;
    HistoryWriter *m_history = nullptr;
};

// The context of collections and items made without an owner (a screen's own list, a lone item): the library
// that opens the program's club registers its root's context here (held in a platform::HookRegistry; the one
// registered before is handed back).
DataContext &defaultContext();
DataContext *setDefaultContext(DataContext *context);

} // namespace pattern
