// The one seam between the match and the machine: the tick counter, the game's keys, the
// typed-key buffer, the sounds and the screen. Called by the whole match; the game plugs
// Allegro in (app/allegro_platform.cpp), football-sim a scripted clock and keys.
#pragma once

struct BITMAP;
struct MatchClock;
struct MatchState;

// The keys the match reads, by what they are on the keyboard. Only the platform knows how
// the machine reports them (the Allegro platform maps them to its KEY_ codes).
enum GameKey {
    GAME_LEFT,
    GAME_RIGHT,
    GAME_UP,
    GAME_DOWN,
    GAME_A,
    GAME_S,
    GAME_D,
    GAME_ESC,
    GAME_KEYS, // how many there are
};

class Platform {
public:
    virtual ~Platform() = default;
    virtual int Ticks() = 0;
    virtual void SetTicks(int v) = 0;
    virtual bool Key(GameKey k) = 0;        // true while held
    virtual void ReleaseKey(GameKey k) = 0; // counts as up until the keyboard reports it again
    virtual void ClearKeybuf() = 0;
    virtual void ReadKey() = 0;            // waits for the next key press, discards it
    virtual void Idle(bool waiting) = 0;   // between two polls: of the frame loop, or of a wait
    virtual void PlaySample(int obj, int volume) = 0;
    virtual BITMAP* Screen() = 0;          // off-screen: where Draw composes a frame
    virtual void Shown() {}                // that frame is finished: put it before the player
    // Play hands its state and clock once, as the match begins, to whoever reads them as
    // it goes (football-sim's built-in player, the clock on the screen); both live until Play returns.
    virtual void Watch(const MatchState&, const MatchClock&) {}
    // Observers: the match tells what it is doing and carries on as ever. The headless
    // runner writes them down; the game's presentation shows prompts and banners from them.
    virtual void RestartDone(const MatchState&) {}                     // play resumes
    virtual void FrameDone(const MatchState&, bool out) { (void)out; } // a frame ended
    virtual void WaitingForTaker(const MatchState&) {} // a restart (s.restart) waits for the human's key
    virtual void WaitingForAnyKey() {}                  // a won tackle: play waits for any key
};

// The platform in use: set by the game's main, football-sim and the test fixture.
extern Platform* platform;
