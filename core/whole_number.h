// A whole number from lo to hi, written in decimal digits only (no sign, no blanks): the one
// reader of the counts and choices that the command lines, the scripts and keys.conf give.
// Called by the match options, football-sim and its scripts, and keys.conf's pad buttons.
#pragma once
#include <charconv>
#include <string_view>

// False, `out` untouched, for anything else: empty, a sign, a blank, a letter, too large.
template <typename T>
bool ReadWholeNumber(std::string_view text, T lo, T hi, T& out) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    T v{};
    const char* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, v);
    if (res.ec != std::errc() || res.ptr != end || v < lo || v > hi) return false;
    out = v;
    return true;
}
