/*
 * Lists the lines a run refused, gathered under the name of the member concerned. The constructor
 * lays out the columns and keeps their map; setParentObj uses that map to put a collection of
 * error lines behind the grid and then sets grouping and order.
 */
#include "runs/debitpositions/bapiSOLLSTELLUNGERGEBNIS_F.h"

#include "forms/Layout.h"
#include "forms/RowGrid.h"
#include "lists/CollectionSource.h"
#include "platform/DataGrid.h"
#include "runs/debitpositions/LogLineColumns.h"
#include "runs/debitpositions/LogLineFields.h"
#include "tavoro/dues/clsSOLLSTELLUNG_LOGItem.h"

#include <QPushButton>

namespace runs::debitpositions {

namespace {

using Line = clsSOLLSTELLUNG_LOGItem;

// ADR_INR reads FEHLER_ADRINR here, not a field of its own name. ABT holds the department's number
// and Abteilung its text.
const LogLineColumn bapiSOLLSTELLUNGERGEBNIS_FColumns[] = {
    {"ADR_INR", "ADR_INR", false, LogLineColumn::Text, Line::Prop::FEHLER_ADRINR},
    {"MITGL_NR", "M-Nr", true, LogLineColumn::Numeric},
    {"Name", "Name", true},
    {"GEB_TAG", "Geburtstag", true, LogLineColumn::Date},
    {"ABT", "Abt.-Nr", true, LogLineColumn::Numeric, Line::Prop::Abteilung},
    {"Abteilung", "Abteilung", true, LogLineColumn::Text, "AbteilungText"},
    {"BS_NR", "BS-Nr", true, LogLineColumn::Numeric, Line::Prop::BS},
    {"BS", "Beitragsschlüssel", true, LogLineColumn::Text, "BSText"},
    {"Meldung", "Meldung", true, LogLineColumn::Text, Line::Prop::FEHLERTEXT},
};

} // namespace

bapiSOLLSTELLUNGERGEBNIS_F::bapiSOLLSTELLUNGERGEBNIS_F(QWidget *parent)
    : QWidget(parent), m_grid(forms::newRowGrid(this))
{
    setObjectName(QStringLiteral("bapiSOLLSTELLUNGERGEBNIS_F"));
    m_map = addLogLineColumns(*m_grid, bapiSOLLSTELLUNGERGEBNIS_FColumns);
    // Opening the member an error refers to is not offered; the button stays as the window's place for it.
    auto *geheZu = new QPushButton(QStringLiteral("Gehe zu"), this);
    geheZu->setObjectName(QStringLiteral("cmdGeheZu"));
    geheZu->setEnabled(false);
    forms::column(this, {forms::wide(m_grid), forms::row({forms::stretch, geheZu})});
}

void bapiSOLLSTELLUNGERGEBNIS_F::setParentObj(const std::shared_ptr<clsSOLLSTELLUNG_LOG> &lines)
{
    m_lines = lines;
    // Cleared first because AddGroup below runs on each call with lines; a second run would
    // otherwise add Name to a list already grouped by it.
    m_grid->ClearGroups();
    m_grid->setSource(lines ? errorLinesSource(lines) : nullptr, m_map);
    // Without lines the grid stays empty and ungrouped.
    if (!lines)
        return;
    m_grid->AddGroup(QStringLiteral("Name"));
    // Within a name the lines keep the order of their ColIndex.
    m_grid->setSortKeys({{QStringLiteral("ColIndex"), Qt::AscendingOrder}});
}

} // namespace runs::debitpositions
