// The online tests' way to make one football-sim's match leave the other's: the home
// keeper one pixel out of his place once, after the frame the environment names.
#include "tools/sim/astray_hook.h"

#include "core/match.h"
#include "tools/sim/hook_number.h"

void AstrayHook::operator()(const Match& s) {
    // The one observer that changes the match: Play's own value, which is no constant.
    if (after > 0 && ++frames == after) {
        HPlayer& keeper = const_cast<Match&>(s).hraci[0];
        keeper.SetY(keeper.GetY() + 1);
    }
}

long AstrayHook::FromEnvironment() { return static_cast<long>(HookNumber("FOOTBALL_SIM_ASTRAY_AFTER", "frame")); }
