/*
 * Judges reads by the errors raised in their data context, not by what they returned. An error
 * scope is opened before the reads and asked afterwards; StepErrors keeps one for each of the two
 * files through a whole step.
 */
#include "forms/StepErrors.h"

#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/FilesInUse.h"
#include "platform/MessageBoxes.h"
#include "tavoro/core/clsApplication.h"

namespace accounting {

void tellUnchecked(bool held)
{
    platform::MsgBox(
        QStringLiteral("Die Eingabe wurde nicht geprüft: ") +
            (held ? fibu::filesInUse() + QStringLiteral(" Bitte bestätigen Sie sie in einem Augenblick noch "
                                                        "einmal.")
                  : QStringLiteral("die Daten, nach denen sie geprüft wird, konnten nicht gelesen "
                                   "werden.")),
        platform::vbCritical, QStringLiteral("Fehler"));
}

// An empty result without an error is a valid answer and gives true.
bool readForCheck(pattern::DataContext &file, const std::function<void()> &read)
{
    const pattern::ErrorScope reading(file);
    read();
    if (!reading.failed())
        return true;
    tellUnchecked(reading.fileHeldByOthers());
    return false;
}

pattern::DataContext &yearFileContext(clsFIBUBUCHUNGSJAHRItem &year)
{
    pattern::DataContext *file = year.yearContext();
    return file ? *file : year.context();
}

// Both scopes start here, so the object must exist before the step's first read. The year's
// context is picked once: a year database opened later is not followed.
StepErrors::StepErrors(clsApplication &members, clsFIBUBUCHUNGSJAHRItem &year)
    : m_memberFile(members.context().DBLayer()), m_yearFile(year.myDbLayer()), m_yearItem(&year),
      m_members(members.context()), m_year(yearFileContext(year))
{}

QString StepErrors::filesHeld() const
{
    return fibu::filesInUse(m_memberFile, m_yearFile, m_yearItem);
}

void StepErrors::withdraw() const
{
    m_year.withdraw();
    m_members.withdraw();
}

} // namespace accounting
