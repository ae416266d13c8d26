#pragma once
// A club of its own per test, as the program opens it: the member library's root on a club made from the
// dictionary (the backup before an import goes through it), and the backup library's root beside it, both
// reporting into one error collection.

#include "ClubFixture.h"

#include "dasi/clsDASIApplication.h"

#include "platform/WinPath.h"

class BackupFixture : public ClubFixture
{
protected:
    void SetUp() override
    {
        ClubFixture::SetUp();
        root = newRoot();
        ASSERT_EQ(errors.Count(), 0) << errorText().toStdString();
    }

    void TearDown() override
    {
        root.reset();
        ClubFixture::TearDown();
    }

    QString clubFolder() const { return folder.path() + QLatin1Char('/'); }

    // A root as the program makes it for the open club.
    std::unique_ptr<clsDASIApplication> newRoot(clsErrors *into = nullptr)
    {
        auto made = std::make_unique<clsDASIApplication>();
        made->setLOGIN(QStringLiteral("admin"));
        made->setErrors(into ? into : &errors);
        made->setPfadVEREIN(clubFolder());
        made->Initialize(databasePath, QStringLiteral("admin"), QStringLiteral("geheim"));
        return made;
    }

    qint64 count(const QString &table, const QString &condition = QString(), const QVariantList &values = {})
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table +
                          (condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition),
                      values)
            .toLongLong();
    }

    std::unique_ptr<clsDASIApplication> root;
};
