/*
 * Fills a grid with the assets of the current fiscal year, totals their book values and runs the
 * commands offered by buttons and context menu. XX_Laden walks from the application root over
 * client and fiscal year to the asset collection, setParentObj ties the grid to that collection,
 * and XX_DataToForm rebuilds the rows and the total from it. Editing and deleting address an asset
 * by its 1-based position in the collection and end by drawing the list again. Printing goes
 * through functions that setAssetPrinters installs, so a print command without its function does
 * nothing.
 */
#include "accounting/assets/conFIBUANLAGEN.h"

#include "accounting/AccountingStatusbar.h"
#include "accounting/assets/AssetRun.h"
#include "accounting/assets/fFIBUAnlagenDetails.h"
#include "accounting/masterdata/MasterData.h"
#include "accounting/window/ClientCommands.h"
#include "fibu/posting/clsFIBUANLAGEN.h"
#include "fibu/posting/clsFIBUANLAGENItem.h"
#include "fibu/posting/clsFIBUANLAGENZUABGAENGE.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "forms/Layout.h"
#include "forms/RowGrid.h"
#include "lists/CollectionSource.h"
#include "members/MemberRows.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/HookRegistry.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "platform/WaitIndicator.h"
#include "shell/ContentRegistry.h"
#include "shell/fMDI.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace accounting::assets {

namespace {

// Either function in here can be empty, which is why each print command tests the one it needs
// before calling it.
struct AssetHooks
{
    AssetPrinters printers;
};
using AssetHookRegistry = platform::HookRegistry<AssetHooks>;

const QString amountColumnPattern = QStringLiteral("###,###,##0.00");

// The object name is read as Latin-1 and the caption as UTF-8, because captions carry umlauts:
// "Löschen" read as Latin-1 would show two characters in place of the ö.
QPushButton *listButton(QWidget *parent, const char *name, const char *caption)
{
    auto *button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QLabel *heading(QWidget *parent, const char *name, const char *caption)
{
    auto *label = new platform::PlainLabel(QString::fromUtf8(caption), parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// The entry is added to the grid's own action list, from which Qt builds the context menu. The
// order of the calls in the constructor is therefore the order of the menu.
QAction *menuEntry(QWidget *grid, const char *name, const char *caption)
{
    auto *entry = new QAction(QString::fromUtf8(caption), grid);
    entry->setObjectName(QLatin1String(name));
    grid->addAction(entry);
    return entry;
}

void separator(QWidget *grid)
{
    auto *line = new QAction(grid);
    line->setSeparator(true);
    grid->addAction(line);
}

} // namespace

conFIBUANLAGEN::conFIBUANLAGEN(QWidget *parent) : ContentControl(parent)
{
    setObjectName(QStringLiteral("conFIBUANLAGEN"));
    setReadOnly(false);
    m_grid = forms::newRowGrid(this);
    auto &done = m_grid->AddColumn(clsFIBUANLAGENItem::Prop::KZFORTSCHREIBUNG);
    done.setColumnType(platform::DataGridColumnType::CheckBox);
    done.setWidth(33);
    // NR is a key of the list alone; XX_DataToForm supplies a field of the same name from the
    // inventory number. The numeric sort puts 9 before 10, which a sort by text would reverse.
    m_grid->AddColumn(QStringLiteral("NR"), QStringLiteral("Nummer")).setSortType(platform::DataGridSortType::Numeric);
    m_grid->AddColumn(clsFIBUANLAGENItem::Prop::BEZEICHNUNG, QStringLiteral("Bezeichnung")).setWidth(233);
    // Account numbers as the chart shows them: 0300, not 300.
    for (const auto &[account, caption] : {std::pair{clsFIBUANLAGENItem::Prop::BILANZKONTO, "Bilanzkonto"},
                                           std::pair{clsFIBUANLAGENItem::Prop::GUVKONTO, "GuV-Konto"}}) {
        platform::DataGridColumn &column = m_grid->AddColumn(account, QLatin1String(caption));
        column.setSortType(platform::DataGridSortType::Numeric);
        column.setFormat(QStringLiteral("0000"));
    }
    m_grid->AddColumn(clsFIBUANLAGENItem::Prop::ANSCHAFFUNG_AM, QStringLiteral("Anschaffung am"))
        .setSortType(platform::DataGridSortType::Date);
    // PREIS and BUCHWERT are column keys, not properties of the asset. XX_DataToForm maps them to
    // ANSCHAFFUNG_PREIS and BUCHWERT3112, so a key renamed here must be renamed there too.
    for (const auto &[key, caption] :
         {std::pair{"PREIS", "Anschaffungspreis"}, std::pair{"BUCHWERT", "Buchwert zum 31.12"}}) {
        auto &amount = m_grid->AddColumn(QLatin1String(key), QString::fromUtf8(caption));
        amount.setWidth(133);
        amount.setFormat(amountColumnPattern);
        amount.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        amount.setSortType(platform::DataGridSortType::Numeric);
    }
    forms::onRowDoubleClick(*m_grid, [this] { XX_Bearbeiten(); });

    // Without this policy Qt would not show the actions added below as a context menu.
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(menuEntry(m_grid, "mnuPopUpNeu", "Neu ..."), &QAction::triggered, this, [this] { XX_Neu(); });
    connect(menuEntry(m_grid, "mnuPopUpBearbeiten", "Bearbeiten ..."), &QAction::triggered, this,
            [this] { XX_Bearbeiten(); });
    connect(menuEntry(m_grid, "mnuPopUpLoeschen", "Löschen ..."), &QAction::triggered, this, [this] { XX_Loeschen(); });
    separator(m_grid);
    connect(menuEntry(m_grid, "mnuPopUpFortschreibung", "Fortschreibung ..."), &QAction::triggered, this,
            [this] { XX_Fortschreibung(); });
    separator(m_grid);
    connect(menuEntry(m_grid, "mnuPopUpKarteiblattDrucken", "Karteiblatt drucken ..."), &QAction::triggered, this,
            [this] { XX_Karteiblatt(); });
    connect(menuEntry(m_grid, "mnuPopUpAlleKarteiblaetterDrucken", "Alle Karteiblätter drucken ..."),
            &QAction::triggered, this, [this] { XX_AlleKarteiblaetter(); });
    connect(menuEntry(m_grid, "mnuPopUpAnlagenspiegelDrucken", "Anlagenspiegel drucken ..."), &QAction::triggered, this,
            [this] { XX_Anlagenspiegel(); });

    QPushButton *neu = listButton(this, "cmdNeu", "Neu");
    QPushButton *bearbeiten = listButton(this, "cmdBearbeiten", "Bearbeiten");
    QPushButton *loeschen = listButton(this, "cmdLoeschen", "Löschen");
    QPushButton *karteiblatt = listButton(this, "cmdPrintKarteiblatt", "Karteiblatt");
    QPushButton *alleKarteiblaetter = listButton(this, "cmdPrintAlleKarteiblaetter", "Alle Karteiblätter");
    QPushButton *anlagenspiegel = listButton(this, "cmdPrintAnlagenspiegel", "Anlagenspiegel");
    QPushButton *fortschreibung = listButton(this, "cmdFortschreibung", "Fortschreibung");
    QPushButton *naechstesJahr = listButton(this, "cmdInsNaechsteBJ", "Übertragen ins nächste BJ");
    m_lblSUMME = heading(this, "lblSUMME", "SUMME");
    auto *beschreibung =
        heading(this, "lblBeschriftung",
                "Im oberen Teil können Sie eine Anlage erstellen. Jede Anlage wird einzeln aufgelistet "
                "und kann in der Tabellarischen Ansicht sortiert werden, Weitere Informationen über die "
                "Anlagen erhalten Sie unter dem Punkt \"Bearbeiten\".");
    beschreibung->setWordWrap(true);
    forms::column(
        this,
        {forms::wide(m_grid),
         forms::row(
             {forms::column(nullptr,
                            {heading(this, "lblAnlagen", "Anlagen:"), forms::row({neu, bearbeiten, loeschen})}),
              forms::column(nullptr, {heading(this, "lblDrucken", "Drucken:"),
                                      forms::row({karteiblatt, alleKarteiblaetter, anlagenspiegel, fortschreibung})}),
              forms::stretch, m_lblSUMME}),
         forms::row({forms::column(nullptr, {heading(this, "lblUebertragung", "Übertragen:"), naechstesJahr}),
                     forms::stretch}),
         beschreibung});
    connect(neu, &QPushButton::clicked, this, [this] { XX_Neu(); });
    connect(bearbeiten, &QPushButton::clicked, this, [this] { XX_Bearbeiten(); });
    connect(loeschen, &QPushButton::clicked, this, [this] { XX_Loeschen(); });
    connect(karteiblatt, &QPushButton::clicked, this, [this] { XX_Karteiblatt(); });
    connect(alleKarteiblaetter, &QPushButton::clicked, this, [this] { XX_AlleKarteiblaetter(); });
    connect(anlagenspiegel, &QPushButton::clicked, this, [this] { XX_Anlagenspiegel(); });
    connect(fortschreibung, &QPushButton::clicked, this, [this] { XX_Fortschreibung(); });
    // The carry-over is a free function and not a method of the register; unlike the depreciation
    // run, it is not followed by a reload of the list here.
    connect(naechstesJahr, &QPushButton::clicked, this, [this] { InsNaechsteBJ(this); });
}

void conFIBUANLAGEN::SetParentObj()
{
    XX_Laden();
}

// Client and year are read only after MandantWaehlen has returned, since that call may have set a
// client. If root, client or year is still missing, the collection is null and setParentObj
// empties the list instead of leaving the assets of an earlier client on screen.
void conFIBUANLAGEN::XX_Laden()
{
    clsFIBUApplication *root = accounts::cashbook::accountingRoot();
    if (root && !root->MyMandant())
        window::MandantWaehlen(this);
    const auto client = root ? root->MyMandant() : nullptr;
    const auto year = client ? root->MyBuchungsjahr() : nullptr;
    setParentObj(year ? year->Anlagen() : nullptr);
    window::hintExampleClient(client.get());
}

void conFIBUANLAGEN::Reload()
{
    // The wait display is switched on and off by hand, so a return added between the two calls
    // would leave it showing.
    platform::ShowBitteWarten();
    XX_Laden();
    platform::HideBitteWarten();
}

void conFIBUANLAGEN::ApplyMenu(qint16 ProgKey)
{
    applyAccountingMenu(ProgKey, false);
}

void conFIBUANLAGEN::ApplyStatusbar()
{
    applyAccountingStatusbar();
}

// Binds the register to another collection, or to none when the pointer is null. Every change of
// client or year comes through here by way of XX_Laden.
void conFIBUANLAGEN::setParentObj(const std::shared_ptr<clsFIBUANLAGEN> &assets)
{
    m_assets = assets;
    // The old follower must go before a new one is made; otherwise changes to the previous
    // collection would still redraw this list. The QPointer turns null with the deletion, so a
    // null collection leaves no stale pointer, and deleting a null one is harmless.
    delete m_storedRows;
    if (assets)
        m_storedRows =
            forms::followStoredRows(*m_grid, assets, {QStringLiteral("ANLAGEN")}, [this] { XX_DataToForm(); });
    XX_DataToForm();
}

// Draws the list and the total from m_assets without loading anything. A new source replaces the
// old one on each call, so it can be called after any change to the collection.
void conFIBUANLAGEN::XX_DataToForm()
{
    money::Amount total;
    if (!m_assets) {
        m_grid->setSource(nullptr);
    } else {
        auto source = std::make_shared<lists::CollectionSource>(m_assets);
        source->addField<clsFIBUANLAGENItem>(QStringLiteral("NR"), [](const clsFIBUANLAGENItem &asset) {
            return QString::number(asset.INVENTARNUMMER());
        });
        // The pairs connect column keys to properties wherever the two names differ. PositiveOnly
        // is a rule for the cells; the total below does not apply it and adds every book value,
        // zero or negative ones too.
        m_grid->setSource(source, {{QStringLiteral("ANSCHAFFUNG_AM"), clsFIBUANLAGENItem::Prop::ANSCHAFFUNG_AM,
                                    platform::DataGridCellRule::PositiveOnly},
                                   {QStringLiteral("PREIS"), clsFIBUANLAGENItem::Prop::ANSCHAFFUNG_PREIS,
                                    platform::DataGridCellRule::PositiveOnly},
                                   {QStringLiteral("BUCHWERT"), clsFIBUANLAGENItem::Prop::BUCHWERT3112,
                                    platform::DataGridCellRule::PositiveOnly}});
        // Positions in the collection run from 1 to CountAll() inclusive. Each book value becomes
        // an Amount before it is added, so the sum is not carried in floating point.
        for (int position = 1; position <= m_assets->CountAll(); ++position)
            total += money::Amount::fromDouble(m_assets->Item(position)->BUCHWERT3112());
    }
    // The total starts at zero, so the caption is also set when there is no collection, replacing
    // the sum of the previous one.
    m_lblSUMME->setText(QStringLiteral("BUCHWERT: ") + total.format(QStringLiteral("##,###,##0.00")));
}

// Returns the row's position, not a column, despite its name. Callers treat zero and below as no
// current row and must test for that before they pass it to Item().
qint16 conFIBUANLAGEN::CurrentColIndex() const
{
    return forms::currentPosition(*m_grid);
}

// Edits a new and an existing asset alike; the asset must already belong to m_assets. The dialog
// works on the asset itself, so a cancelled edit has to be undone here: first its unsaved
// additions and disposals, then the asset.
void conFIBUANLAGEN::editAsset(const std::shared_ptr<clsFIBUANLAGENItem> &asset)
{
    if (!masterdata::editModally<fFIBUAnlagenDetails>(this, asset)) {
        // An automatic addition that "Eintragen" made and no save wrote goes with the cancelled edit, so that the
        // next edit makes it once again, not twice.
        forms::dropUnsavedRows(*asset->Zugaenge());
        forms::dropUnsavedRows(*asset->Abgaenge());
    }
    // Runs after a confirmed edit as well as after a cancelled one, and before the list is drawn,
    // so that the rows and the total reflect its result.
    forms::dropUnsavedEdit(*asset, *m_assets, *m_grid);
    XX_DataToForm();
}

void conFIBUANLAGEN::XX_Neu()
{
    // The asset enters the collection as new before the dialog opens; if the dialog is cancelled,
    // the clean-up in editAsset deals with it.
    if (m_assets)
        editAsset(m_assets->Add(pattern::StatusNew));
}

void conFIBUANLAGEN::XX_Bearbeiten()
{
    const int position = CurrentColIndex();
    if (m_assets && position > 0)
        editAsset(m_assets->Item(position));
}

// Does nothing without a current row or for an asset that is still new. The second button, No, is
// the default, so a hasty Enter deletes nothing.
void conFIBUANLAGEN::XX_Loeschen()
{
    const int position = CurrentColIndex();
    if (!m_assets || position <= 0 || m_assets->Item(position)->Status() == pattern::StatusNew)
        return;
    if (platform::MsgBox(QStringLiteral("Sind Sie sicher, dass Sie die aktuelle Anlage löschen möchten?"),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         QStringLiteral("Frage")) != platform::vbYes)
        return;
    // The register asks no right of its own, as its movements and the depreciation run ask none: whoever may open
    // the program window keeps the assets.
    members::deleteListRow(*m_assets, position, *m_grid, 0);
    XX_DataToForm();
}

void conFIBUANLAGEN::XX_Fortschreibung()
{
    // The menu's run is the button's: after it the register shows the assets as the run left them.
    if (Fortschreibung(this))
        XX_Laden();
}

void conFIBUANLAGEN::XX_Karteiblatt()
{
    const int position = CurrentColIndex();
    // The printer takes a list, so the single card is passed as a list of one asset and shares its
    // function with the command for all cards.
    const AssetPrinters &printers = AssetHookRegistry::installed(&AssetHooks::printers);
    if (m_assets && position > 0 && printers.cards)
        printers.cards({m_assets->Item(position)});
}

void conFIBUANLAGEN::XX_AlleKarteiblaetter()
{
    std::vector<std::shared_ptr<clsFIBUANLAGENItem>> all;
    // The test for m_assets sits in the loop condition, so without a collection the loop does not
    // run and the printer is called with an empty list.
    for (int position = 1; m_assets && position <= m_assets->CountAll(); ++position)
        all.push_back(m_assets->Item(position));
    if (const AssetPrinters &printers = AssetHookRegistry::installed(&AssetHooks::printers); printers.cards)
        printers.cards(all);
}

void conFIBUANLAGEN::XX_Anlagenspiegel()
{
    if (const AssetPrinters &printers = AssetHookRegistry::installed(&AssetHooks::printers); printers.schedule)
        printers.schedule();
}

// Takes over both functions at once; a set that lacks one of them switches the matching command
// off.
void setAssetPrinters(AssetPrinters installed)
{
    AssetHookRegistry::install(&AssetHooks::printers, std::move(installed));
}

void registerScreens()
{
    // The factory makes a new register on each call and gives it no parent.
    shell::registerContent(QStringLiteral("Tavoro.conFIBUANLAGEN"), [] { return new conFIBUANLAGEN; });
}

} // namespace accounting::assets
