// The player's "name = value" files (keys.conf, settings.conf), read and changed by one set
// of rules, so that what the game writes is what it reads back. Called by keys.conf's reader
// (app/keys), settings.conf's, and the title menu's writers of both. Plain C++.
//
// A byte-order mark before the first line is skipped; '#' begins a comment, a whole line's or
// the end of one; blank lines are skipped; a line holding a NUL byte is a bad line; names and
// values lose the blanks, tabs and '\r' around them. A name's first line is the one that
// counts: its later lines are bad lines, and the writer changes that first line alone.
#pragma once
#include <string>
#include <vector>

// One line that is neither blank nor a comment alone.
struct ConfLine {
    enum Kind { Setting, NoEquals, HoldsNul };
    Kind kind = Setting;
    int number = 0; // from 1
    int first = 0;  // a Setting's: the line where its name first stands (number itself when here)
    std::string name, value; // a Setting's, its comment left out
};

// Said of a line holding a NUL byte, in either file.
extern const char* const kConfNulLine;

std::vector<ConfLine> ReadConf(const std::string& text);

// The line where `name` first stands in `text`, as ReadConf reads it; 0 when it stands nowhere.
int ConfLineOf(const std::string& text, const std::string& name);

struct ConfValue {
    std::string name;
    std::string value;
    bool remove = false; // every line of the name goes (keys.conf's "Defaults": the default keys again)
};

// `text` with each name's first line given its new value in place (the blanks, the comment
// and any byte-order mark around it kept), or with every line of the name removed; the names
// that stood nowhere added at the end, "name = value", in the order given. Every other line,
// a name's later ones among them, stays as it was.
std::string UpdateConf(const std::string& text, const std::vector<ConfValue>& values);
