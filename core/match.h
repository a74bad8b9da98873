// Match: the whole match as one plain value. The rules' numbers (MatchState), the ball and
// the 22 players, the random generator, the clock, the keys of the last poll, where the
// step goes on (a restart's wait, the computer's pause, the wait after a won tackle) and
// what the last step did. No pointer leaves it: a copy is a second match that goes on
// exactly as the first would, given the same keys. Stepped by match/step.h.
#pragma once
#include <cstdint>

#include "core/frame_picture.h"
#include "core/match_clock.h"
#include "core/match_options.h"
#include "core/match_random.h"
#include "core/platform.h"
#include "core/players.h"
#include "core/state.h"

// What a step did, in order: the driver passes each on (sounds to the speakers, the
// picture to the screen, the rest to the observers and the keyboard).
enum class Happening : uint8_t {
    SOUND,             // a: the sample, b: its volume
    RELEASE_KEY,       // a: the key, which counts as up until pressed again
    CLEAR_KEYBUF,      // keys typed so far are forgotten
    SET_TICKS,         // a: the tick counter's new value
    PICTURE,           // a frame to draw: the match's picture
    MATCH_BEGINS,      // the match's first step
    RESTART_DONE,      // play resumes after a restart
    FRAME_DONE,        // a: 1 when the ball went out of play in it (that frame is not drawn)
    WAITING_FOR_TAKER, // a restart (restart) waits for its person's pass key
    WAITING_FOR_ANY_KEY, // a won tackle: play waits for any key
};

struct Happened {
    Happening what;
    int a = 0, b = 0;
};

// The poll a step waits for before it can go on.
enum class PollWanted : uint8_t {
    NONE,      // none: step again at once (an observer was told something)
    PLAY_TICK, // the frame loop's poll, until a tick has come
    WAIT_POLL, // a wait's poll: a restart's, or the computer's pause
    ANY_KEY,   // the next key pressed
    ENDED,     // the match is over (see `ending`)
};

enum class Ending : uint8_t { PLAYING, ESC, FULL_TIME };

// Where the step goes on: the spots of the restart cycle and the frame where it stops for
// a poll or an observer.
enum class Resume : uint8_t {
    START,         // nothing has happened yet
    RESTART_CYCLE, // Esc and the clock are tested, everyone goes home...
    RESTART_SET_UP, // ...and the pending restart is set up
    TAKER_WAIT,    // a person's restart waits for his pass key
    PAUSE_WAIT,    // the computer's restart pauses 50 ticks
    RESTARTED,     // the restart is taken: play resumes
    FRAME_TOP,     // the frame loop: Esc, then a tick
    AFTER_TACKLE,  // a won tackle's key came: the rest of that frame
    FRAME_END,     // the frame was told: the next frame
    OUT_OF_PLAY,   // the frame that put the ball out was told: the restart cycle
};

struct Match : MatchState {
    using MatchState::operator=; // the rules' numbers alone can be set afresh

    HBall mic;         // "the ball"
    HPlayer hraci[22]; // "the players": 0..10 home (0 keeper), 11..21 away (11 keeper)
    MatchRandom rng;   // every draw of the match, the ball's flicker included
    MatchClock clock;
    Level level = LEVEL_NORMAL;

    // The keyboard as the match sees it: the keys of the last poll, less those the match
    // let go since, and the tick counter. How long a key let go stays up is the keys'
    // source's to say (the keyboard: until pressed again; a script: until its next tick).
    uint32_t keys = 0;
    int ticks = 0;

    Resume resume = Resume::START;
    int waiting_team = 0;   // whose pass key a taker's wait wants; whose tackle was won
    int frame_holder = -1;  // the ball's holder as the frame began (a won tackle's wait splits a frame)
    PollWanted wanted = PollWanted::NONE;
    Ending ending = Ending::PLAYING;

    FramePicture picture; // the last frame drawn, as numbers

    // What the last step did, in order; a step does at most a frame and a restart's set-up.
    static constexpr int kMaxHappened = 24;
    Happened happened[kMaxHappened];
    int happened_count = 0;
};

// A new match: the line-up from the data folder (StartingLineUp), kick-off by the home team,
// the generator seeded as srandom(seed) would seed random().
Match NewMatch(const MatchOptions& options, uint32_t seed);

// The key as this poll has it (after the match's own letting go).
inline bool Held(const Match& m, GameKey k) { return (m.keys >> k) & 1u; }
// The match lets a key go: up for the rest of this poll, and the keys' source is told
// (D acts again only on a fresh press).
void ReleaseKey(Match& m, GameKey k);
// Writes down what the step did.
void Tell(Match& m, Happening what, int a = 0, int b = 0);
