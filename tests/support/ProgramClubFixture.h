#pragma once
// A club "TSV" of the program's club list in a program folder of its own, made at the first opening by its first
// administrator ("Vorstand"), with the frame left closed: the tests open and close the club as the program does.

#include "ProgramFolderFixture.h"

#include "shell/clsApp.h"
#include "shell/clsDatenbank.h"
#include "shell/clsDatenbanken.h"
#include "shell/Startup.h"

class ProgramClubFixture : public ProgramFolderFixture
{
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        previousFrame = clsDatenbank::setFrameOpener([](clsDatenbank &) {});
        useDataFolder();
        club = kalvera::AppTavoro()->Datenbanken()->Add(kalvera::PfadDATEN() + QStringLiteral("TSV"),
                                                        QStringLiteral("TSV"), QString(), QString(), 1);
        ASSERT_NE(club, nullptr);
        script = {{QStringLiteral("Vorstand"), QStringLiteral("Geheim1")}};
    }

    void TearDown() override
    {
        clsDatenbank::setFrameOpener(std::move(previousFrame));
        ProgramFolderFixture::TearDown();
    }

    // The club opened with the administrator's login, as the program opens it (its database brought up to date on
    // the way), and closed again.
    void openAndClose()
    {
        logins = 0;
        ASSERT_TRUE(club->Show()) << messages.join(QLatin1Char('\n')).toStdString();
        club->CloseDatabase();
    }

    clsDatenbank *club = nullptr;
    clsDatenbank::FrameOpener previousFrame;
};
