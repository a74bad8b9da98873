// The instant replay: R during a match shows the last 10 seconds of play again, then the
// last 3 seconds twice as slowly, from the pictures the match drew (app/screen/picture_ring.h).
// The match stands still meanwhile, as when paused. The Allegro platform fills the ring
// and serves the replay between two polls, beside the pause (app/screen/window_requests.cpp).
#pragma once

struct BITMAP;
class PictureRing;

PictureRing& ShownFrames(); // the game's ring of the frames drawn and the sounds heard

void PressInstantReplay(); // R went down (any thread)

// Where a replay goes: the frame it draws into, what puts that frame on the screen, what
// starts a sound, and what is called on every poll of its waits (close, fullscreen, pad).
struct InstantReplayScreen {
    BITMAP* frame;
    void (*show)();
    void (*sound)(int obj, int volume);
    void (*serve)();
};

// Plays the replay that R asked for since the last call, if any, from ShownFrames(): each
// picture for its ticks, with the sounds that started with it. R again, or a fresh press of
// Esc (then let go, so the match never sees it), ends it early; P, the focus and the help
// card hold it.
// At the end the match's last picture is drawn again, and the ticks counted meanwhile are
// dropped: the match goes on as if there had been no replay.
void PlayInstantReplay(const InstantReplayScreen& screen);
// The same on the game's window, its frame and the datafile's samples.
void ServeInstantReplay(void (*serve)());
