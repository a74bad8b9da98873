// The online tests' hooks read their number from the environment: unset, 0 (no hook); else
// a whole number from 1 to 10^9, or one line naming the variable and football-sim ends with
// status 2. Called by the astray, the stall and the lie hooks.
#pragma once

long HookNumber(const char* variable, const char* what);
