// A path as the command line meant it: a relative one from the folder the program was
// started in, which the game and football-sim leave for their data folder. Called by the
// game's main (--record, --trace, --replay, --gif) and by football-sim.
#pragma once
#include <optional>
#include <string>

// `path` made absolute from the working folder, or as it is when it is absolute or empty;
// nothing when the working folder cannot be read.
std::optional<std::string> FromStartFolder(const std::string& path);
