// The words over the picture: the restart that waits for its key, any key after a won
// tackle, the goal, the pause banner and the help card, with the keys as bound now. Shown
// and hidden through app/overlays/overlays.h; called by the Allegro platform, full time and
// the pause's wait, which put the picture up again when they say it changed.
#include "app/screen/prompts.h"

#include <string>
#include <vector>

#include "app/screen/help_card.h"
#include "app/keys/bound_keys.h"
#include "app/keys/key_table.h"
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
bool key_strip = false;             // a newcomer's match: the kick-off names the keys that matter
bool menu_match = false;            // a match from the title menu: Esc leaves it at any moment
bool taker_waits = false;           // a restart waits for its taker's key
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

const int line_room = 624; // pixels of a band's line: the picture's width, a margin each side

// A long line of a band, wrapped to its width.
void AddWrapped(Lines& lines, const Line& line) {
    for (const Line& l : Wrapped(line, line_room)) lines.push_back(l);
}

// A player's keys that matter, as bound: "Left Right Up Down run   S pass ...", after
// the player's name in a two-player match.
void AddKeyStrip(Lines& lines, int player, int players) {
    Line strip{{}, 1};
    if (players == 2) strip.spans.push_back({"Player " + std::to_string(player), player == 2 ? Ink::Away : Ink::Home, true});
    for (const KeyLine& k : KeyStripLines(player)) {
        const bool first = &k == KeyStripLines(player).begin();
        strip.spans.push_back({(first ? (players == 2 ? " " : "") : "   ") + KeyText(k.keys, InUse), Ink::Yellow});
        strip.spans.push_back({std::string(" ") + k.words, Ink::White});
    }
    AddWrapped(lines, strip);
}

} // namespace

// The away team's restarts wait only in a two-player match, for the second player's pass key.
// The first prompt of a two-player match also tells player 2 where his man is: the match
// starts him on the away goalkeeper, off the picture at the right.
bool PromptTaker(const MatchState& s) {
    if (!key_prompts) return false;
    taker_waits = true;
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
        AddWrapped(lines, Line{{{"Player 2", Ink::Away, true},
                                {" your man is " + who + " (cyan ring); " + FirstLabel(ACTION_P2_PASS) +
                                     " takes the one nearest the ball", Ink::White}},
                               1});
    }
    const bool kickoff = s.restart == KICKOFF_HOME || s.restart == KICKOFF_AWAY;
    if (key_strip && kickoff && online_team < 0)
        for (int player = 1; player <= s.players; player++) AddKeyStrip(lines, player, s.players);
    return ShowOverlay(Overlay::Prompt, lines);
}

void PromptsForOnline(int team) { online_team = team; }

void ShowKeyStrip(bool on) { key_strip = on; }

void PromptsForMenuMatch(bool on) { menu_match = on; }

bool EscLeavesNow() { return menu_match || !taker_waits; }

bool PromptAnyKey() {
    return key_prompts && ShowOverlay(Overlay::Prompt, {Prompt("Ball won", "any key")});
}

void KeyPrompts(bool on) {
    key_prompts = on;
    if (!on) HideOverlay(Overlay::Prompt);
}

void PromptGone() {
    taker_waits = false;
    HideOverlay(Overlay::Prompt);
}

void PlayResumed() {
    PromptGone();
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
    taker_waits = false;
    for (Overlay kind : {Overlay::Prompt, Overlay::Goal, Overlay::Clock, Overlay::FullTime, Overlay::ScoreMarks,
                         Overlay::Sidelined, Overlay::SidelinedAway})
        HideOverlay(kind);
}

bool ShowWatchSpeed(double speed) {
    const char* text = speed > 1 ? "REPLAY  4x" : speed < 1 ? "REPLAY  1/4" : "REPLAY";
    return ShowOverlay(Overlay::Replay, {Words(text, Ink::Yellow)});
}

bool ShowStopped(bool paused, bool unfocused, bool help) {
    bool changed = false;
    // The card is made once as it appears: the keys and the options stay as they are while it shows.
    if (help)
        changed = !OverlayShown(Overlay::Help) &&
                  ShowOverlay(Overlay::Help, HelpCardLines(InUse, menu_match ? HelpWhere::MenuMatch : HelpWhere::Match));
    else
        changed = HideOverlay(Overlay::Help);
    if (paused && !help && !OverlayShown(Overlay::Menu)) { // a menu's card is no match to play on
        const std::string leave = !key_prompts                    ? ", Esc to stop watching"
                                  : OverlayShown(Overlay::Instant) ? ", Esc to end the replay"
                                  : !EscLeavesNow()                ? ""
                                  : menu_match                     ? ", Esc to leave the match"
                                                                   : ", Esc to end the game";
        const std::string how =
            unfocused ? "click the window to play on" : "press " + FirstLabel(ACTION_PAUSE) + " to play on" + leave;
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
