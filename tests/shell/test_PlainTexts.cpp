// A member's name comes from outside (typed, or brought by a converter's file) and may look like HTML: "Max <img
// src=…>". Wherever the program shows it, it shows it as it stands: the address list's grid and side panel, the record
// window, the message that the address was deleted meanwhile, and the record card printed. Laid out as HTML, the name
// would make the program read the picture's path as soon as it was shown, here a named pipe that would hold the
// program for ever; the pipe is released after a short wait, so that the test ends and tells.

#include "PdfPrinting.h"
#include "PlantedPipe.h"
#include "ProgramFolderFixture.h"
#include "SampleMember.h"
#include "UserInput.h"

#include "controls/bapiADRGrid.h"
#include "dblayer/clsDbLayer.h"
#include "members/addresses/AddressScreens.h"
#include "members/addresses/bapiADRDockable.h"
#include "members/addresses/conADR.h"
#include "members/record/fPerson.h"
#include "platform/DataGrid.h"
#include "shell/clsApp.h"
#include "shell/clsDatenbank.h"
#include "shell/clsDatenbanken.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsADRESSENItem.h"
#include "WriteCheck.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

namespace {

class PlainTexts : public ProgramFolderFixture
{
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        ASSERT_TRUE(pipe.made());
        club = kalvera::AppTavoro()->Datenbanken()->Add(kalvera::PfadDATEN() + QStringLiteral("TSV"),
                                                        QStringLiteral("TSV"), QString(), QString(), 1);
        ASSERT_NE(club, nullptr);
        club->Username = QStringLiteral("admin");
        ASSERT_NE(club->Application(), nullptr);
        members::addresses::registerScreens();
        list = std::make_shared<clsADRESSEN>();
        list->setParent(club->Application());
        // Listed first, so that the member below is picked by a click on another row.
        const auto other = list->Add(pattern::StatusNew);
        other->setNAME1(QStringLiteral("Adler"));
        other->Apply();
        ASSERT_EQ(addSampleMember(*list, firstName, QStringLiteral("Herr"))->Status(), pattern::StatusUnchanged);
    }

    // Every label of the window that shows the name shows it as it stands.
    void expectNameShownPlain(const QWidget &window, const char *where)
    {
        int shown = 0;
        for (const QLabel *label : window.findChildren<QLabel *>())
            // A message's text comes broken into lines.
            if (QString(label->text()).replace(QLatin1Char('\n'), QLatin1Char(' ')).contains(firstName)) {
                ++shown;
                EXPECT_EQ(label->textFormat(), Qt::PlainText) << where << " " << label->objectName().toStdString();
            }
        EXPECT_GT(shown, 0) << where;
    }

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bild.png"));
    const testfiles::PlantedPipe pipe{path, std::chrono::milliseconds(100)};
    const QString firstName = QStringLiteral("Max <img src=\"%1\">").arg(path);
    clsDatenbank *club = nullptr;
    std::shared_ptr<clsADRESSEN> list;
};

TEST_F(PlainTexts, AMembersNameThatLooksLikeHtmlIsShownAsItStandsWhereverItIsShown)
{
    members::addresses::conADR module;
    module.resize(1000, 600);
    module.setParentObj(list);
    userinput::open(module);
    // Clicked in the list, as its user picks the member.
    ASSERT_TRUE(
        userinput::clickRowShowing(*module.Grid()->Grid(), QStringLiteral("perName1"), QStringLiteral("Becker")));
    module.grab();
    expectNameShownPlain(*module.SidePanel(), "the side panel");
    EXPECT_FALSE(pipe.heldTheProgram()) << "the address list";

    // The record window, opened on the row as its user opens it, prints the record card.
    PdfPrinting printing(*club->Application()->Errors());
    int records = 0;
    otherForm = [&](QDialog &form) {
        auto *record = qobject_cast<fPerson *>(&form);
        if (!record)
            return;
        ++records;
        record->show();
        QApplication::processEvents();
        record->grab();
        EXPECT_TRUE(record->windowTitle().contains(firstName));
        expectNameShownPlain(*record, "the record window");
        record->findChild<QAction *>(QStringLiteral("mnuKarteiblatt"))->trigger();
    };
    module.ShowProperties();
    EXPECT_EQ(records, 1);
    EXPECT_FALSE(pipe.heldTheProgram()) << "the record window";
    if (PdfPrinting::canRead())
        EXPECT_TRUE(PdfPrinting::printedText(*club->Drucker()).contains(firstName)) << "the record card";
    EXPECT_FALSE(pipe.heldTheProgram()) << "the record card";

    // Deleted by another user meanwhile: the list says so with the name, in the message box the program shows.
    {
        const writecheck::TestWrites planted("another user's delete, made by hand");
        ASSERT_TRUE(club->Application()->MITGL_DBLayer()->ExecuteSQL(QStringLiteral("DELETE FROM ADRESSEN")));
    }
    const auto previousBox = platform::setMessageBoxHandler(platform::qtMessageBox);
    bool told = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        box->grab();
        told = QString(box->text()).replace(QLatin1Char('\n'), QLatin1Char(' ')).contains(firstName);
        expectNameShownPlain(*box, "the message box");
        box->accept();
    });
    closer.start(10);
    module.ShowProperties();
    closer.stop();
    platform::setMessageBoxHandler(previousBox);
    EXPECT_TRUE(told);
    EXPECT_FALSE(pipe.heldTheProgram()) << "the message box";
}

} // namespace
