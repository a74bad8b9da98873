// The keys held as a wait or a screen begins, which count only once let go and pressed
// again, so that their repeats while still held do not go on into it. Called by the full
// time's wait and the menu's screens, once per poll.
#pragma once

#include <allegro.h>

#include <chrono>

class HeldKeys {
public:
    HeldKeys(); // the keys held now
    // Once per poll. X repeats a held key as a release and a press at the same moment, which
    // may wake a poll between them: a key is let go once it has stayed up for 60 ms.
    void Poll();
    bool Held(int code) const { return code > 0 && code < KEY_MAX && held[code]; }

private:
    bool held[KEY_MAX];
    std::chrono::steady_clock::time_point up_since[KEY_MAX]; // kDown while it is down
};
