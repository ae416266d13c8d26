/*
 * Tracks whether database reads failed during one step of the entry and tells the user once. The
 * outermost object registers itself in the owner's slot and holds the error watch; a nested one
 * only forwards failed() to it. The message therefore follows the outermost step: a check run
 * within a booking reports the booking as stopped.
 */
#include "accounting/entry/EntryReads.h"

#include "accounts/cashbook/CashAccounting.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "platform/MessageBoxes.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"

#include <utility>

namespace accounting::entry {

namespace {

// `filesHeld`: the sentence on the files another user or program holds, empty when the reads failed otherwise.
QString bookingStopped(const QString &filesHeld)
{
    const bool held = !filesHeld.isEmpty();
    return QStringLiteral("Die Buchung wurde nicht gespeichert: ") +
           (held ? filesHeld
                 : QStringLiteral("die Daten, nach denen sie geprüft wird, konnten nicht gelesen werden.")) +
           QStringLiteral(" Es wurde nichts geschrieben, Ihre Eingaben bleiben stehen") +
           (held ? QStringLiteral("; bitte buchen Sie in einem Augenblick noch einmal.") : QStringLiteral("."));
}

} // namespace

EntryReads::EntryReads(QObject &owner, EntryReads *&running, Step step)
    : m_owner(&owner), m_running(running), m_outermost(!running), m_step(step)
{
    if (!m_outermost)
        return;
    clsApplication *members = basAllgemein::currentApplication();
    clsFIBUApplication *accounting = accounts::cashbook::accountingRoot();
    const auto year = accounting ? accounting->MyBuchungsjahr() : nullptr;
    // The watch needs both the member application and an open year; without them failed() stays
    // false.
    if (members && year)
        m_errors.emplace(*members, *year);
    m_running = this;
}

EntryReads::~EntryReads()
{
    // A nested step leaves the slot alone, as the outer one is still running.
    if (m_outermost && m_owner)
        m_running = nullptr;
}

bool EntryReads::failed()
{
    if (!m_outermost)
        return m_running->failed();
    if (!m_errors || !m_errors->failed())
        return false;
    // The flag is set before the message appears, so a repeated call answers true without telling
    // the user again.
    if (std::exchange(m_told, true))
        return true;
    if (m_step == Step::Check)
        tellUnchecked(m_errors->held());
    else
        platform::MsgBox(bookingStopped(m_errors->held() ? m_errors->filesHeld() : QString()), platform::vbCritical,
                         QStringLiteral("Fehler"));
    return true;
}

} // namespace accounting::entry
