// The recordings' files: each written as it goes to a temporary file in its folder,
// appended with write(); Finish syncs it, moves it into place and syncs the folder. A crash
// leaves the temporary, a playable beginning. The game's own recording claims its name
// (NAME.part, made with O_EXCL) and is moved to the first free name when it ends, never
// over another file; a file the player named (--record FILE) is replaced whole, and only
// when it is a regular file. Used by the game's recording (app/recordings/recording.cpp).
#pragma once
#include <cstddef>
#include <string>
#include <vector>

class RecordingFiles {
public:
    // The game's own recording of a match started at `when`, in `folder`: the first of
    // NAME, NAME-2, NAME-3... (RecordingName) whose NAME.part this call creates and whose NAME
    // does not stand. False, with the reason, when none can be made.
    bool AddOwn(const std::string& folder, long long when, std::string& error);
    // A file the player named: refused (false, the reason in `error`) when it is a pipe, a
    // device, a socket or a folder; a symbolic link is written through to the file it leads
    // to. Written as NAME.XXXXXX.part beside that file (a unique name, made with O_EXCL),
    // renamed over it at the end.
    bool AddNamed(const std::string& path, std::string& error);
    void Append(const void* data, size_t n); // to each file; a file that fails is dropped, said once
    // Makes each file whole; the names of those made whole, in the order they were added.
    std::vector<std::string> Finish();
    bool Empty() const { return files.empty(); }

private:
    struct File {
        int fd;
        std::string name; // where it goes: the player's file, or the game's first choice
        std::string temp; // where it is written meanwhile
        bool own;         // the game's: moved to the next free name rather than over a file
        std::string folder; // the game's own: its folder, start and number, to name the next free one
        long long when;
        int number;
    };
    std::vector<File> files;
};

// The replays' folder, made when missing: $XDG_STATE_HOME/football/replays, by default
// ~/.local/state/football/replays. False, with the reason, when it cannot be made.
bool RecordingsFolder(std::string& folder, std::string& error);
// A name in `folder` for a match started at `when`: YYYY-MM-DD_HH-MM-SS.replay (local time),
// the `number`th (from 1) as YYYY-MM-DD_HH-MM-SS-N.replay. With number 0: the first that
// neither stands nor has a .part.
std::string RecordingName(const std::string& folder, long long when, int number = 0);
// Whether `name` (without folder) is one the game gives its finished recordings.
bool OwnRecordingName(const std::string& name);
// Removes the game's own finished recordings in `folder` beyond the newest `keep`, by the
// start time each records (its file's time when its header cannot be read). A .part (a
// match still running, or one a crash cut short) and any file named otherwise are left.
void KeepNewest(const std::string& folder, size_t keep);
