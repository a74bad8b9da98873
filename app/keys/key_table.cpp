// The one table of keys: the actions with their defaults, and the lines that tell the
// player what the keys do, in --help and on the help card.
#include "app/keys/key_table.h"

#include <allegro.h>

namespace {

// Holds the key actions and the texts about them as constant tables, which the functions at the
// end hand out as references or pointer-and-count views without copying. ActionInfo indexes this
// table by the enum's value, so the rows must stand in the enum's order; the action field is not
// checked on the way. Default slots left out are zeroed, so their name is nullptr: "left" ends
// after one key, "pad_help" has none, while "pause" fills both slots and has no end mark. The
// texts name actions in braces, and the keys are put in after the lines are handed out.
const ActionRow rows[ACTIONS] = {
    {ACTION_LEFT, "left", Device::Keyboard, "player 1", {{"Left", KEY_LEFT}}},
    {ACTION_RIGHT, "right", Device::Keyboard, "player 1", {{"Right", KEY_RIGHT}}},
    {ACTION_UP, "up", Device::Keyboard, "player 1", {{"Up", KEY_UP}}},
    {ACTION_DOWN, "down", Device::Keyboard, "player 1", {{"Down", KEY_DOWN}}},
    {ACTION_PASS, "pass", Device::Keyboard, "player 1", {{"s", KEY_S}}},
    {ACTION_SHOOT, "shoot", Device::Keyboard, "player 1", {{"d", KEY_D}}},
    {ACTION_HOLD, "hold", Device::Keyboard, "player 1", {{"a", KEY_A}}},
    {ACTION_PAUSE, "pause", Device::Keyboard, "player 1", {{"p", KEY_P}, {"Pause", KEY_PAUSE}}},
    {ACTION_HELP, "help", Device::Keyboard, "player 1", {{"F1", KEY_F1}, {"h", KEY_H}}},
    {ACTION_REPLAY, "replay", Device::Keyboard, "player 1", {{"r", KEY_R}}},
    {ACTION_PAD_PASS, "pad_pass", Device::Pad, "pad", {{"1", 0}}},
    {ACTION_PAD_SHOOT, "pad_shoot", Device::Pad, "pad", {{"2", 1}}},
    {ACTION_PAD_HOLD, "pad_hold", Device::Pad, "pad", {{"3", 2}}},
    {ACTION_PAD_PAUSE, "pad_pause", Device::Pad, "pad", {{"8", 7}}}, // Start, on today's common pads
    {ACTION_PAD_HELP, "pad_help", Device::Pad, "pad", {}},
    // The second player's: the right half of the letter block, I J K L where the arrows lie.
    {ACTION_P2_LEFT, "p2_left", Device::Keyboard, "player 2", {{"j", KEY_J}}},
    {ACTION_P2_RIGHT, "p2_right", Device::Keyboard, "player 2", {{"l", KEY_L}}},
    {ACTION_P2_UP, "p2_up", Device::Keyboard, "player 2", {{"i", KEY_I}}},
    {ACTION_P2_DOWN, "p2_down", Device::Keyboard, "player 2", {{"k", KEY_K}}},
    {ACTION_P2_PASS, "p2_pass", Device::Keyboard, "player 2", {{"u", KEY_U}}},
    {ACTION_P2_SHOOT, "p2_shoot", Device::Keyboard, "player 2", {{"o", KEY_O}}},
    {ACTION_P2_HOLD, "p2_hold", Device::Keyboard, "player 2", {{"m", KEY_M}}},
};

// --help says the default keys; F11, Alt+Enter and Esc are the game's own and bound to nothing.
const KeyLine usage_lines[] = {
    {nullptr, "keys (the defaults; keys.conf below binds others):"},
    {"arrows", "run with the player you steer (ringed in yellow)"},
    {"{pass}", "pass, or take over the player nearest the ball; takes restarts"},
    {"{shoot}", "shoot (UP and DOWN aim at the posts), or tackle"},
    {"{hold}", "hold the ball off when an opponent challenges"},
    {"{pause}", "pause and resume; leaving the window pauses too"},
    {"{replay}", "instant replay: the last 10 seconds, then the last 3 slowly;\n"
                 "{replay} or Esc ends it, the match waits meanwhile"},
    {"{help}", "the help card: the keys, the options, the score panel; the\n"
               "match waits behind it; {help} or Esc puts it away"},
    {"F11, Alt+Enter", "switch between the window and fullscreen"},
    {"Esc", "end the match (as does the window's close button)"},
    {nullptr, ""},
    {nullptr, "two players (--players 2): the second plays the away team (ringed in cyan),\n"
              "attacking the left goal, with keys that do what the first player's do:"},
    {"{p2_up} {p2_left} {p2_down} {p2_right}", "run: up, left, down, right"},
    {"{p2_pass}", "pass, or take over the player nearest the ball; takes restarts"},
    {"{p2_shoot}", "shoot ({p2_up} and {p2_down} aim at the posts), or tackle"},
    {"{p2_hold}", "hold the ball off when an opponent challenges"},
    {nullptr, ""},
    {nullptr, "gamepad: D-pad or left stick run, buttons {#pad_pass}, {#pad_shoot}, {#pad_hold} act as {pass}, "
              "{shoot}, {hold}, Start pauses;\n"
              "in a two-player match the first pad is the second player's."},
    {nullptr, ""},
    {nullptr, "Keys of your own: $XDG_CONFIG_HOME/football/keys.conf (without XDG_CONFIG_HOME,\n"
              "~/.config/football/keys.conf), lines ACTION = KEY and # comments. KEY is an X\n"
              "keysym name as xev shows it (Return, space, w, KP_8, F2), a pad button a number\n"
              "from 1. A binding replaces the action's default keys; Esc, F11 and Alt+Enter\n"
              "stay as they are. The actions:"},
};

// The card says the keys as bound, so that it is right whatever keys.conf holds.
const KeyLine card_lines[] = {
    {"{left} {right} {up} {down}", "run with your player (the yellow ring)"},
    {"{pass}", "pass, or take the player nearest the ball; takes the kick-off, goal kick, corner and throw-in"},
    {"{shoot}", "shoot (up and down aim at the posts), or tackle"},
    {"{hold}", "hold the ball off a challenge"},
    {"\"sits out\"", "after a lost tackle or challenge your man stands still for a moment: he neither runs, "
                     "shoots nor tackles; {pass} still passes or takes another"},
    {"{pause}", "pause; leaving the window pauses too"},
    {"{replay}", "instant replay: the last 10 seconds, then the last 3 slowly; {replay} or Esc ends it"},
    {"{help}", "this card"},
    {"F11, Alt+Enter", "window or fullscreen"},
    {"Esc", "end the match (not while a restart waits)"},
    {"Pad", "stick or D-pad run; {pad_pass} pass, {pad_shoot} shoot, {pad_hold} hold, {pad_pause} pause"
            "[, {pad_help} help]"},
    {"{p2_up} {p2_left} {p2_down} {p2_right}", "player 2 (--players 2, the cyan ring) runs up, left, down, right; "
                                               "{p2_pass} pass, {p2_shoot} shoot, {p2_hold} hold; the first pad is his"},
};

// The first index is the player less one, and both rows must keep five entries, since
// KeyStripLines gives that count for either. A row with fewer would be filled up with null texts.
// Player 2's row ends with the same {help} as player 1's, there being no help action of his own.
const KeyLine strip_lines[2][5] = {
    {{"{left} {right} {up} {down}", "run"}, {"{pass}", "pass"}, {"{shoot}", "shoot"}, {"{hold}", "hold"},
     {"{help}", "help"}},
    {{"{p2_up} {p2_left} {p2_down} {p2_right}", "run"}, {"{p2_pass}", "pass"}, {"{p2_shoot}", "shoot"},
     {"{p2_hold}", "hold"}, {"{help}", "help"}},
};

} // namespace

// Defined outside the unnamed namespace so that other sources can link to it; the header's extern
// declaration is what gives a const pointer external linkage. The same goes for the other card
// texts below.
const char* const kCardEscMenuMatch = "leave the match for the title menu, at any moment";
const char* const kCardEscMenu = "back, or quit from the title menu";
// Still holds a placeholder, unlike the two Esc texts above, so it has to pass through KeyText
// before it is shown. With the default keys F1 and h it reads "F1, H or Esc: back to the menu".
const char* const kCardLastLineMenu = "{help} or Esc: back to the menu";

// Any number other than 2 gets player 1's strip, so a stray value cannot index outside the table.
// The view points into static storage: it stays valid for the whole run and the caller frees
// nothing.
KeyLines KeyStripLines(int player) { return {strip_lines[player == 2 ? 1 : 0], 5}; }

const char* const kCardLastLine = "{help} or Esc: back to the match";

// The argument must be a real action: ACTIONS itself is one past the last row, and nothing here
// checks the range.
const ActionRow& ActionInfo(Action a) { return rows[a]; }

// The count comes from the array's own size, so an added line is included without further change.
// Readers must test keys for nullptr before using it, as the headings, prose and blank lines have
// none. The last line ends in "The actions:", so the list of actions has to follow it directly.
KeyLines UsageKeyLines() { return {usage_lines, sizeof usage_lines / sizeof usage_lines[0]}; }

// Each line here has a keys text, but not always a placeholder: "Pad" and "Esc" are plain words.
// With the default bindings pad_help has no key, so the bracketed end of the pad line drops out
// and it stops after "pause".
KeyLines CardKeyLines() { return {card_lines, sizeof card_lines / sizeof card_lines[0]}; }
