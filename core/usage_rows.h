// The rows of a usage text: an option or a key in a column of its own and what it does
// after it, the words wrapped where they hold a '\n'. Written out by the game's --help
// (app/command_line/options.cpp); the help card (app/screen/help_card.cpp) takes the same rows and wraps them to
// its own width.
#pragma once
#include <string>
#include <vector>

struct UsageRow {
    const char* name;  // "--scale N", "S"
    const char* words; // what it does, a '\n' where the usage text breaks the line; null: not shown
};

// "  NAME           WORDS\n", the words from the 18th column, on each line they break into;
// after a name that reaches that column, two blanks before the words.
// `column`: football-sim's usage puts its words further right.
std::string UsageLine(const std::string& name, const std::string& words, size_t column = 17);
std::string UsageText(const std::vector<UsageRow>& rows, size_t column = 17);
