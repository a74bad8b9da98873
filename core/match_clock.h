// The clock of a timed match: the frames of play still to run, kept by Play beside the
// match state. Only frames of play count (35 ms each); restarts' waits and pauses do not.
// Read by the presentation (the time left) and football-sim through Platform::Watch.
#pragma once

const int FRAME_MS = 35; // one timer tick, one frame of play

struct MatchClock {
    int frames_left = -1; // -1: an untimed match, which only Esc ends

    static MatchClock ForMinutes(int minutes) { // 0 minutes: untimed
        MatchClock c;
        if (minutes > 0) c.frames_left = minutes * 60000 / FRAME_MS;
        return c;
    }
    bool Timed() const { return frames_left >= 0; }
    bool Over() const { return frames_left == 0; }
    void FramePlayed() {
        if (frames_left > 0) frames_left--;
    }
    int SecondsLeft() const { return (frames_left * FRAME_MS + 999) / 1000; } // rounded up
};
