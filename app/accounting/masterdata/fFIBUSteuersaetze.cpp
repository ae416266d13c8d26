/*
 * Lists the tax keys of a fiscal year and starts their editing, deletion and printing.
 * `setParentObj` stores the collection and registers `XX_DataToForm`, which supplies the grid with
 * rows, a readable tax kind and a first sort order. The bar's handlers work on the chosen row and
 * pass the outcome of the modal details dialog to `afterEdit`. Deletion is refused for keys that
 * are in use or standard. "Abbrechen" drops unsaved rows before it closes the dialog, while "OK"
 * just closes it.
 */
#include "accounting/masterdata/fFIBUSteuersaetze.h"

#include "accounting/masterdata/fFIBUSTEUERSCHLUESSELDETAILS.h"
#include "accounting/masterdata/MasterData.h"
#include "accounting/masterdata/MasterList.h"
#include "controls/DialogButtons.h"
#include "fibu/masterdata/clsFIBUSTEUERSAETZE.h"
#include "fibu/masterdata/clsFIBUSTEUERSAETZEItem.h"
#include "forms/Layout.h"
#include "forms/RowGrid.h"
#include "lists/CollectionSource.h"
#include "members/MemberRows.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>

namespace accounting::masterdata {

namespace {

// The buttons stand in the same order as the four handlers in the constructor's initialiser;
// change both together.
const members::ToolbarButton taxKeyButtons[4] = {{"NEW", "Neu", "Neuer Datensatz"},
                                                 {"PROP", "Eigenschaften", "Eigenschaften"},
                                                 {"DEL", "Löschen", "Datensatz löschen"},
                                                 {"PRINT", "Drucken", "Stammdatenliste drucken"}};

// Returns nothing, so a handler can show the message and leave in one `return` statement. The text
// is read as UTF-8 because the messages contain umlauts.
void hinweis(const char *text)
{
    platform::MsgBox(QString::fromUtf8(text), platform::vbInformation, QStringLiteral("Hinweis"));
}

} // namespace

// The list is created in the initialiser, so `m_list` can be used from the first line of the body.
// Its handlers run only on a click, when the dialog is complete.
fFIBUSteuersaetze::fFIBUSteuersaetze(QWidget *parent)
    : QDialog(parent), m_list(new MasterList(QStringLiteral("bapiFIBUSTEUERSAETZEGRID"), taxKeyButtons,
                                             {[this] { XX_Neuanlage(); }, [this] { XX_ShowProperties(); },
                                              [this] { XX_Loeschen(); }, [this] { XX_DoPrint(); }},
                                             this))
{
    setObjectName(QStringLiteral("fFIBUSteuersaetze"));
    setWindowTitle(QStringLiteral("Steuersätze"));
    platform::DataGrid *grid = m_list->Grid();
    // "KURZBEZ" is only the column's key here; `XX_DataToForm` maps it to the key's number `NR`.
    // Hence the numeric sort, which puts 9 before 10.
    grid->AddColumn(QStringLiteral("KURZBEZ"), QStringLiteral("Kurzbez."))
        .setSortType(platform::DataGridSortType::Numeric);
    // Rates are shown with two decimals and right-aligned, so the decimal places stand below each
    // other, and are sorted by value.
    auto &rate = grid->AddColumn(clsFIBUSTEUERSAETZEItem::Prop::PROZENTSATZ, QStringLiteral("Prozentsatz"));
    rate.setFormat(QStringLiteral("##,###,##0.00"));
    rate.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rate.setSortType(platform::DataGridSortType::Numeric);
    grid->AddColumn(clsFIBUSTEUERSAETZEItem::Prop::ART, QStringLiteral("Berechnung"));
    grid->AddColumn(clsFIBUSTEUERSAETZEItem::Prop::USTKONTO, QStringLiteral("Sammelkonto"));
    grid->AddColumn(clsFIBUSTEUERSAETZEItem::Prop::BEZEICHNUNG, QStringLiteral("Bezeichnung")).setWidth(167);
    // The column shows the text computed in `XX_DataToForm`, not the stored number.
    grid->AddColumn(clsFIBUSTEUERSAETZEItem::Prop::TYP, QStringLiteral("Steuerart")).setWidth(120);
    grid->setRowColors(QColor(255, 255, 191), QColor(176, 215, 193));
    grid->setAlternatingRowColors(true);

    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("OK"), QStringLiteral("cmdSpeichern"));
    forms::column(this, {forms::group(QStringLiteral("Details"), {forms::wide(m_list)}),
                         QStringLiteral("Beispiel zu den Prozentarten:"),
                         QStringLiteral("- 16 von Hundert (v.H.) sind 16 Einheiten, die zum Hundert hinzukommen"),
                         QStringLiteral("- 16 im Hundert (i.H.) sind im Hundert enthalten, also 16 x (100/116) = "
                                        "13,79 ..... Einheiten"),
                         buttons.row});
    // Accepting writes nothing itself; saving happens in the details dialog and the list.
    connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);
    // The unsaved rows are dropped first, so the collection is already back to its stored state
    // when the caller sees the dialog rejected.
    connect(buttons.cancel, &QPushButton::clicked, this, [this] {
        XX_Abbrechen();
        reject();
    });
    resize(760, 480);
}

// `m_keys` is set before `setRows`, because the callback handed over there reads it.
void fFIBUSteuersaetze::setParentObj(const std::shared_ptr<clsFIBUSTEUERSAETZE> &keys)
{
    m_keys = keys;
    m_list->setRows(keys, {QStringLiteral("STEUERSAETZE")}, [this] { XX_DataToForm(); });
}

// Builds a fresh source over the collection each time it runs; without a collection the grid is
// left with no source.
void fFIBUSteuersaetze::XX_DataToForm()
{
    platform::DataGrid *grid = m_list->Grid();
    if (!m_keys) {
        grid->setSource(nullptr);
        return;
    }
    auto source = std::make_shared<lists::CollectionSource>(m_keys);
    source->addField<clsFIBUSTEUERSAETZEItem>(QStringLiteral("Steuerart"),
                                              [](const clsFIBUSTEUERSAETZEItem &key) -> QString {
                                                  // Kind 1 gives "Umsatzsteuer" and 2 "Vorsteuer"; any
                                                  // other number leaves the cell empty.
                                                  return key.TYP() == 1   ? QStringLiteral("Umsatzsteuer")
                                                         : key.TYP() == 2 ? QStringLiteral("Vorsteuer")
                                                                          : QString();
                                              });
    // Maps two column keys to other sources: "KURZBEZ" reads the number and "TYP" the computed
    // text.
    grid->setSource(source, {{QStringLiteral("KURZBEZ"), clsFIBUSTEUERSAETZEItem::Prop::NR},
                             {QStringLiteral("TYP"), QStringLiteral("Steuerart")}});
    // Sorting by number is only the starting order. Once the grid has a sort key, a refresh keeps
    // it and adds no second one.
    if (grid->SortKeys().empty())
        grid->AddSortKey(QStringLiteral("KURZBEZ"));
}

// The key joins the collection with the status new before the dialog opens; `afterEdit` then gets
// the dialog's result to deal with a row that was not saved.
void fFIBUSteuersaetze::XX_Neuanlage()
{
    if (!m_keys)
        return;
    const auto key = m_keys->Add(pattern::StatusNew);
    m_list->afterEdit(*key, *m_keys, editModally<fFIBUSTEUERSCHLUESSELDETAILS>(this, key));
}

void fFIBUSteuersaetze::XX_ShowProperties()
{
    // A position of 0 or less means that no row is chosen, and must not reach `Item`.
    const int position = m_list->CurrentColIndex();
    if (!m_keys || position <= 0)
        return;
    const auto key = m_keys->Item(position);
    // The dialog runs while the arguments are evaluated, so `afterEdit` sees the key as the dialog
    // left it.
    m_list->afterEdit(*key, *m_keys, editModally<fFIBUSTEUERSCHLUESSELDETAILS>(this, key));
}

void fFIBUSteuersaetze::XX_Loeschen()
{
    const int position = m_list->CurrentColIndex();
    // The question comes last in the condition, so it is not asked without a chosen row.
    if (!m_keys || position <= 0 || !members::confirmRowDeletion())
        return;
    const auto key = m_keys->Item(position);
    // Use is tested before the standard mark, so a standard key that has bookings gets the message
    // about bookings.
    if (key->KZinUSE())
        return hinweis("Für Buchungen verwendete Steuerschlüssel können nicht gelöscht werden.");
    if (key->KZisSTANDARD())
        return hinweis("Dies ist ein Standardeintrag und kann somit nicht gelöscht werden.");
    // Reached only by a confirmed key that is neither used nor standard.
    members::deleteListRow(*m_keys, position, *m_list->Grid(), RechtStammdaten);
}

void fFIBUSteuersaetze::XX_DoPrint()
{
    printMasterList(QStringLiteral("Steuersätze"), QStringLiteral("Steuersätze"), *m_list->Grid());
}

// Works in memory on the whole collection, not just the chosen row, and does nothing when no
// collection was set.
void fFIBUSteuersaetze::XX_Abbrechen()
{
    if (m_keys)
        forms::dropUnsavedRows(*m_keys);
}

} // namespace accounting::masterdata
