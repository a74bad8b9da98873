// settings.conf: the level, the length and the players that the title menu offers, read
// when it opens and written when a match starts from it.
#include "app/menu/settings.h"

#include <cstdio>
#include <cstdlib>

#include "app/keys/bound_keys.h"
#include "app/menu/conf_file.h"
#include "app/menu/join_screen.h"
#include "core/small_file.h"

namespace {

const size_t kLimit = 64 * 1024; // a settings file of three lines and comments

std::string Path() { return SettingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")); }

// The values written into the file as the next start will read it, or nothing is written
// and standard error says why.
bool Change(const std::string& path, const std::vector<ConfValue>& values, const ConfTaken& taken) {
    std::string error;
    if (!ChangeConfFile(path, kLimit, values, taken, error)) {
        std::fprintf(stderr, "football: settings not kept: %s\n", error.c_str());
        return false;
    }
    return true;
}

} // namespace

// The ground that ParseSettings starts from, so a file that sets only the level still gives 5
// minutes and 1 player. LoadSettings also falls back to it when there is no file to read.
MatchOptions MenuDefaults() {
    MatchOptions o;
    o.level = LEVEL_BEGINNER;
    o.minutes = 5;
    o.players = 1;
    return o;
}

// Takes the folder from the keys file's path and puts settings.conf beside it: /a/b/x.conf gives
// /a/b/settings.conf. An empty path means there is nowhere to keep settings; loading then gives
// the defaults and saving returns false.
std::string SettingsPath(const char* xdg_config_home, const char* home) {
    const std::string keys = KeysConfPath(xdg_config_home, home);
    return keys.empty() ? "" : keys.substr(0, keys.rfind('/') + 1) + "settings.conf";
}

// Reads the text line by line over the defaults. A line that cannot be taken adds one message to
// `errors` and is passed over, so the rest still count. Saving runs the new text through here too,
// so a value this function refuses cannot be saved as it was meant.
MatchOptions ParseSettings(const std::string& text, const std::string& file, std::vector<std::string>& errors,
                           OnlineSettings* online) {
    MatchOptions o = MenuDefaults();
    OnlineSettings ignored;
    // Without `online` the join, port and key_strip lines are still checked and their errors told;
    // the values land in a local that is dropped.
    OnlineSettings& net = online ? *online : ignored;
    for (const ConfLine& l : ReadConf(text)) {
        const std::string where = file + ":" + std::to_string(l.number) + ": ";
        if (l.kind == ConfLine::HoldsNul) {
            errors.push_back(where + kConfNulLine);
            continue;
        }
        const std::string& name = l.name;
        const std::string& value = l.value; // said through Printable below
        if (l.kind == ConfLine::NoEquals || name.empty()) {
            errors.push_back(where + "not a line 'name = value'");
            continue;
        }
        if (l.first != l.number) { // the first line counts, as the menu writes that one
            errors.push_back(where + Printable(name) + " is set already on line " + std::to_string(l.first));
            continue;
        }
        // Taken ahead of ReadMatchOption, which never sees a 0 for minutes; the message for a bad
        // length therefore adds "or 0 for no limit" itself.
        if (name == "minutes" && value == "0") { // no limit: until Esc
            o.minutes = 0;
            continue;
        }
        if (name == "join") {
            std::string host;
            int port = kDefaultPort;
            // The host and port read here serve only as the check; what is kept is the text as it
            // was written.
            if (TypableAddress(value) && ReadAddress(value, false, host, port) == AddressRead::Taken) net.join = value;
            else errors.push_back(where + "join must be the host's address, HOST or HOST:PORT, not '" + Printable(value) + "'");
            continue;
        }
        if (name == "key_strip") {
            int n = -1;
            // ReadPort serves as the reader of a whole number from 0 up; the upper bound for this
            // setting is tested beside it.
            if (ReadPort(value, 0, n) && n <= kKeyStripMatches) net.key_strip = n;
            else errors.push_back(where + "key_strip must be a whole number from 0 to " + std::to_string(kKeyStripMatches) +
                                  ", not '" + Printable(value) + "'");
            continue;
        }
        if (name == "port") {
            if (!ReadPort(value, 0, net.port))
                errors.push_back(where + "port must be a whole number from 0 to 65535, not '" + Printable(value) + "'");
            continue;
        }
        std::string why;
        // What is left goes through the command line's own reader: a line "level = ..." is read as
        // the option --level, and the value lands in `o`.
        const MatchOptionRead read = ReadMatchOption("--" + name, true, value, o, why);
        if (read == MatchOptionRead::NotOne)
            errors.push_back(where + "unknown setting '" + Printable(name) + "' (level, minutes, players, join, port or key_strip)");
        else if (read == MatchOptionRead::Bad)
            errors.push_back(where + Printable(why.compare(0, 2, "--") == 0 ? why.substr(2) : why) +
                             (name == "minutes" ? ", or 0 for no limit" : ""));
    }
    return o;
}

namespace {

// A null `join` leaves the address out of the values to change, as when Play or Host saves the
// title's settings.
std::vector<ConfValue> SettingsValues(const MatchOptions& o, const std::string* join) {
    std::vector<ConfValue> values = {{"level", LevelName(o.level)},
                                     {"minutes", std::to_string(o.minutes)},
                                     {"players", std::to_string(o.players)}};
    if (join) values.push_back({"join", *join});
    return values;
}

} // namespace

std::string SettingsText(const std::string& old_text, const MatchOptions& o, const std::string* join) {
    return UpdateConf(old_text, SettingsValues(o, join));
}

// A missing file is no error and says nothing; other read problems go to standard error, and both
// give the defaults with `online` left as the caller had it. Bad lines are told there too, but the
// good ones are used.
MatchOptions LoadSettings(OnlineSettings* online) {
    const std::string path = Path();
    if (path.empty()) return MenuDefaults();
    const SmallFile file = ReadSmallFile(path, kLimit);
    if (file.problem != FileProblem::None) {
        if (file.problem != FileProblem::Missing) std::fprintf(stderr, "football: %s\n", file.message.c_str());
        return MenuDefaults();
    }
    std::vector<std::string> errors;
    const MatchOptions o = ParseSettings(file.bytes, path, errors, online);
    for (const std::string& e : errors) std::fprintf(stderr, "football: %s\n", e.c_str());
    return o;
}

bool SaveSettings(const MatchOptions& o, const std::string* join) {
    const std::string path = Path();
    if (path.empty()) return false;
    // Read back as the next start will read it: the same settings, or nothing is written.
    const ConfTaken taken = [&](const std::string& text, std::vector<std::string>& errors) {
        // Starts fresh, so the address compared below comes from the text and not from what the
        // menu holds in memory.
        OnlineSettings net;
        const MatchOptions back = ParseSettings(text, path, errors, &net);
        // The address is compared only when one was to be written; otherwise whatever join line
        // the file has does not matter.
        return back.level == o.level && back.minutes == o.minutes && back.players == o.players &&
               (!join || net.join == *join);
    };
    return Change(path, SettingsValues(o, join), taken);
}

// Changes key_strip alone, so counting down after a match does not write the title's level, length
// or players. `matches` must lie from 0 to kKeyStripMatches, the range ParseSettings takes.
bool SaveKeyStrip(int matches) {
    const std::string path = Path();
    if (path.empty()) return false;
    const ConfTaken taken = [&](const std::string& text, std::vector<std::string>& errors) {
        OnlineSettings net;
        ParseSettings(text, path, errors, &net);
        return net.key_strip == matches;
    };
    return Change(path, {{"key_strip", std::to_string(matches)}}, taken);
}
