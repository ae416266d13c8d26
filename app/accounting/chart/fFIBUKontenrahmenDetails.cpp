/*
 * Puts one account on three tab pages and leaves saving and the question on closing to the
 * EditDialog form. setParentObj gives the same account to every page and then to the form, while
 * the OK and cancel buttons run the inherited save and close methods. After a save the current
 * year's chart is loaded again.
 */
#include "accounting/chart/fFIBUKontenrahmenDetails.h"

#include "accounting/chart/bapiFIBUKontenrahmenDetails.h"
#include "accounting/chart/bapiFIBUKontenrahmenDetails2.h"
#include "accounting/chart/bapiFIBUKontenrahmenDetails3.h"
#include "accounting/chart/ChartAccess.h"
#include "controls/DialogButtons.h"
#include "fibu/masterdata/clsFIBUKONTENItem.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "forms/Layout.h"

#include <QPushButton>
#include <QTabWidget>

namespace accounting::chart {

// The pages take m_tabs as parent, so m_tabs must stay declared before them in the class: members
// are initialised in the order of declaration.
fFIBUKontenrahmenDetails::fFIBUKontenrahmenDetails(QWidget *parent)
    : EditDialog(QStringLiteral("fFIBUKontenrahmenDetails"), parent), m_tabs(new QTabWidget(this)),
      m_details(new bapiFIBUKontenrahmenDetails(m_tabs)), m_rubrics(new bapiFIBUKontenrahmenDetails2(m_tabs)),
      m_figures(new bapiFIBUKontenrahmenDetails3(m_tabs))
{
    setWindowTitle(QStringLiteral("Kontenrahmen Details"));
    m_tabs->addTab(m_details, QStringLiteral("Details"));
    m_tabs->addTab(m_rubrics, QStringLiteral("Auswertungen"));
    m_tabs->addTab(m_figures, QStringLiteral("laufende Buchungsdaten"));
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("OK"), QStringLiteral("cmdSpeichern"));
    buttons.cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
    forms::column(this, {m_tabs, buttons.row});
    resize(560, 620);

    // The binder covers the fields that count as changes on closing. The next call registers the
    // remaining input, where a failing details page stops the rubrics from being written. The
    // figures page is not registered, so the form takes nothing from it.
    form().addPage(m_details->binder());
    // Kind, budgets, look-ups and rubrics ask nothing when the dialog closes: only number, name and notes do.
    form().addPage([this] { return m_details->DataToBapi() && m_rubrics->DataToBapi(); }, [] { return false; });
    form().setAfterSave([] {
        // Every screen reads the year's chart and groups again.
        if (const auto year = currentYear())
            year->Reload_Kontenrahmen();
    });
    connect(buttons.ok, &QPushButton::clicked, this, &fFIBUKontenrahmenDetails::XX_Speichern);
    connect(buttons.cancel, &QPushButton::clicked, this, &fFIBUKontenrahmenDetails::XX_Schliessen);
}

void fFIBUKontenrahmenDetails::setParentObj(const std::shared_ptr<clsFIBUKONTENItem> &account)
{
    m_account = account;
    m_details->setParentObj(account);
    m_rubrics->setParentObj(account);
    m_figures->setParentObj(account);
    form().setItem(account);
}

void fFIBUKontenrahmenDetails::setReadOnly(bool value)
{
    EditDialog::setReadOnly(value);
    // The details page keeps a read-only state of its own, so it has to be told besides the base
    // class.
    m_details->setReadOnly(value);
}

} // namespace accounting::chart
