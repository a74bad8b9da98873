// The keys in use: the defaults, or keys.conf's bindings (app/keys/key_bindings.h) as the KEY_
// codes that Allegro's keyboard reports and the pad's button indices. main hands them over
// once the window is open; the platform, the window's requests, the pad, the prompts and
// the help card read them.
#pragma once
#include <string>
#include <vector>

#include "app/keys/key_bindings.h"

const size_t kKeysConfLimit = 256 * 1024; // a keys.conf with every action and comments is under 4 KB

// keys.conf (KeysConfPath from the environment) read, its bad lines said on standard error,
// one line each; the defaults when there is no file, and with one line when it is no
// regular file, cannot be read or holds more than kKeysConfLimit bytes. Sets `path` to the
// file's name.
Bindings ReadKeysConf(std::string& path);

// Takes the bindings in place of the defaults. A key that no key of this keyboard gives is
// said on standard error, and its action keeps its default. After the window has opened; again
// whenever the Keys screen of the title menu has written keys.conf.
void UseBindings(const Bindings& bindings, const std::string& file);

const Bindings& CurrentBindings();
const std::vector<int>& Codes(Action a); // KEY_ codes, or a pad action's button indices
bool Bound(Action a, int code);          // code is one of a's
std::string Label(Action a);             // its keys as the player reads them: "S", "P, Pause"
std::string FirstLabel(Action a);        // the first of them: "P"
