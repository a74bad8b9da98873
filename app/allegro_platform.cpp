// The game's platform: Allegro's key array, typed-key buffer, mixer and window, the tick
// counter that the 35 ms timer counts up, and the sleeps between polls (app/timer.h).
// Plugged in by the game's main; Init watches the close button.
#include "app/allegro_platform.h"

#include <allegro.h>

#include <atomic>

#include "app/hard_stops.h"
#include "app/init.h"
#include "app/timer.h"

namespace {

// The window's close button counts as Esc held, so closing the window ends the match.
std::atomic<bool> close_requested{false};

void CloseButton() {
    close_requested = true;
    WakeWaits();
}

// Allegro's KEY_ code of each of the game's keys, in GameKey's order.
const int key_codes[GAME_KEYS] = {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_A, KEY_S, KEY_D, KEY_ESC};

class AllegroPlatform : public Platform {
public:
    int Ticks() override { return ticks.load(std::memory_order_relaxed); }
    void SetTicks(int v) override { ticks.store(v, std::memory_order_relaxed); }
    bool Key(GameKey k) override {
        return key[key_codes[k]] != 0 || (k == GAME_ESC && (close_requested || HardStopRequested()));
    }
    void ReleaseKey(GameKey k) override { key[key_codes[k]] = 0; }
    void ClearKeybuf() override { clear_keybuf(); }
    // Allegro files a typed key just after reporting its press, so a wake on the press can
    // find the buffer still empty for an instant; the next tick then wakes the wait again.
    void ReadKey() override {
        while (!keypressed()) Idle(true);
        readkey();
    }
    // Between polls the match sleeps until a tick or a key arrives (or WakeWaits is called)
    // since it last woke, so it looks again exactly when something may have changed. A hard
    // stop ends the game from any wait, even the kick-off's, which looks at nothing but S;
    // the next tick at the latest lets the wait see it.
    void Idle(bool) override {
        if (HardStopRequested()) Exit();
        SleepUntilWoken(seen);
    }
    void PlaySample(int obj, int volume) override {
        // A datafile short of objects, or with something else than a sample there, stays quiet.
        for (int i = 0; i <= obj; i++)
            if (dat[i].type == DAT_END) return;
        if (dat[obj].type != DAT_SAMPLE) return;
        play_sample(static_cast<SAMPLE*>(dat[obj].dat), volume, 128, 1000, 0);
    }
    BITMAP* Screen() override { return screen; }

private:
    unsigned seen = 0; // the wake count when the match last woke
};

AllegroPlatform allegro_platform;

} // namespace

Platform& GamePlatform() { return allegro_platform; }

void WatchCloseButton() { set_close_button_callback(CloseButton); }
