// `football --menu`: the title menu over the welcome match, and what its rows lead to (a
// match, the replays, the keys), until Quit, Esc or the close button. Called by main after
// start-up; the menu's room, app/menu/, is used by main alone.
#pragma once
#include "app/command_line/options.h"

[[noreturn]] void RunMenu(const Options& options);
