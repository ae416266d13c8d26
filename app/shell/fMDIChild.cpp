#include "shell/fMDIChild.h"

#include "platform/MessageBoxes.h"
#include "shell/basisContainer.h"
#include "shell/SaveQuestion.h"
#include "shell/WindowArrangement.h"

#include <QCloseEvent>
#include <QLayout>
#include <QMdiArea>

fMDIChild::fMDIChild(QWidget *parent) : QMdiSubWindow(parent), m_container(new basisContainer)
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_container->setMDIForm(this);
    setWidget(m_container);
    // The window is never made narrower than its content can be laid out in (its container tells how wide), also
    // where the frame tiles its windows: they overlap rather than cut their controls.
    if (layout())
        layout()->setSizeConstraint(QLayout::SetMinimumSize);
}

fMDIChild::~fMDIChild() = default;

QVariant fMDIChild::Call(const QString &member, QVariantList args)
{
    return m_container->Call(member, std::move(args));
}

QObject *fMDIChild::ParentObj()
{
    return m_container->ParentObj();
}

void fMDIChild::setParentObj(QObject *value)
{
    m_container->setMDIForm(this);
    m_container->setParentObj(value);
}

void fMDIChild::SetHeaderCaption(const QString &text)
{
    Q_EMIT HeaderCaptionRequested(text);
}

bool fMDIChild::closeByProgram()
{
    m_closingByProgram = true;
    const bool closed = close();
    m_closingByProgram = false;
    return closed;
}

bool fMDIChild::XX_Schliessen()
{
    if (!m_container->IsDirty())
        return true;
    switch (shell::askToSaveChanges()) {
    case platform::vbYes:
        // A save that did not go through (refused, or a dialog of it cancelled) keeps the window with what was
        // typed: the user has been told why and decides again.
        m_container->Call(QStringLiteral("Apply"));
        return !m_container->IsDirty();
    case platform::vbNo:
        return true;
    default:
        return false;
    }
}

void fMDIChild::closeEvent(QCloseEvent *event)
{
    // While a dialog or message box is open, the code that opened it waits on the stack, often this window's own
    // (its save asks where to store the letter): no road closes a window then, neither a key, the frame's commands,
    // a switch of client or year, nor the program's end. The window would be deleted under its own dialog.
    if (platform::questionsOpen() > 0) {
        event->ignore();
        return;
    }
    // The user cannot close the last program window; the frame and the program can.
    if (!m_closingByProgram && mdiArea()) {
        int open = 0;
        for (QMdiSubWindow *window : mdiArea()->subWindowList())
            open += qobject_cast<fMDIChild *>(window) ? 1 : 0;
        if (open <= 1) {
            event->ignore();
            return;
        }
    }
    if (!XX_Schliessen() || m_container->UnloadCON(false)) {
        event->ignore();
        return;
    }
    QMdiArea *area = mdiArea();
    const bool active = area && area->activeSubWindow() == this;
    event->accept();
    m_closing = true;
    QMdiSubWindow::closeEvent(event);
    // The area has activated a window of its own choice meanwhile.
    if (active)
        shell::returnToOpener(*area, m_openers);
    Q_EMIT Closed(Colindex);
}
