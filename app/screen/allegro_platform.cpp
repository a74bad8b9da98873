// The game's platform: Allegro's key array and the gamepad, the typed-key buffer, the
// mixer, the presented frame (kept with the sounds for the instant replay), the tick counter
// that the 35 ms timer counts up, and the sleeps between polls (app/system/timer.h). Plugged in by
// the game's main; the window's own requests are served between polls. The keys the match
// sees are latched when a poll returns: held then, or pressed since the last poll (app/keys/key_latch.h).
#include "app/screen/allegro_platform.h"

#include <allegro.h>

#include "app/keys/bound_keys.h"
#include "app/keys/gamepad.h"
#include "app/keys/held_keys.h"
#include "app/system/hard_stops.h"
#include "app/screen/help_card.h"
#include "app/system/datafile.h"
#include "app/screen/instant_replay.h"
#include "app/keys/key_latch.h"
#include "app/overlays/overlays.h"
#include "app/screen/picture_ring.h"
#include "app/window/present.h"
#include "app/screen/prompts.h"
#include "app/system/timer.h"
#include "app/screen/window_requests.h"
#include "core/match.h"
#include "view/renderer.h"

namespace {

// The next press of a key or of the pad, or false once `within` ticks have passed
// (-1: no limit). The window's own keys (pause, fullscreen) are served, not taken. With
// `stale`, the keys it marks (held when the wait began) count only once let go and pressed
// again, so that their repeats while still held do not end the wait.
bool NextPress(unsigned& seen, int within, HeldKeys* stale = nullptr) {
    if (within >= 0) ticks.store(0, std::memory_order_relaxed);
    for (;;) {
        ServeRequests();
        if (GamePad().Pressed()) return true;
        if (stale) stale->Poll();
        while (keypressed()) {
            const int code = readkey() >> 8;
            if (!IsWindowKey(code) && !(stale && stale->Held(code))) return true;
        }
        if (within >= 0 && ticks.load(std::memory_order_relaxed) >= within) return false;
        SleepUntilWoken(seen);
    }
}

// The action bound to each of the game's keys, in GameKey's order (app/keys/bound_keys.h); Esc
// is none.
const Action key_actions[GAME_KEYS] = {
    ACTION_LEFT,    ACTION_RIGHT,    ACTION_UP,    ACTION_DOWN,    ACTION_HOLD,    ACTION_PASS,    ACTION_SHOOT,
    ACTIONS, // Esc
    ACTION_P2_LEFT, ACTION_P2_RIGHT, ACTION_P2_UP, ACTION_P2_DOWN, ACTION_P2_HOLD, ACTION_P2_PASS, ACTION_P2_SHOOT,
};

// Esc is no action of keys.conf: always KEY_ESC, unless it has just put the help card away.
bool Held(GameKey k) {
    if (k == GAME_ESC) return !EscClosedHelp(key[KEY_ESC] != 0) && key[KEY_ESC] != 0;
    for (int code : Codes(key_actions[k]))
        if (key[code]) return true;
    return false;
}

// Pressed since the last latch: one of its keys, however short the press.
bool Tapped(GameKey k, const PressLog::Presses& tapped) {
    if (k == GAME_ESC) return tapped.Has(KEY_ESC);
    for (int code : Codes(key_actions[k]))
        if (tapped.Has(code)) return true;
    return false;
}

bool confirmed_only = false; // an online match with rollback: PresentPlatform() shows the match

// What the window shows of a match: its pictures, its sounds, the prompts while it waits.
// The present match of an online match with rollback tells only these.
class WindowShows : public ShowingPlatform {
public:
    void PlaySample(int obj, int volume) override { PlayDatafileSample(obj, volume); }
    void Picture(const FramePicture& picture) override { Draw(picture, Screen()); }
    BITMAP* Screen() override { return FrameBitmap(); }
    void Shown() override { Present(); }
    void RestartDone(const Match&) override { PlayResumed(); }
    // The match waits for a key and draws nothing meanwhile: a changed prompt goes up now.
    void WaitingForTaker(const Match& s) override {
        if (PromptTaker(s)) Present();
    }
    void WaitingForAnyKey() override {
        if (PromptAnyKey()) Present();
    }
    void WaitsForNobody() override { PromptGone(); } // the picture drawn next shows it gone
};

WindowShows present_platform;

class AllegroPlatform : public Platform {
public:
    int Ticks() override { return ticks.load(std::memory_order_relaxed); }
    void SetTicks(int v) override { ticks.store(v, std::memory_order_relaxed); }
    bool Key(GameKey k) override { return (latched >> k) & 1; }
    void ReleaseKey(GameKey k) override {
        if (k == GAME_ESC)
            key[KEY_ESC] = 0;
        else
            for (int code : Codes(key_actions[k])) key[code] = 0;
        GamePad().Release(k);
        latched &= ~(1u << k);
    }
    void ClearKeybuf() override { clear_keybuf(); }
    // The next press of a key or of the pad; the window's own keys (pause, fullscreen) are
    // served, not taken, and the close button or a hard stop ends the game here too.
    // Allegro files a typed key just after reporting its press, so a wake on the press can
    // find the buffer still empty for an instant; the next tick then wakes the wait again.
    void ReadKey() override {
        NextPress(seen, -1);
        Latch();
        PlayResumed();
    }
    // Between polls the match sleeps until a tick or a key arrives (or WakeWaits is called)
    // since it last woke, so it looks again exactly when something may have changed. The
    // close button and a hard stop end the game from any wait, even the kick-off's, which
    // looks at nothing but S; the next tick at the latest lets the wait see them.
    void Idle(bool) override {
        ServeRequests();
        SleepUntilWoken(seen);
        Latch();
    }
    // What is drawn and heard is also kept for the instant replay (app/screen/instant_replay.h).
    void PlaySample(int obj, int volume) override {
        ShownFrames().Heard(obj, volume);
        if (!confirmed_only) shows.PlaySample(obj, volume);
    }
    void Picture(const FramePicture& picture) override {
        if (confirmed_only) return ShownFrames().Shown(picture);
        shows.Picture(picture);
    }
    BITMAP* Screen() override { return FrameBitmap(); }
    void Shown() override {
        if (confirmed_only) return;
        ShownFrames().Shown(LastPicture());
        shows.Shown();
    }
    // What the match is doing, for the words over the picture (app/screen/prompts.h) and the
    // stretches of play of the instant replay.
    void RestartDone(const Match& s) override {
        if (!confirmed_only) shows.RestartDone(s);
    }
    // A goal's banner that comes while the window's match stands (its restart waits) goes up now.
    void FrameDone(const Match& s, bool out) override {
        const bool goal = OverlayShown(Overlay::Goal);
        NoteFrame(s, out);
        if (out) ShownFrames().BallOut();
        if (confirmed_only && !goal && OverlayShown(Overlay::Goal)) Present();
    }
    void WaitingForTaker(const Match& s) override {
        if (!confirmed_only) shows.WaitingForTaker(s);
    }
    void WaitingForAnyKey() override {
        if (!confirmed_only) shows.WaitingForAnyKey();
    }
    void MatchBegins(const Match&, const MatchClock& clock) override {
        ShowScoreMarks();
        if (clock.Timed()) FollowClock(clock);
    }

private:
    // The keys as the match sees them until the next poll returns: held now, or pressed
    // since the last poll that came with a tick. A tap between two frames wakes the frame
    // loop before the tick does, and that poll runs no frame: the press stays in `tapped`
    // until a poll finds a tick counted, so the frame that tick runs sees it held, once.
    // The window's close button and a hard stop count as Esc held, so either ends the match.
    void Latch() {
        const PressLog::Presses fresh = KeyPresses().Take();
        for (int i = 0; i < 2; i++) tapped.bits[i] |= fresh.bits[i];
        unsigned now = 0;
        for (int k = 0; k < GAME_KEYS; k++) {
            const GameKey g = static_cast<GameKey>(k);
            if (Held(g) || Tapped(g, tapped) || GamePad().Holds(g) ||
                (g == GAME_ESC && (CloseRequested() || HardStopRequested())))
                now |= 1u << k;
        }
        latched = now;
        if (Ticks() > 0) tapped = PressLog::Presses();
    }
    WindowShows& shows = present_platform;
    unsigned seen = 0;         // the wake count when the match last woke
    unsigned latched = 0;      // bit k: GameKey k
    PressLog::Presses tapped;  // pressed since the last poll that found a tick
};

AllegroPlatform allegro_platform;

} // namespace

Platform& GamePlatform() { return allegro_platform; }

Platform& PresentPlatform() { return present_platform; }

// The match over, the window shows how it ended: the confirmed match's last picture, which
// the present match's may have run past on a guess.
void ShowConfirmedOnly(bool on) {
    if (confirmed_only && !on && ShownFrames().Newest()) {
        present_platform.Picture(ShownFrames().Newest()->picture);
        present_platform.Shown();
    }
    confirmed_only = on;
}

bool WaitForPress(int within_ticks) {
    clear_keybuf(); // keys typed during play do not count, nor keys still held from it
    HeldKeys held;
    unsigned seen = WakeCount();
    return NextPress(seen, within_ticks, &held);
}
