// Files of the player's own made whole or not at all: the text goes to a temporary file in
// the same folder, is synced, renamed over the file and the folder synced, so a crash or a
// full disk leaves the old file or the new one, never half of one. Used by the title menu
// for settings.conf, keys.conf and the kept recordings.
#pragma once
#include <string>

// Writes `text` as `path`, making its folder when missing (mode 0700): through a symbolic
// link to the file it leads to, a file replaced keeping its permissions (0644 for a new
// one), never over a folder, a pipe or a device. False, with the reason in `error`, when any
// step fails; the old file then stands as it was.
bool WriteAtomically(const std::string& path, const std::string& text, std::string& error);

