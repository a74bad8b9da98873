// The pictures of the last frames drawn, as numbers (core/frame_picture.h), with the sounds
// started in each, and what an instant replay shows of them. Filled by the Allegro
// platform as the match draws and plays sounds; read by the instant replay.
#pragma once
#include <vector>

#include "core/frame_picture.h"

// One drawn frame: its picture, the sounds started with it, and the stretch of play it
// belongs to (a new stretch begins with each restart's set-up picture).
struct ShownFrame {
    static const int kSounds = 4; // more in one frame are not kept
    FramePicture picture;
    int sounds[kSounds][2] = {}; // object, volume
    int sound_count = 0;
    long stretch = 0;
};

// A step of an instant replay: a frame and the ticks (35 ms) it stays on the screen.
struct InstantReplayStep {
    const ShownFrame* frame;
    int ticks;
};

// The instant replay's length: 10 seconds at normal speed, then the last 3 seconds twice
// as slowly; in frames of 35 ms, rounded up.
const int kInstantReplayFrames = 286; // 10 s
const int kSlowFrames = 86;    // 3 s
const int kSlowTicks = 2;      // each of those frames shown for two ticks

class PictureRing {
public:
    PictureRing();
    void Shown(const FramePicture& p); // a frame was drawn; it takes the sounds heard since the last
    void Heard(int obj, int volume);   // a sound was started
    // The ball left the field in an undrawn frame: the sounds heard meanwhile (the cheer, the
    // whistle) end the stretch, with its last picture; the next picture begins a new stretch.
    void BallOut();

    // What an instant replay shows: the last 10 seconds of the newest stretch of play (all of
    // it when shorter), one tick a frame, then its last 3 seconds two ticks a frame. While a
    // restart waits, the newest stretch holds only the set-up picture: the play that led to
    // the restart is shown instead. Empty before the first picture. The steps point into the
    // ring: valid until the next Shown.
    std::vector<InstantReplayStep> Plan() const;
    const ShownFrame* Newest() const; // nullptr before the first picture

private:
    int Index(int k) const;              // of the frame k frames before the newest
    const ShownFrame& Back(int k) const; // that frame
    std::vector<ShownFrame> ring;        // the newest kInstantReplayFrames + 1 frames
    int count = 0;                       // frames kept, up to the ring's size
    int next = 0;                        // where the next frame goes
    long stretch = 0;
    bool new_stretch = false; // the next picture begins a stretch
    ShownFrame pending;       // the sounds heard since the last picture
};
