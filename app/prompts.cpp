// The words over the picture: the restart that waits for its key, any key after a won
// tackle, the goal, the pause banner and the help card, with the keys as bound now. Shown
// and hidden through app/overlays/overlays.h; called by the Allegro platform, full time and
// the pause's wait, which put the picture up again when they say it changed.
#include "app/prompts.h"

#include <string>
#include <vector>

#include "app/help_card.h"
#include "app/keys/bound_keys.h"
#include "app/overlays/overlays.h"
#include "core/match_clock.h"
#include "core/state.h"

namespace {

// The restarts by name, in RestartKind's order: the home team's and the away team's alike.
const char* const restart_names[8] = {"Kick-off", "Kick-off", "Goal kick", "Goal kick",
                                      "Corner",   "Corner",   "Throw-in",  "Throw-in"};

int goals_home = 0, goals_away = 0; // the score last seen, to notice a goal
bool key_prompts = true;            // off while a recording is watched: no key plays there
bool player2_told = false;          // a two-player match's first prompt said where player 2's man is
int online_team = -1;               // this side's team in an online match
const MatchClock* match_clock = nullptr; // a timed match's, while it runs

// The keys in use, for the help card.
const std::vector<BoundKey>& InUse(Action a) { return CurrentBindings().keys[a]; }

int clock_seconds = -1; // what the clock last showed: it changes once a second, not each frame

// Minutes and seconds, the seconds rounded up: "1:00" for the first second of a minute's match.
bool ShowTimeLeft(const MatchClock& c) {
    const int s = c.SecondsLeft();
    if (s == clock_seconds && OverlayShown(Overlay::Clock)) return false; // it shows them already
    clock_seconds = s;
    const std::string secs = std::to_string(s % 60);
    return ShowOverlay(Overlay::Clock, {Words(std::to_string(s / 60) + ":" + (s % 60 < 10 ? "0" : "") + secs)});
}

Line Prompt(const std::string& what, const std::string& key) {
    return Line{{{what, Ink::Yellow}, {" - press ", Ink::White}, {key, Ink::Yellow}}, 2};
}

} // namespace

// The away team's restarts wait only in a two-player match, for the second player's pass key.
// The first prompt of a two-player match also tells player 2 where his man is: the match
// starts him on the away goalkeeper, off the picture at the right.
bool PromptTaker(const MatchState& s) {
    if (!key_prompts) return false;
    const char* name = s.restart >= 0 && s.restart < 8 ? restart_names[s.restart] : "Restart";
    const bool away = s.restart % 2 == 1; // KICKOFF_AWAY, GOALKICK_AWAY, CORNER_AWAY, THROWIN_AWAY
    if (online_team >= 0 && online_team != (away ? 1 : 0)) {
        return ShowOverlay(Overlay::Prompt, {Words(std::string(name) + " - the other player's to take")});
    }
    // Online each side takes its restarts with its own pass key.
    Lines lines = {Prompt(name, FirstLabel(away && online_team < 0 ? ACTION_P2_PASS : ACTION_PASS))};
    if (s.players == 2 && online_team < 0 && !player2_told) {
        player2_told = true;
        const std::string who = s.controlled_away == 11 ? "the away goalkeeper, at the right-hand goal"
                                                        : "the away player " + std::to_string(s.controlled_away);
        lines.push_back(Line{{{"Player 2", Ink::Away, true},
                              {" your man is " + who + " (cyan ring); " + FirstLabel(ACTION_P2_PASS) +
                                   " takes the one nearest the ball", Ink::White}},
                             1});
    }
    return ShowOverlay(Overlay::Prompt, lines);
}

void PromptsForOnline(int team) { online_team = team; }

bool PromptAnyKey() {
    return key_prompts && ShowOverlay(Overlay::Prompt, {Prompt("Ball won", "any key")});
}

void KeyPrompts(bool on) {
    key_prompts = on;
    if (!on) HideOverlay(Overlay::Prompt);
}

void PlayResumed() {
    HideOverlay(Overlay::Prompt);
    HideOverlay(Overlay::Goal);
}

// A person's man that a lost challenge sidelines neither runs, shoots nor tackles until his
// cooldown runs out: a mark over him says so while it lasts (the rule itself stays).
static void MarkSidelined(const MatchState& s) {
    const struct { Overlay kind; int man; } persons[] = {{Overlay::Sidelined, s.controlled},
                                                        {Overlay::SidelinedAway, s.controlled_away}};
    for (const auto& p : persons) {
        if (p.man >= 0 && p.man == s.blocked)
            ShowOverlay(p.kind, {Line{{{"sits out", Ink::Grey, true}}, 1}}, p.man);
        else
            HideOverlay(p.kind);
    }
}

void NoteFrame(const MatchState& s, bool out) {
    if (match_clock) ShowTimeLeft(*match_clock); // the next frame or restart picture shows it
    MarkSidelined(s);
    if (!out || (s.goals_home == goals_home && s.goals_away == goals_away)) return;
    const bool home_scored = s.goals_home > goals_home;
    goals_home = s.goals_home;
    goals_away = s.goals_away;
    std::vector<Span> goal = {{"GOAL!", Ink::Yellow}, {" ", Ink::White}};
    for (const Span& span : Score(goals_home, goals_away)) goal.push_back(span);
    // Online "you" is this side's team; with two at one keyboard "you" would be both of
    // them: the banner names the player who scored.
    std::string who;
    if (online_team >= 0)
        who = home_scored == (online_team == 0) ? (home_scored ? "for you, the home team" : "for you, the away team")
                                                : (home_scored ? "for the home team" : "for the away team");
    else if (s.players == 2)
        who = home_scored ? "for player 1, the home team" : "for player 2, the away team";
    else
        who = home_scored ? "for you, the home team" : "for the away team";
    ShowOverlay(Overlay::Goal, {Line{goal, 2}, Words(who, Ink::White)});
}

void ShowScoreMarks() {
    // A small mark of each team's colour beside its number on the score panel (the away
    // team's goals on the left at x 570, the home team's at 620): the panel stays as drawn.
    ShowOverlay(Overlay::ScoreMarks, {Line{{{"", Ink::Away, true}}, 1}, Line{{{"", Ink::Home, true}}, 1}});
}

void FollowClock(const MatchClock& c) {
    match_clock = &c;
    ShowTimeLeft(c);
}

bool ShowFullTime(int home, int away) {
    if (match_clock) { // it went with Play; no time is left
        MatchClock over;
        over.frames_left = 0;
        ShowTimeLeft(over);
    }
    match_clock = nullptr;
    HideOverlay(Overlay::Prompt);
    HideOverlay(Overlay::Goal);
    const char* result = home > away ? "The home team wins" : home < away ? "The away team wins" : "A draw";
    return ShowOverlay(Overlay::FullTime, {Words("FULL TIME", Ink::Yellow, 2), Line{Score(home, away), 2},
                                          Words(result), Words("press any key", Ink::Grey)});
}

void PromptsCleared() {
    match_clock = nullptr;
    clock_seconds = -1;
    goals_home = goals_away = 0;
    player2_told = false;
    for (Overlay kind : {Overlay::Prompt, Overlay::Goal, Overlay::Clock, Overlay::FullTime, Overlay::ScoreMarks,
                         Overlay::Sidelined, Overlay::SidelinedAway})
        HideOverlay(kind);
}

void ShowWatchSpeed(double speed) {
    const char* text = speed > 1 ? "REPLAY  4x" : speed < 1 ? "REPLAY  1/4" : "REPLAY";
    ShowOverlay(Overlay::Replay, {Words(text, Ink::Yellow)}); // the next frame shows it
}

bool ShowStopped(bool paused, bool unfocused, bool help) {
    bool changed = false;
    // The card is made once as it appears: the keys and the options stay as they are while it shows.
    if (help)
        changed = !OverlayShown(Overlay::Help) && ShowOverlay(Overlay::Help, HelpCardLines(InUse));
    else
        changed = HideOverlay(Overlay::Help);
    if (paused && !help && !OverlayShown(Overlay::Menu)) { // a menu's card is no match to play on
        const std::string how = unfocused ? "click the window to play on" : "press " + FirstLabel(ACTION_PAUSE) + " to play on";
        changed = ShowOverlay(Overlay::Pause, {Words("PAUSED", Ink::Yellow, 2), Words(how)}) || changed;
    } else {
        changed = HideOverlay(Overlay::Pause) || changed;
    }
    return changed;
}

std::vector<Span> Score(int home, int away) {
    return {{"Home " + std::to_string(home), Ink::Home, true},
            {" - ", Ink::White},
            {std::to_string(away) + " Away", Ink::Away, true}};
}
