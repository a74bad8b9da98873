// The figures' possession shares and their JSON form.
#include "figures/match_figures.h"

int MatchFigures::Possession(int t) const {
    const long home = team[0].frames_on_ball, all = home + team[1].frames_on_ball;
    if (all == 0) return 0;
    // Adding half the divisor before dividing rounds to the nearest: 1 home frame of 8 gives (200
    // + 8) / 16 = 13. The away share is the remainder, 87; rounding its 87.5 separately would make
    // the pair 101.
    const int home_share = static_cast<int>((home * 200 + all) / (2 * all)); // rounded, halves up
    return t == 0 ? home_share : 100 - home_share;
}

static std::string Team(const MatchFigures& f, int t) {
    const TeamFigures& c = f.team[t];
    return "{\"goals\":" + std::to_string(c.goals) + ",\"shots\":" + std::to_string(c.shots) +
           ",\"passes\":" + std::to_string(c.passes) + ",\"passes_completed\":" + std::to_string(c.passes_completed) +
           ",\"tackles_won\":" + std::to_string(c.tackles_won) + ",\"corners\":" + std::to_string(c.corners) +
           ",\"throw_ins\":" + std::to_string(c.throw_ins) + ",\"possession\":" + std::to_string(f.Possession(t)) + "}";
}

// Each value is a number or a fixed word, so nothing needs escaping; with no goals the list closes
// as [].
std::string FiguresJson(const MatchFigures& f) {
    std::string j = "{\"home\":" + Team(f, 0) + ",\"away\":" + Team(f, 1) + ",\"frames\":" + std::to_string(f.frames) +
                    ",\"goals\":[";
    for (size_t i = 0; i < f.goals.size(); i++) {
        const GoalNote& g = f.goals[i];
        if (i) j += ",";
        // The std::string comes first because + cannot join two character pointers.
        j += std::string("{\"side\":\"") + (g.team == 0 ? "home" : "away") + "\",\"minute\":" +
             std::to_string(g.minute) + ",\"frame\":" + std::to_string(g.frame) + "}";
    }
    return j + "]}";
}
