// The keys as the keyboard holds them. Allegro's key array misses what happens while its
// window is replaced or away (a key let go then stays held), and its X driver reports every
// other press of Pause as a release; here the keys are heard from X itself, caught during a
// switch, and the key array is set to what the X server says is held after a switch and
// when the focus comes back. Used by the window's requests (app/screen/window_requests.cpp).
#pragma once

constexpr int kKeymapBytes = 32; // XQueryKeymap's bit per X keycode

// Which of Allegro's scancodes (held[0..scancodes-1]) an X keymap holds down: a scancode is
// held when any X keycode that Allegro maps to it is.
void HeldScancodes(const char keymap[kKeymapBytes], const int keycode_to_scancode[256], bool* held, int scancodes);

// After install_keyboard: every press that X reports, by Allegro's scancode, reaches
// `pressed` (on Allegro's input thread, or on the main thread for keys caught or missed).
void HearKeys(void (*pressed)(int scancode));
// A key event from X that Allegro's window did not receive.
void HearXKey(bool pressed, int keycode);
// Whether a key of that scancode is down as last heard from X.
bool HeardHeld(int scancode);

// Around a switch of the window (main thread): the keys pressed and let go meanwhile are
// caught on the game's second connection instead of going nowhere while the window is
// replaced; afterwards Allegro's key array is what the keyboard holds, and a window key
// (P, Pause) that went down unheard counts as pressed.
void CatchKeys();
void KeysAfterSwitch();
// When the focus comes back (main thread): the key array is what the keyboard holds.
void ResyncKeys();
