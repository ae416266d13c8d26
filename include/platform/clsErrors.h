#pragma once
// The one error collection of the running program. Every library reports into it; callers learn of a failure
// only from Count. Adding an entry writes it to the day's error log of the club folder and raises AfterAdd.

#include "platform/clsError.h"

#include <memory>
#include <QObject>
#include <QPointer>
#include <vector>

// What the error collection needs to know of the open club. The member library provides it once a club has
// been opened; before that, errors are collected without versions, user or log line.
class ErrorContext
{
public:
    virtual ~ErrorContext() = default;
    virtual bool hasApplication() const = 0;
    virtual QString currentUser() const = 0;
    virtual QString dbUsername() const = 0;
    virtual QString databasename() const = 0;
    virtual QString clubFolder() const = 0; // ends with a path separator
};

class clsErrors : public QObject
{
    Q_OBJECT
public:
    explicit clsErrors(QObject *parent = nullptr);
    ~clsErrors() override;

    QObject *Parent() const { return m_parent; }
    void setParent(QObject *value) { m_parent = value; }

    // `Databasename`: the database the error happened in (its full path); empty for the open club's member
    // database, which the error context names.
    std::shared_ptr<clsError> Add(qint32 NR, const QString &DescriptionOriginal, const QString &DescriptionFrontend,
                                  const QString &Objekt, const QString &Routine, const QString &Zusatz = QString(),
                                  bool LogError = false, const QString &Databasename = QString());
    // An expected condition that stops the operation as an error does (another user deleted the row a save was to
    // write): counted as an error, shown as a notice, written into no log (clsError::KZHinweis).
    std::shared_ptr<clsError> AddNotice(qint32 NR, const QString &Description, const QString &Objekt,
                                        const QString &Routine);
    // Whether every entry is a notice (and there is one).
    bool OnlyNotices() const;
    std::shared_ptr<clsError> Item(qint32 Index) const; // 1-based; nullptr when there is none
    void Clear();
    qint32 Count() const { return qint32(m_items.size()); }
    // How many entries were ever added, cleared or not: an operation compares it with its start to learn whether
    // it raised an error itself, whatever came before it or was cleared meanwhile. Withdrawn entries do not count.
    qint64 Raised() const { return m_raised; }
    // Takes back the entries added since Raised() gave `raised`: an attempt that is made once more another way
    // withdraws what it reported, so that no operation around it counts that as its own failure. Their lines stay
    // in the error log.
    void Withdraw(qint64 raised);
    QString ErrorLogFile() const;

    void setContext(const ErrorContext *context) { m_context = context; }
    const ErrorContext *context() const { return m_context; }

Q_SIGNALS:
    void AfterAdd();

private:
    std::shared_ptr<clsError> add(qint32 NR, const QString &DescriptionOriginal, const QString &DescriptionFrontend,
                                  const QString &Objekt, const QString &Routine, const QString &Zusatz, bool LogError,
                                  bool notice, const QString &Databasename = QString());
    void writeLogLine(const clsError &error);

    QPointer<QObject> m_parent;
    std::vector<std::shared_ptr<clsError>> m_items;
    const ErrorContext *m_context = nullptr;
    qint64 m_raised = 0;
    bool m_writingLog = false;
};
