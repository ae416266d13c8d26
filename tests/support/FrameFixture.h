#pragma once
// The program as the user starts it the first time, in a program folder of its own: the club "MeinVerein" is made,
// its first administrator logs in and the frame opens. The screens a test registers open in program windows of that
// frame, which the test deletes again.

#include "ProgramFolderFixture.h"

#include "platform/WaitIndicator.h"
#include "shell/clsDatenbank.h"
#include "shell/clsMDIChild.h"
#include "shell/clsMDIChilds.h"
#include "shell/ErrorSink.h"
#include "shell/fMDI.h"
#include "shell/FrameOpening.h"
#include "tavoro/core/clsPROGRAMME.h"

class FrameFixture : public ProgramFolderFixture
{
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        previousOpener = clsDatenbank::setFrameOpener(shell::OpenFrame);
        previousIndicator = platform::setWaitIndicator(nullptr);
        // Modal windows pause the frame's operations, as the program's start installs it.
        previousGuard = platform::setModalGuard(nullptr);
        shell::pauseOperationsInModalWindows();
        useDataFolder();
        script = {{QStringLiteral("Vorstand"), QStringLiteral("Geheim1")}};
    }

    void TearDown() override
    {
        delete shell::CurrentFrame();
        clsDatenbank::setFrameOpener(previousOpener);
        platform::setWaitIndicator(previousIndicator);
        platform::setModalGuard(std::move(previousGuard));
        ProgramFolderFixture::TearDown();
    }

    // The programs of the open windows, by their registry name, in the order they opened.
    static QStringList openPrograms(fMDI &frame)
    {
        QStringList names;
        clsMDIChilds *windows = frame.MDIChilds();
        for (qint32 i = 1; windows && i <= windows->CountAll(); ++i)
            if (clsMDIChild *child = windows->Item(i); child && child->Status() == clsMDIChild::StatusOpen)
                names << child->Programm->NAME();
        return names;
    }

    clsDatenbank::FrameOpener previousOpener;
    platform::WaitIndicator previousIndicator;
    platform::ModalGuard previousGuard;
};
