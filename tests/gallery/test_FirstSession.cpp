// The session in which the club's first administrator was made, in the program's frame on the sample club: the
// administrator adds a user in "Benutzer und Rechte", whose list reads the users again once the user is stored, and
// then changes the accounting's client through "Mandant wechseln", then its year through "Buchungsjahr wechseln".
// Every change is made without an error, and the user's record keeps the client and year left, in which the next
// start of the accounting opens.

#include "SampleAccounting.h"
#include "ScreenGallery.h"

#include "accounting/window/ClientCommands.h"
#include "admin/bapiBenutzerRechteDetails.h"
#include "admin/fBenutzerRechteDetails.h"
#include "admin/fBenutzerRechteGrid.h"
#include "controls/basisTextbox.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "platform/clsErrors.h"
#include "platform/DataGrid.h"
#include "platform/Dialogs.h"
#include "platform/FileVersion.h"
#include "shell/clsApp.h"
#include "shell/clsDatenbank.h"
#include "shell/fMDI.h"
#include "shell/Startup.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsUSER.h"
#include "tavoro/core/clsUSERItem.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>

namespace {

void clickIn(QWidget &window, const char *name)
{
    auto *button = window.findChild<QAbstractButton *>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

TEST(FirstAdministratorSession, TheClientAndYearLeftAfterAUserWasAddedAreRemembered)
{
    QTemporaryDir place;
    fMDI *frame = gallery::openSampleFrame(place);
    ASSERT_NE(frame, nullptr);
    clsApplication *members = frame->Datenbank()->Application();
    clsFIBUApplication *accounting = frame->Datenbank()->ApplicationFIBU();
    ASSERT_TRUE(members && accounting && sampleAccountingYear(*accounting));
    clsErrors &errors = *kalvera::AppTavoro()->Errors();
    const qint32 jahr = accounting->MyBuchungsjahr()->JAHR();

    // "Benutzer und Rechte": a new user, stored; the list reads the users again.
    const auto previousInput = platform::setInputBoxHandler(
        [](const QString &, const QString &, const QString &) { return QStringLiteral("kassierer"); });
    const auto previousMessage =
        platform::setMessageBoxHandler([](const QString &, int, const QString &) { return int(platform::vbYes); });
    std::function<void(QDialog &)> script = [](QDialog &form) {
        auto &details = dynamic_cast<fBenutzerRechteDetails &>(form);
        details.Panel()->txtPasswort()->setText(QStringLiteral("Geheim#1"));
        details.Panel()->txtPWD2()->setText(QStringLiteral("Geheim#1"));
        details.cmdSpeichern()->click();
    };
    const auto previousForm = platform::setFormHandler([&script](QDialog &form) { script(form); });
    {
        fBenutzerRechteGrid users(frame);
        users.setParentObj(members->USER());
        users.cmdNeu()->click();
        QApplication::processEvents();
        EXPECT_EQ(members->USER()->CountAll(), 2);
    }
    ASSERT_EQ(errors.Count(), 0) << errors.Item(1)->DescriptionOriginal.toStdString();

    // "Mandant wechseln" to the second client, then "Buchungsjahr wechseln" to its year before.
    const auto chooseAction = [](QDialog &form, int row) {
        auto *list = form.findChild<QListWidget *>(QStringLiteral("ListView"));
        ASSERT_NE(list, nullptr);
        list->setCurrentRow(row);
        clickIn(form, "cmdOK");
    };
    script = [&chooseAction](QDialog &form) {
        if (form.objectName() == QLatin1String("fFIBUMandantAuswahl")) {
            chooseAction(form, 0);
        } else if (form.objectName() == QLatin1String("fFIBUAuswahlmandant")) {
            auto *grid = form.findChild<platform::DataGrid *>(QStringLiteral("GridEX"));
            for (int row = 1; row <= grid->RowCount(); ++row)
                if (grid->CellText(row, QStringLiteral("NR")) == QLatin1String("3002"))
                    grid->setRow(row);
            clickIn(form, "cmdOK");
        }
    };
    accounting::window::chooseClientAction(frame);
    QApplication::processEvents();
    ASSERT_EQ(errors.Count(), 0) << errors.Item(1)->DescriptionOriginal.toStdString();
    ASSERT_TRUE(accounting->MyMandant());
    EXPECT_EQ(accounting->MyMandant()->NR(), 3002);
    script = [&chooseAction](QDialog &form) {
        if (form.objectName() == QLatin1String("fFIBUMandantAuswahl")) {
            chooseAction(form, 2);
        } else if (form.objectName() == QLatin1String("fFIBUBJAuswahl")) {
            auto *grid = form.findChild<platform::DataGrid *>(QStringLiteral("GridEX"));
            grid->setRow(grid->RowOfItem(1));
            clickIn(form, "cmdOK");
        }
    };
    accounting::window::chooseClientAction(frame);
    QApplication::processEvents();
    ASSERT_EQ(errors.Count(), 0) << errors.Item(1)->DescriptionOriginal.toStdString();
    platform::setFormHandler(previousForm);
    platform::setMessageBoxHandler(previousMessage);
    platform::setInputBoxHandler(previousInput);

    // The user's record as stored, and the accounting of the next start on it.
    const auto stored = members->USER()->ReadStoredItem(members->CurrentUserItem()->ID());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->valueByName(QStringLiteral("LETZTERMANDANT")).toInt(), 3002);
    EXPECT_EQ(stored->valueByName(QStringLiteral("LETZTESBUCHUNGSJAHR")).toInt(), jahr - 1);
    const QString database = frame->Datenbank()->DatenbankFIBU;
    const QString clubFolder = frame->Datenbank()->PfadVEREIN;
    const QString accountingFolder = frame->Datenbank()->PfadFIBU;
    delete frame;
    QApplication::processEvents();
    {
        clsFIBUApplication next;
        next.setErrors(&errors);
        next.setLOGIN(QStringLiteral("vorstand"));
        next.setPfadPROGRAMM(platform::programFolder());
        next.setPfadVEREIN(clubFolder);
        next.setPfadFIBU(accountingFolder);
        next.Initialize(database, QStringLiteral("vorstand"), QString(), QString(), stored.get());
        ASSERT_TRUE(next.IsInitialized());
        ASSERT_TRUE(next.MyMandant());
        EXPECT_EQ(next.MyMandant()->NR(), 3002);
        ASSERT_TRUE(next.MyBuchungsjahr());
        EXPECT_EQ(next.MyBuchungsjahr()->JAHR(), jahr - 1);
        next.TerminateBuchungsjahr();
    }
    kalvera::releaseAppTavoro();
}

} // namespace
