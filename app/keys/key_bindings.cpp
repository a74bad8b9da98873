// Keys of one's own: the defaults' bindings, keys.conf's reader, and the keys put into the
// lines that tell what they do. No Allegro here: key names go through the lookup that the
// caller gives.
#include "app/keys/key_bindings.h"

#include <algorithm>
#include <cctype>

#include "core/conf_lines.h"
#include "core/small_file.h"
#include "core/whole_number.h"

namespace {

const ActionRow& Row(int a) { return ActionInfo(static_cast<Action>(a)); }

// Esc, F11 and Alt+Enter are the game's own keys (end, window or fullscreen): no action may
// take Esc or F11. Enter itself may be bound.
const char* const reserved_keys[] = {"Escape", "F11"};

const int pad_buttons = 32; // as many as Allegro's joystick driver reports

// A pad button's number, 1 to 32, as its index; -1 for anything else.
int PadButton(const std::string& name) {
    int n = 0;
    return ReadWholeNumber(name, 1, pad_buttons, n) ? n - 1 : -1;
}

int Code(const std::string& name, Device device, KeyLookup lookup) {
    return device == Device::Pad ? PadButton(name) : lookup(name);
}

std::vector<BoundKey> Defaults(Action a, KeyLookup lookup) {
    std::vector<BoundKey> keys;
    for (const DefaultKey& k : ActionInfo(a).defaults) {
        if (!k.name) break;
        const int code = Code(k.name, ActionInfo(a).device, lookup);
        if (code >= 0) keys.push_back({k.name, code});
    }
    return keys;
}

// A line that names a known action and a known key.
struct Binding {
    int line;
    Action action;
    BoundKey key;
    bool good = true;
};

// The first other action that also holds the binding's key: a good binding before it, or
// the defaults of an action that no good binding replaces. "" when the key is free.
std::string Taken(const Binding& b, const std::vector<Binding>& all, const Bindings& defaults) {
    const Device device = Row(b.action).device;
    for (const Binding& o : all) {
        if (&o == &b) break;
        if (o.good && o.action != b.action && Row(o.action).device == device && o.key.code == b.key.code)
            return std::string(Row(o.action).name) + " on line " + std::to_string(o.line);
    }
    for (int a = 0; a < ACTIONS; a++) {
        if (a == b.action || Row(a).device != device) continue;
        bool replaced = false;
        for (const Binding& o : all) replaced = replaced || (o.good && o.action == a);
        if (replaced) continue;
        for (const BoundKey& k : defaults.keys[a])
            if (k.code == b.key.code) return std::string(Row(a).name) + "'s default key";
    }
    return "";
}

} // namespace

Bindings DefaultBindings(KeyLookup lookup) {
    Bindings b;
    for (int a = 0; a < ACTIONS; a++) b.keys[a] = Defaults(static_cast<Action>(a), lookup);
    return b;
}

Bindings ReadBindings(const std::string& text, const std::string& file, KeyLookup lookup,
                      std::vector<std::string>& errors) {
    const Bindings defaults = DefaultBindings(lookup);
    std::vector<std::pair<int, std::string>> faults; // (line, why), put in line order at the end
    std::vector<Binding> bindings;
    for (const ConfLine& l : ReadConf(text)) {
        const int number = l.number;
        const auto bad = [&](const std::string& why) { faults.emplace_back(number, why); };
        if (l.kind == ConfLine::HoldsNul) {
            bad(kConfNulLine);
            continue;
        }
        if (l.kind == ConfLine::NoEquals) {
            bad("no '=' (write ACTION = KEY)");
            continue;
        }
        const std::string &name = l.name, &key = l.value;
        int a = 0;
        while (a < ACTIONS && name != Row(a).name) a++;
        if (a == ACTIONS) {
            bad("unknown action '" + Printable(name) + "'");
            continue;
        }
        if (l.first != number) { // the first line counts, good or bad: the Keys screen writes that one
            bad(name + " is bound already on line " + std::to_string(l.first));
            continue;
        }
        const Action action = static_cast<Action>(a);
        const Device device = Row(a).device;
        if (key.empty()) {
            bad("no key after '='; " + name + " keeps its default");
            continue;
        }
        const int code = Code(key, device, lookup);
        if (code < 0) {
            bad(device == Device::Pad ? "a pad button is a number from 1 to 32, not '" + Printable(key) + "'; " + name +
                                            " keeps its default"
                                      : "unknown key '" + Printable(key) + "' (an X keysym name, as xev shows it); " +
                                            name + " keeps its default");
            continue;
        }
        bool reserved = false;
        for (const char* r : reserved_keys) reserved = reserved || (device == Device::Keyboard && lookup(r) == code);
        if (reserved) {
            bad(key + " is the game's own key (Esc, F11 and Alt+Enter cannot be bound); " + name +
                " keeps its default");
            continue;
        }
        bindings.push_back({number, action, {key, code, number}});
    }
    // A binding whose key another action holds is dropped, which may give that key back to
    // a default and so drop another: until nothing changes (each round drops one at least).
    for (bool changed = true; changed;) {
        changed = false;
        for (Binding& b : bindings) {
            if (!b.good) continue;
            const std::string holder = Taken(b, bindings, defaults);
            if (holder.empty()) continue;
            b.good = false;
            faults.emplace_back(b.line, b.key.name + " is bound twice: it is " + holder + "; " +
                                            Row(b.action).name + " keeps its default");
            changed = true;
            break;
        }
    }
    std::stable_sort(faults.begin(), faults.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (size_t i = 0; i < faults.size() && i < kSaidBadLines; i++)
        errors.push_back(file + ":" + std::to_string(faults[i].first) + ": " + faults[i].second);
    if (faults.size() > kSaidBadLines)
        errors.push_back(file + ": " + std::to_string(faults.size() - kSaidBadLines) + " more bad lines not shown");

    Bindings out = defaults;
    for (const Binding& b : bindings)
        if (b.good) out.keys[b.action] = {b.key};
    return out;
}

std::string KeysConfPath(const char* xdg_config_home, const char* home) {
    if (xdg_config_home && xdg_config_home[0] == '/') return std::string(xdg_config_home) + "/football/keys.conf";
    if (home && *home) return std::string(home) + "/.config/football/keys.conf";
    return "";
}

std::string KeyLabel(const BoundKey& key, Device device) {
    if (device == Device::Pad) return "button " + std::to_string(key.code + 1);
    std::string label = key.name;
    if (!label.empty()) label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
    return label;
}

std::string KeyLabels(const std::vector<BoundKey>& keys, Device device) {
    std::string out;
    for (const BoundKey& k : keys) out += (out.empty() ? "" : ", ") + KeyLabel(k, device);
    return out;
}

// "{name}" and "{#name}" put in, a part in [brackets] kept only when each action in it has a key.
std::string KeyText(const std::string& text, const KeysOf& keys) {
    std::string out;
    size_t optional_from = std::string::npos; // where out's bracketed part began
    bool optional_kept = true;
    for (size_t i = 0; i < text.size(); i++) {
        const char c = text[i];
        const size_t close = c == '{' ? text.find('}', i) : std::string::npos;
        if (c == '[') {
            optional_from = out.size();
            optional_kept = true;
        } else if (c == ']' && optional_from != std::string::npos) {
            if (!optional_kept) out.resize(optional_from);
            optional_from = std::string::npos;
        } else if (close != std::string::npos) {
            const bool numbers = text[i + 1] == '#';
            const std::string name = text.substr(i + 1 + numbers, close - i - 1 - numbers);
            int a = 0;
            while (a < ACTIONS && name != Row(a).name) a++;
            if (a == ACTIONS) { // no action of that name: the braces stay, for the tests to see
                out += c;
                continue;
            }
            const std::vector<BoundKey>& bound = keys(static_cast<Action>(a));
            const Device device = Row(a).device;
            std::string said;
            for (const BoundKey& k : bound)
                said += (said.empty() ? "" : ", ") +
                        (numbers && device == Device::Pad ? std::to_string(k.code + 1) : KeyLabel(k, device));
            optional_kept = optional_kept && !bound.empty();
            out += said;
            i = close;
        } else {
            out += c;
        }
    }
    return out;
}
