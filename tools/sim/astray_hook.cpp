// The online tests' way to make one football-sim's match leave the other's: the home
// keeper one pixel out of his place once, after the frame the environment names.
#include "tools/sim/astray_hook.h"

#include <cstdio>
#include <cstdlib>

#include "core/match.h"
#include "core/whole_number.h"

void AstrayHook::FrameDone(const Match& s, bool out) {
    // The one observer that changes the match: Play's own value, which is no constant.
    if (after > 0 && ++frames == after) {
        HPlayer& keeper = const_cast<Match&>(s).hraci[0];
        keeper.SetY(keeper.GetY() + 1);
    }
    inner.FrameDone(s, out);
}

long AstrayHook::FromEnvironment() {
    const char* text = std::getenv("FOOTBALL_SIM_ASTRAY_AFTER");
    if (!text) return 0;
    unsigned long long n = 0;
    if (!ReadWholeNumber(text, 1ULL, 1000000000ULL, n)) {
        std::fprintf(stderr, "football-sim: FOOTBALL_SIM_ASTRAY_AFTER must be a frame from 1 to 1000000000\n");
        std::exit(2);
    }
    return static_cast<long>(n);
}
