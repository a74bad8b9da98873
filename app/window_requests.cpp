// The window's own requests: Allegro's callbacks (close button, the low-level keyboard
// for the pause, help and replay keys, F11 and Alt+Enter, focus in and out) only record
// them; the main thread serves them between polls: close (or a hard stop) ends the game, F11
// switches, pause and the help card wait, R plays the instant replay.
#include "app/window_requests.h"

#include <allegro.h>

#include <atomic>

#include "app/bound_keys.h"
#include "app/gamepad.h"
#include "app/hard_stops.h"
#include "app/help_card.h"
#include "app/init.h"
#include "app/instant_replay.h"
#include "app/key_latch.h"
#include "app/overlays.h"
#include "app/pause.h"
#include "app/present.h"
#include "app/timer.h"

namespace {

std::atomic<bool> close_requested{false};
std::atomic<int> switches{0}; // F11 and Alt+Enter presses not yet served

bool IsPauseKey(int scancode) { return Bound(ACTION_PAUSE, scancode); }
// With --classic there is no help card, and F1 and H are keys like any other.
bool IsHelpKey(int scancode) { return OverlaysOn() && Bound(ACTION_HELP, scancode); }
bool IsReplayKey(int scancode) { return Bound(ACTION_REPLAY, scancode); }

bool IsSwitchKey(int scancode) {
    return scancode == KEY_F11 || (scancode == KEY_ENTER && (key_shifts & KB_ALT_FLAG));
}

// Runs on Allegro's input thread for every press (and release, bit 7 set); the keyboard's
// only callback, so it hands every key on to wake the waits.
void WindowKeyEvent(int scancode) {
    if (!(scancode & 0x80)) {
        KeyPresses().Note(scancode);
        if (IsPauseKey(scancode)) PressPause();
        if (IsHelpKey(scancode)) PressHelp();
        if (scancode == KEY_ESC) PressEsc();
        if (IsReplayKey(scancode)) PressReplay();
        if (IsSwitchKey(scancode)) switches.fetch_add(1);
    }
    KeyEvent(scancode);
}
END_OF_FUNCTION(WindowKeyEvent)

void SwitchOut() { FocusLost(); }
void SwitchIn() { FocusGained(); }

// The keys held stay held across the switch: the match must not see them let go.
void Switch() {
    char held[KEY_MAX];
    for (int k = 0; k < KEY_MAX; k++) held[k] = key[k];
    ForgetWindow(); // the window that goes is no loss
    SwitchFullscreen();
    WatchWindow();
    for (int k = 0; k < KEY_MAX; k++) key[k] = held[k];
    FocusGained(); // the old window's focus went with it
    Present();     // the last frame again, in its new place
}

void Serve() {
    if (close_requested || HardStopRequested()) Exit();
    if (switches.exchange(0) % 2) Switch();
    PollPad();
}

} // namespace

void WatchWindow() {
    WatchWindowLoss();
    set_close_button_callback(RequestClose);
    LOCK_FUNCTION(WindowKeyEvent);
    keyboard_lowlevel_callback = WindowKeyEvent;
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

void ServeRequests() {
    Serve();
    WaitWhilePaused(Serve);
    ServeInstantReplay(Serve);
}

bool IsWindowKey(int scancode) {
    return IsPauseKey(scancode) || IsHelpKey(scancode) || IsSwitchKey(scancode) || IsReplayKey(scancode);
}
