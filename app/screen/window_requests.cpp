// The window's own requests: Allegro's callbacks (close button, the keys heard from X for
// P, Pause, F11 and Alt+Enter, the low-level keyboard for the help and replay keys and Esc,
// focus in and out) only record them; the main thread serves them between polls: close (or
// a hard stop) ends the game, F11 switches, pause and the help card wait, R plays the
// instant replay, the keys are brought up to date when the focus comes back.
#include "app/screen/window_requests.h"

#include <allegro.h>

#include <atomic>

#include "app/keys/bound_keys.h"
#include "app/keys/gamepad.h"
#include "app/system/hard_stops.h"
#include "app/screen/help_card.h"
#include "app/system/exit.h"
#include "app/screen/instant_replay.h"
#include "app/keys/key_latch.h"
#include "app/keys/key_state.h"
#include "app/overlays/overlays.h"
#include "app/screen/pause.h"
#include "app/window/present.h"
#include "app/system/timer.h"

namespace {

std::atomic<bool> close_requested{false};
std::atomic<int> switches{0}; // F11 and Alt+Enter presses not yet served
std::atomic<bool> focus_back{false}; // the keys are to be read back from the X server
std::atomic<bool> in_menu{false};    // a screen of the title menu reads the keys

// Under the title menu the match's own window keys are keys like any other (one may bind them).
bool IsPauseKey(int scancode) { return !in_menu && Bound(ACTION_PAUSE, scancode); }
// With --classic there is no help card, and F1 and H are keys like any other.
bool IsHelpKey(int scancode) { return !in_menu && OverlaysOn() && Bound(ACTION_HELP, scancode); }
bool IsInstantReplayKey(int scancode) { return !in_menu && Bound(ACTION_REPLAY, scancode); }

// Alt as Allegro has it, or as heard from X (during a switch Allegro hears nothing).
bool IsSwitchKey(int scancode) {
    return scancode == KEY_F11 ||
           (scancode == KEY_ENTER && ((key_shifts & KB_ALT_FLAG) || HeardHeld(KEY_ALT) || HeardHeld(KEY_ALTGR)));
}

// Runs on Allegro's input thread for every press (and release, bit 7 set); the keyboard's
// only callback, so it hands every key on to wake the waits.
void WindowKeyEvent(int scancode) {
    if (!(scancode & 0x80)) {
        KeyPresses().Note(scancode);
        if (IsHelpKey(scancode)) PressHelp();
        if (scancode == KEY_ESC) {
            PressEsc();
            PressEscape();
        }
        if (IsInstantReplayKey(scancode)) PressInstantReplay();
    }
    KeyEvent(scancode);
}
END_OF_FUNCTION(WindowKeyEvent)

// Every press as X reports it, also those caught during a switch: Allegro's own key array
// turns every other press of Pause into a release, and hears nothing while its window is
// replaced, so pause and the switch are counted here.
void KeyHeard(int scancode) {
    if (IsPauseKey(scancode)) PressPause();
    if (IsSwitchKey(scancode)) {
        switches.fetch_add(1);
        WakeWaits();
    }
}

void SwitchOut() { FocusLost(); }
void SwitchIn() {
    focus_back = true;
    FocusGained();
}

// The keys held stay held across the switch and the keys let go are up: the match sees
// what the keyboard holds. A P pressed meanwhile still pauses.
void Switch() {
    CatchKeys();
    ForgetWindow(); // the window that goes is no loss
    SwitchFullscreen();
    ListenToWindow();
    KeysAfterSwitch();
    FocusGained(); // the old window's focus went with it
    Present();     // the last frame again, in its new place
}

void (*serve_hooks[4])() = {}; // the online match's, the viewer's

void Serve() {
    for (auto hook : serve_hooks)
        if (hook) hook();
    PollWindowLoss();
    if (close_requested || HardStopRequested()) Exit();
    if (switches.exchange(0) % 2) Switch();
    if (focus_back.exchange(false)) ResyncKeys();
    PollPad(PressPause, PressHelp);
}

} // namespace

void ListenToWindow() {
    TrackWindowLoss();
    set_close_button_callback(RequestClose);
    LOCK_FUNCTION(WindowKeyEvent);
    keyboard_lowlevel_callback = WindowKeyEvent;
    HearKeys(KeyHeard);
    // On X11 only the background mode is there; the callbacks only record the focus.
    if (set_display_switch_mode(SWITCH_BACKGROUND) == 0) {
        set_display_switch_callback(SWITCH_OUT, SwitchOut);
        set_display_switch_callback(SWITCH_IN, SwitchIn);
    }
}

void RequestClose() {
    close_requested = true;
    WakeWaits();
}
bool CloseRequested() { return close_requested; }

void MenuKeys(bool on) { in_menu = on; }

void OnEveryServe(void (*hook)()) {
    for (auto& slot : serve_hooks)
        if (!slot || slot == hook) return void(slot = hook);
}

void ServeRequests() {
    Serve();
    WaitWhilePaused(Serve);
    ServeInstantReplay(Serve);
}

bool IsWindowKey(int scancode) {
    return IsPauseKey(scancode) || IsHelpKey(scancode) || IsSwitchKey(scancode) || IsInstantReplayKey(scancode);
}
