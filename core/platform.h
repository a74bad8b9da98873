// The one seam between the match and the machine: the tick counter, the game's keys, the
// typed-key buffer, the sounds and the screen. Called by the whole match; the game plugs
// Allegro in (app/screen/allegro_platform.cpp), football-sim a scripted clock and keys.
#pragma once
#include <cstdint>

struct BITMAP;
struct FramePicture;
struct Match;
struct MatchClock;

// The keys the match reads, by what they do. Only the platform knows how the machine
// reports them (the Allegro platform maps them to its KEY_ codes). Player 1's keys and Esc
// keep their first values; player 2's, who steers the away team in a two-player match,
// follow in the same order as player 1's, so a key mask of either fits in 16 bits.
enum GameKey {
    GAME_LEFT,
    GAME_RIGHT,
    GAME_UP,
    GAME_DOWN,
    GAME_A,
    GAME_S,
    GAME_D,
    GAME_ESC,
    GAME_P2_LEFT,
    GAME_P2_RIGHT,
    GAME_P2_UP,
    GAME_P2_DOWN,
    GAME_P2_A,
    GAME_P2_S,
    GAME_P2_D,
    GAME_KEYS, // how many there are
};

// The key of the person who plays `team` (0 home: player 1, 1 away: player 2) that does
// what player 1's key k does: KeyFor(1, GAME_S) is GAME_P2_S. k is one of LEFT to D.
inline GameKey KeyFor(int team, GameKey k) {
    static_assert(GAME_P2_D - GAME_P2_LEFT == GAME_D - GAME_LEFT, "player 2's keys mirror player 1's");
    return team == 0 ? k : static_cast<GameKey>(k - GAME_LEFT + GAME_P2_LEFT);
}

// Why a platform stopped a match before it ended by its own rules (Esc, full time): the
// driver asks after each call it makes, and returns this as the match's outcome.
enum class Stop {
    NONE,
    LEFT,            // the player left it from a wait (a match from the menu)
    SCRIPT_ENDED,    // a script ran out in a wait that needs a tick
    STUCK,           // restart after restart without a tick: it can never go on
    RECORDING_ENDED, // a recording played to its end
    RECORDING_EARLY, // a recording cut short
    ASTRAY,          // the match no longer follows its recording
    LINK_ENDED,      // the online match's other side is gone, or the link stopped it
    CLOSED,          // whoever watches closed it (a watched recording, the welcome match, a clip)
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
    // A step took a picture: the platform at the end of the chain hands it to the view's
    // Draw (core/draw.h) with its Screen, so that the match itself never calls into the view.
    virtual void Picture(const FramePicture& picture) = 0;
    virtual BITMAP* Screen() = 0;          // off-screen: where Draw composes a frame
    virtual void Shown() {}                // that frame is finished: put it before the player
    // Play hands the match and its clock once, as the match begins, to whoever reads them as
    // it goes (football-sim's built-in player, the clock on the screen); both live until Play returns.
    virtual void MatchBegins(const Match&, const MatchClock&) {}
    // Observers: the match tells what it is doing and carries on as ever. The headless
    // runner writes them down; the game's presentation shows prompts and banners from them.
    virtual void RestartDone(const Match&) {}                     // play resumes
    virtual void FrameDone(const Match&, bool out) { (void)out; } // a frame ended
    virtual void WaitingForTaker(const Match&) {} // a restart (s.restart) waits for a person's key
    virtual void WaitingForAnyKey() {}                  // a won tackle: play waits for any key
    // The match, put back where it waits for no key (a rollback of an online match past a
    // wait that a wrong guess made), waits for nobody: a prompt for that wait goes.
    virtual void WaitsForNobody() {}
    // NONE while the match may go on; a call that cannot go on (a script out of ticks, a
    // recording at its end) says why here and returns at once, and the driver stops.
    virtual Stop Stopped() const { return stop; }

protected:
    void StopMatch(Stop why) {
        if (stop == Stop::NONE) stop = why;
    }
    Stop stop = Stop::NONE;
};

// A platform that only shows and hears a match that something else clocks and keys: no
// clock, no key held, no wait.
class ShowingPlatform : public Platform {
public:
    int Ticks() override { return 0; }
    void SetTicks(int) override {}
    bool Key(GameKey) override { return false; }
    void ReleaseKey(GameKey) override {}
    void ClearKeybuf() override {}
    void ReadKey() override {}
    void Idle(bool) override {}
};

// Every key as `p` has it now: bit k for GameKey k.
uint32_t KeysHeld(Platform& p);
