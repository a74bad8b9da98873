// The built-in home players. Each tick a bot looks at the match (the state that Play hands
// over, the ball, the players) and chooses the keys held, as a person at the keyboard
// would; it draws nothing from the match's random sequence. Asked by football-sim's
// platform (--bot) and by the game's title menu, whose welcome match the chaser plays.
#pragma once
#include <string>

struct Match;

enum class BotKind {
    None,   // the keys come from a script
    Idle,   // presses only what restarts need: S at the home team's, a key after a won tackle
    Chaser, // a plain player: takes over the player nearest the ball, runs at it, tackles,
            // runs at the right goal with it and shoots within range
};

// "idle" or "chaser"; false for any other name.
bool BotByName(const std::string& name, BotKind& out);

// What the match waits for when it takes a tick.
enum class Moment {
    Play,    // a frame of play
    Restart, // a restart's wait: for S at the home team's, 50 ticks at the computer's
    KeyWait, // after a won tackle: the next key pressed
};

// The keys the bot holds for the next tick, a mask of 1 << GameKey. `held` is the mask it
// held in the tick before; `s` the match state (null before Play has handed it over).
int BotKeys(BotKind bot, Moment moment, const Match* s, int held);
