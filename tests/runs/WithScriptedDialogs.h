#pragma once
// The scripted dialogs moved to the tests' support folder, which every test executable sees; this name stays for
// the run screens' tests that include it from here.

#include "../support/WithScriptedDialogs.h"
