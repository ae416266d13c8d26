#pragma once
// The repairs the club's database gets each time it is opened: the change history older than 180 days goes, and
// values that older versions or imports left outside their lists are set to what the program can show (a dues
// master's kind, a booking's kind, a sex taken from the salutation).

class clsApplication;

namespace members {

// Runs every repair in one transaction, each as its own unit of work inside it: one that fails is reported and
// rolled back alone, and the next still runs.
void clubHousekeeping(clsApplication &application);

} // namespace members
