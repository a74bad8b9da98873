// The gamepad: a joystick or pad read through Allegro's joystick driver steers like the
// keys (D-pad and left stick: the arrows; buttons 1 to 3, or those keys.conf binds: S, D,
// A; Start: pause), player 1's in a one-player match, player 2's in a two-player one.
// The Allegro platform polls it between polls of the match and adds it to the keyboard.
#pragma once
#include "core/platform.h"

struct PadState {
    int stick_x = 0, stick_y = 0; // the left stick, -128 (left, up) to 128 (right, down)
    bool left = false, right = false, up = false, down = false; // the D-pad
    bool button[3] = {false, false, false};                     // act as S, D and A
    bool start = false;
    bool help = false; // the help card's button, when keys.conf binds one
};

// Successive states of the pad turned into keys held, as the keyboard's key array is.
class Gamepad {
public:
    void SetPlayer(int player) { player_ = player; } // 1 or 2: whose keys the pad holds
    void Update(const PadState& now);
    bool Holds(GameKey k) const;
    void Release(GameKey k);       // not held again until the pad lets go of it and presses anew
    bool Pressed() const { return pressed_ != 0; } // a key went down at the last Update
    bool StartPressed() const { return start_pressed_; }
    bool HelpPressed() const { return help_pressed_; }

private:
    int player_ = 1;
    unsigned held_ = 0, released_ = 0, pressed_ = 0;
    bool start_ = false, start_pressed_ = false, help_ = false, help_pressed_ = false;
};

// The keys a state holds for player 1 or 2, bit k for GameKey k; the stick counts beyond
// its dead zone.
unsigned PadKeys(const PadState& s, int player = 1);

// The game's pad: the first joystick, or none.
void StartGamepad();                  // install_joystick; having no pad is normal
extern PadState (*read_pad)();        // how the pad is read; tests put a fake pad here
// Reads it; Start calls `start` and the help button `help` (pause and the help card).
void PollPad(void (*start)(), void (*help)());
Gamepad& GamePad();
