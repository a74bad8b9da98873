// What a recording says of itself, read from its header and its end without playing it:
// the game's version, the seed, the options, the start time, frames, score and how it
// ended; or what is wrong with it. Called by the menu's list of recordings and by
// football-sim --info. Never plays the match, needs no data folder, never throws.
#pragma once
#include <string>

#include "replay/format.h"

struct RecordingInfo {
    std::string problem;     // empty for a whole recording; else one line ("cut short at byte 812")
    bool has_header = false; // the header was read: the version, seed, options and start time hold
                             // (also in a recording damaged after it, whose problem says so)
    Recording rec;           // its header, end and score (entries dropped)
    long goals = 0;          // the goal marks in its entries
};

RecordingInfo ReadRecordingInfo(const std::string& path);

// The info as one JSON object on one line (football-sim --info): null where the
// recording does not say (no end record, no score, no header).
std::string RecordingInfoJson(const RecordingInfo& info);

// The start time in the machine's local time, "2026-12-16 15:30:00"; "" when unknown (0).
std::string LocalStartTime(long long started);
