// A platform that wraps another and passes every call to it: the base of the platforms
// that stand between the match and the game's own (the recording, the trace, the replay),
// each overriding only the calls it has something to add to.
#pragma once
#include "core/platform.h"

class ForwardingPlatform : public Platform {
public:
    explicit ForwardingPlatform(Platform& inner) : inner(inner) {}
    int Ticks() override { return inner.Ticks(); }
    void SetTicks(int v) override { inner.SetTicks(v); }
    bool Key(GameKey k) override { return inner.Key(k); }
    void ReleaseKey(GameKey k) override { inner.ReleaseKey(k); }
    void ClearKeybuf() override { inner.ClearKeybuf(); }
    void ReadKey() override { inner.ReadKey(); }
    void Idle(bool waiting) override { inner.Idle(waiting); }
    void PlaySample(int obj, int volume) override { inner.PlaySample(obj, volume); }
    void Picture(const FramePicture& picture) override { inner.Picture(picture); }
    BITMAP* Screen() override { return inner.Screen(); }
    void Shown() override { inner.Shown(); }
    void MatchBegins(const Match& s, const MatchClock& clock) override { inner.MatchBegins(s, clock); }
    void RestartDone(const Match& s) override { inner.RestartDone(s); }
    void FrameDone(const Match& s, bool out) override { inner.FrameDone(s, out); }
    void WaitingForTaker(const Match& s) override { inner.WaitingForTaker(s); }
    void WaitingForAnyKey() override { inner.WaitingForAnyKey(); }
    void WaitsForNobody() override { inner.WaitsForNobody(); }
    // Stopped by this platform, or by one it wraps.
    Stop Stopped() const override { return stop != Stop::NONE ? stop : inner.Stopped(); }

protected:
    Platform& inner;
};
