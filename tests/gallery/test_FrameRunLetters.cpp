// The letters of the runs in the program's frame on the sample club, on the treasurer's roads: "Beitragseinzug",
// "Gültige Rechnungen", "Details", "RE drucken" for the invoice letters, "Mahnlauf", "Details", "Drucken" for the
// dunning letters. The letters open in windows of their own, one above the other inside the frame's window area at the
// frame's usual size, the other program windows minimised; closing each by its own window's close button, answering
// "Ja" or "Nein" to saving it, leaves the frame with the menus and tool bar of the window active then, so that
// "Beitragswesen" is at hand again at once.
//
// The modal windows run as on screen: each takes the activation from the frame while it is open, and the frame's
// windows are deactivated and activated again around it.

#include "ScreenGallery.h"

#include "dblayer/clsDbLayer.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/clsErrors.h"
#include "platform/DataGrid.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "runs/collection/fBeitragseinzug.h"
#include "runs/invoices/RunLetters.h"
#include "runs/RunListGrid.h"
#include "shell/basisContainer.h"
#include "shell/basisToolbar.h"
#include "shell/clsApp.h"
#include "shell/clsDatenbank.h"
#include "shell/clsMDIChild.h"
#include "shell/clsMDIChilds.h"
#include "shell/fMDI.h"
#include "shell/fMDIChild.h"
#include "shell/Startup.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGEItem.h"
#include "tavoro/collection/clsBEITRAGSEINZUG.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsPROGRAMME.h"
#include "tavoro/core/clsPROGRAMMEItem.h"
#include "tavoro/members/clsADRESSEN.h"
#include "texts/conTEXT.h"
#include "WriteCheck.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// The sample club in its frame at the size the program opens it, with the address list open beside the start page.
class FrameRunLetters : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        place = new QTemporaryDir;
        frame = gallery::openSampleFrame(*place);
        root = frame ? frame->Datenbank()->Application() : nullptr;
        if (!root)
            return;
        fillInvoicedDues(*root);
        // An invoice run of the members who pay by invoice.
        const auto facade = root->Beitragseinzug();
        const auto run = runs::collection::addRunWithDefaults(*root, *facade, clsBEITRAGSEINZUEGEItem::Rechnung);
        run->setKZVEREINSKONTO(true);
        run->Execute(nullptr, false);
        // A quarter later those invoices are dunned.
        {
            const writecheck::TestWrites planted("the invoices dated back by hand");
            root->MITGL_DBLayer()->ExecuteSQL(QStringLiteral("UPDATE RECHNUNGEN SET DATUM = ?"),
                                              {conv::dateTime(platform::today().addDays(-90))},
                                              QStringLiteral("FrameRunLetters"), QStringLiteral("SetUpTestSuite"));
        }
        const auto dunning = facade->Mahnlaeufe()->Add(pattern::StatusNew);
        dunning->setART(clsBEITRAGSEINZUEGEItem::Mahnlauf);
        dunning->setSELEKTIONSTYP(1);
        dunning->setSELKRITERIUM1(QStringLiteral("-1"));
        dunning->setSELKRITERIUM2(QStringLiteral("-1"));
        dunning->setDATUM_ZEIT(platform::now());
        dunning->setMAHNBETRAG(0);
        dunning->setOPOSDATUM(conv::dateTime(platform::today()));
        dunning->Execute(nullptr, false);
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
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(kalvera::AppTavoro()->Errors()->Count(), 0);
        previousForms = platform::setFormHandler([this](QDialog &form) {
            formsAsked << form.objectName();
            asModalWindow(form, [&] {
                if (const auto script = scripts.find(form.objectName()); script != scripts.end())
                    script->second(form);
            });
        });
        previousMessages = platform::setMessageBoxHandler([this](const QString &text, int, const QString &) {
            messages << text;
            QDialog box;
            asModalWindow(box, [] {});
            return answer;
        });
        // The letters are saved under the title proposed.
        scripts[QStringLiteral("fTXSpeichernUnter")] = [](QDialog &saveAs) {
            saveAs.findChild<QAbstractButton *>(QStringLiteral("cmdOK"))->click();
        };
        frame->resize(1024, 720);
        activate(*frame);
        ASSERT_NE(openProgram(QStringLiteral("CONADR")), nullptr);
    }
    void TearDown() override
    {
        for (fMDIChild *letter : letterWindows())
            letter->closeByProgram();
        QApplication::processEvents();
        platform::setFormHandler(previousForms);
        platform::setMessageBoxHandler(previousMessages);
    }

    // Open dues of three sample members, who pay by invoice; the sample user may run collections.
    static void fillInvoicedDues(clsApplication &club)
    {
        clsDbLayer *layer = club.MITGL_DBLayer();
        const auto run = [layer](const QString &sql, const QVariantList &values = {}) {
            {
                const writecheck::TestWrites planted("open dues planted by statement");
                layer->ExecuteSQL(sql, values, QStringLiteral("FrameRunLetters"), QStringLiteral("fillInvoicedDues"));
            }
        };
        run(QStringLiteral("UPDATE ADRESSEN SET ZAHLART = 'RE' WHERE ADR_INR IN (1, 2, 4)"));
        const QList<QVariantList> bookings = {{9001, 1, 101, QStringLiteral("Grundbeitrag 2026")},
                                              {9002, 2, 102, QStringLiteral("Grundbeitrag 2026")},
                                              {9003, 4, 103, QStringLiteral("Grundbeitrag 2026")}};
        for (const QVariantList &booking : bookings)
            run(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, MITGL_NR, ART, BUCH_DAT, SOLL, HABEN, BS_NR, "
                               "BUCH_TEXT, BJOKZVERARBEITET) VALUES (?, ?, ?, '1', ?, 96, 0, 10, ?, False)"),
                {booking[0], booking[1], booking[2], QDateTime(QDate(2026, 1, 1), QTime(0, 0)), booking[3]});
        // Every dunning letter on the invoice template, where the club has chosen none.
        for (const char *level : {"VORLAGEMAHNSTUFE1", "VORLAGEMAHNSTUFE2", "VORLAGEMAHNSTUFE3"})
            run(QStringLiteral("UPDATE EINSTELLUNGEN SET %1 = RECHNUNGSVORLAGE WHERE COALESCE(%1, 0) <= 0")
                    .arg(QLatin1String(level)));
        run(QStringLiteral("INSERT INTO RECHTEZUORDNUNG (ID_USER, NR_RECHT) SELECT ID, 116 FROM USER WHERE LOGIN = ?"),
            {club.DBUsername()});
        club.Reload();
    }

    static void activate(QWidget &window)
    {
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
    }

    // A modal window, open while its answer is given: the frame loses the activation and gets it back.
    static void asModalWindow(QDialog &form, const std::function<void()> &answer)
    {
        auto *opened = new QTimer(&form);
        opened->setSingleShot(true);
        QObject::connect(opened, &QTimer::timeout, &form, [&form, answer] {
            QApplication::setActiveWindow(&form);
            answer();
            if (form.isVisible())
                form.done(QDialog::Accepted);
        });
        opened->start(0);
        form.exec();
    }

    // The program window of that registry name, opened as the side bar opens it.
    static fMDIChild *openProgram(const QString &name)
    {
        const auto programs = root->Programme();
        for (qint32 i = 1; programs && i <= programs->CountAll(); ++i)
            if (const auto program = programs->Item(i); program->NAME() == name)
                return frame->MDIChilds()->Add(program, QString(), true);
        return nullptr;
    }

    static std::vector<fMDIChild *> letterWindows()
    {
        std::vector<fMDIChild *> letters;
        for (QMdiSubWindow *window : frame->MdiArea()->subWindowList())
            if (auto *program = qobject_cast<fMDIChild *>(window);
                program && !program->isClosing() && qobject_cast<texts::conTEXT *>(program->Container()->CurObject()))
                letters.push_back(program);
        return letters;
    }

    // The invoice letters of the stored invoice run, printed from its details in the run list.
    void printInvoiceLetters()
    {
        scripts[QStringLiteral("fBeitragseinzuege")] = [](QDialog &list) {
            list.findChild<QTabWidget *>(QStringLiteral("C1Tab"))->setCurrentIndex(1);
            auto *runs = list.findChild<runs::RunListGrid *>(QStringLiteral("bapiRECHNUNGENGRID"));
            ASSERT_NE(runs, nullptr);
            runs->Grid()->setRow(runs->Grid()->RowOfItem(1));
            list.findChild<QAbstractButton *>(QStringLiteral("cmdDetails"))->click();
        };
        scripts[QStringLiteral("fBeitragseinzug")] = [](QDialog &details) {
            details.findChild<QAbstractButton *>(QStringLiteral("cmdTestlauf"))->click();
        };
        frame->MenuClick(QStringLiteral("mnuBeitragswesenBeitragseinzug"));
        QApplication::processEvents();
    }

    // The dunning letters of the stored dunning run, printed from its details in the list of dunning runs.
    void printDunningLetters()
    {
        scripts[QStringLiteral("fMahnlaeufe")] = [](QDialog &list) {
            list.findChild<QAbstractButton *>(QStringLiteral("cmdDetails"))->click();
        };
        scripts[QStringLiteral("fMahnlauf")] = [](QDialog &details) {
            details.findChild<QAbstractButton *>(QStringLiteral("cmdDrucken"))->click();
        };
        frame->MenuClick(QStringLiteral("mnuBeitragswesenMahnwesenMahnlauf"));
        QApplication::processEvents();
    }

    // The close button of the window's title bar clicked, as the user closes it: the mouse moved onto it, pressed
    // and released there.
    static void clickCloseButton(QMdiSubWindow &window)
    {
        QStyleOptionTitleBar title;
        title.initFrom(&window);
        title.subControls = QStyle::SC_All;
        title.titleBarFlags = window.windowFlags();
        title.titleBarState = int(window.windowState());
        title.rect =
            QRect(0, 0, window.width(), window.style()->pixelMetric(QStyle::PM_TitleBarHeight, &title, &window));
        const QPoint at = window.style()
                              ->subControlRect(QStyle::CC_TitleBar, &title, QStyle::SC_TitleBarCloseButton, &window)
                              .center();
        const QPoint global = window.mapToGlobal(at);
        QCoreApplication::postEvent(
            &window, new QMouseEvent(QEvent::MouseMove, at, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier));
        QCoreApplication::postEvent(&window, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                             Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(&window, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                             Qt::NoButton, Qt::NoModifier));
        QApplication::processEvents();
        QApplication::processEvents();
    }

    // What the frame shows that does not belong to the window active now, or nothing.
    static QString barsNotOfTheActiveWindow()
    {
        fMDIChild *active = frame->ActiveProgramWindow();
        clsMDIChilds *windows = frame->MDIChilds();
        if (!active || !windows || !windows->Item(active->Colindex))
            return QStringLiteral("no program window is active");
        const qint16 kind = qint16(windows->Item(active->Colindex)->Programm->KEY());
        QStringList wrong;
        const struct
        {
            const char *menu;
            bool ofMembers;
        } menus[] = {{"mnuDatei", true},     {"mnuStammdaten", true}, {"mnuBeitragswesen", true},
                     {"mnuDateiTX", false},  {"mnuEinfuegen", false}, {"mnuFormatTX", false},
                     {"mnuTabelleTX", false}};
        for (const auto &menu : menus)
            if (frame->Menu(QLatin1String(menu.menu))->menuAction()->isVisible() != (menu.ofMembers == (kind == 1)))
                wrong << QLatin1String(menu.menu);
        if (frame->Toolbar()->GetToolbar(QStringLiteral("tbarMain"))->isVisible() != (kind == 1 || kind == 2))
            wrong << QStringLiteral("tbarMain");
        return wrong.isEmpty() ? QString()
                               : QStringLiteral("%1 active, shown wrongly: %2")
                                     .arg(active->windowTitle(), wrong.join(QStringLiteral(", ")));
    }

    // Where a window of the frame stands outside the window area, or a scroll bar shows; nothing when all is inside.
    static QStringList outsideTheWindowArea()
    {
        QStringList outside;
        QMdiArea *area = frame->MdiArea();
        const QRect inside = area->viewport()->rect();
        for (QMdiSubWindow *window : area->subWindowList())
            if (window->isVisible() && !inside.contains(window->geometry()))
                outside << QStringLiteral("%1 at %2,%3 %4×%5 in %6×%7")
                               .arg(window->windowTitle())
                               .arg(window->x())
                               .arg(window->y())
                               .arg(window->width())
                               .arg(window->height())
                               .arg(inside.width())
                               .arg(inside.height());
        for (const QScrollBar *bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
            if (bar->isVisible())
                outside << QStringLiteral("a scroll bar");
        return outside;
    }

    static inline QTemporaryDir *place = nullptr;
    static inline fMDI *frame = nullptr;
    static inline clsApplication *root = nullptr;
    QStringList formsAsked;
    QStringList messages;
    int answer = platform::vbNo;
    std::map<QString, std::function<void(QDialog &)>> scripts;
    platform::FormHandler previousForms;
    platform::MessageBoxHandler previousMessages;
};

// The invoice letters ("Beitragseinzug", "Gültige Rechnungen", "Details", "RE drucken") and the dunning letters
// ("Mahnlauf", "Details", "Drucken"), each closed by its own close button with "Ja" and with "Nein" to saving it.
TEST_F(FrameRunLetters, ClosingTheLettersGivesTheFrameTheBarsOfTheWindowActiveThen)
{
    const auto invoiceLetters = [this] { printInvoiceLetters(); };
    const auto dunningLetters = [this] { printDunningLetters(); };
    const struct
    {
        const char *road;
        std::function<void()> print;
        int saving;
    } cases[] = {{"invoice letters, Ja", invoiceLetters, platform::vbYes},
                 {"invoice letters, Nein", invoiceLetters, platform::vbNo},
                 {"dunning letters, Ja", dunningLetters, platform::vbYes},
                 {"dunning letters, Nein", dunningLetters, platform::vbNo}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.road);
        const int saving = c.saving;
        c.print();
        const std::vector<fMDIChild *> letters = letterWindows();
        ASSERT_FALSE(letters.empty()) << formsAsked.join(u',').toStdString() << messages.join(u'|').toStdString();
        EXPECT_EQ(barsNotOfTheActiveWindow().toStdString(), "");
        EXPECT_EQ(outsideTheWindowArea().join(u'\n').toStdString(), "");
        answer = saving;
        for (fMDIChild *letter : letters) {
            // The platform gives the focus back to the letter's text as its window closes, through the event queue:
            // the letter's window is told it is active again while the frame goes on to the next window (whose
            // activation lets the waiting events run).
            const QPointer<fMDIChild> closing = letter;
            const QMetaObject::Connection focusBack = QObject::connect(
                frame->MdiArea(), &QMdiArea::subWindowActivated, frame,
                [closing](QMdiSubWindow *next) {
                    if (closing && next != closing)
                        Q_EMIT closing->windowStateChanged(Qt::WindowNoState, Qt::WindowActive);
                },
                Qt::QueuedConnection);
            clickCloseButton(*letter);
            QObject::disconnect(focusBack);
            QApplication::processEvents();
            EXPECT_FALSE(closing && closing->isVisible()) << "the letter is still open";
            EXPECT_EQ(barsNotOfTheActiveWindow().toStdString(), "");
        }
        EXPECT_TRUE(letterWindows().empty());
        // The window the run was started from is active again, and no window stays minimised above an empty area.
        EXPECT_EQ(frame->ActiveProgramWindow() ? frame->ActiveProgramWindow()->windowTitle().toStdString() : "",
                  "Adressen");
        for (QMdiSubWindow *window : frame->MdiArea()->subWindowList())
            EXPECT_FALSE(window->isMinimized()) << window->windowTitle().toStdString();
        EXPECT_TRUE(frame->Menu(QStringLiteral("mnuBeitragswesen"))->menuAction()->isVisible());
        EXPECT_EQ(messages.count(QStringLiteral("Aktuelle Änderungen wurden noch nicht gespeichert. Möchten Sie jetzt "
                                                "Ihre Daten speichern?")),
                  qsizetype(letters.size()));
        messages.clear();
    }
    EXPECT_EQ(kalvera::AppTavoro()->Errors()->Count(), 0);
}

// The letters lie one above the other inside the window area at the frame's usual size, with their tool bars and
// field panes in view and no scroll bar; the start page and the address list are minimised. The same for one to four
// letters of a run.
TEST_F(FrameRunLetters, TheLettersLieInsideTheFrameWithTheOtherWindowsMinimised)
{
    printInvoiceLetters();
    std::vector<fMDIChild *> letters = letterWindows();
    ASSERT_FALSE(letters.empty());
    EXPECT_EQ(outsideTheWindowArea().join(u'\n').toStdString(), "");
    for (QMdiSubWindow *window : frame->MdiArea()->subWindowList())
        EXPECT_EQ(window->isMinimized(),
                  !qobject_cast<texts::conTEXT *>(qobject_cast<fMDIChild *>(window)->Container()->CurObject()))
            << window->windowTitle().toStdString();
    for (fMDIChild *letter : letters)
        letter->closeByProgram();
    QApplication::processEvents();

    const auto members = root->ADRESSEN();
    ASSERT_TRUE(members && members->CountAll() > 0);
    for (std::size_t count = 1; count <= 4; ++count) {
        SCOPED_TRACE(count);
        std::vector<runs::invoices::LetterKind> kinds;
        std::vector<runs::invoices::LetterLine> lines;
        for (std::size_t kind = 0; kind < count; ++kind) {
            kinds.push_back({0, QStringLiteral("Brief %1").arg(kind + 1), false});
            lines.push_back({members->Item(1), -1, 0, kind});
        }
        scripts[QStringLiteral("fTEXTVorlagen")] = [](QDialog &chooser) {
            chooser.findChild<QAbstractButton *>(QStringLiteral("cmdAbbrechen"))->click();
        };
        ASSERT_EQ(runs::invoices::writeRunLetters(kinds, lines, frame), int(count));
        QApplication::processEvents();
        letters = letterWindows();
        ASSERT_EQ(letters.size(), count);
        EXPECT_EQ(outsideTheWindowArea().join(u'\n').toStdString(), "");
        for (fMDIChild *letter : letters) {
            const QRect inArea(letter->mapTo(frame->MdiArea()->viewport(), QPoint(0, 0)), letter->size());
            for (const char *part : {"tbarTEXT1", "tbarTEXT2", "basisDockable"}) {
                const QWidget *shown = letter->findChild<QWidget *>(QLatin1String(part));
                ASSERT_NE(shown, nullptr) << part;
                const QRect partInArea(shown->mapTo(frame->MdiArea()->viewport(), QPoint(0, 0)), shown->size());
                EXPECT_LE(partInArea.right(), frame->MdiArea()->viewport()->width()) << part;
                EXPECT_LE(partInArea.right(), inArea.right()) << part;
            }
        }
        EXPECT_EQ(barsNotOfTheActiveWindow().toStdString(), "");
        for (fMDIChild *letter : letters)
            letter->closeByProgram();
        QApplication::processEvents();
    }
}

} // namespace
