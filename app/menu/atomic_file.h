// Files of the player's own made whole or not at all: the text goes to a temporary file in
// the same folder, is synced, renamed over the file and the folder synced, so a crash or a
// full disk leaves the old file or the new one, never half of one. Also the bounded read
// of a small text file. Used by the title menu for settings.conf and keys.conf.
#pragma once
#include <string>

// Writes `text` as `path`, making its folder when missing (mode 0700). False, with the
// reason in `error`, when any step fails; the old file then stands as it was.
bool WriteAtomically(const std::string& path, const std::string& text, std::string& error);

// The whole of a small text file. False with the reason when it cannot be read or is
// longer than `limit` bytes; `missing` tells a file that is not there from one that fails.
bool ReadSmallFile(const std::string& path, size_t limit, std::string& text, std::string& error, bool& missing);
