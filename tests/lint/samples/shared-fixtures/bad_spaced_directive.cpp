// The directive spelt with spaces and two folders up.
#  include "../../shell/FrameFixture.h"
