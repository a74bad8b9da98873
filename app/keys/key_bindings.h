// Keys of one's own: the actions a player may bind, their default keys, and the reader of
// keys.conf (lines "ACTION = KEY", # comments). It knows nothing of Allegro: key names are
// looked up through the function it is given (the game's turns X keysym names into
// Allegro's key codes, app/keys/key_names.h). Read once at start-up (app/allegro_platform.cpp);
// the prompts and the help card name the keys from it.
#pragma once
#include <string>
#include <vector>

// To add an action: a value here and its row in the table in app/keys/key_bindings.cpp, then
// read its keys where the platform reads the others.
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

struct ActionRow {
    Action action;
    const char* name;     // as keys.conf writes it
    Device device;
    const char* defaults; // the default keys' names, blank-separated; "" for none
};
const ActionRow& ActionInfo(Action a);

// A bound key: its name as written, and its code: the lookup's for a keyboard key, the
// button's index (its number - 1) for a pad button.
struct BoundKey {
    std::string name;
    int code;
    int line = 0; // keys.conf's line that bound it; 0 for a default
};
using KeyLookup = int (*)(const std::string& name); // a key's code, -1 for an unknown name

struct Bindings {
    std::vector<BoundKey> keys[ACTIONS];
};

Bindings DefaultBindings(KeyLookup lookup);

// The bindings that the text of a keys.conf gives: each good line replaces its action's
// default keys. A bad line (no '=', an unknown action or key, an action bound twice, a key
// already another action's, Esc or F11) adds one message "FILE:LINE: why" to `errors`,
// and its action keeps its default. Two lines may swap two actions' keys.
// A byte-order mark before the first line is skipped; a line holding a NUL byte is bad. The
// words of a bad line are shown with their control characters escaped, and after
// kSaidBadLines messages one more says how many bad lines were not shown.
const size_t kSaidBadLines = 20;
Bindings ReadBindings(const std::string& text, const std::string& file, KeyLookup lookup,
                      std::vector<std::string>& errors);

// Where keys.conf is read from: $XDG_CONFIG_HOME/football/keys.conf when that variable is
// an absolute path, else $HOME/.config/football/keys.conf; "" when neither is set.
std::string KeysConfPath(const char* xdg_config_home, const char* home);

// How the prompts and the help card name keys: "S", "Pause", "Space", "button 1"; several
// joined by ", ".
std::string KeyLabel(const BoundKey& key, Device device);
std::string KeyLabels(const std::vector<BoundKey>& keys, Device device);
