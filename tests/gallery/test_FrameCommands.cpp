// Every command of the frame's menus and toolbar reaches every program window of the sample club without an error
// entry: a window that has nothing to do for a command answers it with nothing, as the frame passes each command to
// whichever program window is active. Every question a command asks is answered "Nein" or "Abbrechen", every form
// and file choice is cancelled, so that nothing is changed or printed.

#include "RefusingAnswer.h"
#include "ScreenGallery.h"

#include "platform/clsError.h"
#include "platform/clsErrors.h"
#include "platform/Dialogs.h"
#include "shell/basisContainer.h"
#include "shell/clsDatenbank.h"
#include "shell/clsMDIChild.h"
#include "shell/clsMDIChilds.h"
#include "shell/ContentRegistry.h"
#include "shell/ErrorSink.h"
#include "shell/fMDI.h"
#include "shell/fMDIChild.h"
#include "shell/FrameMenus.h"
#include "shell/Startup.h"
#include "spooler/SpoolerWindows.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsPROGRAMME.h"
#include "tavoro/core/clsPROGRAMMEItem.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>

namespace {

// The command name and arguments go to the window's Call unchanged, while origin is used only to
// label an error entry with the menu control or button it came from.
struct FrameCommand
{
    QString member;
    QVariantList args;
    QString origin;
};

// The commands as the frame passes them: the menu entries with their one argument, and the toolbar's buttons.
std::vector<FrameCommand> frameCommands()
{
    std::vector<FrameCommand> commands;
    for (const shell::MenuEntry &entry : shell::menuEntries()) {
        // Entries without a command have nothing to pass to a window, so they add no FrameCommand.
        if (!entry.command)
            continue;
        QVariantList args;
        // The table holds arguments as text, so the type is derived here: "true" becomes a bool,
        // "12" a qint16 of 12, and "40000" stays a string because it does not fit a short and
        // toShort reports failure. An entry without an argument keeps an empty list.
        if (entry.argument) {
            const QString value = QString::fromLatin1(entry.argument);
            bool number = false;
            const qint16 asNumber = static_cast<qint16>(value.toShort(&number));
            if (value == QLatin1String("true") || value == QLatin1String("false"))
                args << (value == QLatin1String("true"));
            else
                args << (number ? QVariant::fromValue(asNumber) : QVariant(value));
        }
        commands.push_back({QString::fromLatin1(entry.command), args, QString::fromLatin1(entry.control)});
    }
    for (const shell::ToolbarCommand &button : shell::toolbarCommands())
        commands.push_back({QString::fromLatin1(button.command), {}, QStringLiteral("toolbar ") + button.button});
    return commands;
}

TEST(FrameCommands, EveryProgramWindowAnswersEveryCommandOfTheFrame)
{
    // Declared before the frame is opened and destroyed at the end of the test, so the directory
    // outlives the frame deleted further down.
    QTemporaryDir place;
    fMDI *frame = gallery::openSampleFrame(place);
    ASSERT_NE(frame, nullptr);
    clsApplication *root = frame->Datenbank()->Application();
    ASSERT_NE(root, nullptr);

    QStringList errors;
    clsErrors *shared = shell::ErrorSink::instance().Errors();
    ASSERT_NE(shared, nullptr);
    // The watcher below reads this by reference, so it has to be set before each call for an error
    // to be reported under the right command.
    QString current;
    // Each new entry is copied into text at once, since the shared list is cleared after every
    // window. The entry at index Count() is taken as the one just added.
    const QMetaObject::Connection watch = QObject::connect(shared, &clsErrors::AfterAdd, [&] {
        if (const auto error = shared->Item(shared->Count()))
            errors << current + QStringLiteral(": ") + error->DescriptionOriginal + QStringLiteral(" (") +
                          error->Objekt + QLatin1Char('.') + error->Routine + QLatin1Char(')');
    });
    // From here on the handlers answer in place of the user; each call returns the handler it
    // replaces, which is kept for restoring at the end.
    const auto previousMessage = platform::setMessageBoxHandler(
        [](const QString &, int style, const QString &) { return refusingAnswer(style); });
    const auto previousInput =
        platform::setInputBoxHandler([](const QString &, const QString &, const QString &) { return QString(); });
    const auto previousFile = platform::setFileDialogHandler(
        [](platform::FileDialogKind, const QString &, const QString &, const QString &) { return QString(); });
    const auto previousForm = platform::setFormHandler([](QDialog &) {});
    const auto previousChoice =
        spooler::setPrinterChoiceHandler([](const std::shared_ptr<spooler::PrinterProvider> &) {});
    const auto previousPreview = spooler::setPreviewHandler([](const std::shared_ptr<clsDokumente> &) {});

    const std::vector<FrameCommand> commands = frameCommands();
    // Guards against a nearly empty command table, with which the loops below would pass without
    // testing much.
    ASSERT_GT(commands.size(), 40u);
    const auto programs = root->Programme();
    ASSERT_NE(programs, nullptr);
    QStringList opened;
    for (qint32 i = 1; i <= programs->CountAll(); ++i) {
        const auto program = programs->Item(i);
        if (!program || !shell::hasContent(program->PROGID()))
            continue;
        fMDIChild *window = frame->MDIChilds()->Add(program, QString(), true);
        if (!window)
            continue;
        opened << program->NAME();
        // One window receives all commands in turn, so a later command meets whatever state the
        // earlier ones left.
        for (const FrameCommand &command : commands) {
            current = program->NAME() + QLatin1Char(' ') + command.origin + QLatin1Char(' ') + command.member;
            window->Call(command.member, command.args);
            // Queued work runs while current still names the command that caused it.
            QApplication::processEvents();
        }
        shared->Clear();
    }
    // Skipped programs raise no failure of their own, so this lower bound catches a run that
    // opened too few windows; the names opened are printed if it fails.
    EXPECT_GE(opened.size(), 15) << opened.join(QLatin1Char(',')).toStdString();
    current = QStringLiteral("closing");
    // The frame goes while the watcher is still connected, so errors raised by closing are
    // collected too, under "closing".
    delete frame;
    QApplication::processEvents();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();

    // The watcher refers to local variables and must be disconnected before they go out of scope.
    QObject::disconnect(watch);
    platform::setMessageBoxHandler(previousMessage);
    platform::setInputBoxHandler(previousInput);
    platform::setFileDialogHandler(previousFile);
    platform::setFormHandler(previousForm);
    spooler::setPrinterChoiceHandler(previousChoice);
    spooler::setPreviewHandler(previousPreview);
    kalvera::releaseAppTavoro();
}

} // namespace
