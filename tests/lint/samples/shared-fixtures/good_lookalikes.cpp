// Shared fixtures by their names, a library header by its path, and "../" only in a comment or a text.
#include "ClubFixture.h"
#include "tavoro/core/clsApplication.h"

// #include "../business/ClubFixture.h" was the old way.
const char *relative = "../Daten.ini";
