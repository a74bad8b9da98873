// The viewer's side: its handshake, and the keys that come from the host.
#include "net/viewing.h"

#include "net/handshake.h"

namespace {
const int kSayEveryMs = 20;          // what the viewer holds, said at least this often
const int kHostQuietMs = 10000;      // without a packet from the host: it has gone
} // namespace

// Sends one HELLO, then loops until the host answers, closes or `give_up` says stop. There is no
// time limit of its own: a timeout, an undecodable packet or another packet type just goes round
// again.
bool WatchHandshake(Transport& wire, const Credentials& ours, WatchedMatch& out, std::string& error,
                    const std::function<bool()>& give_up) {
    Packet hello;
    hello.type = PKT_HELLO;
    hello.who = ours;
    hello.viewer = true;
    wire.Send(EncodePacket(hello), true);
    std::vector<uint8_t> bytes;
    while (!wire.PeerClosed()) {
        if (give_up && give_up()) return error.clear(), false;
        Packet p;
        if (!wire.Receive(bytes, 100) || !DecodePacket(bytes.data(), bytes.size(), p)) continue;
        // FULL and BUSY are tested before the general refusal, which explains itself by comparing
        // credentials.
        if (p.type == PKT_REFUSE && p.refused == REFUSE_FULL) {
            error = "the match at the host has all the viewers it takes";
            return false;
        } else if (p.type == PKT_REFUSE && p.refused == REFUSE_BUSY) {
            error = "the host takes no viewers"; // a host that keeps no viewers
            return false;
        } else if (p.type == PKT_REFUSE) {
            const std::string why = CredentialsDiffer(ours, p.who);
            error = "the host refused the viewer: " + (why.empty() ? std::string("it would not say why") : why);
            return false;
        } else if (p.type == PKT_WATCH) {
            const std::string why = CredentialsDiffer(ours, p.who);
            if (!why.empty()) return error = "cannot watch the host's match: " + why, false;
            out.seed = p.seed;
            out.options = p.options;
            out.from = p.first;
            return true;
        }
    }
    error = "the host closed the connection";
    return false;
}

bool ViewStream::Keys(uint32_t t, uint8_t& host, uint8_t& guest) const {
    // Tick 0 must be turned away here, since t - 1 would wrap. Tick 3 sits at bytes 4 and 5.
    if (t == 0 || t > Held()) return false;
    host = keys[2 * (t - 1)];
    guest = keys[2 * (t - 1) + 1];
    return true;
}

bool ViewStream::Lost() const {
    // Once the end is known, a closed or silent connection is no loss.
    return !over_known && (host_gone || wire.PeerClosed() || Now() - heard > std::chrono::milliseconds(kHostQuietMs));
}

void ViewStream::SayHeld() {
    if (mute_after && Held() > mute_after) return;
    Packet p;
    p.type = PKT_HELD;
    // One past the last tick says that the end came too: for 500 ticks, 500 means the keys alone,
    // 501 the keys and the end.
    p.ack = over_known && Held() >= over_at ? over_at + 1 : Held();
    wire.Send(EncodePacket(p), false);
    said = p.ack;
    said_at = Now();
}

void ViewStream::Pump(int wait_ms) {
    std::vector<uint8_t> bytes;
    // Only the first receive waits; the rest drain what is queued, at most 256 packets a call.
    for (int n = 0; n < 256 && wire.Receive(bytes, n == 0 ? wait_ms : 0); n++) {
        Packet p;
        if (!DecodePacket(bytes.data(), bytes.size(), p)) continue;
        heard = Now();
        if (p.type == PKT_BYE) {
            let_go = p.why == BYE_BEHIND;
            host_gone = true;
        } else if (p.type == PKT_PLAY && p.first <= Held() + 1) { // in order, as sent; a repeat adds nothing
            // Skips the ticks already held: with 10 held and a packet from tick 8, from is 6, so
            // tick 11 is appended first. A packet that would leave a gap is dropped whole.
            const size_t from = 2 * (Held() + 1 - p.first);
            if (from < p.keys.size()) keys.insert(keys.end(), p.keys.begin() + static_cast<long>(from), p.keys.end());
            // The end counts only when every key up to it is held, so over_known implies a full
            // stream.
            if (p.end != 0 && p.end == Held()) over_known = true, over_at = p.end, over = p.over;
        }
    }
    // Must agree with the figure SayHeld sends, or each call would send again.
    const uint32_t holds = over_known ? over_at + 1 : Held();
    if (holds != said || Now() - said_at >= std::chrono::milliseconds(kSayEveryMs)) SayHeld();
}
