// The one table of keys: each action a player may bind, with its name in keys.conf, whose
// it is and its default keys (their names as keys.conf writes them, and Allegro's codes);
// and the lines that tell the player what the keys do, in --help and on the help card.
// Read by keys.conf's reader and the keys in use (app/keys/), --help (app/command_line/options.cpp), the
// help card (app/screen/help_card.cpp) and the title menu's Keys screen.
#pragma once
#include <cstddef>

// To add an action: a value here and its row in the table in app/keys/key_table.cpp, a line
// that tells what it does there too, then read its keys where the platform reads the others.
enum Action {
    ACTION_LEFT,
    ACTION_RIGHT,
    ACTION_UP,
    ACTION_DOWN,
    ACTION_PASS,
    ACTION_SHOOT,
    ACTION_HOLD,
    ACTION_PAUSE,
    ACTION_HELP,
    ACTION_REPLAY, // the instant replay
    ACTION_PAD_PASS,
    ACTION_PAD_SHOOT,
    ACTION_PAD_HOLD,
    ACTION_PAD_PAUSE,
    ACTION_PAD_HELP,
    ACTION_P2_LEFT, // the second player's, who plays the away team in a two-player match
    ACTION_P2_RIGHT,
    ACTION_P2_UP,
    ACTION_P2_DOWN,
    ACTION_P2_PASS,
    ACTION_P2_SHOOT,
    ACTION_P2_HOLD,
    ACTIONS, // how many there are
};

// A keyboard key by its X keysym name ("s", "Return", "KP_8"), or a pad button by its
// number from 1.
enum class Device { Keyboard, Pad };

struct DefaultKey {
    const char* name; // as keys.conf writes it; nullptr after an action's last default
    int code;         // Allegro's KEY_ code; a pad button's index (its number - 1)
};

const int kMostDefaults = 2; // an action has at most this many default keys

struct ActionRow {
    Action action;
    const char* name;  // as keys.conf writes it
    Device device;
    const char* whose; // "player 1", "player 2" or "pad", as the Keys screen says
    DefaultKey defaults[kMostDefaults];
};
const ActionRow& ActionInfo(Action a);

// A line that tells the player what keys do. In both texts "{pass}" stands for an action's
// keys as the player reads them ("S", "P, Pause", "button 1"), "{#pad_pass}" for a pad
// action's button numbers ("1"), and a part in [brackets] is left out when an action named
// in it has no key. `keys` is nullptr on a line of prose; a '\n' in `words` breaks --help's
// line there.
struct KeyLine {
    const char* keys;
    const char* words;
};
struct KeyLines {
    const KeyLine* lines;
    size_t count;
    const KeyLine* begin() const { return lines; }
    const KeyLine* end() const { return lines + count; }
};
// --help's part on the keys, up to the list of keys.conf's actions, told with the defaults.
KeyLines UsageKeyLines();
// The help card's lines on the keys, told with the keys as bound, and its last line.
KeyLines CardKeyLines();
extern const char* const kCardLastLine;
// What Esc does, on the card of a match from the title menu and on the title menu's own,
// and the title menu's card's last line.
extern const char* const kCardEscMenuMatch;
extern const char* const kCardEscMenu;
extern const char* const kCardLastLineMenu;
// The few keys a newcomer needs, each keys then what they do, shown at the kick-off of his
// first matches: player 1's, and player 2's in a two-player match.
KeyLines KeyStripLines(int player);
