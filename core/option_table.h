// A program's command line as one table: each row names an option and the form of its
// value (as the usage writes them, "--scale N"), says what it does (the usage's words), and
// reads it. The parsing and the option lines of --help both come from the table. Used by
// the game (app/command_line/options.cpp) and football-sim (tools/sim/sim_options.cpp).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/usage_rows.h"

// What a row's reader took: the count of words after the option's name (0 or 1), or one
// of these.
const int kOptionBad = -1;   // the command line is wrong: the reader's `error` says why
const int kOptionStops = -2; // --help, --version: nothing after it is read

template <class Out>
struct OptionRow {
    UsageRow usage; // "--scale N" and what it does; the name is the first word
    // Reads the option into `out` from the word after it (`next`, null at the end of the
    // command line): the words taken, kOptionBad with `error` set, or kOptionStops.
    std::function<int(Out& out, const char* next, std::string& error)> read;
    const char* also = nullptr; // another name for it, not shown in the usage ("-h")
};

template <class Out>
using OptionTable = std::vector<OptionRow<Out>>;

// The option's own name: the usage's first word ("--scale" of "--scale N").
std::string OptionName(const UsageRow& usage);

// The table's usage rows, in its order.
template <class Out>
std::vector<UsageRow> UsageRowsOf(const OptionTable<Out>& table) {
    std::vector<UsageRow> rows;
    for (const OptionRow<Out>& row : table) rows.push_back(row.usage);
    return rows;
}

// The rows of `parts` one after another, as one table.
template <class Out>
OptionTable<Out> JoinedTable(std::initializer_list<OptionTable<Out>> parts) {
    OptionTable<Out> table;
    for (const OptionTable<Out>& part : parts) table.insert(table.end(), part.begin(), part.end());
    return table;
}

// Reads argv[1] on by the table, each option by its row. False at the first word that no
// row names (`error` then says what `unknown` says of it) or that its row finds wrong.
template <class Out>
bool ReadByTable(const OptionTable<Out>& table, int argc, const char* const* argv, Out& out, std::string& error,
                 std::string (*unknown)(const std::string& word)) {
    for (int i = 1; i < argc; i++) {
        const std::string word = argv[i];
        const OptionRow<Out>* row = nullptr;
        for (const OptionRow<Out>& r : table)
            if (OptionName(r.usage) == word || (r.also && word == r.also)) row = &r;
        if (!row) {
            error = unknown(word);
            return false;
        }
        const int taken = row->read(out, i + 1 < argc ? argv[i + 1] : nullptr, error);
        if (taken == kOptionStops) return true;
        if (taken < 0) return false;
        i += taken;
    }
    return true;
}
