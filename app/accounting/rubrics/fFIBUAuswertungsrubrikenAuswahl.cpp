/*
 * Lets the user pick one rubric from a single tree. The kind and the preselected ID are merely
 * stored by their setters and take effect in setParentObj, which picks the matching collection of
 * the year and loads the tree. After closing, the caller reads Cancel() first and then the
 * selection, which comes straight from the tree.
 */
#include "accounting/rubrics/fFIBUAuswertungsrubrikenAuswahl.h"

#include "accounting/rubrics/bapiFIBUAuswertungsrubriken.h"
#include "controls/DialogButtons.h"
#include "fibu/masterdata/clsFIBUAUSWERTUNGSGRUPPEN.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "forms/Layout.h"

#include <QPushButton>
#include <QTabWidget>

namespace accounting::rubrics {

fFIBUAuswertungsrubrikenAuswahl::fFIBUAuswertungsrubrikenAuswahl(QWidget *parent)
    : QDialog(parent), m_tree(new bapiFIBUAuswertungsrubriken)
{
    setObjectName(QStringLiteral("fFIBUAuswertungsrubrikenAuswahl"));
    setWindowTitle(QStringLiteral("Auswahl der Auswertungsrubrik"));
    m_tree->setAuswahl(true);
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("TabStrip"));
    tabs->addTab(m_tree, QStringLiteral("Auswahl"));
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("OK"), QStringLiteral("cmdOK"));
    buttons.cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
    connect(buttons.ok, &QPushButton::clicked, this, [this] {
        // Set before accept(), because that call closes the dialog and lets the caller go on to
        // read Cancel().
        m_cancel = false;
        accept();
    });
    connect(buttons.cancel, &QPushButton::clicked, this, [this] {
        m_cancel = true;
        reject();
    });
    forms::column(this, {forms::wide(tabs), buttons.row});
    resize(460, 480);
}

void fFIBUAuswertungsrubrikenAuswahl::setParentObj(const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> &year)
{
    m_year = year;
    std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> rubrics;
    if (year) {
        // A kind of 3, for example, takes the budget plan's rubrics. The initial 0 and other
        // unknown values match no case, so the tree is given a null collection, as it is without a
        // year.
        switch (m_typ) {
        case 1:
            rubrics = year->AuswertungsrubrikenGUV();
            break;
        case 2:
            rubrics = year->AuswertungsrubrikenBWA();
            break;
        case 3:
            rubrics = year->AuswertungsrubrikenHH();
            break;
        case 4:
            rubrics = year->AuswertungsrubrikenPI();
            break;
        default:
            break;
        }
    }
    // The preselected ID goes in ahead of the rubrics, so it is already in place when the tree
    // receives them.
    m_tree->setAktuelleAuswahlID(m_preselect);
    m_tree->setParentObj(rubrics);
}

bool fFIBUAuswertungsrubrikenAuswahl::ReadOnly() const
{
    return m_tree->ReadOnly();
}

void fFIBUAuswertungsrubrikenAuswahl::setReadOnly(bool value)
{
    // The tree holds the state; the dialog keeps no copy that could differ from it.
    m_tree->setReadOnly(value);
}

qint32 fFIBUAuswertungsrubrikenAuswahl::SelectedItemID() const
{
    return m_tree->SelectedItemID();
}

QString fFIBUAuswertungsrubrikenAuswahl::SelectedItemText() const
{
    return m_tree->SelectedItemText();
}

} // namespace accounting::rubrics
