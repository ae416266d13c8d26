#include "accounting/entry/conFIBUSBUCHEN.h"

#include "accounting/AccountingStatusbar.h"

#include "accounting/entry/bapiFIBUSTAPELBUCHUNGEN.h"
#include "accounts/cashbook/CashAccounting.h"
#include "dblayer/clsDbLayer.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "forms/Layout.h"
#include "platform/WaitIndicator.h"
#include "shell/basisContainer.h"
#include "shell/basisStatusbar.h"
#include "shell/clsMDIChilds.h"
#include "shell/ContentFrameSettings.h"
#include "shell/ContentRegistry.h"
#include "shell/fMDI.h"
#include "shell/fMDIChild.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsPROGRAMME.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace accounting::entry {

conFIBUSBUCHEN::conFIBUSBUCHEN(QWidget *parent) : ContentControl(parent), m_entry(new bapiFIBUSTAPELBUCHUNGEN(this))
{
    setObjectName(QStringLiteral("conFIBUSBUCHEN"));
    forms::column(this, {m_entry})->setContentsMargins(0, 0, 0, 0);
    connect(m_entry, &bapiFIBUSTAPELBUCHUNGEN::CloseRequested, this, &conFIBUSBUCHEN::closeWindow);
}

conFIBUSBUCHEN::~conFIBUSBUCHEN() = default;

void conFIBUSBUCHEN::setParentObj(std::shared_ptr<clsFIBUBUCHUNGEN> bookings)
{
    m_bookings = std::move(bookings);
    m_entry->setParentObj(m_bookings);
}

void conFIBUSBUCHEN::setReadOnly(bool value)
{
    ContentControl::setReadOnly(value);
    m_entry->setReadOnly(value);
}

bool conFIBUSBUCHEN::IsDirty() const
{
    return m_entry->IsDirty();
}

void conFIBUSBUCHEN::Apply()
{
    m_entry->Buchen();
}

void conFIBUSBUCHEN::Reload()
{
    platform::ShowBitteWarten();
    m_entry->Reload();
    platform::HideBitteWarten();
}

void conFIBUSBUCHEN::ApplyMenu(qint16 ProgKey)
{
    shell::ApplyViewOnlyMenu(ProgKey);
}

void conFIBUSBUCHEN::ApplyStatusbar()
{
    applyAccountingStatusbar();
}

void conFIBUSBUCHEN::closeWindow()
{
    for (QWidget *widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto *container = dynamic_cast<basisContainer *>(widget)) {
            const QPointer<QWidget> cameFrom = m_cameFrom;
            container->CloseWindow();
            if (auto *window = qobject_cast<QMdiSubWindow *>(cameFrom.data()); window && window->mdiArea())
                window->mdiArea()->setActiveSubWindow(window);
            return;
        }
    }
    Q_EMIT Finished();
}

fMDIChild *openBookingEntry(fMDI &frame, const std::shared_ptr<clsFIBUSTAPELItem> &batch)
{
    clsApplication *members = frame.ParentObj();
    const auto programs = members ? members->Programme() : nullptr;
    const auto program = programs && batch ? programs->Item(QString::fromLatin1(bookingEntryProgram)) : nullptr;
    clsMDIChilds *windows = frame.MDIChilds();
    fMDIChild *cameFrom = frame.ActiveProgramWindow();
    fMDIChild *window = program && windows ? windows->Add(program) : nullptr;
    auto *content = window ? qobject_cast<conFIBUSBUCHEN *>(window->Container()->CurObject()) : nullptr;
    if (!content)
        return window;
    content->setReadOnly(false);
    if (cameFrom != window)
        content->setCameFrom(cameFrom);
    content->setParentObj(batch->Buchungen());
    window->SetHeaderCaption(QStringLiteral("Buchungen des Stapels %1 - %2").arg(batch->NR()).arg(batch->NAME()));
    return window;
}

void registerScreens()
{
    shell::registerContent(QStringLiteral("Tavoro.conFIBUSBUCHEN"), [] { return new conFIBUSBUCHEN; });
}

} // namespace accounting::entry
