// A test reaching a fixture of another folder through its own folder first.
#include "./../business/ClubFixture.h"
