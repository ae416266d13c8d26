/*
 * Opens program windows and keeps one wrapper for each in a list that only grows. Add first asks
 * AlreadyStarted for an open window to bring forward; otherwise it builds wrapper and window,
 * places the window in the frame's MDI area, loads the program, then activates it. The order
 * matters, because activation works on the program, toolbars and content set up before it. Closing
 * marks the wrapper closed but leaves it in the list.
 */
#include "shell/clsMDIChilds.h"

#include "shell/basisContainer.h"
#include "shell/basisHeader.h"
#include "shell/clsMDI.h"
#include "shell/clsMDIChild.h"
#include "shell/clsToolbars.h"
#include "shell/fMDI.h"
#include "shell/fMDIChild.h"
#include "shell/ProgramPictures.h"
#include "shell/Trace.h"
#include "shell/WindowArrangement.h"
#include "tavoro/core/clsPROGRAMMEItem.h"

#include <QIcon>
#include <QMdiArea>

clsMDIChilds::clsMDIChilds(clsMDI *parent) : m_parent(parent) {}

clsMDIChilds::~clsMDIChilds() = default;

clsMDIChild *clsMDIChilds::Item(qint32 index) const
{
    // Positions count from 1, so with three wrappers Item(3) reads m_items[2], while 0 and 4 give
    // nullptr.
    return index >= 1 && index <= static_cast<qint32>(m_items.size()) ? m_items[index - 1].get() : nullptr;
}

qint16 clsMDIChilds::AlreadyStarted(const QString &ProgID) const
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        const clsMDIChild &child = *m_items[i];
        // A closed wrapper keeps its Programm but has lost its window; without this test a
        // reopened program would be matched to it and no window would appear.
        if (child.Status() == clsMDIChild::StatusClosed || !child.Programm)
            continue;
        // The first open match decides: a program that may run several times answers 0, which
        // makes Add open a further window.
        if (child.Programm->PROGID().compare(ProgID, Qt::CaseInsensitive) == 0)
            return child.Programm->KZMULTIRUN() ? 0 : static_cast<qint16>(i + 1);
    }
    return 0;
}

void clsMDIChilds::Remove(qint32 index)
{
    clsMDIChild *child = Item(index);
    // Nothing is erased here. The wrapper turns to closed when the window reports Closed, so a
    // refused close leaves it open.
    if (child && child->Status() != clsMDIChild::StatusClosed && child->Window())
        child->Window()->closeByProgram();
}

fMDIChild *clsMDIChilds::Add(const std::shared_ptr<clsPROGRAMMEItem> &Programm, const QString &HeaderCaption,
                             bool MDIActivate)
{
    if (!Programm)
        return nullptr;
    const QString progId = Programm->PROGID();
    shell::Trace(QStringLiteral("Es wird geprüft ob das Programm ") + progId +
                 QStringLiteral(" bereits gestartet ist."));
    const qint16 position = AlreadyStarted(progId);
    shell::Trace(QStringLiteral("Ergebnis: ") + (position > 0 ? QStringLiteral("Ja") : QStringLiteral("Nein")));
    if (position > 0) {
        shell::Trace(QStringLiteral("Aktiviere die bereits geladene Form."));
        clsMDIChild *open = Item(position);
        open->Activate();
        return open->Window();
    }

    fMDI *frame = m_parent ? m_parent->Form() : nullptr;
    shell::Trace(QStringLiteral("Erzeuge neues Objekt von clsMDIChild"));
    auto child = std::make_unique<clsMDIChild>(this);
    shell::Trace(QStringLiteral("Erzeuge neues Objekt von fMDIChild"));
    auto *window = new fMDIChild;
    if (frame) {
        // The new window remembers the active one followed by that window's own openers, nearest
        // first: opened from B, which came from A, it gets B, A. A window already closing is left
        // out.
        if (fMDIChild *opener = frame->ActiveProgramWindow(); opener && !opener->isClosing()) {
            QList<QPointer<QMdiSubWindow>> openers = opener->Openers();
            openers.prepend(opener);
            window->setOpeners(openers);
        }
        frame->MdiArea()->addSubWindow(window);
    }
    child->setWindow(window);
    child->Programm = Programm;
    child->setStatus(clsMDIChild::StatusOpen);

    shell::Trace(QStringLiteral("Füge das neue clsMDIChild der Collection hinzu und setzte Eigenschaften."));
    // The move empties child, so the code below works through added, which stays valid when the
    // vector grows because the wrapper itself is on the heap.
    m_items.push_back(std::move(child));
    clsMDIChild *added = m_items.back().get();
    // Taken after the push, so it equals the position Item expects: the first wrapper gets 1.
    added->Colindex = static_cast<qint16>(m_items.size());
    window->Colindex = added->Colindex;

    shell::Trace(QStringLiteral("Füge die Toolbars dem MDIChild hinzu."));
    switch (Programm->KEY()) {
    case 1:
    case 2:
        // Must come before Activate, which hides the frame's bars and shows those in this list.
        added->Toolbars()->Add(QStringLiteral("tbarMain"));
        break;
    case 3:
        // The text editor holds its button bar and formatting bar in its own window; the frame's would repeat them.
        break;
    default:
        break;
    }

    shell::Trace(QStringLiteral("Beginne mit dem Ladevorgang des tatsächlichen Controls"));
    // Loaded before activation, since activating sends ApplyMenu, ApplyStatusbar and
    // RefreshContent to the window.
    window->Container()->LoadPrg(Programm);
    // Before it is shown maximised: the window restored later comes back at the size its content asks for, not as a
    // bare title bar.
    if (frame)
        shell::giveOpeningPlace(*frame->MdiArea(), *window);
    if (MDIActivate)
        added->Activate();

    shell::Trace(QStringLiteral("Aktualisiere das MDI mit Grafik und Überschrift."));
    const QIcon picture = shell::PictureOf(*Programm);
    // Activate has already updated the header, but before this caption was stored, so the frame's
    // header is set again below.
    added->HeaderCaption = HeaderCaption.isEmpty() ? Programm->TITEL() : HeaderCaption;
    if (frame) {
        frame->Header()->setPicture(picture);
        frame->Header()->setCaption(added->HeaderCaption);
    }

    shell::Trace(QStringLiteral("Aktualisiere die Eigenschaften der Form."));
    window->setWindowTitle(Programm->TITEL());
    window->setWindowIcon(picture);
    added->setVisible(true);
    if (MDIActivate && window->mdiArea())
        window->showMaximized();
    return window;
}
