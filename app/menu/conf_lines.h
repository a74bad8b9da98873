// The player's "name = value" files changed line by line: the lines of the names given get
// their new values in place, every other line (comments, blank lines, other names, even bad
// lines) stays as it was. Used by the menu for settings.conf and keys.conf.
#pragma once
#include <string>
#include <vector>

struct ConfValue {
    std::string name;
    std::string value;
    bool remove = false; // the name's line goes (keys.conf's "Defaults": the default keys again)
};

// The name of a "name = value" line, "" for a comment, a blank line or a line without '='.
std::string ConfName(const std::string& line);
// `text` with each name's first line set to "name = value" (or removed), its later lines
// removed, and the names that had no line added at the end in the order given.
std::string UpdateConf(const std::string& text, const std::vector<ConfValue>& values);
