// The match's figures: per team the goals, shots, passes and those that reached a
// team-mate, tackles won, corners, throw-ins and the frames of possession, and each goal
// with its minute and side. Counted by the figures platform (figures/figures_platform.h);
// read by the full-time screen and football-sim --stats. docs/match-figures.md defines each.
#pragma once
#include <string>
#include <vector>

struct TeamFigures {
    int goals = 0;
    int shots = 0;
    int passes = 0;
    int passes_completed = 0; // passes whose next holder was another player of the same team
    int tackles_won = 0;
    int corners = 0;   // corners the team was given
    int throw_ins = 0; // throw-ins the team was given
    long frames_on_ball = 0; // frames of play that ended with the team the last to hold the ball
};

struct GoalNote {
    int team;   // 0 home, 1 away: the team that scored
    int minute; // the minute of play it fell in, from 1 (frames of play, 35 ms each)
    long frame; // the frame of play that counted it, from 1
};

struct MatchFigures {
    TeamFigures team[2];
    std::vector<GoalNote> goals; // in the order they fell
    long frames = 0;             // frames of play run
    // The team's share of possession in whole percent; the two add up to 100 once a frame
    // has been played, both 0 before.
    int Possession(int t) const;
};

// The figures as one JSON object on one line: {"home": {...}, "away": {...}, "frames": N,
// "goals": [{"side": "home", "minute": M, "frame": F}, ...]}.
std::string FiguresJson(const MatchFigures& f);
