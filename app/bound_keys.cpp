// The keys in use, as Allegro's KEY_ codes and the pad's buttons: the defaults until main
// hands over keys.conf's bindings. Read by the platform, the window's requests and the pad.
#include "app/bound_keys.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/key_names.h"

namespace {

// The defaults' codes, in Action's order: the keys and buttons of the table in
// app/key_bindings.cpp, so that without keys.conf nothing needs the display's keyboard map.
std::vector<int> codes[ACTIONS] = {
    {KEY_LEFT}, {KEY_RIGHT}, {KEY_UP}, {KEY_DOWN}, {KEY_S}, {KEY_D}, {KEY_A},
    {KEY_P, KEY_PAUSE}, {KEY_F1, KEY_H}, {KEY_R},
    {0}, {1}, {2}, {7}, {}, // pad buttons 1, 2, 3 and Start (the 8th); none for help
    {KEY_J}, {KEY_L}, {KEY_I}, {KEY_K}, {KEY_U}, {KEY_O}, {KEY_M}, // the second player's
};

Bindings& Current() {
    static Bindings b = DefaultBindings(KeysymCode);
    return b;
}

bool SameKeys(const std::vector<BoundKey>& a, const std::vector<BoundKey>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++)
        if (a[i].code != b[i].code) return false;
    return true;
}

} // namespace

Bindings ReadKeysConf(std::string& path) {
    path = KeysConfPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    std::ifstream in(path);
    if (path.empty() || !in) return DefaultBindings(KeysymCode);
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    const Bindings b = ReadBindings(text.str(), path, KeysymCode, errors);
    for (const std::string& e : errors) std::fprintf(stderr, "football: %s\n", e.c_str());
    return b;
}

// A keyboard action's keys as the KEY_ codes of this display's keyboard; false when one of
// them is on no key. A pad's buttons are their own codes.
static bool KeyCodes(Action a, const std::vector<BoundKey>& keys, std::vector<int>& out) {
    for (const BoundKey& k : keys) {
        const int code = ActionInfo(a).device == Device::Pad ? k.code : KeysymScancode(k.code);
        if (ActionInfo(a).device == Device::Keyboard && code <= 0) return false;
        out.push_back(code);
    }
    return true;
}

void UseBindings(const Bindings& bindings, const std::string& file) {
    const Bindings defaults = DefaultBindings(KeysymCode);
    for (int i = 0; i < ACTIONS; i++) {
        const Action a = static_cast<Action>(i);
        if (SameKeys(bindings.keys[a], defaults.keys[a])) continue; // the default codes above
        std::vector<int> got;
        if (!KeyCodes(a, bindings.keys[a], got)) {
            std::fprintf(stderr, "football: %s: no key of this keyboard gives %s; %s keeps its default\n",
                         file.c_str(), KeyLabels(bindings.keys[a], Device::Keyboard).c_str(), ActionInfo(a).name);
            continue;
        }
        codes[a] = got;
        Current().keys[a] = bindings.keys[a];
    }
}

const Bindings& CurrentBindings() { return Current(); }

const std::vector<int>& Codes(Action a) { return codes[a]; }

bool Bound(Action a, int code) {
    for (int c : codes[a])
        if (c == code) return true;
    return false;
}

std::string Label(Action a) { return KeyLabels(Current().keys[a], ActionInfo(a).device); }

std::string FirstLabel(Action a) {
    const std::vector<BoundKey>& keys = Current().keys[a];
    return keys.empty() ? "" : KeyLabel(keys[0], ActionInfo(a).device);
}
