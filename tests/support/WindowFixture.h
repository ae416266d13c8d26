#pragma once
// The club with its accounting of AccountingClubFixture, every modal question scripted, and the accounting window's
// restarts counted instead of run.

#include "AccountingClubFixture.h"

#include "accounting/printing/fFIBUDruckeigenschaften.h"
#include "accounting/window/ClientCommands.h"
#include "dblayer/clsDbLayer.h"
#include "fibu/root/basAllgemein.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHR.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTEN.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "WriteCheck.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>

class WindowFixture : public AccountingClubFixture
{
protected:
    void SetUp() override
    {
        AccountingClubFixture::SetUp();
        previousRestarter = accounting::window::setRestarter([this] { ++restarts; });
    }

    void TearDown() override
    {
        QApplication::processEvents();
        accounting::window::setRestarter(previousRestarter);
        AccountingClubFixture::TearDown();
    }

    // The administrator holds the accounting's rights unless a test says otherwise.
    std::initializer_list<qint32> rights() const override
    {
        static const std::initializer_list<qint32> accountingRights{201, 203, 205};
        return accountingRights;
    }

    // A saved client with saved fiscal years, each with its database; the first year of a client that differs from
    // the calendar year begins on `von`.
    std::shared_ptr<clsFIBUMANDANTENItem> clientWithYears(qint32 nr, const QString &name,
                                                          std::initializer_list<qint32> years,
                                                          const QString &von = QStringLiteral("01.01"),
                                                          const QString &bis = QStringLiteral("31.12"))
    {
        auto item = accounting->MANDANTEN()->Add(pattern::StatusNew);
        item->setNR(nr);
        item->setKURZNAME(name);
        item->setWJ_VON(von);
        item->setWJ_BIS(bis);
        item->setKZABWEICHEND(von != QLatin1String("01.01"));
        item->setERSTES_BJ(day(*years.begin(), 1, 1));
        item->setWKZ(QStringLiteral("EUR"));
        item->setKZBU_UST(true);
        item->Apply();
        for (qint32 jahr : years)
            item->NeuesBuchungsjahr(jahr)->Apply(nullptr, false);
        EXPECT_EQ(errors.Count(), 0) << errorText();
        return item;
    }

    // Makes the client current through the commands, as the chooser does.
    void makeCurrent(const std::shared_ptr<clsFIBUMANDANTENItem> &item)
    {
        accounting::window::switchClient(*accounting, item->ColIndex());
        ASSERT_EQ(accounting->MyMandant(), item);
    }

    void yearRows(clsFIBUBUCHUNGSJAHRItem &year, const QString &sql, std::initializer_list<QVariantList> rows)
    {
        const writecheck::TestWrites planted("a year's rows planted by statement");
        for (const QVariantList &values : rows)
            ASSERT_TRUE(year.myDbLayer()->ExecuteSQL(sql, values, QStringLiteral("Test"), QStringLiteral("yearRows")))
                << errorText();
    }

    QVariant yearScalar(clsFIBUBUCHUNGSJAHRItem &year, const QString &sql, const QVariantList &values = {})
    {
        const DBRecordsetPtr rows =
            year.myDbLayer()->OpenRecordset(sql, values, QStringLiteral("Test"), QStringLiteral("yearScalar"));
        return rows && rows->RecordCount() > 0 ? rows->Value(0) : QVariant();
    }

    QVariant masterScalar(const QString &sql, const QVariantList &values = {})
    {
        const DBRecordsetPtr rows =
            fibu::GlobalDbLayer()->OpenRecordset(sql, values, QStringLiteral("Test"), QStringLiteral("masterScalar"));
        return rows && rows->RecordCount() > 0 ? rows->Value(0) : QVariant();
    }

    // Whether another connection could hold the database exclusively: nobody, this process included, has it open.
    static bool databaseFree(const QString &file)
    {
        clsDbLayer other;
        if (!other.OpenIt(file, false, true))
            return false;
        QString reason;
        const bool free = other.HoldExclusively(QStringLiteral("Test"), &reason);
        if (free)
            other.ReleaseExclusively();
        other.CloseIt();
        return free;
    }

    // Chooses the entry of a combo field (or combo box) by its text.
    static void choose(QWidget &dialog, const char *name, const QString &text)
    {
        QComboBox *combo = dialog.findChild<QComboBox *>(QLatin1String(name));
        if (!combo)
            if (QWidget *field = dialog.findChild<QWidget *>(QLatin1String(name)))
                combo = field->findChild<QComboBox *>();
        ASSERT_NE(combo, nullptr) << name;
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << name << " " << text.toStdString();
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }

    QString rightMessage(qint16 right) const { return application->GetRightError(right); }

    // An evaluation of the whole fiscal year, of the posted bookings, through its print dialog as the print command
    // opens it.
    void printWholeYear(const accreports::AccountingClub &club, const QString &kind,
                        bool (*report)(const accreports::AccountingClub &, const accreports::EvaluationChoice &))
    {
        formScript = [](QDialog &form) {
            if (form.objectName() != QLatin1String("fFIBUDruckeigenschaften"))
                return;
            form.findChild<QRadioButton *>(QStringLiteral("optWJ"))->click();
            click(form, "cmdVorschau");
        };
        accounting::printing::printEvaluation(club, kind, report, nullptr);
        formScript = nullptr;
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    accounting::window::Restarter previousRestarter;
    int restarts = 0;
};
