// The match state and the restart kinds: the numbers that Play keeps for the whole match
// and hands, by reference, to the restarts, the out-of-play test and every frame step.
#pragma once

enum RestartKind {
    KICKOFF_HOME = 0,
    KICKOFF_AWAY = 1,
    GOALKICK_HOME = 2,
    GOALKICK_AWAY = 3,
    CORNER_HOME = 4,
    CORNER_AWAY = 5,
    THROWIN_HOME = 6,
    THROWIN_AWAY = 7,
};

struct MatchState {
    int restart = KICKOFF_HOME; // the restart the next pass of the restart cycle performs
    int goals_home = 0;         // scored in the right goal
    int goals_away = 0;         // scored in the left goal
    int controlled = 0;         // the home player the human (player 1) steers
    int controlled_away = -1;   // the away player player 2 steers; -1: the computer has the away team
    int blocked = -1;           // loser of the last contest, sits out; -1 for none
    int last_team = 0;          // team that last held the ball: 0 home, 1 away
    int cooldown = 0;           // frame ends before a free ball can be picked up again
    int shooting_team = -1;     // team with a shot under way, or -1
    int out_pos = 0;            // where the ball went out: y on a goal line, x on a touchline
    int out_line = 0;           // the touchline crossed: 0 top, 640 bottom
    int players = 1;            // 1: one person against the computer; 2: a second one has the away team
    int keys_afresh = 0;        // bit 1 << GameKey: steering keys held as a person's keeper was handed
                                // the ball, which move nobody until released (at the levels that say so)
};

// Whether a person steers `team` (0 home, 1 away): the home team always, the away team
// in a two-player match.
inline bool HumanTeam(const MatchState& s, int team) { return team == 0 || s.players == 2; }

// The player that team's person steers: `controlled` or `controlled_away`.
inline int& Controlled(MatchState& s, int team) { return team == 0 ? s.controlled : s.controlled_away; }

// Whether a person steers player i: the rules that move players leave him to that person.
inline bool Steered(const MatchState& s, int i) { return i == s.controlled || i == s.controlled_away; }
