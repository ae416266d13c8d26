#pragma once
// What the tables of one fiscal year work in: the year's database, the shared error collection and the login. The
// context outlives its database: the lists and items read from a year hold it, so that once the year is closed (a
// switch of the year, the year removed) every use of them is refused with an error instead of reaching a database
// that is gone.

#include "pattern/DataContext.h"

#include <memory>

namespace fibu {

class YearContext final : public pattern::DataContext
{
public:
    // yearName names the year in the error of a use after closing.
    YearContext(std::unique_ptr<clsDbLayer> layer, const QString &user, const QString &yearName);
    ~YearContext() override;

    // The year's database layer; once the year is closed none, with an error entry (one per operation).
    clsDbLayer *DBLayer() override;
    QString CurrentUser() const override { return m_user; }
    pattern::HistoryWriter *HisObject() override { return nullptr; }
    bool KZLog() const override;
    void WriteLogFile(const QString &objekt, const QString &procedure, const QString &text) override;
    void setErrors(clsErrors *errors) override;

    // Closes the year's database; what still holds the context is refused from now on.
    void Close();
    bool IsClosed() const { return !m_layer; }

private:
    std::unique_ptr<clsDbLayer> m_layer;
    QString m_user;
    QString m_yearName;
};

// Lets `target` (a collection or item) work where `owner` works, sharing in the context's lifetime when the owner
// does (a year's list), so that it never outlives that context unnoticed.
template <class Target> void workWhere(Target &target, const pattern::ContextOwner &owner)
{
    if (std::shared_ptr<pattern::DataContext> shared = owner.sharedContext())
        target.setContext(std::move(shared));
    else
        target.setContext(&owner.context());
}

} // namespace fibu
