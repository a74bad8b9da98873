// Reading a hook's number from the environment.
#include "tools/sim/hook_number.h"

#include <cstdio>
#include <cstdlib>

#include "core/whole_number.h"

long HookNumber(const char* variable, const char* what) {
    const char* text = std::getenv(variable);
    // The accepted range starts at 1, so 0 can only mean that the variable is unset.
    if (!text) return 0;
    unsigned long long n = 0;
    if (!ReadWholeNumber(text, 1ULL, 1000000000ULL, n)) {
        std::fprintf(stderr, "football-sim: %s must be a %s from 1 to 1000000000\n", variable, what);
        std::exit(2);
    }
    // At most 1000000000, which fits even a 32-bit long.
    return static_cast<long>(n);
}
