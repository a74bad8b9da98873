// The online tests' way to make a match stall: this side's keys cut at the tick the
// environment names, in every packet that goes out.
#include "tools/sim/stall_hook.h"


#include "tools/sim/hook_number.h"
#include "net/packet.h"

void StallHook::Send(const std::vector<uint8_t>& packet, bool reliable) {
    Packet p;
    if (!DecodePacket(packet.data(), packet.size(), p) || p.type != PKT_KEYS) return inner.Send(packet, reliable);
    if (!p.keys.empty() && p.first > after) {
        p.keys.clear();
        p.first = 0;
    } else if (!p.keys.empty() && p.first + p.keys.size() - 1 > after) {
        p.keys.resize(after - p.first + 1);
    }
    if (p.end > after + 1) p.end = 0;
    inner.Send(EncodePacket(p), reliable);
}

uint32_t StallHook::FromEnvironment() { return static_cast<uint32_t>(HookNumber("FOOTBALL_SIM_STALL_AFTER", "tick")); }
