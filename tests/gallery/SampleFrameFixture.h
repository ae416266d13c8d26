#pragma once
// The sample club in its frame, opened once for a suite as the screens' tour opens it: each test finds the frame
// shown at its smallest size, active and the frame the user works in, and the program windows it opened but the start
// page close again after it.

#include "ScreenGallery.h"

#include "shell/clsApp.h"
#include "shell/clsDatenbank.h"
#include "shell/fMDI.h"
#include "shell/fMDIChild.h"
#include "shell/Startup.h"
#include "tavoro/core/clsApplication.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

class SampleFrameFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        place = new QTemporaryDir;
        frame = gallery::openSampleFrame(*place);
    }
    static void TearDownTestSuite()
    {
        delete frame;
        frame = nullptr;
        kalvera::releaseAppTavoro();
        delete place;
        place = nullptr;
    }

    void SetUp() override
    {
        ASSERT_NE(frame, nullptr);
        frame->resize(1024, 720);
        frame->show();
        QApplication::setActiveWindow(frame);
        // The frame the user works in, also where another test's frame was active last and is gone.
        shell::setCurrentFrame(frame);
        QApplication::processEvents();
    }
    void TearDown() override { closeProgramWindows(); }

    // Closes the program windows but the start page and `keep`, as the program closes them.
    static void closeProgramWindows(QMdiSubWindow *keep = nullptr)
    {
        for (QMdiSubWindow *window : frame->MdiArea()->subWindowList())
            if (auto *program = qobject_cast<fMDIChild *>(window);
                program && program != keep && program->windowTitle() != QStringLiteral("Übersicht"))
                program->closeByProgram();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static clsApplication &root() { return *frame->Datenbank()->Application(); }

    static inline QTemporaryDir *place = nullptr;
    static inline fMDI *frame = nullptr;
};
