// The viewer in the window: the host found and its match waited for (Esc gives it up),
// the match shown on the viewer's pace over the game's platform, how it ended in words.
#include "app/online/watch_online.h"

#include <allegro.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "app/online/online_match.h"
#include "app/online/window_viewer.h"
#include "app/overlays/overlays.h"
#include "app/screen/allegro_platform.h"
#include "app/screen/full_time.h"
#include "app/screen/pause.h"
#include "app/screen/prompts.h"
#include "app/screen/window_requests.h"
#include "app/system/exit.h"
#include "app/window/present.h"
#include "net/enet_transport.h"
#include "net/handshake.h"
#include "session/session.h"

namespace {

const int kJoinWaitMs = 10000;
const int kHoldEndMs = 2000; // after the match, for the host's word on its end

ViewStream* watched = nullptr; // the stream while the match shows

// Every serve of the window's requests (a pause, the help card, the instant replay
// included): what the host sends is taken, and what the viewer holds said, so that the
// host does not let it go while its picture stands.
void KeepStreamGoing() {
    if (watched) watched->Pump(0);
}

// The line over the picture while the host is sought, from the command line.
void ShowOverPicture(const std::string& line) {
    if (line.empty() ? HideOverlay(Overlay::Network) : ShowOverlay(Overlay::Network, {Words(line, Ink::Yellow, 2)}))
        Present();
}

// How the host's match ended, as the viewer is told.
std::string OverLine(MatchOver over, const MatchEnd& end) {
    switch (over) {
    case OVER_FULL_TIME:
        return "Full time: " + ResultLine(end);
    case OVER_LEFT:
        return "A player left the match";
    case OVER_ASTRAY:
        return "The players' match went astray";
    case OVER_STALLED:
        return "The players' match stalled";
    case OVER_STUCK:
        return "The match is stuck";
    default: // Esc on a side, or its keys ended
        return "A player ended the match";
    }
}

// How the shown match ended for the card: "" when the viewer left it.
std::string EndedLine(const MatchEnd& end, const WindowViewer& viewer, const ViewStream& stream) {
    if (viewer.Left()) return "";
    if (stream.LetGo()) return "This viewer fell behind the match and was let go";
    if (end.full_time) return OverLine(OVER_FULL_TIME, end);
    if (viewer.Ended() && stream.OverBefore(viewer.Step() + 1)) return OverLine(stream.Over(), end);
    if (viewer.Ended()) return "The host went before the match was over";
    return OverLine(OVER_ESC, end); // the match's own Esc, a player's, came before the host's word
}

// The host hears that the viewer holds the match's end, once it has come.
void HoldTheEnd(ViewStream& stream) {
    for (int i = 0; i < kHoldEndMs / 5 && !stream.OverBefore(UINT32_MAX) && !stream.LetGo() && !stream.Lost(); i++)
        stream.Pump(5);
    for (int i = 0; i < 4; i++) stream.Pump(5); // the last word said
}

} // namespace

Lines NoticeLines(const std::string& title, const std::string& notice) {
    return {Words(title, Ink::Yellow, 2), Words(" "), Words(notice, Ink::Yellow), Words(" "),
            Words("Press any key", Ink::Grey)};
}

WatchOutcome WatchOnlineMatch(const std::string& host, int port, const ShowWatchWait& given) {
    WatchOutcome outcome;
    const ShowWatchWait show = given ? given : ShowOverPicture;
    const std::string where = host + ":" + std::to_string(port);
    show("joining " + where + " to watch");
    std::unique_ptr<EnetTransport> wire =
        JoinOnline(host, static_cast<uint16_t>(port), kJoinWaitMs, outcome.why, EscGivesUp);
    WatchedMatch match;
    if (wire) show("waiting for the match at " + where + " to begin");
    const bool met = wire && WatchHandshake(*wire, OurCredentials(), match, outcome.why, EscGivesUp);
    show("");
    if (!met) return outcome;
    Say("watching the match at " + where + " from tick " + std::to_string(match.from));
    FocusPauses(false); // the match goes on at the host whatever this window does
    KeyPrompts(false);  // no key of this window plays
    ShowOverlay(Overlay::Online, {Words("online: watching"), Words(where)});
    static bool hooked = false;
    if (!hooked) OnEveryServe(KeepStreamGoing), hooked = true;
    {
        ViewStream stream(*wire);
        WindowViewer viewer(stream, match.from);
        SessionParts parts;
        parts.source = &viewer;
        parts.recorded = true; // latched as the players' matches are
        Session session(parts);
        watched = &stream;
        const MatchEnd end = session.Play(match.options, match.seed);
        watched = nullptr;
        outcome.watched = true;
        outcome.ended = EndedLine(end, viewer, stream);
        outcome.let_go = stream.LetGo();
        if (!viewer.Left()) HoldTheEnd(stream);
    }
    KeyPrompts(true);
    FocusPauses(true);
    HideOverlay(Overlay::Online);
    return outcome;
}

void WatchOnline(const Options& options) {
    const WatchOutcome outcome = WatchOnlineMatch(options.spectate, options.port);
    if (!outcome.watched) {
        if (!outcome.why.empty()) Say(outcome.why);
        Exit(outcome.why.empty() ? 0 : 1);
    }
    if (!outcome.ended.empty()) {
        std::string line = outcome.ended;
        line[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(line[0])));
        Say("the match is over: " + line);
        if (ShowOverlay(Overlay::Menu, NoticeLines("MATCH OVER", outcome.ended))) Present();
        WaitForPress(-1);
    }
    Exit(outcome.let_go ? 6 : 0);
}
