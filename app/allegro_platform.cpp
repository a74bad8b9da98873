// The game's platform: Allegro's key array and the gamepad, the typed-key buffer, the
// mixer, the presented frame, the tick counter that the 35 ms timer counts up, and the
// sleeps between polls (app/timer.h). Plugged in by the game's main; the window's own
// requests are served between polls.
#include "app/allegro_platform.h"

#include <allegro.h>

#include "app/gamepad.h"
#include "app/hard_stops.h"
#include "app/init.h"
#include "app/present.h"
#include "app/timer.h"
#include "app/window_requests.h"

namespace {

// Allegro's KEY_ code of each of the game's keys, in GameKey's order. Player 2 steers with
// I J K L (the arrows' places), M holds off (A), U passes (S), O shoots or tackles (D):
// the right half of the letter block, away from player 1's A S D and arrows and from the
// window's own P, Pause, F1, H, F11 and Esc.
const int key_codes[GAME_KEYS] = {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_A, KEY_S, KEY_D, KEY_ESC,
                                  KEY_J,    KEY_L,     KEY_I,  KEY_K,    KEY_M, KEY_U, KEY_O};

class AllegroPlatform : public Platform {
public:
    int Ticks() override { return ticks.load(std::memory_order_relaxed); }
    void SetTicks(int v) override { ticks.store(v, std::memory_order_relaxed); }
    // The window's close button and a hard stop count as Esc held, so either ends the match.
    bool Key(GameKey k) override {
        return key[key_codes[k]] != 0 || GamePad().Holds(k) ||
               (k == GAME_ESC && (CloseRequested() || HardStopRequested()));
    }
    void ReleaseKey(GameKey k) override {
        key[key_codes[k]] = 0;
        GamePad().Release(k);
    }
    void ClearKeybuf() override { clear_keybuf(); }
    // The next press of a key or of the pad; the window's own keys (pause, fullscreen) are
    // served, not taken, and the close button or a hard stop ends the game here too.
    // Allegro files a typed key just after reporting its press, so a wake on the press can
    // find the buffer still empty for an instant; the next tick then wakes the wait again.
    void ReadKey() override {
        for (;;) {
            ServeRequests();
            if (GamePad().Pressed()) return;
            while (keypressed())
                if (!IsWindowKey(readkey() >> 8)) return;
            SleepUntilWoken(seen);
        }
    }
    // Between polls the match sleeps until a tick or a key arrives (or WakeWaits is called)
    // since it last woke, so it looks again exactly when something may have changed. The
    // close button and a hard stop end the game from any wait, even the kick-off's, which
    // looks at nothing but S; the next tick at the latest lets the wait see them.
    void Idle(bool) override {
        ServeRequests();
        SleepUntilWoken(seen);
    }
    void PlaySample(int obj, int volume) override {
        // A datafile short of objects, or with something else than a sample there, stays quiet.
        for (int i = 0; i <= obj; i++)
            if (dat[i].type == DAT_END) return;
        if (dat[obj].type != DAT_SAMPLE) return;
        play_sample(static_cast<SAMPLE*>(dat[obj].dat), volume, 128, 1000, 0);
    }
    BITMAP* Screen() override { return FrameBitmap(); }
    void Shown() override { Present(); }

private:
    unsigned seen = 0; // the wake count when the match last woke
};

AllegroPlatform allegro_platform;

} // namespace

Platform& GamePlatform() { return allegro_platform; }
