// A test reaching a fixture that another folder keeps.
#include "../business/ClubFixture.h"

TEST_F(ClubFixture, Something) {}
