// The keys a platform holds, read as one mask.
#include "core/platform.h"

uint32_t KeysHeld(Platform& p) {
    uint32_t keys = 0;
    for (int k = 0; k < GAME_KEYS; k++)
        if (p.Key(static_cast<GameKey>(k))) keys |= 1u << k;
    return keys;
}
