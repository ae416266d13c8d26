#pragma once
// Bounds of time a test sets to catch a road that hangs, waits at a pipe or reads without end, not to measure how
// fast it is: each is written as it holds for the program compiled as shipped, and `testtime::bound` stretches it by
// `sanitizersSlowdown` where the test is compiled with AddressSanitizer (the whole suite in build-asan/, the sanitized
// twins), whose program runs several times slower. A bound that tells two behaviours apart by time (a wait of the
// database's patience or none) is no such bound and stays as it is. The house rule `hang-bounds` keeps every wait of
// a test (Qt's waits for a window, a process, a thread or a condition, also one left to Qt's default) going through
// `bound`.

namespace testtime {

#if defined(__SANITIZE_ADDRESS__)
#define KALVERA_TESTS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KALVERA_TESTS_SANITIZED 1
#endif
#endif

// How many times longer a road may take under the sanitizers: the suite's test programs took two to five times as
// long there as in the main build, the one that allocates most ten times.
#ifdef KALVERA_TESTS_SANITIZED
inline constexpr int sanitizersSlowdown = 10;
#else
inline constexpr int sanitizersSlowdown = 1;
#endif

// The bound of `milliseconds` in the build the test runs in.
constexpr int bound(int milliseconds)
{
    return milliseconds * sanitizersSlowdown;
}

} // namespace testtime
