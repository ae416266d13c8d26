/*
 * Passes the club's calls on to its frame window, converting between the twips callers use and the
 * pixels Qt works in. The window is held weakly, so before setForm and after the window is
 * destroyed the getters answer 0 or false and the setters do nothing.
 */
#include "shell/clsMDI.h"

#include "controls/basisTextboxMetrics.h"
#include "shell/clsMDIChilds.h"
#include "shell/fMDI.h"

clsMDI::clsMDI(clsDatenbank *parent) : m_parent(parent) {}

clsMDI::~clsMDI() = default;

fMDI *clsMDI::Form() const
{
    return m_form;
}

void clsMDI::setForm(fMDI *form)
{
    m_form = form;
}

clsMDIChilds *clsMDI::MDIChilds()
{
    // The list receives this object as its parent and asks it for Form() when needed, so it may be
    // created before the frame is set.
    if (!m_childs)
        m_childs = std::make_unique<clsMDIChilds>(this);
    return m_childs.get();
}

qint32 clsMDI::X() const
{
    return m_form ? controls::twips(m_form->x()) : 0;
}

qint32 clsMDI::Y() const
{
    return m_form ? controls::twips(m_form->y()) : 0;
}

qint32 clsMDI::Width() const
{
    return m_form ? controls::twips(m_form->width()) : 0;
}

qint32 clsMDI::Height() const
{
    return m_form ? controls::twips(m_form->height()) : 0;
}

void clsMDI::setX(qint32 value)
{
    // move() takes both coordinates; the untouched one is passed on in pixels and so suffers no
    // rounding through twips.
    if (m_form)
        m_form->move(controls::px(value), m_form->y());
}

void clsMDI::setY(qint32 value)
{
    if (m_form)
        m_form->move(m_form->x(), controls::px(value));
}

void clsMDI::setWidth(qint32 value)
{
    if (m_form)
        m_form->resize(controls::px(value), m_form->height());
}

void clsMDI::setHeight(qint32 value)
{
    if (m_form)
        m_form->resize(m_form->width(), controls::px(value));
}

bool clsMDI::Visible() const
{
    return m_form && m_form->isVisible();
}

void clsMDI::setVisible(bool value)
{
    if (m_form)
        m_form->setVisible(value);
}

void clsMDI::Show()
{
    if (m_form)
        m_form->show();
}
