// The headless runner's platform: a scripted clock and keyboard and an off-screen 640 x 480
// screen, whose pictures it can save. Plugged in by football-sim's main, under the trace
// (replay/trace.h).
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "core/draw.h"
#include "core/platform.h"
#include "control/bot.h"
#include "match/play.h"

struct ScriptLine {
    int count; // ticks
    int keys;  // bit mask of the keys held: GameKey k is bit 1 << k
};

// Parses a key script; on a bad line returns false with a one-line reason in `error`.
bool ParseScript(std::FILE* in, std::vector<ScriptLine>& out, std::string& error);

// Saves the n-th drawn picture as FOLDER/NNNNNN.bmp; nothing when `folder` is empty.
void SavePicture(const std::string& folder, long n, BITMAP* picture);

// A wait that needs a tick when the script has none left stops the match (SCRIPT_ENDED);
// so does restart after restart without a tick ever taken (STUCK): a match that can never
// go on, which no script could end.
class SimPlatform : public Platform {
public:
    SimPlatform(std::vector<ScriptLine> script, BITMAP* screen, std::string pictures);
    // The keys from a built-in player instead of the script, for at most `limit` ticks
    // (0: as long as the match lasts, for a timed one).
    void UseBot(BotKind kind, long limit);
    bool ScriptOver() const; // no tick left to take
    // The next `n` ticks taken and their keys not used: a guest who comes back to a match
    // plays his script's keys from the tick he rejoins at.
    void Skip(long n);
    int Ticks() override { return ticks; }
    void SetTicks(int v) override { ticks = v; }
    bool Key(GameKey k) override;
    void ReleaseKey(GameKey k) override;
    void ClearKeybuf() override {}
    void ReadKey() override;
    void Idle(bool waiting) override;
    void PlaySample(int, int) override {} // the trace (replay/trace.h) writes them
    void Picture(const FramePicture& picture) override { Draw(picture, screen); }
    BITMAP* Screen() override { return screen; }
    void Shown() override;
    void MatchBegins(const Match& s, const MatchClock&) override { state = &s; }
    void RestartDone(const Match& s) override;

private:
    bool TakeTick(Moment moment);
    bool NextKeys(Moment moment, int& raw); // the next tick's keys, from the script or the bot
    std::vector<ScriptLine> script;
    size_t line = 0;   // the script line of the next tick
    int left = 0;      // ticks still to take from that line
    int listed = 0;    // the keys the current tick lists
    int keys = 0;      // the key state the match sees
    int pause_held = 0; // the keys of the tick before, for a fresh press of PAUSE
    bool paused = false;
    int ticks = 0;
    long drawn = 0;
    int restarts_without_tick = 0;
    long taken = 0; // ticks taken
    BotKind bot = BotKind::None;
    long limit = 0;
    const Match* state = nullptr; // Play's, while it runs
    BITMAP* screen;
    std::string pictures;
};
