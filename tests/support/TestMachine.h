#pragma once
// The machine a test runs on: a test sees no more of the machine than what is set up here. Its own folder, made
// fresh in the system's temporary folder for the process, holds its temporary files (TMPDIR, which the programs it
// starts inherit too), its home with the settings and caches (HOME, the XDG folders), its runtime folder and the
// data folder; the language, time zone and fonts are the same on every machine. Every test program settles its
// machine at its start (TestMain.cpp); a program run by the tests that has no test start of its own (a benchmark's
// smoke run, a fuzz target) is run on one by kalvera_test_machine (TestMachineMain.cpp).

#include <QTemporaryDir>

// Makes the folders in `own` and sets the environment of this process (and so of the programs it starts); false
// when a folder cannot be made.
bool settleTheMachine(const QTemporaryDir &own);
