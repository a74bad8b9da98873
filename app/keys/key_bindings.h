// Keys of one's own: the bindings of the actions (app/keys/key_table.h), the defaults' and
// the reader of keys.conf (lines "ACTION = KEY", # comments), and the keys named as the
// player reads them. Key names are looked up through the function it is given (the game's
// turns X keysym names into keysyms, app/keys/key_names.h). Read at start-up and by the
// Keys screen (app/keys/bound_keys.cpp); --help, the prompts and the help card name the
// keys through it.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/keys/key_table.h"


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

// The bindings that the text of a keys.conf gives, its lines read as settings.conf's are
// (core/conf_lines.h: a byte-order mark skipped, '#' comments, a line with a NUL byte bad):
// each good line replaces its action's default keys. A bad line (no '=', an unknown action
// or key, an action's line after its first, a key already another action's, Esc or F11)
// adds one message "FILE:LINE: why" to `errors`, and its action keeps its default. Two lines
// may swap two actions' keys. The words of a bad line are shown with their control
// characters escaped, and after kSaidBadLines messages one more says how many bad lines
// were not shown.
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

// A line of the table of keys (app/keys/key_table.h) with each action's keys put in, as
// `keys` gives them.
using KeysOf = std::function<const std::vector<BoundKey>&(Action)>;
std::string KeyText(const std::string& text, const KeysOf& keys);
