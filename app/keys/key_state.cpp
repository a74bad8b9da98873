// The keys as the keyboard holds them: heard from X (Allegro's raw key hook, and the game's
// second connection during a switch) and read back from the X server after a switch or a
// return of the focus. Called by the window's requests (app/screen/window_requests.cpp).
#include "app/keys/key_state.h"

#include <allegro.h>
#include <xalleg.h>

#include <atomic>

#include "app/system/hard_stops.h"
#include "app/system/timer.h"

namespace {

// Set by the main thread at each window watched, read by the thread that reads X's events.
std::atomic<void (*)(int)> heard_press{nullptr};
std::atomic<bool> down[256]; // each X keycode as last heard from X
bool caught = false;         // the keyboard is held on the second connection

int Scancode(int keycode) {
    return keycode >= 0 && keycode < 256 ? _xwin.keycode_to_scancode[keycode] : -1;
}

// Allegro's X keyboard driver calls this (_xwin_keyboard_callback) for every key event it
// reads, before its own handling: pressed is 1 for a press, the keycode is X's.
void Heard(int pressed, int keycode) {
    if (keycode < 0 || keycode >= 256) return;
    down[keycode] = pressed != 0;
    const int scancode = Scancode(keycode);
    void (*const press)(int) = heard_press.load();
    if (pressed && scancode > 0 && press) press(scancode);
}

// Allegro's key array set to the X server's keymap; with count_missed, a key that is down
// but was never heard going down is reported as pressed. Pause is left as Allegro has it:
// its driver toggles it rather than holding it.
void FromServer(bool count_missed) {
    char keymap[kKeymapBytes];
    XLOCK();
    const bool asked = _xwin.display && XQueryKeymap(_xwin.display, keymap);
    if (asked) {
        bool held[KEY_MAX];
        HeldScancodes(keymap, _xwin.keycode_to_scancode, held, KEY_MAX);
        for (int k = 1; k < KEY_MAX; k++)
            if (k != KEY_PAUSE) key[k] = held[k] ? -1 : 0;
        for (int kc = 8; kc < 256; kc++) {
            const bool now = keymap[kc / 8] >> (kc % 8) & 1;
            const bool was = down[kc].exchange(now);
            void (*const press)(int) = heard_press.load();
            if (now && !was && count_missed && Scancode(kc) > 0 && press) press(Scancode(kc));
        }
    }
    XUNLOCK();
    WakeWaits();
}

} // namespace

void HeldScancodes(const char keymap[kKeymapBytes], const int keycode_to_scancode[256], bool* held, int scancodes) {
    for (int s = 0; s < scancodes; s++) held[s] = false;
    for (int kc = 0; kc < 256; kc++) {
        const int s = keycode_to_scancode[kc];
        if (s > 0 && s < scancodes && (keymap[kc / 8] >> (kc % 8) & 1)) held[s] = true;
    }
}

void HearKeys(void (*pressed)(int scancode)) {
    heard_press = pressed;
    HandCaughtKeys(HearXKey);
    if (_xwin_keyboard_callback != Heard) _xwin_keyboard_callback = Heard; // Allegro's input thread reads it
}

void HearXKey(bool pressed, int keycode) { Heard(pressed, keycode); }

bool HeardHeld(int scancode) {
    for (int kc = 8; kc < 256; kc++)
        if (down[kc] && Scancode(kc) == scancode) return true;
    return false;
}

void CatchKeys() {
    Display* d = SecondConnection();
    caught = d && XGrabKeyboard(d, DefaultRootWindow(d), False, GrabModeAsync, GrabModeAsync, CurrentTime) ==
                      GrabSuccess;
}

void KeysAfterSwitch() {
    if (caught) {
        Display* d = SecondConnection();
        XUngrabKeyboard(d, CurrentTime);
        XSync(d, False);
        caught = false;
    }
    PollWindowLoss(); // hands the keys caught meanwhile to Heard
    // The focus changes of the switch are handled first: Allegro lets go of every key when
    // its window loses the focus.
    XLOCK();
    if (_xwin.display) XSync(_xwin.display, False);
    XUNLOCK();
    _xwin_handle_input();
    FromServer(true);
}

void ResyncKeys() { FromServer(false); }
