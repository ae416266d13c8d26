/*
 * Wraps the list of default values in a modal window with one close button. showDefaultValues
 * opens it on the current application's defaults, and every way of closing passes through
 * cmdSchliessen_Click, which drops unsaved entries before the window goes. The page and the window
 * share one collection, so what the page's dialogs leave behind is what gets dropped.
 */
#include "members/catalogues/fSTAMMVorbelegung.h"

#include "members/catalogues/bapiSTAMMVORBELEGUNG.h"
#include "members/MemberRows.h"
#include "platform/Dialogs.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/masterdata/clsVORBELEGUNGEN.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace members::catalogues {

fSTAMMVorbelegung::fSTAMMVorbelegung(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fSTAMMVorbelegung"));
    setModal(true);
    setWindowTitle(QStringLiteral("Vorbelegungen"));
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("C1Tab"));
    m_page = new bapiSTAMMVORBELEGUNG(tabs);
    tabs->addTab(m_page, QStringLiteral("Auflistung"));
    auto *close = new QPushButton(QStringLiteral("Schließen"), this);
    close->setObjectName(QStringLiteral("cmdSchliessen"));
    // Without this, Qt could let Enter in the list press the button and close the window.
    close->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addLayout(buttons);
    resize(680, 420);
    connect(close, &QPushButton::clicked, this, &fSTAMMVorbelegung::cmdSchliessen_Click);
}

void fSTAMMVorbelegung::setParentObj(const std::shared_ptr<clsVORBELEGUNGEN> &defaults)
{
    m_defaults = defaults;
    m_page->setParentObj(defaults);
}

void fSTAMMVorbelegung::cmdSchliessen_Click()
{
    // What an entry dialog left unsaved goes: new defaults leave the list, the others show what is stored.
    if (m_defaults)
        members::dropUnsavedRows(*m_defaults);
    // Calling reject() here would come straight back to this method, as reject() is overridden to
    // call it. So the window ends through done(), with Accepted however it was closed.
    done(Accepted);
}

void showDefaultValues(QWidget *parent)
{
    clsApplication *application = basAllgemein::currentApplication();
    if (!application)
        return;
    // The window can live on the stack because ShowModal returns after it has been closed.
    fSTAMMVorbelegung window(parent);
    window.setParentObj(application->Vorbelegungen());
    platform::ShowModal(window);
}

} // namespace members::catalogues
