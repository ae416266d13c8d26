#pragma once
// The member's delete asks the accounting whether its bookings name her (members::setOtherBooks): installed once at
// the program's start, and by a test that deletes members of a club with an accounting.

namespace accounting {

void installMembersInTheBooks();

} // namespace accounting
