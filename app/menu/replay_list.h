// The recordings the Replays row lists: the recent ones that the game keeps by itself
// (app/recordings/recording_file.h, the newest 20) and the ones kept by K in $XDG_DATA_HOME/football/
// replays/ (by default ~/.local/share/football/replays/), never removed by the rotation.
// Each is read from its header and end without playing it (replay/recording_info.h).
// Called by the Replays screen.
#pragma once
#include <string>
#include <vector>

#include "replay/format.h"

struct ListedReplay {
    std::string path;
    std::string name;      // its file name: the start time, YYYY-MM-DD_HH-MM-SS.replay
    bool kept = false;     // in the kept folder
    std::string problem;   // "" for a whole recording; else one line: why it cannot be played whole
    bool has_header = false; // its version, seed, options and start time were read
    Recording rec;         // its header, end and score; no entries
    long goals = 0;        // the goals it marks
};

// The kept recordings' folder (made as the first copy is written); false with the reason
// when the environment names none.
bool KeptFolder(std::string& folder, std::string& error);

// Both folders' recordings, finished or cut short, newest first; a kept copy before the
// recent one of the same match. A file that cannot be read is listed with its problem.
std::vector<ListedReplay> ListReplays();

// The line of the list: start time, score (home - away; the goals' count in a recording
// made before the score was kept), the length chosen and the time it ran ("3 min (7:41)"),
// level, players (or the problem).
std::string ReplayLine(const ListedReplay& r);

// A copy in the kept folder, written whole; false with the reason. `where` is the copy's path.
bool KeepReplay(const ListedReplay& r, std::string& where, std::string& error);
// Removes the file; false with the reason.
bool DeleteReplay(const ListedReplay& r, std::string& error);
