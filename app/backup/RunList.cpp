/*
 * Sets up a data grid for import runs and fills it from a register. addRunColumns lays out the
 * columns, and showRuns then binds a source whose values reach them by property or by the name
 * mapping given with the source.
 */
#include "RunList.h"

#include "dasi/clsDASIIMEX.h"
#include "dasi/clsDASIIMEXItem.h"
#include "lists/CollectionSource.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"

namespace backupscreens {

void addRunColumns(platform::DataGrid &grid, std::initializer_list<std::pair<pattern::Property, const char *>> flags)
{
    grid.AddColumn(QStringLiteral("ColIndex")).setVisible(false);
    grid.AddColumn(clsDASIIMEXItem::Prop::ID).setVisible(false);
    grid.AddColumn(clsDASIIMEXItem::Prop::NAME, QStringLiteral("Name")).setWidth(200);
    grid.AddColumn(QStringLiteral("TYP"), QStringLiteral("Typ"));
    grid.AddColumn(clsDASIIMEXItem::Prop::Pfad, QStringLiteral("Pfad")).setWidth(260);
    for (const auto &[flag, caption] : flags)
        grid.AddColumn(flag, QString::fromUtf8(caption));
    grid.AddColumn(clsDASIIMEXItem::Prop::BENUTZER, QStringLiteral("Benutzer"));
    grid.AddColumn(clsDASIIMEXItem::Prop::DATUM, QStringLiteral("Datum")).setFormat(QStringLiteral("dd.mm.yyyy"));
}

void showRuns(platform::DataGrid &grid, const std::shared_ptr<clsDASIIMEX> &runs)
{
    // Without a register the source is taken off the grid and nothing is fetched.
    if (!runs) {
        grid.setSource(nullptr);
        return;
    }
    auto source = std::make_shared<lists::CollectionSource>(runs);
    // The type text is computed, the same for each run, and the mapping below feeds it into the
    // column keyed TYP.
    source->addField(QStringLiteral("TYPTEXT"),
                     [](const pattern::ItemBase &) { return QStringLiteral("Datenimport"); });
    grid.setSource(source, {{QStringLiteral("TYP"), QStringLiteral("TYPTEXT")}});
    grid.Refetch();
}

} // namespace backupscreens
