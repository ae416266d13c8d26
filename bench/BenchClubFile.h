#pragma once
// The club every benchmark runs on, as a real club of its size holds it: members with varied German names and
// addresses in the towns around the club, a telephone number and an e-mail address for everyone (a mobile or office
// number for many), the main club and one or two departments with their dues keys, honours, functions and
// characteristics for some, families whose head pays for the others, former members, and a history (two years of
// dues bookings with their payments, donations, change history rows).
//
// The club is made once per size and kept in the build's cache folder (build/bench-cache, or KALVERA_BENCH_CACHE),
// under a name that changes with the template database and with what the generator writes: a benchmark copies it,
// and a changed dictionary or generator makes it anew.

#include <QString>

namespace benchclub {

// What the club holds, for the benchmarks that rely on it.
constexpr int departments = 6;        // STAMM1 ART 'A', NR 1 to 6; the main club is 0
constexpr int yearlyKey = 1;          // main club, adults: 120 a year
constexpr int monthlyKey = 2;         // main club, monthly payers: 8 a month
constexpr int familyKey = 3;          // main club, family tiers 50 / 80 / 100
constexpr int youthKey = 4;           // main club, under 18: 60 a year
constexpr int departmentKeyBase = 10; // department d: key 10 + d, yearly
// The debit date of the club's next dues run: the year's keys and the first three months of the monthly ones are
// due then.
constexpr int nextRunYear = 2026;

// The path of the kept club of that many members, made first when there is none for the current template; empty
// (with a message on stderr) when it cannot be made.
QString clubFile(int members);

// The address number of the member whose surname no other member has (for searches with one hit).
int uniqueSurnameMember(int members);
QString uniqueSurname();

} // namespace benchclub
