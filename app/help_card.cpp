// The help card's presses: recorded on Allegro's keyboard thread, taken into account by the
// pause's wait on the main thread. Called by the window's requests and the Allegro platform.
#include "app/help_card.h"

#include <allegro.h>

#include <atomic>

#include "app/overlays/overlays.h"
#include "app/system/press_count.h"

namespace {

PressCount presses;              // help keys not yet taken into account
PressCount escapes;              // Esc presses while the card shows
std::atomic<bool> showing{false};
bool esc_held = false;           // the Esc that closed the card is still down (main thread)

} // namespace

void PressHelp() {
    if (!OverlaysOn()) return; // --classic: no card, and no pause without one (the pad's button)
    presses.Press();
}

void PressEsc() {
    if (!showing) return;
    escapes.Press();
}

bool HelpShown() {
    bool now = showing;
    if (presses.TakeOdd()) now = !now;
    if (now && escapes.Take() > 0) {
        now = false;
        esc_held = true;
    }
    if (showing && !now) clear_keybuf(); // what was typed at the card is no key for the match
    escapes.Drop();
    showing = now;
    return now;
}

bool EscClosedHelp(bool esc_down) {
    if (!esc_down) esc_held = false;
    return esc_held;
}
