// The platform in use by the match, none until a program plugs one in (the game's main,
// football-sim's main or the test fixture), and the keys a platform holds, read as one mask.
#include "core/platform.h"

Platform* platform = nullptr;

uint32_t KeysHeld(Platform& p) {
    uint32_t keys = 0;
    for (int k = 0; k < GAME_KEYS; k++)
        if (p.Key(static_cast<GameKey>(k))) keys |= 1u << k;
    return keys;
}
