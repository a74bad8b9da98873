// The game's platform: Allegro's key array, typed-key buffer, mixer and window, and the
// tick counter that the 35 ms timer counts up.
#include <allegro.h>

#include <atomic>

#include "app/init.h"
#include "platform.h"

namespace {

// The window's close button counts as Esc held, so closing the window ends the match.
std::atomic<bool> close_requested{false};

void CloseButton() { close_requested = true; }

class AllegroPlatform : public Platform {
public:
    int Ticks() override { return ticks.load(std::memory_order_relaxed); }
    void SetTicks(int v) override { ticks.store(v, std::memory_order_relaxed); }
    bool Key(int code) override { return key[code] != 0 || (code == KEY_ESC && close_requested); }
    void ReleaseKey(int code) override { key[code] = 0; }
    void ClearKeybuf() override { clear_keybuf(); }
    void ReadKey() override { readkey(); }
    // A millisecond's sleep between polls keeps the match off the processor; a tick is
    // still noticed within a millisecond of its arrival.
    void Idle(bool) override { rest(1); }
    void PlaySample(int obj, int volume) override {
        // A datafile short of objects, or with something else than a sample there, stays quiet.
        for (int i = 0; i <= obj; i++)
            if (dat[i].type == DAT_END) return;
        if (dat[obj].type != DAT_SAMPLE) return;
        play_sample(static_cast<SAMPLE*>(dat[obj].dat), volume, 128, 1000, 0);
    }
    BITMAP* Screen() override { return screen; }
};

AllegroPlatform allegro_platform;

} // namespace

Platform* platform = &allegro_platform;

void WatchCloseButton() { set_close_button_callback(CloseButton); }
