// The donations program in the program's frame of a new club: its window enables the toolbar's print and reload
// buttons (and no record button), and the print button prints the donation list of what the window shows.

#include "FrameFixture.h"
#include "UserInput.h"

#include "accounts/donations/conSPENDEN.h"
#include "shell/basisToolbar.h"
#include "shell/fMDIChild.h"
#include "spooler/clsDokument.h"
#include "spooler/clsDokumente.h"
#include "spooler/SpoolerWindows.h"
#include "tavoro/core/clsApplication.h"

#include <QAction>
#include <QApplication>
#include <QToolBar>
#include <QToolButton>

namespace {

class DonationsInFrame : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        // Comes before the test starts the program and asks the frame for CONSPENDEN by name.
        accounts::donations::registerScreens();
    }
};

TEST_F(DonationsInFrame, TheToolbarPrintsTheDonationList)
{
    ASSERT_NE(kalvera::Main(QString()), nullptr) << messages.join(u'\n').toStdString();
    fMDI *frame = shell::CurrentFrame();
    ASSERT_NE(frame, nullptr);
    userinput::open(*frame);
    frame->OpenProgram(frame->ParentObj()->Programme()->Item(QStringLiteral("CONSPENDEN")));
    // Lets queued events run before the active window is examined.
    QApplication::processEvents();
    ASSERT_NE(frame->ActiveProgramWindow(), nullptr);
    ASSERT_EQ(frame->ActiveProgramWindow()->windowTitle(), QStringLiteral("Spenden"));

    auto *bar = qobject_cast<QToolBar *>(frame->Toolbar()->GetToolbar(QStringLiteral("tbarMain")));
    ASSERT_NE(bar, nullptr);
    QStringList enabled;
    QToolButton *print = nullptr;
    for (QAction *button : bar->actions()) {
        // Actions without an object name cannot be told apart in the expected list, so they are
        // passed over like disabled ones.
        if (button->objectName().isEmpty() || !button->isEnabled())
            continue;
        enabled << button->objectName();
        if (button->objectName() == QLatin1String("PRINT"))
            print = qobject_cast<QToolButton *>(bar->widgetForAction(button));
    }
    // The comparison covers the whole list and its order, so one more enabled button fails the
    // test.
    EXPECT_EQ(enabled, (QStringList{QStringLiteral("PRINT"), QStringLiteral("RELOAD")}));
    ASSERT_NE(print, nullptr);

    QStringList printed;
    // Collects into a local list by reference, so the former handler has to be back before the
    // test ends. A null collection adds nothing.
    const auto previous = spooler::setPreviewHandler([&printed](const std::shared_ptr<clsDokumente> &documents) {
        for (qint32 i = 1; documents && i <= documents->Count(); ++i)
            printed << documents->Item(qint16(i))->Name();
    });
    // Answers the choice of a printer by doing nothing, so the test needs no input there.
    const auto previousChoice =
        spooler::setPrinterChoiceHandler([](const std::shared_ptr<spooler::PrinterProvider> &) {});
    // An EXPECT and not an ASSERT: a failed click must still reach the two lines that restore the
    // handlers.
    EXPECT_TRUE(userinput::clickAtCentre(*print));
    spooler::setPrinterChoiceHandler(previousChoice);
    spooler::setPreviewHandler(previous);
    EXPECT_EQ(printed, QStringList{QStringLiteral("Spendenliste")});
}

} // namespace
