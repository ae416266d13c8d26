/*
 * Edits one selection on several tabs, of which the simple and the complex one exclude each other
 * by the selection's filter. setParentObj stores the item and XX_DataToForm spreads it over the
 * pages. When the general page reports another filter, filterChanged switches the tabs and, for
 * the complex kind, carries the simple page's content over into the levels. A standard selection
 * is shown read-only.
 */
#include "selection/fSelektion.h"

#include "controls/basisMultiline.h"
#include "controls/DialogButtons.h"
#include "forms/Layout.h"
#include "platform/Dialogs.h"
#include "selection/bapiEinfacheSelektion.h"
#include "selection/bapiSEL_ALLGEMEIN.h"
#include "selection/bapiSEL_MANUELL.h"
#include "selection/bapiSEL_SELEKTION.h"
#include "tavoro/selection/clsSELEKTIONEN_EBENEN.h"
#include "tavoro/selection/clsSELEKTIONEN_MANUELL.h"
#include "tavoro/selection/clsSELEKTIONENItem.h"

#include <QTabWidget>

namespace selectionscreens {

fSelektion::fSelektion(QWidget *parent) : EditDialog(QStringLiteral("fSelektion"), parent)
{
    setWindowTitle(QStringLiteral("Selektion bearbeiten"));
    resize(720, 520);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("C1Tab1"));
    m_general = new bapiSEL_ALLGEMEIN(m_tabs);
    m_simple = new bapiEinfacheSelektion(m_tabs);
    m_simple->setObjectName(QStringLiteral("bapiSEL_EinfacheSelektion"));
    m_levels = new bapiSEL_SELEKTION(m_tabs);
    m_picks = new bapiSEL_MANUELL(m_tabs);
    m_formel = new basisMultiline(m_tabs);
    m_formel->setObjectName(QStringLiteral("txtFormel"));
    m_formel->setReadOnly(true);
    // The Page constants are used as tab indexes, so the order of these calls must agree with
    // their values.
    m_tabs->addTab(m_general, QStringLiteral("Allgemein"));
    m_tabs->addTab(m_simple, QStringLiteral("Einfache Selektion"));
    m_tabs->addTab(m_levels, QStringLiteral("Komplexe Selektion"));
    m_tabs->addTab(m_picks, QStringLiteral("Manuelle Auswahl"));
    m_tabs->addTab(m_formel, QStringLiteral("Formel"));
    // The formula tab stays hidden, though XX_DataToForm still fills its text.
    m_tabs->setTabVisible(PageFormula, false);
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("Speichern"), QStringLiteral("cmdSpeichern"));
    m_cmdSpeichern = buttons.ok;
    forms::column(this, {forms::wide(m_tabs), buttons.row});

    // The pages write back in this order: the simple page last, as it may rebuild the levels.
    form().addPage(m_general->binder());
    form().addPage(*m_picks);
    form().addPage(*m_levels);
    form().addPage(*m_simple);
    // Only the title has a target here, in any letter case; other keys leave the current tab as it
    // is.
    form().setGoToField([this](const QString &key) {
        if (key.compare(QLatin1String("titel"), Qt::CaseInsensitive) == 0) {
            m_tabs->setCurrentIndex(PageGeneral);
            m_general->binder().goToField(QStringLiteral("TITEL"));
        }
    });
    connect(m_general, &bapiSEL_ALLGEMEIN::FilterChanged, this, &fSelektion::filterChanged);
    connect(buttons.ok, &QPushButton::clicked, this, [this] { XX_Speichern(); });
    connect(buttons.cancel, &QPushButton::clicked, this, [this] { XX_Schliessen(); });
}

void fSelektion::setParentObj(const std::shared_ptr<clsSELEKTIONENItem> &item)
{
    // XX_DataToForm dereferences the item, so null takes its own branch, which empties the pages
    // one by one.
    m_item = item;
    form().setItem(item);
    if (item) {
        XX_DataToForm();
    } else {
        m_general->binder().setItem(nullptr);
        m_simple->setParentObj(nullptr);
        m_levels->setParentObj(nullptr);
        m_picks->setParentObj(nullptr);
    }
}

void fSelektion::XX_DataToForm()
{
    m_general->binder().setItem(m_item);
    m_picks->setParentObj(m_item->Manuell());
    m_levels->setParentObj(m_item->Ebenen());
    m_simple->setParentObj(m_item);
    m_formel->setText(m_item->Formel(true));
    const int filter = m_item->FILTER();
    // With FilterSimple the simple tab is enabled and the complex one disabled; with FilterComplex
    // it is the reverse. Any other filter disables both.
    m_tabs->setTabEnabled(PageSimple, filter == FilterSimple);
    m_tabs->setTabEnabled(PageComplex, filter == FilterComplex);
    m_tabs->setTabEnabled(PagePicks, true);
    setWindowTitle(m_item->Status() == pattern::StatusNew ? QStringLiteral("Neue Selektion")
                                                          : QStringLiteral("Selektion bearbeiten"));
    // Comes after the pages have their data, so the lock applies to what they now show. It is set
    // for each item and thus also lifts an earlier lock.
    setReadOnly(m_item->KZSTANDARD());
}

void fSelektion::setReadOnly(bool value)
{
    EditDialog::setReadOnly(value);
    // A read-only selection can still be viewed and closed, but the save button is off.
    m_cmdSpeichern->setEnabled(!value);
    m_levels->setReadOnly(value);
    m_picks->setReadOnly(value);
}

void fSelektion::filterChanged(int typ)
{
    m_tabs->setTabEnabled(PageComplex, typ == FilterComplex);
    m_tabs->setTabEnabled(PagePicks, typ != FilterComplex);
    m_tabs->setTabEnabled(PageSimple, typ == FilterSimple);
    if (typ != FilterComplex)
        return;
    // The order matters: the simple page first writes its input into the selection and is cleared
    // only then, otherwise the input would be lost. That write may rebuild the levels, so the
    // complex page is given them afresh at the end.
    m_simple->DataToBapi();
    m_simple->clear();
    m_levels->setParentObj(m_item->Ebenen());
}

bool editSelection(const std::shared_ptr<clsSELEKTIONENItem> &item, QWidget *parent)
{
    fSelektion editor(parent);
    editor.setParentObj(item);
    // True only if the dialog was accepted; closing it any other way gives false.
    return platform::ShowModal(editor) == QDialog::Accepted;
}

} // namespace selectionscreens
