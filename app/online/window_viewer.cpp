// The viewer's pace in the window: quiet while it catches up, then the game's clock.
#include "app/online/window_viewer.h"

#include <allegro.h>

#include <algorithm>

#include "app/keys/key_latch.h"
#include "app/screen/allegro_platform.h"
#include "app/screen/window_requests.h"
#include "core/match_clock.h"

namespace {
using Clock = std::chrono::steady_clock;
const uint32_t kCatchUpSlack = 1000 / FRAME_MS; // caught up within a second of the newest tick come
const uint32_t kServeEvery = 64;                 // ticks run unseen between two looks at the window
} // namespace

WindowViewer::WindowViewer(ViewStream& stream, uint32_t from)
    : ViewerPlatform(GamePlatform(), stream), catch_up_to(std::max(from, stream.Held())) {}

void WindowViewer::PlaySample(int obj, int volume) {
    if (Showing()) inner.PlaySample(obj, volume);
}

void WindowViewer::Picture(const FramePicture& picture) {
    if (Showing()) inner.Picture(picture);
}

void WindowViewer::Shown() {
    if (Showing()) inner.Shown();
}

bool WindowViewer::Controls() {
    ServeRequests();
    if (key[KEY_ESC] || KeyPresses().Take().Has(KEY_ESC)) left = true;
    return !left;
}

bool WindowViewer::Paced() {
    const Clock::time_point now = Clock::now();
    if (due < now - std::chrono::milliseconds(200)) due = now; // after a pause, or a wait for the host
    due += std::chrono::milliseconds(FRAME_MS);
    for (;;) {
        if (!Controls()) return false;
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now()).count();
        if (wait <= 0) return true;
        stream.Pump(static_cast<int>(std::min<long long>(wait, 5))); // what comes meanwhile is taken, and said held
    }
}

bool WindowViewer::Before(uint32_t t, bool waiting) {
    (void)waiting;
    if (!caught_up) {
        if (t % kServeEvery == 0 && !Controls()) return false;
        if (t < catch_up_to) return true;
        stream.Pump(0);
        if (stream.Held() > t + kCatchUpSlack) { // more came while it caught up: on to that
            catch_up_to = stream.Held();
            return true;
        }
        caught_up = true;
        due = Clock::now();
        return true;
    }
    if (!Paced()) return false;
    // The tick's keys waited for with the window served; the host's end, or its going, ends the wait.
    uint8_t host = 0, guest = 0;
    while (!stream.Keys(t, host, guest) && !stream.OverBefore(t) && !stream.LetGo() && !stream.Lost()) {
        if (!Controls()) return false;
        stream.Pump(5);
    }
    return true;
}
