// Where a file that the player names on the command line is written (a recording's
// --record FILE): the path itself when nothing stands there or a regular file does, the
// file a symbolic link leads to, and never a pipe, a device, a socket or a folder, which a
// write would block on, or a rename would replace. Called by the game's recording files
// (app/recording_file.cpp) and football-sim's --record. Plain C++.
#pragma once
#include <string>

// Sets `target` to the path to write (a link followed to its end) and returns true; false
// with the reason ("is a pipe, not a file", "is a symbolic link to a missing file").
bool WritableTarget(const std::string& path, std::string& target, std::string& why);
// The reason as a message says it: "it is a pipe, not a file", or the system's own words.
std::string TargetRefusal(const std::string& why);
