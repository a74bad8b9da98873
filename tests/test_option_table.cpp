// A command line read by its table: each word by the row that names it (or its other
// name), a value taken or not, the first bad word ending it with its row's reason, an
// unknown word with the caller's, and --help's kind of row ending the reading there.
#include <gtest/gtest.h>

#include <vector>

#include "core/option_table.h"

namespace {

struct Got {
    std::vector<std::string> got;
};

int Take(Got& s, const char* next, std::string& error) {
    if (!next) {
        error = "--file needs a value";
        return kOptionBad;
    }
    s.got.push_back(std::string("file=") + next);
    return 1;
}

const OptionTable<Got>& Table() {
    static const OptionTable<Got> table = {
        {{"--flag", "a flag"},
         [](Got& s, const char*, std::string&) {
             s.got.push_back("flag");
             return 0;
         }},
        {{"--file FILE", "a file"}, Take},
        {{"--hidden", nullptr},
         [](Got& s, const char*, std::string&) {
             s.got.push_back("hidden");
             return 0;
         }},
        {{"--help", "this text"},
         [](Got& s, const char*, std::string&) {
             s.got.push_back("help");
             return kOptionStops;
         },
         "-h"},
    };
    return table;
}

std::string Unknown(const std::string& word) { return "unknown " + word; }

} // namespace

TEST(OptionTable, ReadsEachWordByItsRow) {
    const struct {
        std::vector<const char*> words;
        bool ok;
        std::vector<std::string> got;
        const char* error;
    } cases[] = {
        {{}, true, {}, ""},
        {{"--flag", "--file", "a", "--hidden"}, true, {"flag", "file=a", "hidden"}, ""},
        {{"--file", "--flag"}, true, {"file=--flag"}, ""}, // a value is the next word, whatever it is
        {{"--flag", "--file"}, false, {"flag"}, "--file needs a value"},
        {{"--flag", "--nope", "--flag"}, false, {"flag"}, "unknown --nope"},
        {{"-h", "--nope"}, true, {"help"}, ""}, // nothing after --help is read
        {{"--flag", "--help"}, true, {"flag", "help"}, ""},
        {{"--file=a"}, false, {}, "unknown --file=a"},
    };
    for (const auto& c : cases) {
        std::vector<const char*> argv = {"prog"};
        argv.insert(argv.end(), c.words.begin(), c.words.end());
        Got got_words;
        std::string error;
        EXPECT_EQ(ReadByTable(Table(), static_cast<int>(argv.size()), argv.data(), got_words, error, Unknown), c.ok)
            << error;
        EXPECT_EQ(got_words.got, c.got);
        EXPECT_EQ(error, c.error);
    }
}

// The usage's option lines come from the same rows: the shown ones, in the table's order.
TEST(OptionTable, UsageFromTheSameRows) {
    EXPECT_EQ(OptionName({"--join HOST[:PORT]", ""}), "--join");
    EXPECT_EQ(UsageText(UsageRowsOf(Table())),
              "  --flag         a flag\n"
              "  --file FILE    a file\n"
              "  --help         this text\n");
    EXPECT_EQ(UsageText(UsageRowsOf(Table()), 19), "  --flag           a flag\n"
                                                     "  --file FILE      a file\n"
                                                     "  --help           this text\n");
}
