// A new club's name on its printouts: the club made on the first start is called "MeinVerein" in its settings and
// on its accounting printouts, and the name the user gives it in the club settings ("Systemsteuerung" ›
// "Vereinseinstellungen" › "Vereinsdaten") is stored, shown in the frame's caption and printed from then on. The
// printouts go through the accounting menu, the print dialog and the club's print spooler into PDF files, which
// pdftotext reads back.

#include "FirstClient.h"
#include "FrameFixture.h"
#include "PdfPrinting.h"
#include "StoredRows.h"
#include "UserInput.h"

#include "accounting/AccountingLinks.h"
#include "accounting/window/conFIBU.h"
#include "admin/AdminScreens.h"
#include "admin/conSYSTEMSTRG.h"
#include "controls/basisTextbox.h"
#include "dblayer/clsDbLayer.h"
#include "fibu/root/clsFIBUApplication.h"
#include "shell/basisContainer.h"
#include "shell/fMDIChild.h"
#include "spooler/clsDruckspooler.h"
#include "spooler/SpoolerWindows.h"
#include "tavoro/core/clsApplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>

namespace {

class ClubNameOnPrintouts : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        admin::registerScreens();
        accounting::window::registerScreens();
        accounting::registerLinks();
        previousChoice = spooler::setPrinterChoiceHandler([](const std::shared_ptr<spooler::PrinterProvider> &) {});
        previousPreview = spooler::setPreviewHandler([](const std::shared_ptr<clsDokumente> &) {});
    }

    void TearDown() override
    {
        spooler::setPreviewHandler(std::move(previousPreview));
        spooler::setPrinterChoiceHandler(std::move(previousChoice));
        FrameFixture::TearDown();
    }

    // The accounting menu's command, its print dialog answered for the whole fiscal year, and what the club's
    // spooler then prints into a PDF file, read back by pdftotext.
    QString printFromMenu(fMDI &frame, const char *menu)
    {
        otherForm = [](QDialog &form) {
            if (form.objectName() != QLatin1String("fFIBUDruckeigenschaften"))
                return;
            form.findChild<QRadioButton *>(QStringLiteral("optWJ"))->click();
            form.findChild<QAbstractButton *>(QStringLiteral("cmdVorschau"))->click();
        };
        frame.MenuClick(QLatin1String(menu));
        return PdfPrinting::printedText(*club->Drucker());
    }

    // Whether a printed line begins with `text`, the line's runs of blanks read as one.
    static bool lineStartingWith(const QString &printed, const QString &text)
    {
        for (const QString &line : printed.split(QLatin1Char('\n')))
            if (line.simplified().startsWith(text))
                return true;
        return false;
    }

    clsDatenbank *club = nullptr;
    spooler::PrinterChoiceHandler previousChoice;
    spooler::PreviewHandler previousPreview;
};

TEST_F(ClubNameOnPrintouts, TheFirstStartsNameAndTheOneGivenInTheSettingsArePrinted)
{
    if (!PdfPrinting::canRead())
        GTEST_SKIP() << "pdftotext is not installed";
    club = kalvera::Main(QString());
    ASSERT_NE(club, nullptr) << messages.join(u'\n').toStdString();
    fMDI *frame = shell::CurrentFrame();
    ASSERT_NE(frame, nullptr);
    const QString database = frame->ParentObj()->context().DBLayer()->DBName();
    EXPECT_EQ(storedRows(database, QStringLiteral("SELECT VEREIN FROM EINSTELLUNGEN")), "MeinVerein");

    // The accounting's first client, asked for when its window first opens.
    otherForm = firstClientScript(QStringLiteral("Hauptverein"));
    frame->OpenProgram(frame->ParentObj()->Programme()->Item(QStringLiteral("CONFIBU")));
    QApplication::processEvents();
    ASSERT_TRUE(club->ApplicationFIBU() && club->ApplicationFIBU()->MyMandant());

    // Each printout's title, and the header's line that names the club: after the title or on a line of its own.
    const struct
    {
        const char *menu;
        const char *title;
        const char *clubLine; // %1: the club's name
    } printouts[] = {{"mnuFibuAuswertungenSuSa", "Bilanz für", "Bilanz für %1 gedruckt:"},
                     {"mnuFibuAuswertungenSummenSaldenListe", "SUMMEN- UND SALDENLISTE", "%1 Seite:"}};
    const auto expectName = [&](const QString &name) {
        for (const auto &printout : printouts) {
            SCOPED_TRACE(printout.menu);
            const QString text = printFromMenu(*frame, printout.menu);
            const QString clubLine = QString::fromUtf8(printout.clubLine).arg(name);
            EXPECT_TRUE(lineStartingWith(text, QString::fromUtf8(printout.title)));
            EXPECT_TRUE(lineStartingWith(text, clubLine)) << clubLine.toStdString() << "\n" << text.toStdString();
        }
    };
    expectName(QStringLiteral("MeinVerein"));

    // The name given in the club settings, opened from the control panel.
    frame->OpenProgram(frame->ParentObj()->Programme()->Item(QStringLiteral("CONSYSTEMSTRG")));
    auto *panel = qobject_cast<conSYSTEMSTRG *>(frame->ActiveProgramWindow()->Container()->CurObject());
    ASSERT_NE(panel, nullptr);
    const QString given = QStringLiteral("TSV Grün-Weiß Musterstadt 1900 e.V.");
    QStringList tabs;
    otherForm = [&](QDialog &form) {
        ASSERT_EQ(form.objectName(), QStringLiteral("fEinstellungen"));
        userinput::open(form);
        auto *pages = form.findChild<QTabWidget *>(QStringLiteral("MyTab"));
        ASSERT_NE(pages, nullptr);
        for (int i = 0; i < pages->count(); ++i)
            tabs << pages->tabText(i);
        const int clubData = int(tabs.indexOf(QStringLiteral("Vereinsdaten")));
        ASSERT_GE(clubData, 0);
        QTest::mouseClick(pages->tabBar(), Qt::LeftButton, Qt::NoModifier, pages->tabBar()->tabRect(clubData).center());
        auto *name = form.findChild<basisTextbox *>(QStringLiteral("txtVEREIN"));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->Caption(), QStringLiteral("Name des Vereins"));
        EXPECT_EQ(name->Text(), QStringLiteral("MeinVerein"));
        EXPECT_TRUE(userinput::typeAndLeave(*name, given));
        EXPECT_TRUE(userinput::clickButton(form, "cmdSpeichern"));
    };
    QListWidget *applets = panel->ListView();
    QListWidgetItem *settings = nullptr;
    for (int row = 0; row < applets->count(); ++row)
        if (applets->item(row)->text() == QStringLiteral("Vereinseinstellungen"))
            settings = applets->item(row);
    ASSERT_NE(settings, nullptr);
    const QPoint at = applets->visualItemRect(settings).center();
    QTest::mouseClick(applets->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(applets->viewport(), Qt::LeftButton, {}, at);
    ASSERT_FALSE(tabs.isEmpty()) << "the settings did not open";

    EXPECT_EQ(storedRows(database, QStringLiteral("SELECT VEREIN FROM EINSTELLUNGEN")), given.toStdString())
        << messages.join(u'\n').toStdString();
    // The frame's caption names the club in capitals, the active window's title after it.
    EXPECT_TRUE(frame->windowTitle().startsWith(QStringLiteral("Kalvera ") + given.toUpper()))
        << frame->windowTitle().toStdString();
    expectName(given);
}

} // namespace
