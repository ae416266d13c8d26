/*
 * Builds a read-only dialog with a grid of meter readings. The constructor lays out the columns
 * and the close button, and setParentObj later hands the grid a collection to show. The grid gets
 * its cells in two ways: key, year and consumption are computed by functions registered on the
 * source, while the other columns map straight to properties of a reading. Both ways find their
 * column by its key text, so a key changed in the constructor must be changed in setParentObj too.
 */
#include "members/record/fZaehlerstaende.h"

#include "forms/Layout.h"
#include "lists/CollectionSource.h"
#include "platform/BasicConversions.h"
#include "platform/DataGrid.h"
#include "tavoro/dues/clsBEITRAGSSCHLUESSELItem.h"
#include "tavoro/masterdata/clsSTAMM1Item.h"
#include "tavoro/members/clsZAEHLERSTAENDE.h"
#include "tavoro/members/clsZAEHLERSTAENDEItem.h"

#include <QPushButton>

namespace members::record {

namespace {

// "12 / Wasser": the key's number and name, empty when the assignment has no catalogue row.
QString fZaehlerstaendeKey(const clsZAEHLERSTAENDEItem &reading)
{
    // A reading is asked for its collection, and the collection for its parent, to reach the
    // assignment. A reading outside a collection, or one whose parent is of another type, ends
    // with a null assignment and so an empty text.
    pattern::CollectionBase *readings = reading.ParentCollection();
    auto *assignment = readings ? dynamic_cast<clsBEITRAGSSCHLUESSELItem *>(readings->Parent()) : nullptr;
    const auto row = assignment ? assignment->BeitragsschluesselStamm() : nullptr;
    if (!row)
        return QString();
    // The number comes from the catalogue row but the name from the assignment, so both objects
    // are needed here.
    return QStringLiteral("%1 / %2").arg(qint64(row->NR())).arg(assignment->BeitragsschluesselText());
}

} // namespace

fZaehlerstaende::fZaehlerstaende(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fZaehlerstaende"));
    setModal(true);
    setWindowTitle(QStringLiteral("Zählerstände"));
    m_grid = new platform::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("GridEX"));
    m_grid->AddColumn(QStringLiteral("BS"), QStringLiteral("BS / Name")).setWidth(200);
    m_grid->AddColumn(QStringLiteral("Jahr"), QStringLiteral("Jahr"));
    // These four share number format, right alignment and numeric sorting; sorted as text, 10
    // would come before 9. The keys hold umlauts and so are read as UTF-8.
    for (const char *key : {"Zä Alt", "Zä Neu", "Verbrauch", "Betrag"}) {
        platform::DataGridColumn &column = m_grid->AddColumn(QString::fromUtf8(key), QString::fromUtf8(key));
        column.setFormat(QStringLiteral("0.00"));
        column.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        column.setSortType(platform::DataGridSortType::Numeric);
    }
    m_grid->AddColumn(QStringLiteral("Abgelesen"), QStringLiteral("Abgelesen"))
        .setSortType(platform::DataGridSortType::Date);
    m_grid->Column(QStringLiteral("Abgelesen"))->setFormat(QStringLiteral("dd.mm.yyyy"));
    // Betrag was created in the loop above for the sake of its number format, ahead of Abgelesen,
    // so its place among the seven columns is set separately.
    m_grid->Column(QStringLiteral("Betrag"))->setPosition(7);
    auto *close = new QPushButton(QStringLiteral("Schließen"), this);
    close->setObjectName(QStringLiteral("cmdSchliessen"));
    forms::column(this, {forms::wide(m_grid), forms::row({forms::stretch, close})});
    resize(720, 320);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void fZaehlerstaende::setParentObj(const std::shared_ptr<clsZAEHLERSTAENDE> &readings)
{
    // The dialog keeps its own share of the collection, so the readings live at least until
    // another collection is set or the dialog goes.
    m_readings = readings;
    auto source = std::make_shared<lists::CollectionSource>(readings);
    source->addField<clsZAEHLERSTAENDEItem>(QStringLiteral("BS"), &fZaehlerstaendeKey);
    source->addField<clsZAEHLERSTAENDEItem>(QStringLiteral("Jahr"), [](const clsZAEHLERSTAENDEItem &reading) {
        // The year is not stored but taken from the reading date. A zero date gives an empty
        // value, so no year is shown for it.
        return conv::isZeroDate(reading.ABGELESEN()) ? QVariant() : QVariant(reading.ABGELESEN().date().year());
    });
    source->addField<clsZAEHLERSTAENDEItem>(QStringLiteral("Verbrauch"), [](const clsZAEHLERSTAENDEItem &reading) {
        // New count less old count: 1200 and 1250 give 50. A new count below the old one gives a
        // negative figure, as nothing is clamped here.
        return reading.ZAEHLERNEU() - reading.ZAEHLERALT();
    });
    m_grid->setSource(source, {{QStringLiteral("Zä Alt"), clsZAEHLERSTAENDEItem::Prop::ZAEHLERALT},
                               {QStringLiteral("Zä Neu"), clsZAEHLERSTAENDEItem::Prop::ZAEHLERNEU},
                               {QStringLiteral("Abgelesen"), clsZAEHLERSTAENDEItem::Prop::ABGELESEN,
                                platform::DataGridCellRule::PositiveOnly},
                               {QStringLiteral("Betrag"), clsZAEHLERSTAENDEItem::Prop::BETRAG}});
}

} // namespace members::record
