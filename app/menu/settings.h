// The menu's remembered settings: settings.conf beside keys.conf ($XDG_CONFIG_HOME/football/),
// lines "level = beginner", "minutes = 5" (0: no limit), "players = 1", # comments. Read when
// the title menu opens, written when a match starts from it. Called by the title menu.
#pragma once
#include <string>
#include <vector>

#include "core/match_options.h"

// A newcomer's match: beginner, 5 minutes, 1 player; what the menu offers with no file.
MatchOptions MenuDefaults();

// settings.conf's path from the environment, as keys.conf's; "" when neither is set.
std::string SettingsPath(const char* xdg_config_home, const char* home);

// The settings a file's text gives, over the defaults: a bad line (no '=', an unknown name,
// a bad value) adds one "FILE:LINE: why" to `errors` and the rest is used.
MatchOptions ParseSettings(const std::string& text, const std::string& file, std::vector<std::string>& errors);
// The file's text with the three settings set, its other lines kept.
std::string SettingsText(const std::string& old_text, const MatchOptions& o);

// From the environment's file; its bad lines, or why it cannot be read, on standard error.
MatchOptions LoadSettings();
// Written whole or not at all; false when it could not be, said on standard error.
bool SaveSettings(const MatchOptions& o);
