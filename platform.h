// The one seam between the match and the machine: the tick counter, the key state,
// the typed-key buffer, the sounds and the screen. The game plugs Allegro in
// (app/allegro_platform.cpp); the headless runner plugs in a scripted clock and keys.
#pragma once

struct BITMAP;
struct MatchState;

class Platform {
public:
    virtual ~Platform() = default;
    virtual int Ticks() = 0;
    virtual void SetTicks(int v) = 0;
    virtual bool Key(int code) = 0;        // Allegro KEY_ code; true while held
    virtual void ReleaseKey(int code) = 0; // key[code] = 0 until the keyboard reports it again
    virtual void ClearKeybuf() = 0;
    virtual void ReadKey() = 0;            // waits for the next key press, discards it
    virtual void Idle(bool waiting) = 0;   // between two polls: of the frame loop, or of a wait
    virtual void PlaySample(int obj, int volume) = 0;
    virtual BITMAP* Screen() = 0;          // where a finished frame is blitted
    // Observers for the headless runner; the game leaves them empty.
    virtual void Shown() {}
    virtual void RestartDone(const MatchState&) {}
    virtual void FrameDone(const MatchState&, bool out) { (void)out; }
};

extern Platform* platform;
