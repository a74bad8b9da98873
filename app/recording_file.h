// A file written as it goes and made whole at the end: the bytes go to NAME.part in the
// same folder, appended with write(); Finish syncs it, renames it to NAME and syncs the
// folder. A crash leaves NAME.part, a playable beginning. Used by the game's recording.
#pragma once
#include <string>
#include <vector>

#include "replay/format.h"

class RecordingFiles : public ByteSink {
public:
    // False, with the reason, when NAME.part cannot be made.
    bool Add(const std::string& name, std::string& error);
    void Append(const void* data, size_t n) override; // a file that fails is dropped, said once
    // Makes each file whole; the names of those made whole, in the order they were added.
    std::vector<std::string> Finish();
    bool Empty() const { return files.empty(); }

private:
    struct File {
        int fd;
        std::string name;
    };
    std::vector<File> files;
};

// The replays' folder, made when missing: $XDG_STATE_HOME/football/replays, by default
// ~/.local/state/football/replays. False, with the reason, when it cannot be made.
bool RecordingsFolder(std::string& folder, std::string& error);
// A name in `folder` for a match started at `when`: YYYY-MM-DD_HH-MM-SS.replay (local time),
// with -2, -3... when taken.
std::string RecordingName(const std::string& folder, long long when);
// Removes the oldest recordings of `folder` (finished or cut short) beyond the newest `keep`.
void KeepNewest(const std::string& folder, size_t keep);
