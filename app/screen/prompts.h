// What the game tells the player over the picture: the restart that waits and its key,
// "press any key" after a won tackle, the goal in words, the clock of a timed match and
// its full time, the pause banner and the help card (app/overlays/overlays.h). Called by the
// Allegro platform's observers of the match, full time and the pause's wait. They only say
// what shows: those that speak while the match waits return true when the picture changed,
// and the caller, whose wait it is, puts it on the screen again (nothing else draws then).
#pragma once
#include <vector>

#include "app/overlays/overlay_text.h"

struct MatchClock;
struct MatchState;

bool PromptTaker(const MatchState& s); // a restart (s.restart) waits for the human's key
// Watching a recording: no key plays, so no restart's or won tackle's prompt is shown
// until this is called with true again.
void KeyPrompts(bool on);
// An online match: this side's player has team `team` (0 home, 1 away) with his own keys;
// the other side's restarts are said to wait for the other player. -1: no online match.
void PromptsForOnline(int team);
// A newcomer's first matches: each kick-off's prompt also names the keys that matter.
void ShowKeyStrip(bool on);
// A match from the title menu: Esc leaves it at any moment, and the card and the pause say so.
void PromptsForMenuMatch(bool on);
// Esc, pressed now, would leave the match: always from the title menu, else not while a
// restart waits for its taker.
bool EscLeavesNow();
bool PromptAnyKey();                   // a won tackle waits for any key
void PlayResumed();                    // the prompts and the goal banner go
void PromptGone();                     // the prompts go, the goal banner stays
void NoteFrame(const MatchState& s, bool out); // after a goal, the next restart shows it;
                                               // the clock shows the time left
void FollowClock(const MatchClock& clock);      // a timed match begins: its clock shows from now
void ShowScoreMarks();                         // a match begins: the score panel's team marks show
bool ShowFullTime(int goals_home, int goals_away); // the final whistle has blown
// The score as the goal and full time say it, each team on its kit's colour.
std::vector<Span> Score(int home, int away);
// A match played from the title menu is over: its prompts, banners and clock go, and the
// next one's goals are counted from 0-0 again.
void PromptsCleared();
// Watching a recording: the REPLAY mark, with the speed while it is changed ("4x", "1/4");
// true when the mark changed.
bool ShowWatchSpeed(double speed);

// Why the match stands still: the pause banner (by the focus or a key) or the help card.
bool ShowStopped(bool paused, bool unfocused, bool help);
