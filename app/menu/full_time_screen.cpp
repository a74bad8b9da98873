// The full-time screen's card and keys: the score on the kits' colours, the goals in lines
// of six, the figures in two columns, the choices with the chosen one marked.
#include "app/menu/full_time_screen.h"

#include <cstdio>
#include <string>

#include "app/screen/prompts.h"

namespace {

const size_t kGoalsALine = 6;
const size_t kGoalLines = 3; // a rout's further goals are counted, not listed

const char* ChoiceName(FullTimeChoice c) {
    switch (c) {
    case FullTimeChoice::WatchGoals: return "Watch the goals";
    case FullTimeChoice::PlayAgain: return "Play again";
    default: return "Menu";
    }
}

// A row of the figures: the name, then the home and the away value right-aligned in columns.
Line Row(const char* name, const std::string& home, const std::string& away) {
    char text[64];
    // The columns end at 22, 28 and 36 characters, so a name longer than 22 would push its figures
    // out of line; snprintf cuts what would not fit in `text`.
    std::snprintf(text, sizeof text, "%-22s%6s%8s", name, home.c_str(), away.c_str());
    return Words(text);
}

Line Row(const char* name, int home, int away) { return Row(name, std::to_string(home), std::to_string(away)); }

} // namespace

// Menu is added whatever the flags say, so `choices` is not empty and the remainders taken in
// Pressed have a divisor. The marked row starts at 0, the first choice offered.
FullTimeScreen::FullTimeScreen(const MatchFigures& figures, bool can_watch, bool again) : figures(figures) {
    if (can_watch && !figures.goals.empty()) choices.push_back(FullTimeChoice::WatchGoals);
    if (again) choices.push_back(FullTimeChoice::PlayAgain);
    choices.push_back(FullTimeChoice::Menu);
}

bool FullTimeScreen::Pressed(int scancode) {
    switch (MenuKeyOf(scancode)) {
    case MenuKey::Up:
        // `at` is unsigned, so a step up adds size - 1 instead of taking 1 away: with three
        // choices, 0 becomes (0 + 2) % 3 = 2, the last row.
        at = (at + choices.size() - 1) % choices.size();
        return false;
    case MenuKey::Down:
        at = (at + 1) % choices.size();
        return false;
    case MenuKey::Enter:
        chosen = choices[at];
        return true;
    case MenuKey::Esc:
        // Esc means the menu whichever row is marked.
        chosen = FullTimeChoice::Menu;
        return true;
    default:
        return false;
    }
}

Lines FullTimeScreen::Text() const {
    const TeamFigures& home = figures.team[0];
    const TeamFigures& away = figures.team[1];
    Lines lines = {Words("FULL TIME", Ink::Yellow, 2),
                   Line{Score(home.goals, away.goals), 2}};
    // The goals: minute and side, in the order they fell.
    Line goals;
    size_t listed = 0;
    for (const GoalNote& g : figures.goals) {
        // Eighteen goals at most are listed. The third line is still in `goals` at this point, so
        // the count of the rest can be put on its end.
        if (listed == kGoalsALine * kGoalLines) break;
        // A full line is pushed only when another goal follows it, and the test on `listed` keeps
        // an empty line from going out before the first goal.
        if (listed % kGoalsALine == 0 && listed) {
            lines.push_back(goals);
            goals = Line();
        }
        if (!goals.spans.empty()) goals.spans.push_back({"  ", Ink::White});
        goals.spans.push_back({std::to_string(g.minute) + "' " + (g.team == 0 ? "home" : "away"),
                               g.team == 0 ? Ink::Home : Ink::Away, true});
        listed++;
    }
    // With 20 goals, 18 are listed and the third line ends in "and 2 more".
    if (listed < figures.goals.size())
        goals.spans.push_back({"  and " + std::to_string(figures.goals.size() - listed) + " more", Ink::Grey});
    // The line still being filled goes out here, a full one too: six goals make one line, seven
    // make two, and a match without goals adds none.
    if (!goals.spans.empty()) lines.push_back(goals);
    lines.push_back(Words(" "));
    lines.push_back(Row("", "Home", "Away"));
    // Row takes no ink, so the heading is made grey after it is pushed.
    lines.back().spans[0].ink = Ink::Grey;
    lines.push_back(Row("Goals", home.goals, away.goals));
    lines.push_back(Row("Shots", home.shots, away.shots));
    lines.push_back(Row("Passes", home.passes, away.passes));
    lines.push_back(Row("  reached a team-mate", home.passes_completed, away.passes_completed));
    lines.push_back(Row("Tackles won", home.tackles_won, away.tackles_won));
    lines.push_back(Row("Corners", home.corners, away.corners));
    lines.push_back(Row("Throw-ins", home.throw_ins, away.throw_ins));
    lines.push_back(Row("Possession", std::to_string(figures.Possession(0)) + "%",
                        std::to_string(figures.Possession(1)) + "%"));
    lines.push_back(Words(" "));
    for (size_t i = 0; i < choices.size(); i++) {
        const bool here = i == at;
        lines.push_back(Words(std::string(here ? "> " : "  ") + ChoiceName(choices[i]), here ? Ink::Yellow : Ink::White, 2));
    }
    lines.push_back(Words(" "));
    lines.push_back(Words("Up, Down: choose   Enter: go   Esc: menu", Ink::Grey));
    return lines;
}

// ShowBehind hands the keys to Pressed until that returns true, and `chosen` then holds the
// answer.
FullTimeChoice ShowFullTimeScreen(const MatchFigures& figures, bool can_watch, bool again) {
    FullTimeScreen screen(figures, can_watch, again);
    ShowBehind(screen);
    return screen.Chosen();
}
