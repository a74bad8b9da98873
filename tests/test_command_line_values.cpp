// The readers of what command lines, scripts and keys.conf give: a whole number in a range,
// and a path from the folder the program was started in.
// Part of unit_tests, run by ctest.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/start_folder.h"
#include "core/whole_number.h"
#include "tests/fixture.h"

namespace {

TEST(WholeNumber, DigitsOnlyWithinTheRange) {
    struct Case {
        const char* text;
        bool read;
        long value; // when read
    };
    const Case cases[] = {
        {"1", true, 1},        {"90", true, 90},     {"007", true, 7}, // leading zeros are digits too
        {"0", false, 0},       {"91", false, 0},     // outside 1..90
        {"", false, 0},        {"-1", false, 0},     {"-0", false, 0}, {"+5", false, 0},
        {" 5", false, 0},      {"5 ", false, 0},     {"5x", false, 0}, {"x5", false, 0},
        {"1.5", false, 0},     {"99999999999999999999", false, 0}, // beyond a long
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        long out = -7;
        EXPECT_EQ(ReadWholeNumber(std::string(c.text), 1L, 90L, out), c.read);
        EXPECT_EQ(out, c.read ? c.value : -7) << "a number that is not read leaves the value as it was";
    }
}

TEST(WholeNumber, TheWholeRangeOfItsType) {
    unsigned long long seed = 0;
    EXPECT_TRUE(ReadWholeNumber(std::string("4294967295"), 0ULL, 4294967295ULL, seed));
    EXPECT_EQ(seed, 4294967295ULL);
    EXPECT_FALSE(ReadWholeNumber(std::string("4294967296"), 0ULL, 4294967295ULL, seed));
    int n = 0;
    EXPECT_FALSE(ReadWholeNumber(std::string("2147483648"), 0, INT_MAX, n)) << "past what an int holds";
}

TEST(StartFolder, RelativePathsFromTheWorkingFolder) {
    const std::string dir = TempDir();
    InFolder in(dir);
    struct Case {
        const char* path;
        std::string expected;
    };
    const Case cases[] = {
        {"match.rec", dir + "/match.rec"},
        {"sub/match.rec", dir + "/sub/match.rec"},
        {"/tmp/match.rec", "/tmp/match.rec"}, // absolute: as it is
        {"", ""},                              // none given: none made
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto got = FromStartFolder(c.path);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, c.expected);
    }
}

} // namespace
