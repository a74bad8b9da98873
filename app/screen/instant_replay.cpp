// The instant replay's wait: R recorded by the window's keyboard callback, then the ring's
// plan shown picture by picture on the timer's ticks under a REPLAY mark (an overlay), the
// match standing still.
// Called by the Allegro platform between polls (ServeRequests) and by its tests.
#include "app/screen/instant_replay.h"

#include <allegro.h>

#include <atomic>
#include <vector>

#include "app/system/datafile.h"
#include "app/keys/key_latch.h"
#include "app/overlays/overlays.h"
#include "app/screen/pause.h"
#include "app/screen/picture_ring.h"
#include "app/window/present.h"
#include "app/system/press_count.h"
#include "app/system/timer.h"
#include "view/renderer.h"

namespace {

PressCount presses; // R presses not yet taken into account

// Esc ends a replay when it goes down during it, however short the press: the keyboard's
// press log has it (not the Esc that puts the help card away: the card's wait drops it).
bool EscPressed() { return KeyPresses().Take().Has(KEY_ESC); }

void Show(const InstantReplayScreen& s, const FramePicture& p) {
    DrawPicture(p, s.frame);
    s.show();
}

} // namespace

PictureRing& ShownFrames() {
    static PictureRing ring;
    return ring;
}

void PressInstantReplay() { presses.Press(); }

void PlayInstantReplay(const InstantReplayScreen& s) {
    if (!presses.TakeOdd()) return; // none, or R twice before the wait looked
    const std::vector<InstantReplayStep> plan = ShownFrames().Plan();
    if (plan.empty() || !s.frame) return;
    const int stopped_at = ticks.load();
    set_window_title("football - replay");
    const Lines normal_speed = {Words("REPLAY", Ink::Yellow, 2)};
    const Lines half_speed = {Words("REPLAY", Ink::Yellow, 2), Words("half speed")};
    KeyPresses().Take(); // only presses made during the replay end it
    unsigned seen = WakeCount();
    HoldStill(true);
    bool stop = false, by_esc = false;
    for (size_t i = 0; i < plan.size() && !stop; i++) {
        const ShownFrame& f = *plan[i].frame;
        ShowOverlay(Overlay::Instant, plan[i].ticks > 1 ? half_speed : normal_speed); // none with --classic
        Show(s, f.picture);
        for (int k = 0; k < f.sound_count; k++) s.sound(f.sounds[k][0], f.sounds[k][1]);
        ticks.store(0);
        while (!stop && ticks.load() < plan[i].ticks) {
            SleepUntilWoken(seen); // the next tick, key or request
            s.serve();
            if (WaitWhilePaused(s.serve)) // P, the focus or the help card hold the replay too
                set_window_title("football - replay");
            by_esc = EscPressed();
            stop = presses.Take() > 0 || by_esc;
        }
    }
    // The keys pressed meanwhile were the replay's, not the match's: the Esc that ended it
    // counts as up until pressed again, and no press is seen by the match or its wait for a key.
    HoldStill(false);
    if (by_esc) key[KEY_ESC] = 0;
    KeyPresses().Take();
    clear_keybuf();
    presses.Drop(); // an R that ended the replay never starts the next one
    HideOverlay(Overlay::Instant);
    Show(s, ShownFrames().Newest()->picture);
    set_window_title("football");
    ticks.store(stopped_at); // the ticks of the replay never happened
}

void ServeInstantReplay(void (*serve)()) { PlayInstantReplay({FrameBitmap(), Present, PlayDatafileSample, serve}); }
