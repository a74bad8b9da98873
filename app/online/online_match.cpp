// The online match in the window: the handshake while the window waits, the lockstep
// platform over the game's own, the corner with the connection, round trip and input
// delay, "waiting for the other player" while the match stands for the network, and the
// other side kept informed while a pause, the help card or the instant replay holds ours.
#include "app/online/online_match.h"

#include <allegro.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/allegro_platform.h"
#include "app/system/exit.h"
#include "app/overlays/overlays.h"
#include "app/pause.h"
#include "app/window/present.h"
#include "app/prompts.h"
#include "app/recording.h"
#include "app/window_requests.h"
#include "net/enet_transport.h"
#include "net/handshake.h"
#include "net/lockstep_platform.h"

namespace {

Lockstep* live = nullptr; // the match's key exchange while it runs

void Say(const std::string& line) {
    std::fprintf(stderr, "football: %s\n", line.c_str());
    std::fflush(stderr);
}

// Every serve of the window's requests, in play and in its waits: the wire is kept going,
// and the other side told whether a pause, the help card or a replay holds our match.
void KeepWireGoing() {
    if (!live) return;
    live->SetPaused(HeldStill());
    live->Pump(0);
}

// The game ending by the close button or a signal (Exit) tells the other side at once.
void SayGoodbye() {
    if (live) live->Finish(300);
    live = nullptr;
}

void ShowNetwork(const std::string& what, const std::string& more = "") {
    Lines lines = {Words(what, Ink::Yellow, 2)};
    if (!more.empty()) lines.push_back(Words(more));
    if (ShowOverlay(Overlay::Network, lines)) Present();
}

// The lockstep platform with the corner's figures, once a second of play.
class OnlinePlay : public LockstepPlatform {
public:
    OnlinePlay(Lockstep& link, int side)
        : LockstepPlatform(GamePlatform(), link, side, [] { return GamePlatform().Key(GAME_ESC); },
                           [this](bool on) { Stalled(on); }),
          link(link), side(side) {}
    void FrameDone(const MatchState& s, bool out) override {
        LockstepPlatform::FrameDone(s, out);
        if (++frames % 29 == 1) Corner();
    }
    void Corner() {
        ShowOverlay(Overlay::Online, {Words(side == 0 ? "online: host" : "online: guest"),
                                      Words("round trip " + std::to_string(link.RoundTripMs()) + " ms"),
                                      Words("input delay " + std::to_string(link.Delay()) + " ticks")});
    }

private:
    // The match stands for the network: said over the picture, the window served meanwhile.
    // A tick or two late now and then is no news: said once it has stood a quarter second.
    void Stalled(bool on) {
        const auto now = std::chrono::steady_clock::now();
        if (!on) {
            standing = false;
            if (HideOverlay(Overlay::Network)) Present();
            return;
        }
        if (!standing) standing = true, since = now;
        if (now - since >= std::chrono::milliseconds(250))
            ShowNetwork(link.TheyPaused() ? "paused by the other player" : "waiting for the other player");
        ServeRequests();
    }
    bool standing = false;
    std::chrono::steady_clock::time_point since;
    Lockstep& link;
    int side;
    long frames = 0;
};

std::unique_ptr<EnetTransport> Connect(Options& options, unsigned seed, OnlineMatch& match) {
    std::string error;
    std::unique_ptr<EnetTransport> wire;
    const Credentials ours = OurCredentials();
    if (options.host) {
        wire = ListenOnline(static_cast<uint16_t>(options.port), false, error);
        if (!wire) Say(error), Exit(1);
        const std::string where = "hosting on port " + std::to_string(wire->Port());
        Say(where + ", waiting for the other player");
        set_window_title("football - waiting for the other player");
        ShowNetwork("waiting for the other player", where);
        const auto give_up = [] {
            ServeRequests(); // the close button ends the game here too
            return key[KEY_ESC] != 0;
        };
        if (!HostHandshake(*wire, ours, static_cast<uint32_t>(seed), options.match, match, Say, give_up))
            Exit(0);
    } else {
        ShowNetwork("joining " + options.join);
        wire = JoinOnline(options.join, static_cast<uint16_t>(options.port), 10000, error);
        if (!wire) Say(error), Exit(1);
        if (!JoinHandshake(*wire, ours, options.asks_match ? &options.match : nullptr, match, error))
            Say(error), Exit(1);
    }
    HideOverlay(Overlay::Network);
    set_window_title("football");
    return wire;
}

} // namespace

MatchEnd PlayOnline(Options& options, unsigned seed) {
    FocusPauses(false); // the other player plays on
    OnlineMatch match;
    std::unique_ptr<EnetTransport> wire = Connect(options, seed, match);
    options.match = match.options;
    srandom(match.seed);
    Lockstep link(*wire, match.delay);
    OnlinePlay online(link, options.host ? 0 : 1);
    PromptsForOnline(options.host ? 0 : 1);
    online.Corner();
    live = &link;
    static bool hooked = false;
    if (!hooked) std::atexit(SayGoodbye), OnEveryServe(KeepWireGoing), hooked = true;
    platform = &StartRecording(online, options, match.seed);
    MatchEnd end;
    try {
        end = Play(options.match);
    } catch (const LockstepStop&) {
    }
    platform = nullptr;
    if (online.End() == OnlineEnd::Left) {
        Say("the other player left");
        FinishRecording("left");
    } else if (online.End() == OnlineEnd::Astray) {
        Say("the match went astray at frame " + std::to_string(link.AstrayAt()));
        FinishRecording("astray");
    }
    live = nullptr;
    link.Finish(3000);
    HideOverlay(Overlay::Online);
    HideOverlay(Overlay::Network);
    return end;
}
