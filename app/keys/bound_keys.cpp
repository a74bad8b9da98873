// The keys in use, as Allegro's KEY_ codes and the pad's buttons: the defaults until main
// hands over keys.conf's bindings. Read by the platform, the window's requests and the pad.
#include "app/keys/bound_keys.h"

#include <allegro.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <list>

#include "app/keys/key_names.h"
#include "core/small_file.h"

namespace {

// The keys in use: their names and their codes (KEY_ codes, or a pad action's button indices).
struct InUse {
    Bindings bindings = DefaultBindings(KeysymCode);
    std::vector<int> codes[ACTIONS];
    InUse() {
        for (int a = 0; a < ACTIONS; a++)
            for (const BoundKey& k : bindings.keys[a]) codes[a].push_back(DefaultCode(static_cast<Action>(a), k));
    }
    // Allegro's code of a default key, from the table of keys: without keys.conf nothing
    // needs the display's keyboard map.
    static int DefaultCode(Action a, const BoundKey& k) {
        for (const DefaultKey& d : ActionInfo(a).defaults)
            if (d.name && k.name == d.name) return d.code;
        return 0;
    }
};

// The keys in use are published whole: Allegro's input thread reads them in its keyboard
// callbacks while main hands keys.conf's over, so a new table is made apart and then put in
// place of the old in one atomic store. Every table made stays, as a reader may still hold it.
std::list<InUse>& Made() {
    static std::list<InUse> made(1); // the defaults first
    return made;
}
std::atomic<const InUse*>& Published() {
    static std::atomic<const InUse*> published{&Made().front()};
    return published;
}
const InUse& Current() { return *Published().load(std::memory_order_acquire); }

bool SameKeys(const std::vector<BoundKey>& a, const std::vector<BoundKey>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++)
        if (a[i].code != b[i].code) return false;
    return true;
}

} // namespace

Bindings ReadKeysConf(std::string& path) {
    path = KeysConfPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    if (path.empty()) return DefaultBindings(KeysymCode);
    const SmallFile file = ReadSmallFile(path, kKeysConfLimit);
    if (file.problem == FileProblem::Missing) return DefaultBindings(KeysymCode);
    if (file.problem != FileProblem::None) {
        std::fprintf(stderr, "football: %s; the default keys are used\n", file.message.c_str());
        return DefaultBindings(KeysymCode);
    }
    std::vector<std::string> errors;
    const Bindings b = ReadBindings(file.bytes, path, KeysymCode, errors);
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
    InUse& next = Made().emplace_back(Made().front()); // from the defaults: the Keys screen hands over again
    for (int i = 0; i < ACTIONS; i++) {
        const Action a = static_cast<Action>(i);
        if (SameKeys(bindings.keys[a], defaults.keys[a])) continue; // the default codes above
        std::vector<int> got;
        if (!KeyCodes(a, bindings.keys[a], got)) {
            const BoundKey& k = bindings.keys[a].front(); // a binding from keys.conf is one key
            std::fprintf(stderr, "football: %s:%d: no key of this keyboard gives %s; %s keeps its default\n",
                         file.c_str(), k.line, Printable(k.name).c_str(), ActionInfo(a).name);
            continue;
        }
        next.codes[a] = got;
        next.bindings.keys[a] = bindings.keys[a];
    }
    Published().store(&next, std::memory_order_release);
}

const Bindings& CurrentBindings() { return Current().bindings; }

const std::vector<int>& Codes(Action a) { return Current().codes[a]; }

bool Bound(Action a, int code) {
    for (int c : Current().codes[a])
        if (c == code) return true;
    return false;
}

std::string Label(Action a) { return KeyLabels(Current().bindings.keys[a], ActionInfo(a).device); }

std::string FirstLabel(Action a) {
    const std::vector<BoundKey>& keys = Current().bindings.keys[a];
    return keys.empty() ? "" : KeyLabel(keys[0], ActionInfo(a).device);
}
