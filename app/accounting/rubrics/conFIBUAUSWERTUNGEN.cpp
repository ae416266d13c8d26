/*
 * Fills two grids with the evaluation definitions of the open fiscal year. SetParentObj looks up
 * the current client in the application and hands it to setParentObj, which stores it and starts
 * the loading. The client only decides whether loading starts: the definitions themselves come
 * from the year the application has open at that moment. Reload repeats the same loading under the
 * wait indicator.
 */
#include "accounting/rubrics/conFIBUAUSWERTUNGEN.h"

#include "accounting/AccountingStatusbar.h"
#include "accounting/masterdata/MasterData.h"
#include "fibu/masterdata/clsFIBUAUSWERTUNGEN.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "forms/Layout.h"
#include "forms/RowGrid.h"
#include "lists/CollectionSource.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/MessageBoxes.h"
#include "platform/WaitIndicator.h"
#include "shell/ContentFrameSettings.h"

#include <QGroupBox>
#include <QToolBar>

namespace accounting::rubrics {

namespace {

// Builds one of the two grids with a single name column. The constructor passes no parent, as the
// frames that take the grids do not exist yet.
platform::DataGrid *definitionGrid(QWidget *parent, const QString &name)
{
    platform::DataGrid *grid = forms::newRowGrid(parent);
    grid->setObjectName(name);
    grid->AddColumn(clsFIBUBUCHUNGSJAHRItem::Prop::NAME, QStringLiteral("Name")).setWidth(360);
    return grid;
}

void showDefinitions(platform::DataGrid &grid, const std::shared_ptr<clsFIBUAUSWERTUNGEN> &definitions)
{
    // Without a collection the grid keeps the source it has.
    if (!definitions)
        return;
    // The grid gets a new source on each load, and Refetch then makes it read the rows from that
    // source.
    grid.setSource(std::make_shared<lists::CollectionSource>(definitions));
    grid.Refetch();
}

} // namespace

conFIBUAUSWERTUNGEN::conFIBUAUSWERTUNGEN(QWidget *parent)
    : ContentControl(parent), m_standard(definitionGrid(nullptr, QStringLiteral("GridEXFest"))),
      m_own(definitionGrid(nullptr, QStringLiteral("GridEXFrei")))
{
    setObjectName(QStringLiteral("conFIBUAUSWERTUNGEN"));
    auto *standardFrame = new QGroupBox(QStringLiteral("Standardauswertungen"), this);
    // The frame becomes the grid's parent and thereby its owner.
    m_standard->setParent(standardFrame);
    forms::column(standardFrame, {forms::wide(m_standard)});
    auto *ownFrame = new QGroupBox(QStringLiteral("Eigene Auswertungen"), this);
    m_own->setParent(ownFrame);
    // The own evaluations are not yet defined here: their buttons wait for that.
    auto *toolbar = new QToolBar(ownFrame);
    toolbar->setObjectName(QStringLiteral("Toolbar"));
    // Pairs of object name and caption. The captions contain an umlaut and are therefore decoded
    // as UTF-8, while the names are plain ASCII.
    const std::pair<const char *, const char *> buttons[] = {{"NEW", "Neuer Datensatz"},
                                                             {"PROP", "Eigenschaften"},
                                                             {"DEL", "Datensatz löschen"},
                                                             {"PRINT", "Stammdatenliste drucken"}};
    for (const auto &[key, tip] : buttons) {
        QAction *button = toolbar->addAction(QString::fromUtf8(tip));
        button->setObjectName(QLatin1String(key));
        button->setEnabled(false);
    }
    forms::column(ownFrame, {toolbar, forms::wide(m_own)});
    forms::column(this, {forms::wide(standardFrame), forms::wide(ownFrame)});
}

void conFIBUAUSWERTUNGEN::SetParentObj()
{
    clsFIBUApplication *root = accounts::cashbook::accountingRoot();
    const std::shared_ptr<clsFIBUMANDANTENItem> client = root ? root->MyMandant() : nullptr;
    // Without a client the user is told to open the overview, and the client stored earlier stays
    // in place.
    if (!client) {
        platform::MsgBox(QStringLiteral("Es konnte kein Mandant ermittelt werden. Bitte öffnen Sie die Übersicht um "
                                        "weiterverfahren zu können."),
                         platform::vbInformation, QStringLiteral("Hinweis"));
        return;
    }
    setParentObj(client);
}

void conFIBUAUSWERTUNGEN::setParentObj(const std::shared_ptr<clsFIBUMANDANTENItem> &client)
{
    m_client = client;
    // A null client is stored too, but it leaves the grids as they were.
    if (client)
        XX_DataToForm();
}

void conFIBUAUSWERTUNGEN::XX_DataToForm()
{
    // The open year is asked for on every call and not kept, so a Reload after a change of year
    // shows the definitions of the new one.
    clsFIBUApplication *root = accounts::cashbook::accountingRoot();
    const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year = root ? root->MyBuchungsjahr() : nullptr;
    if (!year)
        return;
    showDefinitions(*m_standard, year->AuswertungenFest());
    showDefinitions(*m_own, year->AuswertungenFrei());
}

void conFIBUAUSWERTUNGEN::Reload()
{
    // XX_DataToForm may return early without a year; as it returns to here, the indicator is
    // hidden in that case too.
    platform::ShowBitteWarten();
    XX_DataToForm();
    platform::HideBitteWarten();
}

void conFIBUAUSWERTUNGEN::ApplyMenu(qint16 ProgKey)
{
    shell::ApplyViewOnlyMenu(ProgKey);
}

void conFIBUAUSWERTUNGEN::ApplyStatusbar()
{
    applyAccountingStatusbar();
}

} // namespace accounting::rubrics
