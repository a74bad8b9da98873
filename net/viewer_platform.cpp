// The viewer's platform: a tick runs once the host has sent its keys.
#include "net/viewer_platform.h"

#include "net/lockstep_platform.h"

// As the players' lockstep ends a match whose keys have ended: a wait stops, and the frame
// loop is handed Esc.
void ViewerPlatform::EndWith(bool waiting) {
    ended = true;
    if (waiting) return StopMatch(Stop::LINK_ENDED);
    latch.keys = 1u << GAME_ESC;
}

void ViewerPlatform::NextTick(bool waiting) {
    if (ended) return EndWith(waiting);
    const uint32_t t = step + 1;
    if (!Before(t, waiting)) return EndWith(waiting);
    uint8_t host = 0, guest = 0;
    while (!stream.Keys(t, host, guest)) {
        if (stream.OverBefore(t) || stream.LetGo() || stream.Lost()) return EndWith(waiting);
        stream.Pump(5);
    }
    if (t % 64 == 0) stream.Pump(0); // what it holds is said as it catches up
    step = t;
    latch.Tick(MergedKeys(host, guest));
}

// The wait after a won tackle, as the players' games run it.
void ViewerPlatform::ReadKey() {
    uint32_t before = latch.listed;
    for (;;) {
        NextTick(true);
        if (stop != Stop::NONE || latch.NewKey(before)) return;
        before = latch.listed;
    }
}
