// The keys held as a wait or a screen begins (app/keys/held_keys.h).
#include "app/keys/held_keys.h"

namespace {
// Later than any real clock reading, so it can mark a key with no release seen.
constexpr std::chrono::steady_clock::time_point kDown = std::chrono::steady_clock::time_point::max();
}

HeldKeys::HeldKeys() {
    for (int c = 0; c < KEY_MAX; c++) {
        held[c] = key[c] != 0;
        up_since[c] = kDown;
    }
}

void HeldKeys::Poll() {
    const auto now = std::chrono::steady_clock::now();
    for (int c = 0; c < KEY_MAX; c++) {
        // Once let go, a key is never marked held again.
        if (!held[c]) continue;
        // Down again restarts the wait: seen up at 0 ms, down at 30 and up at 40, it counts as let
        // go from 100.
        if (key[c]) up_since[c] = kDown;
        else if (up_since[c] == kDown) up_since[c] = now;
        else if (now - up_since[c] >= std::chrono::milliseconds(60)) held[c] = false;
    }
}
