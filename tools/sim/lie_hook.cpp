// The online tests' lying side: S held on the wire, in the ticks its match takes in a wait.
#include "tools/sim/lie_hook.h"

#include <algorithm>

#include "core/platform.h"
#include "net/packet.h"
#include "tools/sim/hook_number.h"

void LieHook::Send(const std::vector<uint8_t>& packet, bool reliable) {
    Packet p;
    if (!DecodePacket(packet.data(), packet.size(), p) || p.type != PKT_KEYS) return inner.Send(packet, reliable);
    const PollNow at = now();
    // The ticks polled for so far are told; the rest wait, unless our keys have ended.
    const uint32_t told = p.end != 0 ? p.end - 1 : std::max(at.tick, after - 1);
    while (lied.size() < told) lied.push_back(lied.size() + 1 >= after && at.waiting);
    if (!p.keys.empty() && p.first > told) {
        p.keys.clear();
        p.first = 0;
    } else if (!p.keys.empty() && p.first + p.keys.size() - 1 > told) {
        p.keys.resize(told - p.first + 1);
    }
    for (size_t i = 0; i < p.keys.size(); i++)
        if (lied[p.first - 1 + i]) p.keys[i] |= 1u << GAME_S;
    inner.Send(EncodePacket(p), reliable);
}

uint32_t LieHook::FromEnvironment() { return static_cast<uint32_t>(HookNumber("FOOTBALL_SIM_LIE_AFTER", "tick")); }
