// The key exchange: our keys out, theirs in, acknowledgements, hashes and goodbyes.
#include "net/lockstep.h"

#include <algorithm>

namespace {
const int kResendMs = 30;       // a quiet side sends its latest state again this often
const size_t kHashesKept = 8;   // each side's latest state hashes, for the comparison
const int kPacketsPerPump = 256; // a flood at the port cannot hold the match up for long
} // namespace

void Lockstep::Put(uint8_t keys) {
    if (ours_ended) return;
    ours.push_back(keys);
    SendKeys();
}

void Lockstep::PutEnd() {
    ours_ended = true;
    SendKeys();
}

bool Lockstep::Theirs(uint32_t t, uint8_t& keys) const {
    if (t == 0 || t > theirs.size() || theirs[t - 1] < 0) return false;
    keys = static_cast<uint8_t>(theirs[t - 1]);
    return true;
}

void Lockstep::SetPaused(bool p) {
    if (p == paused) return;
    paused = p;
    SendKeys();
}

uint32_t Lockstep::Ack() const {
    if (their_end != 0 && their_run + 1 >= their_end) return their_end;
    return their_run;
}

void Lockstep::SendKeys() {
    Packet p;
    p.type = PKT_KEYS;
    const uint32_t sent = Sent();
    uint32_t from = their_ack + 1;
    if (sent > kMaxKeysPerPacket && from < sent - kMaxKeysPerPacket + 1) from = sent - kMaxKeysPerPacket + 1;
    if (from <= sent) {
        p.first = from;
        p.keys.assign(ours.begin() + (from - 1), ours.end());
    }
    p.end = ours_ended ? sent + 1 : 0;
    p.ack = Ack();
    if (!our_hashes.empty()) p.hash_tick = our_hashes.back().first, p.hash = our_hashes.back().second;
    p.paused = paused;
    wire.Send(EncodePacket(p), false);
    sent_at = Now();
}

void Lockstep::OurHash(uint32_t tick, uint32_t hash) {
    our_hashes.emplace_back(tick, hash);
    if (our_hashes.size() > kHashesKept) our_hashes.pop_front();
    for (const auto& t : their_hashes)
        if (t.first == tick && t.second != hash && (astray == 0 || tick < astray)) astray = tick;
}

void Lockstep::Take(const Packet& p) {
    if (p.type == PKT_BYE) {
        their_bye = p.why;
        bye = true;
        if (p.why == BYE_ASTRAY && (astray == 0 || p.tick < astray)) astray = p.tick;
        heard = Now();
        return;
    }
    if (p.type == PKT_PLAY) return TakePlay(p);
    if (p.type != PKT_KEYS) return; // the handshake's last words, said again: nothing new
    const auto drop = [&] { dropped++; };
    if (!PlausibleTicks(p, step) || p.ack > Sent() + 1) return drop();
    // A tick's keys are what first came for it; a packet that says otherwise is no true one.
    for (size_t i = 0; i < p.keys.size(); i++) {
        const uint32_t t = p.first + static_cast<uint32_t>(i);
        if (t <= theirs.size() && theirs[t - 1] >= 0 && theirs[t - 1] != p.keys[i]) return drop();
        if (their_end != 0 && t >= their_end) return drop();
    }
    if (p.end != 0) {
        if (their_end != 0 && p.end != their_end) return drop();
        for (size_t t = p.end; t <= theirs.size(); t++)
            if (theirs[t - 1] >= 0) return drop(); // keys known after the end it claims
    }
    if (!p.keys.empty()) {
        const uint32_t last = p.first + static_cast<uint32_t>(p.keys.size()) - 1;
        if (theirs.size() < last) theirs.resize(last, -1);
        for (size_t i = 0; i < p.keys.size(); i++) theirs[p.first - 1 + i] = p.keys[i];
        while (their_run < theirs.size() && theirs[their_run] >= 0) their_run++;
    }
    if (p.end != 0) their_end = p.end;
    their_ack = std::max(their_ack, p.ack);
    they_paused = p.paused;
    if (p.hash_tick != 0) {
        const auto same = [&](const std::pair<uint32_t, uint32_t>& h) { return h.first == p.hash_tick; };
        if (std::none_of(their_hashes.begin(), their_hashes.end(), same)) {
            their_hashes.emplace_back(p.hash_tick, p.hash);
            if (their_hashes.size() > kHashesKept) their_hashes.pop_front();
            for (const auto& o : our_hashes)
                if (o.first == p.hash_tick && o.second != p.hash && (astray == 0 || o.first < astray)) astray = o.first;
        }
    }
    heard = Now();
}

void Lockstep::Pump(int wait_ms) {
    std::vector<uint8_t> bytes;
    for (int n = 0; n < kPacketsPerPump && wire.Receive(bytes, n == 0 ? wait_ms : 0); n++) {
        Packet p;
        if (DecodePacket(bytes.data(), bytes.size(), p))
            Take(p);
        else
            dropped++;
    }
    // The connection let go in good order: the other game goes on (a game that closes says
    // goodbye and is gone without it). Its goodbye may be lost with the connection.
    if (wire.PeerClosed() && !bye) bye = true, their_bye = BYE_ENDED;
    if (Now() - sent_at >= std::chrono::milliseconds(kResendMs)) SendKeys();
}

bool Lockstep::Left() const { return bye || Now() - heard > std::chrono::milliseconds(kLeftAfterMs); }

TheyWent Lockstep::HowTheyWent() const {
    if (bye) return their_bye == BYE_ENDED ? TheyWent::Ended : TheyWent::Left;
    return Left() ? TheyWent::Silent : TheyWent::NotYet;
}

void Lockstep::Finish(int wait_ms, ByeReason why) {
    if (!ours_ended) PutEnd();
    const auto deadline = Now() + std::chrono::milliseconds(wait_ms);
    while (their_ack < Sent() + 1 && !Left() && Now() < deadline) Pump(5);
    Packet p;
    p.type = PKT_BYE;
    p.why = astray ? BYE_ASTRAY : why;
    p.tick = astray;
    for (int i = 0; i < 3; i++) wire.Send(EncodePacket(p), false);
}

Packet PlayOfTicks(const Lockstep& host, uint32_t first, uint32_t n) {
    Packet play;
    play.type = PKT_PLAY;
    play.first = first;
    for (uint32_t t = first; t < first + n; t++) {
        uint8_t guest = 0;
        host.Theirs(t, guest);
        play.keys.push_back(host.Ours(t));
        play.keys.push_back(guest);
    }
    return play;
}

void Lockstep::Reseat(uint32_t ran) {
    theirs.resize(ran);
    their_run = ran;
    their_end = 0;
    their_ack = ran;
    their_hashes.clear();
    they_paused = bye = false;
    heard = Now();
    SendKeys();
}

void Lockstep::TakePlay(const Packet& p) {
    if (p.first != ours.size() + 1) return; // reliable, so in order; a repeat adds nothing
    heard = Now();
    for (size_t i = 0; i + 1 < p.keys.size() && ours.size() < rebuilt_to; i += 2) {
        const uint32_t t = static_cast<uint32_t>(ours.size()) + 1;
        ours.push_back(p.keys[i + 1]);
        if (theirs.size() < t) theirs.resize(t, -1);
        theirs[t - 1] = p.keys[i];
    }
    while (their_run < theirs.size() && theirs[their_run] >= 0) their_run++;
}

bool Lockstep::Rebuild(uint32_t upto, int wait_ms) {
    rebuilt_to = upto;
    Ran(upto);         // the host's match stands there: its keys for the ticks after are plausible
    their_ack = upto;  // and it holds ours up to there, having sent them
    const auto deadline = Now() + std::chrono::milliseconds(wait_ms);
    while (Sent() < upto && !Left() && Now() < deadline) Pump(5);
    return Sent() >= upto;
}
