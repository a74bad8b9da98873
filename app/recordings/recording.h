// The game's recording of every match: kept in $XDG_STATE_HOME/football/replays/ (by
// default ~/.local/state/football/replays/), one file a match named by its start time, the
// newest 20 kept; `--record FILE` writes it to FILE as well, `--trace FILE` writes the
// match's trace beside it. Started by main before Play, finished by Exit, however the game
// ends; a match from the title menu is started and finished by the menu, one after another.
#pragma once
#include <functional>
#include <string>

#include "core/match_options.h"
#include "core/platform.h"
#include "session/session.h"

// What a match's recording is asked for.
struct RecordedMatch {
    std::string record;              // --record FILE: written there as well ("" not)
    std::string trace;               // --trace FILE: the match's trace there ("" none)
    MatchOptions options;            // the match's, as its header keeps them
    unsigned seed = 0;
    bool esc_leaves_waits = false;   // a match from the title menu: Esc in a wait leaves it
    std::function<long()> paused_ms; // the game's pause in the last poll, noted in the recording
};

// In the data folder, after Init: opens the files and returns the session the match plays
// in, `source` (the game's own, or the online link over it) under the recording, the trace
// and the figures. A folder or file that cannot be written gets one line on standard
// error; the match plays on without it. The session lasts until the next one starts.
Session& StartRecording(Platform& source, const RecordedMatch& match);

// Writes the end record and makes each file whole (written, synced, renamed into place).
// `reason`: how the match ended ("esc", "close", "signal"). Called by Exit, and by the title
// menu as its match ends; once a session (later calls do nothing).
void FinishRecording(const char* reason);

// The recording the last finished match was made whole in ("" when none could be written):
// the replays folder's, else --record's. The full-time screen watches its goals.
std::string LastRecording();
