// Pause: the presses and focus changes recorded by Allegro's callbacks, and the wait of a
// paused match, shown by the window's title. Called by the Allegro platform between polls.
#include "app/screen/pause.h"

#include <allegro.h>

#include <atomic>
#include <chrono>

#include "app/screen/help_card.h"
#include "app/keys/key_latch.h"
#include "app/screen/prompts.h"
#include "app/system/press_count.h"
#include "app/system/timer.h"
#include "app/window/present.h"

namespace {

PressCount presses;               // P, Pause and Start not yet taken into account
PressCount escapes;               // Esc, likewise
std::atomic<bool> unfocused{false};
bool by_key = false;              // the main thread's own record
bool focus_pauses = true;
int held = 0;                     // the waits holding the match, one inside another
long paused_ms = 0;               // since the last TakePausedMilliseconds
bool (*yields_to)() = nullptr;    // keys that act in a pause

} // namespace

// Each also wakes a sleeping wait, so that it looks at the pause at once.
void PressPause() { presses.Press(); }
void PressEscape() { escapes.Press(); }
void FocusLost() {
    unfocused = true;
    WakeWaits();
}
void FocusGained() {
    unfocused = false;
    WakeWaits();
}

bool Paused() {
    if (presses.TakeOdd()) by_key = !by_key;
    return by_key || (unfocused && focus_pauses);
}

void FocusPauses(bool on) { focus_pauses = on; }
void PauseYieldsTo(bool (*pressed)()) { yields_to = pressed; }
void HoldStill(bool on) { held += on ? 1 : -1; }
bool HeldStill() { return held > 0; }

// The help card holds the match as the pause does, for a reason of its own; the banner or
// the card says which (app/screen/prompts.h).
// Esc pressed while the match stands paused by a key leaves it as Esc would at play: the
// pause ends and the match sees the Esc. Not where Esc would do nothing (a restart's wait
// outside the title menu's matches), nor the Esc that puts the help card away.
bool WaitWhilePaused(void (*serve)()) {
    bool paused = Paused(), help = HelpShown();
    if (!paused && !help) return false;
    escapes.Drop(); // pressed before the pause: the match has seen it
    bool left = false, yielded = false;
    const int stopped_at = ticks.load();
    const auto began = std::chrono::steady_clock::now();
    set_window_title("football - paused");
    unsigned seen = WakeCount();
    HoldStill(true);
    while (paused || help) {
        if (ShowStopped(paused, unfocused && focus_pauses, help)) Present(); // nothing else draws while it waits
        serve();
        SleepUntilWoken(seen); // the next tick, key or request
        const bool card = help;
        paused = Paused();
        help = HelpShown();
        if (escapes.Take() > 0 && by_key && !card && !help && !(unfocused && focus_pauses) && EscLeavesNow()) {
            by_key = false;
            left = true;
            paused = false;
        }
        if (paused && !help && yields_to && yields_to()) {
            yielded = true;
            break;
        }
    }
    HoldStill(false);
    if (!yielded) { // the pause goes on once the key is served: its banner and title stay
        if (ShowStopped(false, false, false)) Present();
        set_window_title("football");
    }
    ticks.store(stopped_at); // the ticks of the pause never happened
    if (!yielded) KeyPresses().Take(); // nor did the keys pressed meanwhile (the Esc that put the card away)
    if (left) KeyPresses().Note(KEY_ESC); // but the Esc that left the pause, however short
    paused_ms += static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began).count());
    return true;
}

long TakePausedMilliseconds() {
    const long ms = paused_ms;
    paused_ms = 0;
    return ms;
}
