/*
 * Lists booking templates in a grid and lets the user create, edit, copy and delete them. New,
 * edited and copied templates all pass through editText, which runs the details dialog and then
 * removes from the list what was not saved. Editing, copying and deleting first ask chosen for the
 * current row, which tells the user when there is none. The window holds the collection it was
 * given, and a follower object refreshes the grid when the stored table changes.
 */
#include "accounting/masterdata/fFIBUBuchungstexte.h"

#include "accounting/masterdata/fFIBUBuchungstexteDetails.h"
#include "accounting/masterdata/MasterData.h"
#include "fibu/posting/clsFIBUBUCHUNGSVORLAGEN.h"
#include "fibu/posting/clsFIBUBUCHUNGSVORLAGENItem.h"
#include "forms/Layout.h"
#include "forms/RowGrid.h"
#include "lists/CollectionSource.h"
#include "members/MemberRows.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QTabWidget>

namespace accounting::masterdata {

namespace {

QPushButton *templateButton(QWidget *parent, const char *name, const char *caption)
{
    // Captions are read as UTF-8 because some contain umlauts, such as "Löschen"; the object names
    // are plain ASCII.
    auto *button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QLatin1String(name));
    // Qt makes push buttons in a dialog auto-default, so Enter in the grid could otherwise press
    // one of them.
    button->setAutoDefault(false);
    return button;
}

} // namespace

fFIBUBuchungstexte::fFIBUBuchungstexte(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fFIBUBuchungstexte"));
    setWindowTitle(QStringLiteral("Buchungsvorlagen"));
    QWidget *page = nullptr;
    // oneTab sets page, so it has to run before the grid is created on that page.
    QTabWidget *tabs = oneTab(this, QStringLiteral("Buchungsvorlagen"), page);
    m_grid = forms::newRowGrid(page);
    m_grid->AddColumn(clsFIBUBUCHUNGSVORLAGENItem::Prop::BUCHTEXT, QStringLiteral("Buchungstext")).setWidth(200);
    m_grid->AddColumn(clsFIBUBUCHUNGSVORLAGENItem::Prop::SOLLKONTO, QStringLiteral("Konto")).setVisible(false);
    // Sorted as numbers, since text order would put 1000 before 200.
    m_grid->AddColumn(clsFIBUBUCHUNGSVORLAGENItem::Prop::HABENKONTO, QStringLiteral("Gegenkonto"))
        .setSortType(platform::DataGridSortType::Numeric);
    auto &amount = m_grid->AddColumn(clsFIBUBUCHUNGSVORLAGENItem::Prop::BETRAG, QStringLiteral("Betrag"));
    amount.setFormat(QStringLiteral("##,###,##0.00"));
    amount.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    amount.setSortType(platform::DataGridSortType::Numeric);
    // STEUER is a column name of its own, not a property of the item; XX_DataToForm maps it to
    // NR_STEUER when it sets the source.
    m_grid->AddColumn(QStringLiteral("STEUER"), QStringLiteral("Steuer"))
        .setSortType(platform::DataGridSortType::Numeric);
    m_grid->setRowColors(QColor(255, 255, 191), QColor(176, 215, 193));
    m_grid->setAlternatingRowColors(true);
    forms::onRowDoubleClick(*m_grid, [this] { XX_Bearbeiten(); });
    forms::column(page, {forms::wide(m_grid)});

    QPushButton *neu = templateButton(this, "cmdNeu", "Neu");
    QPushButton *bearbeiten = templateButton(this, "cmdBearbeiten", "Bearbeiten");
    QPushButton *loeschen = templateButton(this, "cmdLoeschen", "Löschen");
    QPushButton *kopieren = templateButton(this, "cmdKopieren", "Kopieren");
    QPushButton *schliessen = templateButton(this, "cmdSchliessen", "Schließen");
    forms::column(this,
                  {forms::wide(tabs), forms::row({neu, bearbeiten, loeschen, kopieren, forms::stretch, schliessen})});
    connect(neu, &QPushButton::clicked, this, [this] { XX_Neuanlage(); });
    connect(bearbeiten, &QPushButton::clicked, this, [this] { XX_Bearbeiten(); });
    connect(loeschen, &QPushButton::clicked, this, [this] { XX_Loeschen(); });
    connect(kopieren, &QPushButton::clicked, this, [this] { XX_Kopieren(); });
    connect(schliessen, &QPushButton::clicked, this, &QDialog::accept);
    resize(640, 420);
}

fFIBUBuchungstexte::~fFIBUBuchungstexte() = default;

void fFIBUBuchungstexte::setParentObj(const std::shared_ptr<clsFIBUBUCHUNGSVORLAGEN> &texts)
{
    m_texts = texts;
    // The previous follower is removed before a new one is attached, so that only one refreshes
    // the grid.
    delete m_storedRows;
    m_storedRows = forms::followStoredRows(*m_grid, texts, {QStringLiteral("BUCHUNGSVORLAGEN")});
    XX_DataToForm();
}

void fFIBUBuchungstexte::XX_DataToForm()
{
    if (!m_texts) {
        m_grid->setSource(nullptr);
        return;
    }
    // The rule PositiveOnly applies to the tax number alone, so a template without a tax key does
    // not show a number there.
    m_grid->setSource(std::make_shared<lists::CollectionSource>(m_texts),
                      {{QStringLiteral("STEUER"), clsFIBUBUCHUNGSVORLAGENItem::Prop::NR_STEUER,
                        platform::DataGridCellRule::PositiveOnly}});
}

int fFIBUBuchungstexte::CurrentColIndex() const
{
    return forms::currentPosition(*m_grid);
}

std::shared_ptr<clsFIBUBUCHUNGSVORLAGENItem> fFIBUBuchungstexte::chosen()
{
    // Positions count from 1, and 0 means that no row is current. Item is therefore asked only for
    // a positive position.
    const int position = CurrentColIndex();
    if (m_texts && position > 0)
        return m_texts->Item(position);
    platform::MsgBox(QStringLiteral("Es wurde kein Buchungstext ausgewählt."), platform::vbInformation,
                     QStringLiteral("Hinweis"));
    return nullptr;
}

void fFIBUBuchungstexte::editText(const std::shared_ptr<clsFIBUBUCHUNGSVORLAGENItem> &text)
{
    // The dialog's result is not needed here, because the clean-up below runs whether it saved or
    // not.
    editModally<fFIBUBuchungstexteDetails>(this, text);
    // What the dialog left unsaved (a new or copied template given up) leaves the list; what it saved the list
    // shows by following its table.
    forms::dropUnsavedEdit(*text, *m_texts, *m_grid);
}

void fFIBUBuchungstexte::XX_Neuanlage()
{
    // The new template joins the collection before the dialog opens, and editText takes it out
    // again if the user gives up.
    if (m_texts)
        editText(m_texts->Add(pattern::StatusNew));
}

void fFIBUBuchungstexte::XX_Bearbeiten()
{
    if (const auto text = chosen())
        editText(text);
}

void fFIBUBuchungstexte::XX_Kopieren()
{
    // Only the check and its message are wanted from chosen; the copy is made from the row's
    // position, not from the item.
    if (!chosen())
        return;
    // The cast is not checked at run time, so it relies on this collection copying only its own
    // item type. Without a copy no dialog opens.
    const auto copy = std::static_pointer_cast<clsFIBUBUCHUNGSVORLAGENItem>(
        m_texts->CreateCopy(m_texts.get(), CurrentColIndex(), true));
    if (copy)
        editText(copy);
}

void fFIBUBuchungstexte::XX_Loeschen()
{
    const auto text = chosen();
    // The second button, "No", is the default, so pressing Enter by habit does not delete
    // anything. The short-circuit keeps the question from appearing when no row was chosen.
    if (!text || platform::MsgBox(QStringLiteral("Buchungstext wirklich löschen?"),
                                  platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                                  QStringLiteral("Frage")) != platform::vbYes)
        return;
    // The deletion works by position like the copy, and it is given the master-data right to test.
    members::deleteListRow(*m_texts, CurrentColIndex(), *m_grid, RechtStammdaten);
}

} // namespace accounting::masterdata
