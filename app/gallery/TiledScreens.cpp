#include "TiledScreens.h"

#include "SampleAccounting.h"

#include "accounting/entry/conFIBUSBUCHEN.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "platform/MessageBoxes.h"
#include "shell/basisContainer.h"
#include "shell/clsDatenbank.h"
#include "shell/clsMDIChilds.h"
#include "shell/ContentRegistry.h"
#include "shell/fMDI.h"
#include "shell/fMDIChild.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsPROGRAMME.h"
#include "tavoro/core/clsPROGRAMMEItem.h"
#include "tavoro/texts/clsTXDOKUMENTE.h"
#include "tavoro/texts/clsTXDOKUMENTEItem.h"
#include "texts/conTEXT.h"

#include <QApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

fMDIChild *openTiledProgram(clsApplication &root, fMDI &frame, const char *name)
{
    const auto programs = root.Programme();
    for (qint32 i = 1; programs && i <= programs->CountAll(); ++i)
        if (const auto program = programs->Item(i); program->NAME() == QLatin1String(name))
            return frame.MDIChilds()->Add(program, QString(), true);
    return nullptr;
}

// The frame's windows, each held so that one closed meanwhile reads as gone.
QList<QPointer<QMdiSubWindow>> openWindows(const fMDI &frame)
{
    QList<QPointer<QMdiSubWindow>> windows;
    for (QMdiSubWindow *window : frame.findChildren<QMdiSubWindow *>())
        windows << window;
    return windows;
}

// Closes every program window opened since `before` was taken. A window may take others with it as it closes (a
// booking entry its batch's windows): each is looked at only while it still stands.
void closeWindowsOpenedSince(fMDI &frame, const QList<QPointer<QMdiSubWindow>> &before)
{
    for (const QPointer<QMdiSubWindow> &window : openWindows(frame))
        if (window && !before.contains(window))
            if (auto *program = qobject_cast<fMDIChild *>(window.data()))
                program->closeByProgram();
    QApplication::processEvents();
}

// The frame at the smallest size it is made for: every program of the side bar, "Stapelbuchen" and the booking
// entry of a batch, each maximised as it opens; then the start page, the address list and the cash book laid out by
// each entry of the "Fenster" menu. The tour looks at each for a window that reaches past the frame's edge.
void saveArrangedScreens(clsApplication &root, fMDI &frame, const QString &folder)
{
    const QSize usual = frame.size();
    // Windows that have closed go while the tour runs.
    const QList<QPointer<QMdiSubWindow>> before = openWindows(frame);
    // The windows left open stand maximised, as the program opens them, so that they follow the frame's size.
    for (const QPointer<QMdiSubWindow> &window : before)
        if (window && window->isVisible())
            window->showMaximized();
    frame.resize(1024, 720);
    QApplication::processEvents();
    const auto closeNew = [&frame, &before] { closeWindowsOpenedSince(frame, before); };
    const auto programs = root.Programme();
    const auto open = [&](const QString &name) {
        for (qint32 i = 1; programs && i <= programs->CountAll(); ++i)
            if (const auto program = programs->Item(i); program->NAME() == name)
                frame.MDIChilds()->Add(program, QString(), true);
        QApplication::processEvents();
    };
    for (qint32 i = 1; programs && i <= programs->CountAll(); ++i) {
        const auto program = programs->Item(i);
        if (shell::offersProgram(*program) || program->NAME() == QLatin1String("CONFIBUSTAPEL")) {
            open(program->NAME());
            closeNew();
        }
    }
    if (clsDatenbank *club = frame.Datenbank(); club && club->ApplicationFIBU())
        if (const auto year = sampleAccountingYear(*club->ApplicationFIBU()))
            if (const auto batches = year->Stapel(true); batches && batches->CountAll() > 0) {
                accounting::entry::openBookingEntry(frame, batches->Item(1));
                QApplication::processEvents();
                closeNew();
            }
    for (const char *name : {"CONTODAY", "CONADR", "CONKASSE"})
        open(QLatin1String(name));
    for (const auto &[entry, file] : {std::pair{"mnuFensterUebereinander", "fenster_uebereinander.png"},
                                      std::pair{"mnuFensterNebeneinander", "fenster_nebeneinander_1024.png"},
                                      std::pair{"mnuFensterUeberlappend", "fenster_ueberlappend.png"}}) {
        frame.MenuClick(QLatin1String(entry));
        QApplication::processEvents();
        frame.grab().save(QDir(folder).filePath(QLatin1String(file)));
    }
    closeNew();
    for (const QPointer<QMdiSubWindow> &window : before)
        if (window && window->isVisible())
            window->showMaximized();
    frame.resize(usual);
    QApplication::processEvents();
}

} // namespace

void saveTiledScreens(clsApplication &root, fMDI &frame, const QString &folder)
{
    const QList<QPointer<QMdiSubWindow>> before = openWindows(frame);
    openTiledProgram(root, frame, "CONTODAY");
    openTiledProgram(root, frame, "CONADR");
    if (fMDIChild *window = openTiledProgram(root, frame, "CONTEXT")) {
        if (auto *editor = qobject_cast<texts::conTEXT *>(window->Container()->CurObject())) {
            auto documents = std::make_shared<clsTXDOKUMENTE>();
            documents->setParent(&root);
            const auto letter = documents->Add(pattern::StatusNew);
            letter->setART(txDokument);
            letter->setTITEL(QStringLiteral("Einladung zur Mitgliederversammlung"));
            editor->setDocument(letter);
        }
    }
    frame.MenuClick(QStringLiteral("mnuFensterNebeneinander"));
    QApplication::processEvents();
    frame.grab().save(QDir(folder).filePath(QStringLiteral("fenster_nebeneinander.png")));
    // The windows the tour opened go again; the letter is not saved.
    const platform::MessageBoxHandler previous =
        platform::setMessageBoxHandler([](const QString &, int, const QString &) { return int(platform::vbNo); });
    closeWindowsOpenedSince(frame, before);
    platform::setMessageBoxHandler(previous);
    saveArrangedScreens(root, frame, folder);
}
