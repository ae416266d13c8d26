#include "PickerLists.h"

#include "controls/basisMultiline.h"
#include "forms/Layout.h"
#include "lists/CollectionSource.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "tavoro/texts/clsTXBAUSTEINE_FUNKTIONENItem.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QTreeView>

namespace textscreens {

namespace {

constexpr int DescriptionHeight = 90; // pixels

} // namespace

platform::DataGrid *pickerGrid(QWidget *parent, const char *name, const QString &key, const QString &caption)
{
    auto *grid = new platform::DataGrid(parent);
    grid->setObjectName(QLatin1String(name));
    grid->AddColumn(QStringLiteral("ColIndex"), QStringLiteral("ColIndex")).setVisible(false);
    grid->AddColumn(clsTXBAUSTEINE_FUNKTIONENItem::Prop::ID, QStringLiteral("ID")).setVisible(false);
    grid->AddColumn(key, caption);
    // The captions take the pane's width, however narrow it is.
    grid->View()->header()->setStretchLastSection(true);
    grid->View()->header()->hide();
    grid->setAllowEdit(false);
    return grid;
}

void showPickerEntries(platform::DataGrid &grid, const std::shared_ptr<pattern::CollectionBase> &list,
                       const QString &key)
{
    if (!list)
        grid.setSource(nullptr);
    else
        grid.setSource(std::make_shared<lists::CollectionSource>(list),
                       {{key, clsTXBAUSTEINE_FUNKTIONENItem::Prop::CAPTION}});
    grid.Refetch();
}

int currentPickerPosition(const platform::DataGrid &grid)
{
    return grid.Row() > 0 ? grid.CurrentColIndex() : 0;
}

QGroupBox *descriptionFrame(basisMultiline &description)
{
    description.setObjectName(QStringLiteral("txtBeschreibung"));
    description.setShowLabel(false);
    description.setReadOnly(true);
    description.setFixedHeight(DescriptionHeight);
    auto *frame = forms::group("Beschreibung", {&description});
    frame->setObjectName(QStringLiteral("fraBeschreibung"));
    return frame;
}

} // namespace textscreens
