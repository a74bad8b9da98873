// The host's wait for the guest who went, and the match rebuilt at the one who comes.
#include "net/seat_keeper.h"

#include <algorithm>
#include <chrono>

namespace {
const int kRebuildWaitMs = 10000; // for the match's keys from the kick-off
} // namespace

const char* const kWaitingForReturn = "player 2 left - waiting for him to come back (Esc ends)";

bool BringBack(Transport& wire, Lockstep& link, const Credentials& ours, uint32_t seed, const MatchOptions& options,
               uint32_t ran, int wait_ms, const std::function<void(const std::string&)>& say,
               const std::function<bool()>& give_up, int (*delay_for)(int rtt_ms)) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(wait_ms);
    say(kWaitingForReturn);
    wire.AnswerOthers(nullptr); // those who come wait for the seat again
    wire.Drop();                // the one who went; one who came meanwhile may take it now
    OnlineMatch match;
    const auto over = [&] { return Clock::now() >= deadline || (give_up && give_up()); };
    if (!HostHandshake(wire, ours, seed, options, match, say, over, delay_for, ran)) return false;
    for (uint32_t t = 1; t <= ran; t += kMaxTicksPerPlay)
        wire.Send(EncodePacket(PlayOfTicks(link, t, std::min<uint32_t>(kMaxTicksPerPlay, ran - t + 1))), true);
    link.Reseat(ran);
    say("player 2 came back at tick " + std::to_string(ran));
    return true;
}

std::string ComeBack(Lockstep& link, const OnlineMatch& match, const std::function<void(const std::string&)>& say) {
    if (match.resume_at == 0) return "";
    say("rejoining the match at tick " + std::to_string(match.resume_at));
    return link.Rebuild(match.resume_at, kRebuildWaitMs) ? "" : "the host's match could not be rebuilt here";
}
