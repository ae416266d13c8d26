/*
 * Shows the stored selections in a modal list and gives the chosen one to the caller.
 * chooseSelection fills the list from the application, waits for the dialog to end, then reads two
 * things from it: the Cancel flag and the current row. Both ways out set Cancel before they call
 * done(), which ends the dialog.
 */
#include "selection/fSelektionen.h"

#include "forms/Layout.h"
#include "platform/Dialogs.h"
#include "selection/bapiSEL_GRID.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/selection/clsSELEKTIONEN.h"

#include <QPushButton>
#include <QTabWidget>

namespace selectionscreens {

fSelektionen::fSelektionen(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fSelektionen"));
    setWindowTitle(QStringLiteral("Selektionen"));
    resize(640, 420);
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("C1Tab"));
    m_list = new bapiSEL_GRID(tabs);
    tabs->addTab(m_list, QStringLiteral("Selektionen"));
    auto *take = new QPushButton(QString::fromUtf8("Übernehmen"), this);
    take->setObjectName(QStringLiteral("cmdUebernehmen"));
    auto *close = new QPushButton(QString::fromUtf8("Schließen"), this);
    close->setObjectName(QStringLiteral("cmdSchliessen"));
    take->setDefault(true);
    forms::column(this, {forms::wide(tabs), forms::row({forms::stretch, take, close})});
    connect(take, &QPushButton::clicked, this, &fSelektionen::take);
    connect(m_list, &bapiSEL_GRID::DblClick, this, &fSelektionen::take);
    // Goes to done() directly, because reject() is overridden to take the row and would set Cancel
    // back to false.
    connect(close, &QPushButton::clicked, this, [this] {
        Cancel = true;
        done(Rejected);
    });
}

void fSelektionen::setParentObj(const std::shared_ptr<clsSELEKTIONEN> &selections)
{
    m_list->setParentObj(selections);
}

std::shared_ptr<clsSELEKTIONEN> fSelektionen::ParentObj() const
{
    return m_list->ParentObj();
}

void fSelektionen::take()
{
    Cancel = false;
    done(Accepted);
}

// Esc takes the current row, as "Übernehmen" does.
void fSelektionen::reject()
{
    take();
}

std::shared_ptr<clsSELEKTIONENItem> chooseSelection(QWidget *parent)
{
    clsApplication *root = basAllgemein::currentApplication();
    if (!root)
        return nullptr;
    fSelektionen chooser(parent);
    chooser.setParentObj(root->Selektionen());
    platform::ShowModal(chooser);
    const int position = chooser.list()->CurrentColIndex();
    // Positions count from 1 here. Taking without a current row still ends the dialog as accepted,
    // with Cancel false, so the position has to be tested as well.
    if (chooser.Cancel || position <= 0)
        return nullptr;
    return chooser.ParentObj()->Item(position);
}

} // namespace selectionscreens
