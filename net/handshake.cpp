// The handshake: HELLO, REFUSE or PINGs and WELCOME, each side comparing what the other is.
#include "net/handshake.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "replay/data_sums.h"
#include "replay/format.h"

namespace {

const int kHelloWaitMs = 10000; // the guest's wait for the host's answer
const int kGreetWaitMs = 3000;  // a guest whose first words are no greeting is let go
// An odd count, so the median in MeasureRoundTrip is one of the measured values: 5 / 2 picks index
// 2 of the five sorted ones.
const int kPings = 5;

// Taken from the steady clock, so that setting the system's time neither stretches nor cuts short
// the waits below.
long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SendPacket(Transport& wire, const Packet& p, bool reliable) { wire.Send(EncodePacket(p), reliable); }

// The next packet within `wait_ms`; false when none came (or only bad ones).
bool Next(Transport& wire, Packet& p, int wait_ms) {
    std::vector<uint8_t> bytes;
    // Fixed once, so a run of undecodable packets cannot extend the wait. A negative `wait_ms`
    // puts it in the past and the loop does not run, which MeasureRoundTrip relies on once its 300
    // ms are used up.
    const long long deadline = NowMs() + wait_ms;
    for (long long now = NowMs(); now <= deadline && !wire.PeerClosed(); now = NowMs()) {
        if (!wire.Receive(bytes, static_cast<int>(deadline - now))) return false;
        if (DecodePacket(bytes.data(), bytes.size(), p)) return true;
    }
    return false;
}

std::string OptionsText(const MatchOptions& o) {
    return std::string("level ") + LevelName(o.level) +
           (o.minutes ? ", " + std::to_string(o.minutes) + " minutes" : std::string(", no clock"));
}

// The median of a few pings' round trips; -1 when the guest stops answering.
int MeasureRoundTrip(Transport& wire) {
    std::vector<int> rtts;
    // Pings go one at a time, and the stamp ties a PONG to its ping. Each is sent up to five
    // times, 300 ms apart, because it travels unreliably; a connected guest that never answers
    // therefore costs about 1.5 s before -1.
    for (uint32_t i = 1; i <= kPings; i++) {
        bool answered = false;
        for (int attempt = 0; attempt < 5 && !answered; attempt++) {
            Packet ping;
            ping.type = PKT_PING;
            ping.stamp = i;
            const long long sent = NowMs();
            SendPacket(wire, ping, false);
            Packet p;
            // Only what is left of this attempt's 300 ms is waited for, so other packets, or PONGs
            // of earlier stamps, use up the time without renewing it.
            while (Next(wire, p, 300 - static_cast<int>(NowMs() - sent)))
                if (p.type == PKT_PONG && p.stamp == i) {
                    rtts.push_back(static_cast<int>(NowMs() - sent));
                    answered = true;
                    break;
                }
            if (wire.PeerClosed()) return -1;
        }
        if (!answered) return -1;
    }
    std::sort(rtts.begin(), rtts.end());
    // The median keeps one delayed packet from raising the input delay: 40, 42, 45, 50 and 400 ms
    // give 45, where the mean would be 115.
    return rtts[rtts.size() / 2];
}

// The refusal an older game reads, which names both versions: our version text carries
// the packets' version, since its own may be the same.
std::vector<uint8_t> OlderGuestsRefusal(const Credentials& ours, const MatchOptions& options, uint8_t version) {
    Packet refuse;
    refuse.type = PKT_REFUSE;
    refuse.who = ours;
    // The cut comes after the suffix is added, so the whole text stays within kMaxVersionText; a
    // long version loses the end of the suffix first.
    refuse.who.game_version = (ours.game_version + " (network " + std::to_string(kNetVersion) + ")")
                                  .substr(0, kMaxVersionText);
    refuse.options = options;
    return EncodeRefusalFor(refuse, version);
}

std::string VersionsDiffer(uint8_t theirs) {
    return "the network version differs: " + std::to_string(kNetVersion) + " here, " + std::to_string(theirs) + " there";
}

// What the host answers a guest who comes while it has one: a refusal. A guest of this
// version is told that a match is running here; another is refused as ever, for what
// differs, in the refusal it reads.
std::vector<uint8_t> BusyAnswer(const Credentials& ours, const MatchOptions& options,
                                const std::vector<uint8_t>& first) {
    // Asked before decoding, since a guest of another version needs its refusal encoded for that
    // version.
    if (const uint8_t older = OtherVersionsHello(first)) return OlderGuestsRefusal(ours, options, older);
    Packet hello;
    if (!DecodePacket(first.data(), first.size(), hello) || hello.type != PKT_HELLO) return {};
    Packet refuse;
    refuse.type = PKT_REFUSE;
    refuse.who = ours;
    refuse.options = options;
    // Busy is said only when the credentials agree. Otherwise `refused` keeps its default and the
    // guest works out the difference from `who`. Options are not compared here, so a guest asking
    // for others is still told busy.
    if (CredentialsDiffer(ours, hello.who).empty()) refuse.refused = REFUSE_BUSY;
    return EncodePacket(refuse);
}

// A guest's greeting within `wait_ms`: its HELLO, or (`older` set) the version of an older
// game's.
bool Greeting(Transport& wire, Packet& hello, uint8_t& older, int wait_ms) {
    std::vector<uint8_t> bytes;
    if (!wire.Receive(bytes, wait_ms)) return false;
    // One call judges one packet: anything but a greeting gives false, and HostHandshake calls
    // again until its deadline. When `older` is set, `hello` has not been decoded and must not be
    // read.
    older = OtherVersionsHello(bytes);
    return older || (DecodePacket(bytes.data(), bytes.size(), hello) && hello.type == PKT_HELLO && !hello.viewer);
}

} // namespace

Credentials OurCredentials() {
    Credentials c;
    c.game_version = GameVersion();
    c.format_version = kFormatVersion;
    const std::vector<DataSum> sums = SumDataFiles();
    for (int i = 0; i < kDataFiles && i < static_cast<int>(sums.size()); i++) {
        // Sizes are capped at 2147483647 to fit 32 bits; two files above that compare equal in
        // size and are told apart by their CRCs alone.
        c.sizes[i] = sums[i].size > 0x7fffffffL ? 0x7fffffff : static_cast<int32_t>(sums[i].size);
        c.crcs[i] = sums[i].crc;
    }
    return c;
}

std::string CredentialsDiffer(const Credentials& here, const Credentials& there) {
    if (here.game_version != there.game_version)
        return "the game's version differs: " + here.game_version + " here, " + there.game_version + " there";
    if (here.format_version != there.format_version)
        return "the recording format differs: version " + std::to_string(here.format_version) + " here, " +
               std::to_string(there.format_version) + " there";
    // Summed again only for the files' names; the comparison uses the two credentials passed in. A
    // file without an entry here is named by its index.
    const std::vector<DataSum> sums = SumDataFiles();
    for (int i = 0; i < kDataFiles; i++)
        if (here.sizes[i] != there.sizes[i] || here.crcs[i] != there.crcs[i])
            return "the data file " + (i < static_cast<int>(sums.size()) ? sums[i].name : std::to_string(i)) +
                   " differs from the other player's";
    return "";
}

std::string OptionsDiffer(const MatchOptions& here, const MatchOptions& there) {
    // Only the level and the minutes count; a differing `players` is no difference, as
    // HostHandshake sets it itself.
    if (here.level == there.level && here.minutes == there.minutes) return "";
    return "the options differ: " + OptionsText(here) + " here, " + OptionsText(there) + " there";
}

int DelayForRoundTrip(int rtt_ms) {
    // The added 69 rounds the division by 70 up: 70 ms gives 1 + 1 = 2 ticks, 71 ms gives 2 + 1 =
    // 3. A negative round trip counts as 0 and gives 1, before the limits below.
    const int ticks = (std::max(rtt_ms, 0) + 69) / 70 + 1; // half the round trip, rounded up, and one more
    return std::min(std::max(ticks, kMinDelay), kMaxDelay);
}

int RollbackDelayForRoundTrip(int rtt_ms) { return rtt_ms < 180 ? 0 : rtt_ms < 280 ? 1 : kMaxRollbackDelay; }

bool HostHandshake(Transport& wire, const Credentials& ours, uint32_t seed, const MatchOptions& options,
                   OnlineMatch& out, const std::function<void(const std::string&)>& say,
                   const std::function<bool()>& give_up, int (*delay_for)(int rtt_ms), uint32_t resume_at) {
    // Set before the first wait, so it already applies to the first guest. Another version's HELLO
    // passes too, or that guest could not be given its refusal below.
    wire.SeatOnGreeting([](const std::vector<uint8_t>& said) { // a viewer's HELLO takes no seat
        Packet p;
        return OtherVersionsHello(said) || (DecodePacket(said.data(), said.size(), p) && p.type == PKT_HELLO && !p.viewer);
    });
    for (;;) {
        if (give_up && give_up()) return false;
        if (!wire.WaitForPeer(200)) continue;
        Packet hello;
        uint8_t older = 0;
        bool greeted = false;
        const long long deadline = NowMs() + kGreetWaitMs;
        // The wait is cut into 200 ms slices so that `give_up` is asked between them; a packet
        // that is no greeting ends its slice, not the guest's three seconds.
        while (!greeted && !wire.PeerClosed() && NowMs() < deadline) {
            if (give_up && give_up()) return false; // a guest that says nothing holds no one
            greeted = Greeting(wire, hello, older, 200);
        }
        if (!greeted) {
            wire.Drop();
            continue;
        }
        // Must come before the credentials are compared, as `hello` is still blank for such a
        // guest.
        if (older) {
            wire.Send(OlderGuestsRefusal(ours, options, older), true);
            say("refused a guest: " + VersionsDiffer(older));
            wire.Drop();
            continue;
        }
        std::string why = CredentialsDiffer(ours, hello.who);
        // A guest that named no options takes the host's, so there is nothing to compare.
        if (why.empty() && hello.asks_options) why = OptionsDiffer(options, hello.options);
        if (!why.empty()) {
            Packet refuse;
            refuse.type = PKT_REFUSE;
            // The refusal carries this side's credentials and options instead of a reason;
            // JoinHandshake compares them with its own and words the line from the guest's side.
            refuse.who = ours;
            refuse.options = options;
            SendPacket(wire, refuse, true);
            say("refused a guest: " + why);
            wire.Drop();
            continue;
        }
        const int rtt = MeasureRoundTrip(wire);
        if (rtt < 0) {
            wire.Drop();
            continue;
        }
        out.seed = seed;
        out.options = options;
        // The welcome below copies `out.options`, not `options`, so both sides start with two
        // players whatever the caller passed.
        out.options.players = 2;
        out.delay = delay_for(rtt);
        out.rtt_ms = rtt;
        out.resume_at = resume_at;
        // Both handlers capture copies, because the wire keeps using them after this call has
        // returned and its references may be gone.
        wire.AnswerOthers(
            [ours, options](const std::vector<uint8_t>& first) { return BusyAnswer(ours, options, first); });
        wire.KeepSeatFor([ours](const std::vector<uint8_t>& said) { // a player of ours: the guest, back?
            Packet p;
            return DecodePacket(said.data(), said.size(), p) && p.type == PKT_HELLO && !p.viewer &&
                   CredentialsDiffer(ours, p.who).empty();
        });
        Packet welcome;
        welcome.type = PKT_WELCOME;
        welcome.who = ours;
        welcome.seed = seed;
        welcome.options = out.options;
        welcome.delay = out.delay;
        welcome.first = resume_at;
        SendPacket(wire, welcome, true);
        return true;
    }
}

bool JoinHandshake(Transport& wire, const Credentials& ours, const MatchOptions* asked, OnlineMatch& out,
                   std::string& error, const std::function<bool()>& give_up) {
    Packet hello;
    hello.type = PKT_HELLO;
    hello.who = ours;
    // Without `asks_options` the host skips the comparison, so a null `asked` accepts whatever
    // options the host plays.
    if (asked) hello.asks_options = true, hello.options = *asked;
    SendPacket(wire, hello, true);
    const long long deadline = NowMs() + kHelloWaitMs;
    Packet p;
    while (NowMs() < deadline && !wire.PeerClosed()) {
        // The emptied `error` is how the caller tells giving up from a failure.
        if (give_up && give_up()) return error.clear(), false;
        if (!Next(wire, p, 100)) continue;
        if (p.type == PKT_PING) {
            // The host's own packet goes back with only its type changed, so the stamp
            // MeasureRoundTrip looks for returns with it. A lost PONG is made good by the host's
            // next attempt.
            p.type = PKT_PONG;
            SendPacket(wire, p, false);
        } else if (p.type == PKT_REFUSE && p.refused == REFUSE_BUSY) {
            // Tested before the plain refusal: the credentials agree in this case, so comparing
            // them would yield no reason.
            error = "a match is already running at the host";
            return false;
        } else if (p.type == PKT_REFUSE) {
            std::string why = CredentialsDiffer(ours, p.who);
            if (why.empty() && asked) why = OptionsDiffer(*asked, p.options);
            error = "the host refused the match: " + (why.empty() ? std::string("it would not say why") : why);
            return false;
        } else if (p.type == PKT_WELCOME) {
            // The guest checks for itself too, and does not rely on the host having compared.
            const std::string why = CredentialsDiffer(ours, p.who);
            if (!why.empty()) {
                Packet refuse;
                refuse.type = PKT_REFUSE;
                refuse.who = ours;
                refuse.options = p.options;
                SendPacket(wire, refuse, true);
                error = "refused the host's match: " + why;
                return false;
            }
            // `out.rtt_ms` is not set on this side; the guest gets only the delay the host derived
            // from it.
            out.seed = p.seed;
            out.options = p.options;
            out.delay = p.delay;
            out.resume_at = p.first;
            return true;
        }
    }
    error = wire.PeerClosed() ? "the host closed the connection" : "no answer from the host";
    return false;
}
