// The game's version, handed in by the build (CMakeLists.txt reads it from the changelog).
#include "core/game_version.h"

#ifndef FOOTBALL_VERSION
#define FOOTBALL_VERSION "unknown"
#endif

const char* GameVersion() { return FOOTBALL_VERSION; }
