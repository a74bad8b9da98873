// A viewer's match in the window: the ticks the host sends (net/viewer_platform.h) run
// unseen and unheard, as fast as they come, up to the newest one come; from there on at
// the game's pace, a tick each FRAME_MS, drawn and heard, a moment behind the players.
// The window's requests are served meanwhile (the close button, fullscreen, P's pause) and
// Esc leaves. Made by the viewer's match (app/online/watch_online.h).
#pragma once
#include <chrono>
#include <cstdint>

#include "net/viewer_platform.h"

class WindowViewer : public ViewerPlatform {
public:
    // `from`: the tick the viewer joined at, which it catches up to at least.
    WindowViewer(ViewStream& stream, uint32_t from);
    bool Left() const { return left; } // Esc, or the close button: the viewer left

    void PlaySample(int obj, int volume) override;
    void Picture(const FramePicture& picture) override;
    void Shown() override;

protected:
    bool Before(uint32_t t, bool waiting) override;

private:
    bool Showing() const { return caught_up; }
    bool Controls(); // the window served; false when Esc leaves
    bool Paced();    // the next tick's time come; false when Esc leaves meanwhile
    uint32_t catch_up_to;
    bool caught_up = false, left = false;
    std::chrono::steady_clock::time_point due;
};
