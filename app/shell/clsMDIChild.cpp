#include "shell/clsMDIChild.h"

#include "controls/basisTextboxMetrics.h"
#include "shell/basisButtonBar.h"
#include "shell/basisHeader.h"
#include "shell/basisToolbar.h"
#include "shell/clsMDI.h"
#include "shell/clsMDIChilds.h"
#include "shell/clsToolbars.h"
#include "shell/fMDI.h"
#include "shell/fMDIChild.h"
#include "shell/ProgramPictures.h"
#include "tavoro/core/clsPROGRAMMEItem.h"

#include <QCoreApplication>
#include <QIcon>
#include <QMdiArea>

namespace {

fMDI *frameOf(clsMDIChilds *list)
{
    return list && list->Parent() ? list->Parent()->Form() : nullptr;
}

} // namespace

clsMDIChild::clsMDIChild(clsMDIChilds *list) : m_list(list) {}

clsMDIChild::~clsMDIChild() = default;

void clsMDIChild::setWindow(fMDIChild *window)
{
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    if (!window)
        return;
    connect(window, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates, Qt::WindowStates now) {
        if (now & Qt::WindowActive)
            windowActivated();
        else
            windowDeactivated();
    });
    connect(window, &fMDIChild::HeaderCaptionRequested, this, &clsMDIChild::SetHeaderCaption);
    connect(window, &fMDIChild::Closed, this, [this] {
        windowDeactivated();
        setStatus(StatusClosed);
        // The frame shows the bars of the window active once the close has settled.
        if (fMDI *frame = frameOf(m_list))
            frame->FollowActiveWindow();
    });
}

void clsMDIChild::setStatus(qint16 value)
{
    m_status = value;
    if (value == StatusClosed)
        setWindow(nullptr);
}

void clsMDIChild::setVisible(bool value)
{
    m_visible = value;
    if (m_window)
        m_window->setVisible(value);
}

qint32 clsMDIChild::X() const
{
    return m_window ? controls::twips(m_window->x()) : 0;
}

qint32 clsMDIChild::Y() const
{
    return m_window ? controls::twips(m_window->y()) : 0;
}

qint32 clsMDIChild::Width() const
{
    return m_window ? controls::twips(m_window->width()) : 0;
}

qint32 clsMDIChild::Height() const
{
    return m_window ? controls::twips(m_window->height()) : 0;
}

void clsMDIChild::setX(qint32 value)
{
    if (m_window)
        m_window->move(controls::px(value), m_window->y());
}

void clsMDIChild::setY(qint32 value)
{
    if (m_window)
        m_window->move(m_window->x(), controls::px(value));
}

void clsMDIChild::setWidth(qint32 value)
{
    if (m_window)
        m_window->resize(controls::px(value), m_window->height());
}

void clsMDIChild::setHeight(qint32 value)
{
    if (m_window)
        m_window->resize(m_window->width(), controls::px(value));
}

clsToolbars *clsMDIChild::Toolbars()
{
    if (!m_toolbars) {
        fMDI *frame = frameOf(m_list);
        m_toolbars = std::make_unique<clsToolbars>(frame ? frame->Toolbar() : nullptr);
    }
    return m_toolbars.get();
}

void clsMDIChild::Activate()
{
    if (!m_window)
        return;
    if (QMdiArea *area = m_window->mdiArea())
        area->setActiveSubWindow(m_window);
    m_window->setFocus();
    windowActivated();
}

void clsMDIChild::ApplyBars()
{
    m_active = false;
    windowActivated();
}

void clsMDIChild::windowActivated()
{
    // A window that is going (the focus the platform gives back to it as it closes) shows no bars of its own: the
    // frame follows the window active once the close has settled (fMDI::FollowActiveWindow).
    fMDI *frame = frameOf(m_list);
    if (m_active || !m_window || m_window->isClosing())
        return;
    m_active = true;
    if (frame)
        frame->setBarsShownOf(m_window);
    if (Programm) {
        m_window->Call(QStringLiteral("ApplyMenu"),
                       {QVariant::fromValue<qint16>(static_cast<qint16>(Programm->KEY()))});
        m_window->Call(QStringLiteral("ApplyStatusbar"));
        m_window->Call(QStringLiteral("RefreshContent"));
    }
    if (frame) {
        frame->Toolbar()->HideToolbars();
        clsToolbars *bars = Toolbars();
        for (int i = 1; i <= bars->CountAll(); ++i)
            if (const auto bar = bars->Item(i))
                bar->setVisible(true);
        frame->Toolbar()->Resize();
    }
    // Input that arrived meanwhile (a click on another window) is handled before the header follows.
    QCoreApplication::processEvents();
    UpdateHeader();
    if (frame && m_active && Programm)
        frame->markProgramOf(m_window);
}

void clsMDIChild::windowDeactivated()
{
    // The bars stay: the window activated next hides every bar but its own. Hiding them here would also take them
    // away whenever the whole program loses the focus, since the platform then deactivates the window as well.
    m_active = false;
}

void clsMDIChild::UpdateHeader()
{
    fMDI *frame = frameOf(m_list);
    if (!frame)
        return;
    if (!Programm) {
        frame->Header()->setCaption(QString());
        frame->Header()->setPicture(QIcon());
        return;
    }
    frame->Header()->setCaption(HeaderCaption);
    frame->Header()->setPicture(shell::PictureOf(*Programm));
}

void clsMDIChild::SetHeaderCaption(const QString &text)
{
    HeaderCaption = text;
    if (fMDI *frame = frameOf(m_list))
        frame->Header()->setCaption(text);
}
