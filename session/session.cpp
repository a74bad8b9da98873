// The session's stack, built bottom up in one order, and the match played on its top.
#include "session/session.h"

#include "figures/figures_platform.h"
#include "replay/recording_platform.h"
#include "replay/trace.h"

namespace {

// Esc held in a wait leaves the match. Under the recording, so that the wait Esc ends is
// counted as any other.
class LeavingPlatform : public ForwardingPlatform {
public:
    using ForwardingPlatform::ForwardingPlatform;
    void Idle(bool waiting) override {
        inner.Idle(waiting);
        if (waiting && inner.Key(GAME_ESC)) StopMatch(Stop::LEFT);
    }
};

// The recording, with the game's pauses noted as they end.
class PausesNoted : public RecordingPlatform {
public:
    PausesNoted(Platform& inner, RecordingWriter* writer, std::function<long()> paused_ms)
        : RecordingPlatform(inner, writer), paused_ms(std::move(paused_ms)) {}
    void Idle(bool waiting) override {
        RecordingPlatform::Idle(waiting);
        if (!paused_ms) return;
        if (const long ms = paused_ms()) Paused(ms);
    }

private:
    std::function<long()> paused_ms;
};

// The hook that sees each frame's end first.
class FrameHook : public ForwardingPlatform {
public:
    FrameHook(Platform& inner, std::function<void(const Match&)> hook) : ForwardingPlatform(inner), hook(std::move(hook)) {}
    void FrameDone(const Match& s, bool out) override {
        hook(s);
        inner.FrameDone(s, out);
    }

private:
    std::function<void(const Match&)> hook;
};

} // namespace

Session::Session(const SessionParts& parts) : top(parts.source) {
    if (parts.esc_leaves_waits) {
        leaving = std::make_unique<LeavingPlatform>(*top);
        top = leaving.get();
    }
    if (parts.recorded) {
        recording = std::make_unique<PausesNoted>(*top, parts.writer, parts.paused_ms);
        top = recording.get();
    }
    if (parts.trace) {
        tracing = std::make_unique<TracingPlatform>(*top, *parts.trace);
        top = tracing.get();
    }
    figures = std::make_unique<FiguresPlatform>(*top);
    top = figures.get();
    if (parts.frame_hook) {
        hook = std::make_unique<FrameHook>(*top, parts.frame_hook);
        top = hook.get();
    }
}

Session::~Session() = default;

MatchEnd Session::Play(const MatchOptions& options, uint32_t seed) { return ::Play(*top, options, seed); }

MatchEnd Session::PlayMatch(Match& m, BetweenPolls* between) { return ::PlayMatch(*top, m, between); }

void Session::Finish(const char* reason) {
    if (finished) return;
    finished = true;
    if (tracing) tracing->End(reason);
    if (recording) recording->Finish(reason);
}

const MatchFigures& Session::Figures() const { return figures->Figures(); }
