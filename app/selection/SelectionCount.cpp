/*
 * Counts the addresses a selection finds by running it for its key list and counting the entries.
 * The scratch selection builds one level with one criterion in memory and counts through the same
 * function, so a trial count and a real one agree.
 */
#include "selection/SelectionCount.h"

#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/selection/clsSELEKTIONEN.h"
#include "tavoro/selection/clsSELEKTIONEN_EBENEN.h"
#include "tavoro/selection/clsSELEKTIONEN_KRITERIEN.h"

namespace selectionscreens {

int memberCount(clsSELEKTIONENItem &selection)
{
    // The keys come as one comma-separated text, so "4,17,23" has two commas and gives 3; an empty
    // text has to be caught first, or it would count as 1.
    const QString keys = selection.ADR_INRListe();
    return keys.isEmpty() ? 0 : int(keys.count(QLatin1Char(',')) + 1);
}

ScratchCriterion::ScratchCriterion() : m_selections(std::make_shared<clsSELEKTIONEN>())
{
    // The parent is set before anything is added, so that the selection and its level and
    // criterion are created under the open application.
    m_selections->setParent(basAllgemein::currentApplication());
    m_selection = m_selections->Add(pattern::StatusNew);
    m_selection->setFILTER(1);
    const auto level = m_selection->Ebenen()->Add(pattern::StatusNew);
    level->setOPERANDNACHHER(QStringLiteral("AND"));
    m_criterion = level->Kriterien()->Add(pattern::StatusNew);
    m_criterion->setOPERANDNACHHER(QStringLiteral("AND"));
}

ScratchCriterion::~ScratchCriterion() = default;

int ScratchCriterion::memberCount()
{
    // The qualified name is needed: inside the class, memberCount alone would find this method and
    // not the free function.
    return selectionscreens::memberCount(*m_selection);
}

} // namespace selectionscreens
