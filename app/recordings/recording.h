// The game's recording of every match: kept in $XDG_STATE_HOME/football/replays/ (by
// default ~/.local/state/football/replays/), one file a match named by its start time, the
// newest 20 kept; `--record FILE` writes it to FILE as well, `--trace FILE` writes the
// match's trace beside it. Started by main before Play, finished by Exit, however the game
// ends; a match from the title menu is started and finished by the menu, one after another.
#pragma once
#include <string>

#include "app/command_line/options.h"
#include "core/platform.h"

// In the data folder, after Init: opens the files and returns the platform the match plays
// on, the game's own wrapped by the recording (and the trace). A folder or file that cannot
// be written gets one line on standard error; the match plays on without it.
Platform& StartRecording(Platform& game, const Options& options, unsigned seed);

// Writes the end record and makes each file whole (written, synced, renamed into place).
// `reason`: how the match ended ("esc", "close", "signal"). Called by Exit, and by the title
// menu as its match ends; once a session (later calls do nothing).
void FinishRecording(const char* reason);

// The recording the last finished match was made whole in ("" when none could be written):
// the replays folder's, else --record's. The full-time screen watches its goals.
std::string LastRecording();
