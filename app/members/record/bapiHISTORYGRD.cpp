/*
 * Lists recorded field changes in a grid that cannot be edited: which field, the value before and
 * after, when and by whom. The constructor sets up the columns once; setParentObj wraps a history
 * collection in a new source, adds the fields that need calculation and gives it to the grid. The
 * two helpers turn raw entries into readable text.
 */
#include "members/record/bapiHISTORYGRD.h"

#include "forms/GridColumns.h"
#include "forms/Layout.h"
#include "lists/CollectionSource.h"
#include "platform/BasicConversions.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "tavoro/members/clsHISTORY.h"
#include "tavoro/members/clsHISTORYItem.h"
#include "tavoro/selection/clsFELDERItem.h"

namespace {

// An empty date written as a time.
QString bapiHISTORYGRDValue(const QString &value)
{
    return value == QLatin1String("00:00:00") ? QString() : value;
}

// Prefers the catalogue entry: SPARTE "X" and CAPTION "Y" give "X: Y". Without an entry the stored
// field name is shown, so the row still tells what changed.
QString bapiHISTORYGRDField(const clsHISTORYItem &row)
{
    const auto entry = row.FeldOBJ();
    return entry ? entry->SPARTE() + QStringLiteral(": ") + entry->CAPTION() : row.Feld();
}

} // namespace

bapiHISTORYGRD::bapiHISTORYGRD(QWidget *parent) : RecordPage(parent)
{
    // Spelled differently from the class name, so a search by object name must use this form.
    setObjectName(QStringLiteral("bapiHistoryGrid"));
    m_grid = new platform::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("GridEX"));
    m_grid->setAllowEdit(false);
    m_grid->setAllowColumnDrag(false);
    m_grid->setAlternatingRowColors(true);
    m_grid->AddColumn(QStringLiteral("ColIndex")).setVisible(false);
    m_grid->AddColumn(clsHISTORYItem::Prop::ID).setVisible(false);
    // DATUM and UHRZEIT are plain keys because the item keeps both in one time stamp; setParentObj
    // splits it under exactly these names.
    const forms::GridColumnDef columns[] = {{clsHISTORYItem::Prop::Feld, "Feld", 220},
                                            {clsHISTORYItem::Prop::TABELLE, "Bereich", 110},
                                            {clsHISTORYItem::Prop::WERTALT, "Wert vorher", 170},
                                            {clsHISTORYItem::Prop::WERTNEU, "Geändert in", 170},
                                            {"DATUM", "Datum", 90},
                                            {"UHRZEIT", "Uhrzeit", 70},
                                            {clsHISTORYItem::Prop::LUSER, "Geändert von", 100}};
    forms::addGridColumns(*m_grid, columns);
    // Works with the field below, which returns a real date and not a formatted text.
    m_grid->Column(QStringLiteral("DATUM"))->setSortType(platform::DataGridSortType::Date);
    // No margins, so the grid fills the whole page.
    forms::column(this, {m_grid})->setContentsMargins(0, 0, 0, 0);
}

void bapiHISTORYGRD::setParentObj(const std::shared_ptr<QObject> &object)
{
    // An object of another type leaves m_history null, and the source is then built around no
    // collection.
    m_history = std::dynamic_pointer_cast<clsHISTORY>(object);
    // A new source for each collection, so no rows or fields of the previous one are carried over.
    auto source = std::make_shared<lists::CollectionSource>(m_history);
    source->addField<clsHISTORYItem>(QStringLiteral("FELD"), bapiHISTORYGRDField)
        .addField<clsHISTORYItem>(QStringLiteral("WERTALT"),
                                  [](const clsHISTORYItem &row) { return bapiHISTORYGRDValue(row.WERTALT()); })
        .addField<clsHISTORYItem>(QStringLiteral("WERTNEU"),
                                  [](const clsHISTORYItem &row) { return bapiHISTORYGRDValue(row.WERTNEU()); })
        .addField<clsHISTORYItem>(QStringLiteral("DATUM"),
                                  [](const clsHISTORYItem &row) { return QVariant(row.ZEITSTEMPEL().date()); })
        .addField<clsHISTORYItem>(QStringLiteral("UHRZEIT"), [](const clsHISTORYItem &row) {
            // The time of day from the same stamp as DATUM, in 24-hour form with leading zeros,
            // for example 09:05:00, so that its text order is also its time order.
            return row.ZEITSTEMPEL().time().toString(QStringLiteral("hh:mm:ss"));
        });
    // Handed over last, when the calculated fields are already in place.
    m_grid->setSource(source);
}
