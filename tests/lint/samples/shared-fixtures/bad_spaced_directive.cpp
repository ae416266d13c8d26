// The directive spelt with spaces and two folders up.
// clang-format off
#  include "../../shell/FrameFixture.h"
// clang-format on
