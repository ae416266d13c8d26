// A test reaching a fixture of another folder by a path in angle brackets.
#include <../runs/RunScreensFixture.h>
