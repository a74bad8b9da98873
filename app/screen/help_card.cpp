// The help card: what it says, made from the table of keys with the keys as bound, and its
// presses, recorded on Allegro's keyboard thread and taken into account by the pause's wait
// on the main thread. Called by the window's requests, the Allegro platform and the prompts.
#include "app/screen/help_card.h"

#include <allegro.h>

#include <atomic>
#include <cstdlib>

#include "app/system/press_count.h"
#include "app/window/presentation_options.h"
#include "core/match_options.h"

namespace {

PressCount presses;              // help keys not yet taken into account
PressCount escapes;              // Esc presses while the card shows
std::atomic<bool> showing{false};
bool esc_held = false;           // the Esc that closed the card is still down (main thread)
bool opened = false;             // since the game started (main thread)

const int key_column = 19; // characters: the help card's keys, then what they do
const int card_width = 74; // characters a line of the card holds

std::string Padded(const std::string& s) { return s.size() < key_column ? s + std::string(key_column - s.size(), ' ') : s + " "; }

// A row of the card, a long description wrapped under itself.
void Row(Lines& card, std::string keys, std::string what) {
    const size_t room = card_width - key_column;
    for (;;) {
        size_t cut = what.size();
        if (cut > room) {
            cut = what.rfind(' ', room);
            if (cut == std::string::npos || cut == 0) cut = room;
        }
        card.push_back(Line{{{Padded(keys), Ink::Yellow}, {what.substr(0, cut), Ink::White}}, 1});
        if (cut >= what.size()) return;
        what = what.substr(what[cut] == ' ' ? cut + 1 : cut);
        keys.clear();
    }
}

// Rows of the usage as rows of the card, the words rewrapped to its width.
void UsageRows(Lines& card, const std::vector<UsageRow>& rows) {
    for (const UsageRow& row : rows) {
        std::string words = row.words;
        for (char& c : words)
            if (c == '\n') c = ' ';
        Row(card, row.name, words);
    }
}

// keys.conf as the player would write it: the home folder as ~.
std::string KeysConfShown() {
    std::string path = KeysConfPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    const char* home = std::getenv("HOME");
    if (home && *home && path.rfind(home, 0) == 0) path = "~" + path.substr(std::string(home).size());
    return path;
}

} // namespace

// What the card says, the keys as `keys` gives them: the keys, the score panel and the
// options of the window and of play.
Lines HelpCardLines(const KeysOf& keys, HelpWhere where) {
    Lines card;
    card.push_back(Words("HELP", Ink::Yellow, 2));
    card.push_back(Words(""));
    const char* const esc = where == HelpWhere::MenuMatch ? kCardEscMenuMatch : where == HelpWhere::Menu ? kCardEscMenu : nullptr;
    for (const KeyLine& line : CardKeyLines())
        Row(card, KeyText(line.keys, keys), KeyText(esc && std::string(line.keys) == "Esc" ? esc : line.words, keys));
    Row(card, "Your own keys", KeysConfShown());
    card.push_back(Words(""));
    card.push_back(Line{{{Padded("Score, top right"), Ink::Grey},
                         {"away", Ink::Away, true},
                         {" on the left, ", Ink::White},
                         {"home", Ink::Home, true},
                         {" (you) on the right", Ink::White}},
                        1});
    card.push_back(Words(""));
    UsageRows(card, PresentationOptionsRows());
    UsageRows(card, MatchOptionsRows());
    card.push_back(Words(""));
    card.push_back(Words(KeyText(where == HelpWhere::Menu ? kCardLastLineMenu : kCardLastLine, keys), Ink::Grey));
    return card;
}

bool HelpCardOpened() { return opened; }
void NoteHelpCardOpened() { opened = true; }

void PressHelp() {
    if (!OverlaysOn()) return; // --classic: no card, and no pause without one (the pad's button)
    presses.Press();
}

void PressEsc() {
    if (!showing) return;
    escapes.Press();
}

bool HelpShown() {
    bool now = showing;
    if (presses.TakeOdd()) now = !now;
    if (now && escapes.Take() > 0) {
        now = false;
        esc_held = true;
    }
    if (now && !showing) opened = true;
    if (showing && !now) clear_keybuf(); // what was typed at the card is no key for the match
    escapes.Drop();
    showing = now;
    return now;
}

bool EscClosedHelp(bool esc_down) {
    if (!esc_down) esc_held = false;
    return esc_held;
}
