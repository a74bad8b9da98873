// The menu's remembered settings: settings.conf beside keys.conf ($XDG_CONFIG_HOME/football/),
// lines "level = beginner", "minutes = 5" (0: no limit), "players = 1", # comments; and for
// the online rows "join = HOST[:PORT]", the address last joined, and "port = N", the port
// Host online waits on. Its lines are read and changed as keys.conf's (core/conf_lines.h).
// Read when the title menu opens, written when a match starts from it. Called by the title menu.
#pragma once
#include <string>
#include <vector>

#include "app/command_line/options.h"
#include "core/match_options.h"

const int kKeyStripMatches = 3; // a newcomer's first matches name the keys at the kick-off

// The online rows' settings: the address the Join row last joined ("" none yet), and the
// port Host online waits on (kDefaultPort without a line; 0: any free one, said on screen),
// which only the player writes. And "key_strip = N": how many more matches from the menu
// name the keys that matter at the kick-off (0 once the help card has been opened).
struct OnlineSettings {
    std::string join;
    int port = kDefaultPort;
    int key_strip = kKeyStripMatches;
};

// A newcomer's match: beginner, 5 minutes, 1 player; what the menu offers with no file.
MatchOptions MenuDefaults();

// settings.conf's path from the environment, as keys.conf's; "" when neither is set.
std::string SettingsPath(const char* xdg_config_home, const char* home);

// The settings a file's text gives, over the defaults: a bad line (no '=', an unknown name,
// a bad value) adds one "FILE:LINE: why" to `errors` and the rest is used. The online
// rows' go to `online` when given.
MatchOptions ParseSettings(const std::string& text, const std::string& file, std::vector<std::string>& errors,
                           OnlineSettings* online = nullptr);
// The file's text with the three settings set (and the address joined, when given), its
// other lines kept.
std::string SettingsText(const std::string& old_text, const MatchOptions& o, const std::string* join = nullptr);

// From the environment's file; its bad lines, or why it cannot be read, on standard error.
MatchOptions LoadSettings(OnlineSettings* online = nullptr);
// Written whole or not at all (through a symbolic link, the file's permissions kept), and
// only as it will be read back, within the 64 KiB that is read; false when it could not be,
// said on standard error.
bool SaveSettings(const MatchOptions& o, const std::string* join = nullptr);
// The key strip's count alone written, likewise.
bool SaveKeyStrip(int matches);
