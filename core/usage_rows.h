// The rows of a usage text: an option or a key in a column of its own and what it does
// after it, the words wrapped where they hold a '\n'. Written out by the game's --help
// (app/options.cpp); the help card (app/help_card.cpp) takes the same rows and wraps them to
// its own width.
#pragma once
#include <string>
#include <vector>

struct UsageRow {
    const char* name;  // "--scale N", "S"
    const char* words; // what it does, a '\n' where the usage text breaks the line
};

// "  NAME           WORDS\n", the words from the 18th column, on each line they break into.
std::string UsageLine(const std::string& name, const std::string& words);
std::string UsageText(const std::vector<UsageRow>& rows);
