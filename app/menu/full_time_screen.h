// The full-time screen of a match started from the title menu: after the whistle and the
// FULL TIME banner, the score, each goal with its minute and side, and both teams' figures
// (figures/match_figures.h), as a card over the welcome match; its choices are to watch the
// goals (from the match's recording), to play again with the same settings, or the menu.
// After an online match from the menu it shows too, without Play again.
// Up and Down move, Enter (the pad's first button) chooses, Esc is the menu; the close
// button quits as anywhere. Called by the menu's loop after such a match.
#pragma once
#include <vector>

#include "app/menu/menu_screen.h"
#include "figures/match_figures.h"

enum class FullTimeChoice { WatchGoals, PlayAgain, Menu };

class FullTimeScreen : public MenuScreen {
public:
    // `can_watch`: the match scored goals and its recording was made whole; else the
    // screen offers no goals to watch. `again`: Play again is offered (not after an online
    // match, whose other player has gone back to his own menu).
    FullTimeScreen(const MatchFigures& figures, bool can_watch, bool again = true);
    Lines Text() const override;
    bool Pressed(int scancode) override;
    FullTimeChoice Chosen() const { return chosen; }

private:
    MatchFigures figures;
    std::vector<FullTimeChoice> choices;
    size_t at = 0;
    FullTimeChoice chosen = FullTimeChoice::Menu;
};

// Shows the screen until a choice is made.
FullTimeChoice ShowFullTimeScreen(const MatchFigures& figures, bool can_watch, bool again = true);
