// The help card: a help key (F1 and H unless keys.conf binds others, or the pad's help
// button) shows it over the paused match; a help key or Esc puts it away, and that Esc does
// not end the match. Allegro's keyboard callback records the presses; the pause's wait
// (app/screen/pause.cpp) holds the match while the card shows. Off with --classic. What it says
// comes from the table of keys (app/keys/key_table.h), with the keys as bound.
#pragma once
#include "app/keys/key_bindings.h"
#include "app/overlays/overlays.h"

// Where the card is shown: what Esc does differs there.
enum class HelpWhere {
    Match,     // a match from the command line: Esc ends the game, not while a restart waits
    MenuMatch, // a match from the title menu: Esc leaves it at any moment
    Menu,      // the title menu itself
};

// The card's lines, each action's keys as `keys` gives them: the prompts show it with the
// keys in use.
Lines HelpCardLines(const KeysOf& keys, HelpWhere where = HelpWhere::Match);

// The card has been opened since the game started (by its keys in a match or in the title
// menu): a newcomer who found it needs the kick-off's key strip no more.
bool HelpCardOpened();
void NoteHelpCardOpened();

void PressHelp(); // a help key went down (any thread)
void PressEsc();  // Esc went down (any thread): closes the card if it shows
bool HelpShown(); // takes the presses into account (main thread)

// True while the Esc that closed the card is still held (`esc_down`): the match must not
// take it for the end of the game.
bool EscClosedHelp(bool esc_down);
