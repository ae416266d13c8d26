/*
 * Wraps the work duty panel in a dialog with a close button and opens it for a given action.
 * showWorkDutyRun takes the run object from the application, prepares it and shows the dialog
 * modally; without an application it does nothing.
 */
#include "members/addresses/fArbeitsdienstSetzen.h"

#include "forms/Layout.h"
#include "members/addresses/bapiArbeitsdienstSetzen.h"
#include "platform/Dialogs.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/members/clsARBEITSDIENST_SETZEN.h"

#include <QPushButton>

namespace members::addresses {

fArbeitsdienstSetzen::fArbeitsdienstSetzen(QWidget *parent)
    : QDialog(parent), m_panel(new bapiArbeitsdienstSetzen(this))
{
    setObjectName(QStringLiteral("fArbeitsdienstSetzen"));
    setWindowTitle(QStringLiteral("Arbeitsdienst"));
    auto *close = new QPushButton(QString::fromUtf8("Schließen"), this);
    close->setObjectName(QStringLiteral("cmdSchliessen"));
    // Keeps Enter in one of the panel's input fields from pressing this button and closing the
    // dialog.
    close->setAutoDefault(false);
    forms::column(this, {forms::wide(m_panel), forms::row({forms::stretch, close})});
    resize(820, 420);
    connect(close, &QPushButton::clicked, this, &fArbeitsdienstSetzen::cmdSchliessen_Click);
}

void fArbeitsdienstSetzen::setParentObj(const std::shared_ptr<clsARBEITSDIENST_SETZEN> &run)
{
    if (run)
        m_panel->setParentObj(run);
}

void fArbeitsdienstSetzen::cmdSchliessen_Click()
{
    reject();
}

void showWorkDutyRun(qint16 action, bool obliged, QWidget *parent)
{
    clsApplication *application = basAllgemein::currentApplication();
    if (!application)
        return;
    const std::shared_ptr<clsARBEITSDIENST_SETZEN> run = application->ARBEITSDIENST_SETZEN();
    // ACTION has to be set before setParentObj, because the panel chooses its tab from it at that
    // moment. For actions other than 1 obliged is ignored and the run keeps its flag.
    run->ACTION = action;
    if (action == 1)
        run->ARBEITSDIENST = obliged;
    fArbeitsdienstSetzen dialog(parent);
    dialog.setParentObj(run);
    platform::ShowModal(dialog);
}

} // namespace members::addresses
