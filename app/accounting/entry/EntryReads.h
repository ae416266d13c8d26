#pragma once
// The reads of one step of the booking entry, leaving a field or "Buchen", on the member database and the fiscal
// year's file. A read that failed is no answer: the step refuses nothing that such a read led to ("Die Kontonummer
// ist nicht vorhanden."), keeps what was typed, and tells the user once that it stopped, naming the files in use
// when another user or program held one of them, so that the same line is checked or booked again in a moment.

#include "forms/StepErrors.h"

#include <QPointer>

#include <optional>

namespace accounting::entry {

class EntryReads
{
public:
    enum class Step {
        Check,  // a field left: its text is kept and the cursor stays in it
        Booking // "Buchen": nothing is written and the line stays as typed
    };
    // Opens the step in `running`, the slot of the entry `owner`, unless a step runs already (a check within
    // "Buchen"), whose reads then count for both; the step ends with the outermost one. The entry may be gone by
    // then (a save that closed its window): its slot is left alone.
    EntryReads(QObject &owner, EntryReads *&running, Step step);
    ~EntryReads();
    EntryReads(const EntryReads &) = delete;
    EntryReads &operator=(const EntryReads &) = delete;

    // Whether a read of the running step failed; the first time the user is told why the step stopped.
    bool failed();

private:
    QPointer<QObject> m_owner;
    EntryReads *&m_running;
    bool m_outermost;
    Step m_step;
    std::optional<StepErrors> m_errors;
    bool m_told = false;
};

} // namespace accounting::entry
