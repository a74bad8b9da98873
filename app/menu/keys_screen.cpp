// The keys as bound, the wait for a new key, the refusal of a key that another action holds,
// and keys.conf written and read back.
#include "app/menu/keys_screen.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>

#include "app/keys/bound_keys.h"
#include "app/keys/key_names.h"
#include "app/menu/conf_file.h"

namespace {

// A string as long as the column or longer still gets one space, so it does not run into the next
// column.
std::string Padded(std::string s, size_t width) { return s.size() < width ? s + std::string(width - s.size(), ' ') : s + " "; }

// ACTIONS, one past the last action, stands for all of them: each gets an entry that removes its
// line. A real action gives a single entry with its new key.
std::vector<ConfValue> KeysConfValues(Action action, const std::string& key) {
    std::vector<ConfValue> values;
    if (action == ACTIONS)
        for (int a = 0; a < ACTIONS; a++) values.push_back({ActionInfo(static_cast<Action>(a)).name, "", true});
    else
        values.push_back({ActionInfo(action).name, key});
    return values;
}

} // namespace

std::string KeysConfText(const std::string& old_text, Action action, const std::string& key) {
    return UpdateConf(old_text, KeysConfValues(action, key));
}

// Rows hold the actions themselves, since without a pad a row's index need not be the action's
// number.
KeysScreen::KeysScreen(bool pad) {
    for (int a = 0; a < ACTIONS; a++)
        if (pad || ActionInfo(static_cast<Action>(a)).device == Device::Keyboard) rows.push_back(static_cast<Action>(a));
}

// Changes the file first and the bindings in use after it, so a change that could not be written
// leaves the game's keys as they were. The text returned becomes the screen's message in either
// case.
std::string KeysScreen::Bind(Action action, const std::string& key) {
    const std::string path = KeysConfPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    if (path.empty()) return "Not written: neither XDG_CONFIG_HOME nor HOME is set";
    // Read back as the next start will read it: the action on that key alone (every action on
    // its defaults after "Defaults"), or nothing is written.
    const ConfTaken taken = [&](const std::string& text, std::vector<std::string>& errors) {
        const Bindings back = ReadBindings(text, path, KeysymCode, errors);
        if (action == ACTIONS) return true; // no line of theirs is left to read
        const std::vector<BoundKey>& keys = back.keys[action];
        // One key of this very name must come back: a list of two keys, or another name, means the
        // new line did not take effect, and ChangeConfFile then writes nothing.
        return keys.size() == 1 && keys[0].name == key;
    };
    std::string error;
    if (!ChangeConfFile(path, kKeysConfLimit, KeysConfValues(action, key), taken, error)) return "Not written: " + error;
    std::string read_from;
    // The bindings are loaded again through ReadKeysConf, not taken from the check, so what is
    // used now comes from the file just written.
    UseBindings(ReadKeysConf(read_from), read_from); // a bad line of its own is said on standard error
    return action == ACTIONS ? "The default keys again (" + path + ")" : "Written to " + path;
}

// While `waiting` holds an action, a key is an answer to bind, not a move, so that part comes
// first and returns on each path. Only Esc while browsing ends the screen.
bool KeysScreen::Pressed(int scancode) {
    const MenuKey k = MenuKeyOf(scancode);
    if (waiting >= 0) {
        const Action a = static_cast<Action>(waiting);
        // Tested before anything else, so Esc gives up the wait and cannot itself be bound here.
        if (k == MenuKey::Esc) {
            waiting = -1;
            said = "Not changed";
            return false;
        }
        if (ActionInfo(a).device == Device::Pad) return false; // a button, not a key
        const std::string name = ScancodeKeysymName(scancode);
        const std::string label = name.empty() ? "That key" : KeyLabel({name, 0}, Device::Keyboard);
        // The awaited action is passed over, so pressing a key it already has is accepted and
        // leaves it with that key alone. Only keyboard actions are compared, as pad actions hold
        // button numbers.
        for (int b = 0; b < ACTIONS; b++)
            if (b != waiting && ActionInfo(static_cast<Action>(b)).device == Device::Keyboard && Bound(static_cast<Action>(b), scancode)) {
                said = label + " is " + ActionInfo(static_cast<Action>(b)).name + "'s key: press another, or Esc";
                return false;
            }
        if (name.empty() || scancode == KEY_F11) {
            said = name.empty() ? "That key has no name here: press another, or Esc" : "F11 is the game's own key: press another, or Esc";
            return false;
        }
        // The wait ends before the write, so a failed write returns the player to the list with
        // the reason shown.
        waiting = -1;
        said = Bind(a, name);
        return false;
    }
    said.clear();
    // Index rows.size() is the Defaults row: with 3 rows n is 4, and Up from 0 gives (0 + 3) % 4 =
    // 3.
    const size_t n = rows.size() + 1; // and Defaults
    switch (k) {
    case MenuKey::Up:
        at = (at + n - 1) % n;
        return false;
    case MenuKey::Down:
        at = (at + 1) % n;
        return false;
    case MenuKey::Esc:
        return true;
    case MenuKey::Enter:
        if (at == rows.size()) {
            said = Bind(ACTIONS, "");
            return false;
        }
        // Nothing is written yet; the next key or button settles it.
        waiting = rows[at];
        said = ActionInfo(rows[at]).device == Device::Pad ? "Press a button of the pad for " : "Press a key for ";
        said += std::string(ActionInfo(rows[at]).name) + " (Esc: leave it as it is)";
        return false;
    default:
        return false;
    }
}

// Heard only while a pad action waits; a button pressed while browsing or during a keyboard wait
// changes nothing here.
bool KeysScreen::PadPressed(int button) {
    if (waiting < 0 || ActionInfo(static_cast<Action>(waiting)).device != Device::Pad) return false;
    for (int b = 0; b < ACTIONS; b++)
        if (b != waiting && ActionInfo(static_cast<Action>(b)).device == Device::Pad && Bound(static_cast<Action>(b), button)) {
            said = "Button " + std::to_string(button + 1) + " is " + ActionInfo(static_cast<Action>(b)).name +
                   "'s button: press another, or Esc";
            return false;
        }
    const Action a = static_cast<Action>(waiting);
    waiting = -1;
    // Buttons are counted from 0 here and from 1 in keys.conf and the messages, so button 0 is
    // written as "1".
    said = Bind(a, std::to_string(button + 1));
    return false;
}

Lines KeysScreen::Text() const {
    Lines lines = {Words("KEYS", Ink::Yellow, 2), Words(" ")};
    // The loop runs one past the last row to draw Defaults, and the test on i below keeps rows[i]
    // from being read there.
    for (size_t i = 0; i <= rows.size(); i++) {
        const bool here = i == at;
        const std::string text = i == rows.size() ? "Defaults"
                                                  : Padded(ActionInfo(rows[i]).whose, 10) + Padded(ActionInfo(rows[i]).name, 12) +
                                                        (static_cast<int>(rows[i]) == waiting ? "..." : Label(rows[i]));
        lines.push_back(Words((here ? "> " : "  ") + text, here ? Ink::Yellow : Ink::White));
    }
    lines.push_back(Words(" "));
    lines.push_back(Words(said.empty() ? " " : said));
    lines.push_back(Words("Up, Down: choose   Enter, then a key: bind it   Esc: back", Ink::Grey));
    return lines;
}
