// The gamepad through Allegro's joystick driver, turned into the keys of the game: the
// D-pad and the left stick beyond its dead zone hold the arrows, buttons 1 to 3 (or those
// keys.conf binds) hold S, D and A (player 2's in a two-player match), Start pauses. Polled
// by the Allegro platform between two polls of the match.
#include "app/keys/gamepad.h"

#include <allegro.h>

#include "app/keys/bound_keys.h"

namespace {

unsigned Bit(GameKey k) { return 1u << k; }

// Half the stick's travel: a resting or slightly worn stick holds nothing.
const int dead_zone = 64;

// Whether one of the action's buttons (app/keys/bound_keys.h) is down. Start, the pause's
// default, is the eighth button on the common pads (after A, B, X, Y, the shoulders, Back).
bool Down(const JOYSTICK_INFO& j, Action a) {
    for (int b : Codes(a))
        if (b < j.num_buttons && j.button[b].b) return true;
    return false;
}

PadState ReadJoystick() {
    PadState s;
    if (num_joysticks < 1) return s;
    poll_joystick();
    const JOYSTICK_INFO& j = joy[0];
    if (j.num_sticks > 0 && j.stick[0].num_axis >= 2) {
        s.stick_x = j.stick[0].axis[0].pos;
        s.stick_y = j.stick[0].axis[1].pos;
    }
    for (int i = 1; i < j.num_sticks; i++) { // the D-pad: a digital stick (a hat)
        const JOYSTICK_STICK_INFO& hat = j.stick[i];
        if (!(hat.flags & JOYFLAG_DIGITAL) || hat.num_axis < 2) continue;
        s.left = s.left || hat.axis[0].d1;
        s.right = s.right || hat.axis[0].d2;
        s.up = s.up || hat.axis[1].d1;
        s.down = s.down || hat.axis[1].d2;
    }
    s.button[0] = Down(j, ACTION_PAD_PASS);
    s.button[1] = Down(j, ACTION_PAD_SHOOT);
    s.button[2] = Down(j, ACTION_PAD_HOLD);
    s.start = Down(j, ACTION_PAD_PAUSE);
    s.help = Down(j, ACTION_PAD_HELP);
    return s;
}

Gamepad pad;

} // namespace

unsigned PadKeys(const PadState& s, int player) {
    const int team = player - 1;
    unsigned k = 0;
    if (s.left || s.stick_x < -dead_zone) k |= Bit(KeyFor(team, GAME_LEFT));
    if (s.right || s.stick_x > dead_zone) k |= Bit(KeyFor(team, GAME_RIGHT));
    if (s.up || s.stick_y < -dead_zone) k |= Bit(KeyFor(team, GAME_UP));
    if (s.down || s.stick_y > dead_zone) k |= Bit(KeyFor(team, GAME_DOWN));
    if (s.button[0]) k |= Bit(KeyFor(team, GAME_S));
    if (s.button[1]) k |= Bit(KeyFor(team, GAME_D));
    if (s.button[2]) k |= Bit(KeyFor(team, GAME_A));
    return k;
}

void Gamepad::Update(const PadState& now) {
    const unsigned keys = PadKeys(now, player_);
    pressed_ = keys & ~held_;
    released_ &= keys; // a key let go of may be pressed anew
    held_ = keys;
    start_pressed_ = now.start && !start_;
    start_ = now.start;
    help_pressed_ = now.help && !help_;
    help_ = now.help;
}

bool Gamepad::Holds(GameKey k) const { return (held_ & ~released_ & Bit(k)) != 0; }

void Gamepad::Release(GameKey k) { released_ |= Bit(k); }

void StartGamepad() { install_joystick(JOY_TYPE_AUTODETECT); }

PadState (*read_pad)() = ReadJoystick;

void PollPad(void (*start)(), void (*help)()) {
    pad.Update(read_pad());
    if (pad.StartPressed()) start();
    if (pad.HelpPressed()) help();
}

Gamepad& GamePad() { return pad; }
