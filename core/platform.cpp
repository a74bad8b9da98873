// The platform in use by the match, none until a program plugs one in: the game's main,
// football-sim's main or the test fixture.
#include "core/platform.h"

Platform* platform = nullptr;
