// The help card's presses: recorded on Allegro's keyboard thread, taken into account by the
// pause's wait on the main thread. Called by the window's requests and the Allegro platform.
#include "app/help_card.h"

#include <allegro.h>

#include <atomic>

#include "app/overlays/overlays.h"
#include "app/system/timer.h"

namespace {

std::atomic<int> presses{0};     // help keys not yet taken into account
std::atomic<int> escapes{0};     // Esc presses while the card shows
std::atomic<bool> showing{false};
bool esc_held = false;           // the Esc that closed the card is still down (main thread)

} // namespace

void PressHelp() {
    if (!OverlaysOn()) return; // --classic: no card, and no pause without one (the pad's button)
    presses.fetch_add(1);
    WakeWaits();
}

void PressEsc() {
    if (!showing) return;
    escapes.fetch_add(1);
    WakeWaits();
}

bool HelpShown() {
    bool now = showing;
    if (presses.exchange(0) % 2) now = !now;
    if (now && escapes.exchange(0) > 0) {
        now = false;
        esc_held = true;
    }
    if (showing && !now) clear_keybuf(); // what was typed at the card is no key for the match
    escapes = 0;
    showing = now;
    return now;
}

bool EscClosedHelp(bool esc_down) {
    if (!esc_down) esc_held = false;
    return esc_held;
}
