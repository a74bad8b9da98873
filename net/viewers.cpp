// The host's viewers: greeted, fed the confirmed keys, let go when they fall behind.
#include "net/viewers.h"

#include <algorithm>
#include <chrono>

#include "net/handshake.h"

namespace {

// Calls of Tend that are not forced return at once within this time of the last pass, so a burst
// of Send and Receive calls costs one pass.
const int kTendEveryMs = 2;

long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool ViewersHello(const std::vector<uint8_t>& said) {
    Packet p;
    return DecodePacket(said.data(), said.size(), p) && p.type == PKT_HELLO && p.viewer;
}

} // namespace

MatchOver HowItEnded(OnlineEnd link_end, const MatchEnd& end) {
    if (link_end == OnlineEnd::Left) return OVER_LEFT;
    if (link_end == OnlineEnd::Astray) return OVER_ASTRAY;
    if (link_end == OnlineEnd::Stalled) return OVER_STALLED;
    if (end.stopped == Stop::STUCK) return OVER_STUCK;
    if (end.stopped == Stop::SCRIPT_ENDED || end.stopped == Stop::LINK_ENDED) return OVER_SCRIPT;
    return end.full_time ? OVER_FULL_TIME : OVER_ESC;
}

Spectators::Spectators(Transport& wire, const Credentials& ours, std::function<void(const std::string&)> say)
    : wire(wire), ours(ours), say(std::move(say)) {
    // Set at construction, so viewers who come before the match begins are kept too; Greet takes
    // them in, and Watch welcomes them later.
    wire.KeepViewers(ViewersHello);
}

// `ran` has to be set before the loop, because Welcome reads Ran() for the tick the viewer joins
// at.
void Spectators::Watch(const Lockstep& l, uint32_t s, const MatchOptions& o, std::function<uint32_t()> r) {
    link = &l;
    seed = s;
    options = o;
    ran = std::move(r);
    for (Viewer& v : viewers) Welcome(v);
}

// Both passes are forced: the wait between them may be long, and viewers would otherwise go
// unanswered around it.
bool Spectators::WaitForPeer(int wait_ms) {
    Tend(true);
    const bool seated = wire.WaitForPeer(wait_ms);
    Tend(true);
    return seated;
}

void Spectators::Send(const std::vector<uint8_t>& packet, bool reliable) {
    wire.Send(packet, reliable);
    Tend();
}

bool Spectators::Receive(std::vector<uint8_t>& packet, int wait_ms) {
    const bool got = wire.Receive(packet, wait_ms);
    Tend();
    return got;
}

// The decode's result is not looked at, since ViewersHello has already decoded the greeting for
// the wire to keep this caller.
void Spectators::Greet(int id, const std::vector<uint8_t>& said) {
    Packet hello, refuse;
    DecodePacket(said.data(), said.size(), hello);
    refuse.type = PKT_REFUSE;
    refuse.who = ours;
    refuse.options = options;
    const std::string why = CredentialsDiffer(ours, hello.who);
    if (why.empty() && Watching() < kMaxViewers) {
        viewers.push_back(Viewer{id});
        if (link) Welcome(viewers.back());
        say("a viewer came (" + std::to_string(Watching()) + " watching)");
        return;
    }
    if (why.empty()) refuse.refused = REFUSE_FULL;
    wire.SendToViewer(id, EncodePacket(refuse));
    wire.LetViewerGo(id);
    say(why.empty() ? "refused a viewer: the match has " + std::to_string(kMaxViewers) + " viewers already"
                    : "refused a viewer: " + why);
}

void Spectators::Welcome(Viewer& v) {
    v.from = Ran(); // every key from the kick-off goes: the viewer plays the match up to here
    Packet watch;
    watch.type = PKT_WATCH;
    watch.who = ours;
    watch.seed = seed;
    watch.options = options;
    watch.first = v.from;
    wire.SendToViewer(v.id, EncodePacket(watch));
}

// Sends until the viewer has all it may hold. With 10000 ticks run and 3000 held, `upto` is 7000;
// a viewer sent 6990 is due 10 more. The inner min keeps the unsigned difference at 0 when `sent`
// is past `upto`. The end may go in a packet without ticks, and `told_end` then stops the loop.
void Spectators::Feed(Viewer& v) {
    const uint32_t upto = std::min(Ran(), v.held + kViewerWindow);
    for (;;) {
        const uint32_t n = std::min(upto - std::min(upto, v.sent), static_cast<uint32_t>(kMaxTicksPerPlay));
        const bool end = is_over && !v.told_end && v.sent + n == over_at;
        if (n == 0 && !end) return;
        Packet play = PlayOfTicks(*link, v.sent + 1, n);
        v.sent += n;
        if (end) play.end = over_at, play.over = over, v.told_end = true;
        wire.SendToViewer(v.id, EncodePacket(play));
    }
}

void Spectators::LetGo(size_t i, ByeReason why) {
    Packet bye;
    bye.type = PKT_BYE;
    bye.why = why;
    wire.SendToViewer(viewers[i].id, EncodePacket(bye));
    wire.LetViewerGo(viewers[i].id);
    // The viewers after it move down one place, so a loop going upwards must not advance its index
    // after this call.
    viewers.erase(viewers.begin() + static_cast<long>(i));
}

void Spectators::Tend(bool now) {
    const long long ms = NowMs();
    if (!now && ms - tended < kTendEveryMs) return;
    tended = ms;
    int id = 0;
    std::vector<uint8_t> said;
    // The bound keeps talkative viewers from holding up the match; what is left waits for the next
    // pass.
    for (int n = 0; n < 256 && wire.ReceiveFromViewer(id, said); n++) {
        const auto it = std::find_if(viewers.begin(), viewers.end(), [&](const Viewer& v) { return v.id == id; });
        Packet p;
        if (it == viewers.end()) {
            // One past `sent` is taken because a viewer that holds the end reports the end + 1:
            // with 500 sent, 501 counts and 502 is ignored.
            Greet(id, said); // its first words, its greeting
        } else if (DecodePacket(said.data(), said.size(), p) && p.type == PKT_HELD && p.ack <= it->sent + 1) {
            it->held = std::max(it->held, p.ack);
        }
    }
    for (size_t i = 0; i < viewers.size();) {
        Viewer& v = viewers[i];
        if (!wire.ViewerThere(v.id)) {
            viewers.erase(viewers.begin() + static_cast<long>(i));
            continue;
        }
        // `from` gives a newcomer time to catch up: one who joins at tick 5000 holds 0, but is let
        // go only once the match passes 7000.
        if (link && Ran() > std::max(v.held, v.from) + kViewerLagTicks) {
            LetGo(i, BYE_BEHIND);
            say("a viewer fell behind and was let go");
            continue;
        }
        if (link) Feed(v);
        i++;
    }
}

// The end is set before the first Tend, so that Ran() stands at `over_at` and Feed can add the
// end. After 9000 ticks a viewer is done when it reports 9001; with no viewers the wait is over at
// once.
void Spectators::Finish(uint32_t ticks, MatchOver how, int wait_ms) {
    if (!link) return;
    over_at = ticks;
    over = how;
    is_over = true;
    const long long deadline = NowMs() + wait_ms;
    std::vector<uint8_t> junk; // the guest's last words: the match is over
    const auto done = [&] {
        return std::all_of(viewers.begin(), viewers.end(), [&](const Viewer& v) { return v.held > over_at; });
    };
    for (Tend(true); !done() && NowMs() < deadline; Tend(true)) wire.Receive(junk, 5);
    while (!viewers.empty()) LetGo(viewers.size() - 1, BYE_ENDED);
    for (int i = 0; i < 20; i++) wire.Receive(junk, 5); // their goodbyes go out
}
