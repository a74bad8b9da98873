// Watching an online match in the window, a room of app/: `football --spectate HOST[:PORT]`
// and the title menu's "Watch online" join the host as a viewer (net/viewing.h) and show
// the players' match a moment behind (app/online/window_viewer.h): the score panel and the
// banners as a watched recording shows them, no key prompts, nothing sent but what the
// viewer holds. Esc leaves. One path from the command line and from the menu. Uses net/
// and the rooms below it; called by main after start-up and by the title menu.
#pragma once
#include <functional>
#include <string>

#include "app/command_line/options.h"
#include "app/overlays/overlay_text.h"

// How watching went: the match shown (and how it ended), or not shown at all and why.
struct WatchOutcome {
    bool watched = false;
    std::string why;     // not watched: one line; "" when the viewer gave up the wait with Esc
    std::string ended;   // watched: how it ended, for the card; "" when the viewer left with Esc
    bool let_go = false; // the host let this viewer go: it fell behind the match
};

// Shown while the host is sought and its match waited for, one line, again as it changes;
// with "" once the match shows. Without one, the line goes over the picture.
using ShowWatchWait = std::function<void(const std::string& line)>;

// Joins the host at `host`:`port` as a viewer and shows its match until its end, the
// host's going, or Esc. Esc gives up the wait for the host too.
WatchOutcome WatchOnlineMatch(const std::string& host, int port, const ShowWatchWait& show = nullptr);

// A card's lines: its title, the notice, and the key that puts it away.
Lines NoticeLines(const std::string& title, const std::string& notice);

// The command line's viewer: as WatchOnlineMatch; how the match ended is said on standard
// error and on a card over the last picture, which any key puts away. Ends the game:
// status 0 (watched to the end, left with Esc, the host gone), 1 (no match to watch:
// refused, or no host), 6 (let go for falling behind).
[[noreturn]] void WatchOnline(const Options& options);
