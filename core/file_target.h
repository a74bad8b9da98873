// Where a file of the player's is written (a recording's --record FILE, settings.conf,
// keys.conf): the path itself when nothing stands there or a regular file does, the
// file a symbolic link leads to, and never a pipe, a device, a socket or a folder, which a
// write would block on, or a rename would replace. Called by the game's recording files
// (app/recordings/recording_file.cpp), the title menu's whole writes and football-sim's --record. Plain C++.
#pragma once
#include <string>

// Sets `target` to the path to write (a link followed to its end) and returns true; false
// with the reason ("is a pipe, not a file", "is a symbolic link to a missing file").
bool WritableTarget(const std::string& path, std::string& target, std::string& why);
// The permissions to give the file written at `target` (WritableTarget's): the ones of the
// file that stands there now, kept when it is replaced (a player's 0600 stays 0600), else 0644.
unsigned KeptMode(const std::string& target);
// The reason as a message says it: "it is a pipe, not a file", or the system's own words.
std::string TargetRefusal(const std::string& why);
