// The online match in the window, from the command line or the title menu: the handshake
// while the window waits (Esc gives it up), the rollback platform over the game's own, the
// corner with the connection, round trip, input delay and rollbacks, "waiting for the other player"
// while the match stands for the network, and the other side kept informed while a pause,
// the help card or the instant replay holds ours.
#include "app/online/online_match.h"

#include <allegro.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/screen/allegro_platform.h"
#include "app/system/exit.h"
#include "app/overlays/overlays.h"
#include "app/screen/pause.h"
#include "app/window/present.h"
#include "app/screen/prompts.h"
#include "app/recordings/recording.h"
#include "app/screen/window_requests.h"
#include "core/match_clock.h"
#include "net/enet_transport.h"
#include "net/handshake.h"
#include "net/local_addresses.h"
#include "net/rollback_platform.h"
#include "net/seat_keeper.h"
#include "net/viewers.h"

void Say(const std::string& line) {
    std::fprintf(stderr, "football: %s\n", line.c_str());
    std::fflush(stderr);
}

namespace {

Lockstep* live = nullptr; // the match's key exchange while it runs
const int kFramesASecond = (1000 + FRAME_MS - 1) / FRAME_MS; // the corner's figures, once a second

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

void ShowNetwork(const std::string& what, const std::vector<std::string>& more = {}) {
    Lines lines = {Words(what, Ink::Yellow, 2)};
    for (const std::string& line : more) lines.push_back(Words(line));
    if (ShowOverlay(Overlay::Network, lines)) Present();
}

// The host's match stands for the guest who went: the line over the picture, Esc ends the
// wait (and the match). The wire is the handshake's meanwhile: the serves leave it be. The
// one who comes back plays with the input delay of a side that rolls back, as at the kick-off.
bool WaitForReturn(Transport& wire, Lockstep& link, const OnlineMatch& match, uint32_t ran) {
    live = nullptr;
    if (ShowOverlay(Overlay::Network, {Words(kWaitingForReturn, Ink::Yellow)})) Present(); // too long for size 2
    const bool back = BringBack(wire, link, OurCredentials(), match.seed, match.options, ran, kReturnWaitMs, Say,
                                EscGivesUp, RollbackDelayForRoundTrip);
    if (HideOverlay(Overlay::Network)) Present();
    live = &link;
    return back;
}

// The words over the match's picture while the other side is sought from the command line.
void ShowSeekingOverPicture(const Seeking& s) {
    if (s.where.empty()) {
        if (HideOverlay(Overlay::Network)) Present();
        return;
    }
    if (s.hosting) {
        std::vector<std::string> more = {"hosting on " + s.where};
        for (const std::string& a : s.addresses) more.push_back("give a friend " + a);
        return ShowNetwork("waiting for the other player", more);
    }
    ShowNetwork("joining " + s.where, {"giving up in " + std::to_string(s.seconds_left) + " s"});
}

// The rollback platform with the corner's figures, once a second of play.
class OnlinePlay : public RollbackPlatform {
public:
    OnlinePlay(Lockstep& link, int side)
        : RollbackPlatform(GamePlatform(), link, side, [] { return GamePlatform().Key(GAME_ESC); }, &PresentPlatform(),
                           [this](bool on) { Stalled(on); }),
          link(link), side(side) {
        KeepClocksTogether(true);
    }
    void FrameDone(const Match& s, bool out) override {
        RollbackPlatform::FrameDone(s, out);
        if (++frames % kFramesASecond == 1) Corner();
    }
    // Esc leaves while the other side holds the match (a pause there), as it does in play.
    bool Leaving() override { return key[KEY_ESC] != 0; }
    // The connection, and the rollbacks of the last second of play with the deepest yet
    // (ticks from the first wrong guess to the present).
    void Corner() {
        const long rollbacks = Rollbacks() - rollbacks_told;
        rollbacks_told = Rollbacks();
        ShowOverlay(Overlay::Online, {Words(side == 0 ? "online: host" : "online: guest"),
                                      Words("round trip " + std::to_string(link.RoundTripMs()) + " ms"),
                                      Words("input delay " + std::to_string(link.Delay()) + " ticks"),
                                      Words("rollbacks " + std::to_string(rollbacks) + "/s, deepest " +
                                            std::to_string(Deepest()))});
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
    long rollbacks_told = 0;
};

// The other side found and agreed with: the wire, the match in `match`; or null with why
// not in `why` ("" when the player gave up with Esc). The close button ends the game here.
// The host's wire is wrapped in `viewers`, who may come from the start.
std::unique_ptr<EnetTransport> Connect(const Options& options, unsigned seed, ShowSeeking show, OnlineMatch& match,
                                       std::string& why, std::unique_ptr<Spectators>& viewers) {
    if (!show) show = ShowSeekingOverPicture;
    std::unique_ptr<EnetTransport> wire;
    const Credentials ours = OurCredentials();
    const auto give_up = EscGivesUp;
    Seeking seeking;
    seeking.hosting = options.host;
    if (options.host) {
        wire = ListenOnline(static_cast<uint16_t>(options.port), false, why);
        if (!wire) return nullptr;
        const std::string port = std::to_string(wire->Port());
        Say("hosting on port " + port + ", waiting for the other player");
        for (const std::string& a : LocalAddresses()) seeking.addresses.push_back(a + ":" + port);
        std::string given;
        for (const std::string& a : seeking.addresses) given += (given.empty() ? "" : ", ") + a;
        if (!given.empty()) Say("to give a friend: " + given);
        set_window_title("football - waiting for the other player");
        seeking.where = "port " + port;
        show(seeking);
        viewers = std::make_unique<Spectators>(*wire, ours, Say);
        const bool met = HostHandshake(*viewers, ours, static_cast<uint32_t>(seed), options.match, match, Say, give_up,
                                       RollbackDelayForRoundTrip);
        set_window_title("football");
        if (!met) return why.clear(), nullptr;
    } else {
        const int wait_ms = 10000;
        seeking.where = options.join + ":" + std::to_string(options.port);
        seeking.seconds_left = wait_ms / 1000;
        show(seeking);
        // Each second of the wait counted down on the card.
        using namespace std::chrono;
        const auto began = steady_clock::now();
        const auto counting = [&] {
            const auto spent = duration_cast<milliseconds>(steady_clock::now() - began).count();
            const int left = static_cast<int>((wait_ms - spent + 999) / 1000);
            if (left < seeking.seconds_left && left >= 0) seeking.seconds_left = left, show(seeking);
            return give_up();
        };
        wire = JoinOnline(options.join, static_cast<uint16_t>(options.port), wait_ms, why, counting);
        if (!wire) return nullptr;
        if (!JoinHandshake(*wire, ours, options.asks_match ? &options.match : nullptr, match, why, give_up))
            return nullptr;
    }
    HideOverlay(Overlay::Network);
    show(Seeking()); // found: the match begins
    return wire;
}

} // namespace

bool EscGivesUp() {
    ServeRequests(); // the close button ends the game here too
    bool esc = key[KEY_ESC] != 0;
    while (keypressed()) esc = (readkey() >> 8) == KEY_ESC || esc;
    return esc;
}

OnlineOutcome PlayOnlineMatch(const Options& command_line, unsigned seed, const ShowSeeking& show) {
    OnlineOutcome outcome;
    OnlineMatch match;
    FocusPauses(false); // the other player waits, or plays on, in another window
    std::unique_ptr<Spectators> viewers; // the host's
    std::unique_ptr<EnetTransport> wire = Connect(command_line, seed, show, match, outcome.why, viewers);
    HideOverlay(Overlay::Network);
    if (!wire) {
        FocusPauses(true);
        return outcome;
    }
    Options options = command_line;
    options.match = match.options;
    Transport& players = viewers ? static_cast<Transport&>(*viewers) : *wire; // the viewers tended on it
    Lockstep link(players, match.delay);
    outcome.why = ComeBack(link, match, Say); // the guest back after a drop: the match rebuilt
    if (!outcome.why.empty()) {
        FocusPauses(true);
        return outcome;
    }
    OnlinePlay online(link, options.host ? 0 : 1);
    if (viewers) viewers->Watch(online, link, match);
    if (options.host) online.AwaitReturn([&](uint32_t ran) { return WaitForReturn(players, link, match, ran); });
    PromptsForOnline(options.host ? 0 : 1);
    online.Corner();
    ShowConfirmedOnly(true);
    live = &link;
    static bool hooked = false;
    if (!hooked) AddFinish([](const char*) { SayGoodbye(); }), OnEveryServe(KeepWireGoing), hooked = true;
    Session& session = StartRecording(online, {options.record, options.trace, options.match, match.seed, false, TakePausedMilliseconds});
    outcome.end = session.Play(options.match, match.seed);
    outcome.played = true;
    outcome.figures = session.Figures();
    if (online.End() == OnlineEnd::Left) {
        FinishRecording("left");
    } else if (online.End() == OnlineEnd::Astray) {
        Say("the match went astray at tick " + std::to_string(link.AstrayAt()));
        FinishRecording("astray");
    } else if (online.End() == OnlineEnd::Stalled) {
        Say(online.StallLine());
        FinishRecording("stalled");
    }
    ShowConfirmedOnly(false);
    live = nullptr;
    link.Finish(3000, BYE_ENDED); // our game goes on: back to the menu, or its end
    if (viewers) viewers->Finish(online, HowItEnded(online.End(), outcome.end));
    if (!outcome.end.full_time) outcome.ended_why = WhyItEnded(online.End(), online.TheyEnded(), link.HowTheyWent());
    if (!outcome.ended_why.empty() && online.End() != OnlineEnd::Astray && online.End() != OnlineEnd::Stalled) {
        std::string line = outcome.ended_why;
        line[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(line[0])));
        Say(line);
    }
    PromptsForOnline(-1);
    FocusPauses(true);
    HideOverlay(Overlay::Online);
    HideOverlay(Overlay::Network);
    return outcome;
}

MatchEnd PlayOnline(const Options& options, unsigned seed) {
    const OnlineOutcome outcome = PlayOnlineMatch(options, seed);
    if (!outcome.played) {
        if (!outcome.why.empty()) Say(outcome.why);
        Exit(outcome.why.empty() ? 0 : 1);
    }
    return outcome.end;
}
