/*
 * Edits one free list on a layout page and a columns page, and prints or exports it from the same
 * window. setParentObj distributes the list to the form and to both pages. Printing and exporting
 * first write the pages into the list object, so the output contains what is on screen even before
 * it is saved. The window is disabled while a document or file is being built, which keeps the
 * user from changing the list meanwhile.
 */
#include "selection/fListe.h"

#include "controls/DialogButtons.h"
#include "forms/Layout.h"
#include "forms/RechtePruefung.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "selection/bapiLISTE.h"
#include "selection/bapiLISTEN_SPALTEN.h"
#include "selection/FreeListExport.h"
#include "selection/FreeListPrint.h"
#include "shell/clsDatenbank.h"
#include "shell/fMDI.h"
#include "spooler/clsDruckspooler.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/selection/clsFREIELISTEN_SPALTEN.h"
#include "tavoro/selection/clsFREIELISTENItem.h"

#include <QMenu>
#include <QTabWidget>

namespace selectionscreens {

namespace {

// The right that cmdAnzeigen asks for before it offers an export.
constexpr qint16 rightExport = 117;

} // namespace

fListe::fListe(QWidget *parent) : EditDialog(QStringLiteral("fListe"), parent)
{
    setWindowTitle(QStringLiteral("Liste"));
    resize(760, 640);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("C1Tab"));
    m_layout = new bapiLISTE(m_tabs);
    m_columns = new bapiLISTEN_SPALTEN(m_tabs);
    m_tabs->addTab(m_layout, QStringLiteral("Layout"));
    m_tabs->addTab(m_columns, QStringLiteral("Spalten"));
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("Speichern"), QStringLiteral("cmdSpeichern"));
    buttons.cancel->setText(QString::fromUtf8("Schließen"));
    m_cmdAnzeigen = new QPushButton(QStringLiteral("Exportieren"), this);
    m_cmdAnzeigen->setObjectName(QStringLiteral("cmdAnzeigen"));
    auto *print = new QPushButton(QStringLiteral("Drucken"), this);
    print->setObjectName(QStringLiteral("cmdDrucken"));
    // Both buttons are inserted at index 0, so the later one ends up first: "Exportieren", then
    // "Drucken", then the rest of the row.
    buttons.row->insertWidget(0, print);
    buttons.row->insertWidget(0, m_cmdAnzeigen);
    forms::column(this, {forms::wide(m_tabs), buttons.row});

    // The pages are registered with the columns first, the same order that writePages uses.
    form().addPage(*m_columns);
    form().addPage(m_layout->binder());
    // A new list asks before it is dropped only once something was typed into it or a column was added: a list
    // opened and closed untouched has nothing to keep.
    form().setAfterSave([this] { m_columns->updateSortButton(); });
    // Every key is looked up on the layout page, so its tab is brought forward first; a field on a
    // hidden tab could not take the focus.
    form().setGoToField([this](const QString &key) {
        m_tabs->setCurrentIndex(0);
        m_layout->binder().goToField(key);
    });
    connect(buttons.ok, &QPushButton::clicked, this, [this] { form().save(); });
    connect(buttons.cancel, &QPushButton::clicked, this, [this] { XX_Schliessen(); });
    connect(print, &QPushButton::clicked, this, &fListe::cmdDrucken);
    connect(m_cmdAnzeigen, &QPushButton::clicked, this, &fListe::cmdAnzeigen);
}

// Null is accepted: the form and both pages are then given null, while title and lock stay as they
// were.
void fListe::setParentObj(const std::shared_ptr<clsFREIELISTENItem> &list)
{
    m_list = list;
    form().setItem(list);
    m_layout->setParentObj(list);
    m_columns->setParentObj(list ? list->Spalten() : nullptr);
    if (list) {
        setWindowTitle(list->Status() == pattern::StatusNew ? QStringLiteral("Neue Liste")
                                                            : QStringLiteral("Liste bearbeiten"));
        // Columns of a standard list can't be edited. The value is set for every list, so a page
        // locked for one list is released when an ordinary one follows.
        m_columns->setReadOnly(list->KZSTANDARD());
    }
}

// Changes the list object in memory only; it does not call the form's save.
void fListe::writePages()
{
    m_columns->DataToBapi();
    m_layout->binder().write();
}

void fListe::cmdDrucken()
{
    // The spooler belongs to the frame's database. If frame, database or spooler is absent,
    // nothing is printed and the pages stay unwritten.
    fMDI *frame = shell::CurrentFrame();
    clsDruckspooler *spooler = frame && frame->Datenbank() ? frame->Datenbank()->Drucker() : nullptr;
    if (!m_list || !spooler)
        return;
    writePages();
    // All early returns lie above this line, so each disabling is matched by the enabling at the
    // end.
    setEnabled(false);
    buildFreeListDocument(*m_list, *spooler, this);
    spooler->Preview();
    setEnabled(true);
}

void fListe::cmdAnzeigen()
{
    if (!forms::RechtPruefen(basAllgemein::currentApplication(), rightExport))
        return;
    // The menu can live on the stack because exec blocks until it is closed; the chosen export is
    // started through the triggered signal.
    QMenu menu(this);
    QAction *list = menu.addAction(QStringLiteral("Als Listenausdruck exportieren"));
    list->setObjectName(QStringLiteral("mnuPopUpExcel"));
    QAction *merge = menu.addAction(QString::fromUtf8("Als Steuerdatei für Serienbriefe exportieren"));
    merge->setObjectName(QStringLiteral("mnuPopUpWord"));
    connect(list, &QAction::triggered, this, [this] { exportAs(false); });
    connect(merge, &QAction::triggered, this, [this] { exportAs(true); });
    // The point (width, 0) is the button's upper right corner, so the menu opens beside the button
    // and doesn't cover it.
    menu.exec(m_cmdAnzeigen->mapToGlobal(QPoint(m_cmdAnzeigen->width(), 0)));
}

void fListe::exportAs(bool mergeControl)
{
    const QString question = mergeControl
                                 ? QStringLiteral("Möchten Sie diese Liste nach Word als Serienbriefdatei exportieren?")
                                 : QStringLiteral("Möchten Sie diese Liste nach Excel exportieren?");
    if (platform::MsgBox(question, platform::vbYesNo | platform::vbQuestion, QStringLiteral("Frage")) !=
        platform::vbYes)
        return;
    fMDI *frame = shell::CurrentFrame();
    // Without a database the start folder is empty and the file dialog chooses where to open.
    const QString folder = frame && frame->Datenbank() ? frame->Datenbank()->PfadEXPORT : QString();
    const QString path = platform::GetSaveFileName(QStringLiteral("Exportdatei speichern unter"), folder,
                                                   QStringLiteral("Exportdateien (*.csv)"));
    // An empty path means the dialog was cancelled; the pages haven't been written at that point.
    if (path.isEmpty())
        return;
    writePages();
    setEnabled(false);
    exportFreeList(*m_list, path, mergeControl ? FreeListExportKind::MergeControl : FreeListExportKind::List, this);
    setEnabled(true);
}

// Returns after the editor has closed and reports no result, so callers have to check the item
// itself for unsaved changes.
void editFreeList(const std::shared_ptr<clsFREIELISTENItem> &list, QWidget *parent)
{
    fListe editor(parent);
    editor.setParentObj(list);
    platform::ShowModal(editor);
}

} // namespace selectionscreens
