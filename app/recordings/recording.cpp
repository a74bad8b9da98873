// The game's recording session: the recording platform over the game's own, the files it
// writes to, the trace when asked for, and the end of it all when the game ends.
#include "app/recordings/recording.h"

#include <cstdio>
#include <ctime>
#include <memory>
#include <unistd.h>

#include "app/screen/pause.h"
#include "app/recordings/recording_file.h"
#include "core/file_target.h"
#include "replay/recording_platform.h"
#include "replay/trace.h"

namespace {

// The recording platform, with the game's pauses noted as they end.
class GameRecording : public RecordingPlatform {
public:
    using RecordingPlatform::RecordingPlatform;
    void Idle(bool waiting) override {
        RecordingPlatform::Idle(waiting);
        if (const long ms = TakePausedMilliseconds()) Paused(ms);
    }
};

struct Session {
    RecordingFiles files;
    std::unique_ptr<RecordingWriter> writer;
    std::unique_ptr<GameRecording> recording;
    std::FILE* trace_file = nullptr;
    std::unique_ptr<TraceWriter> trace;
    std::unique_ptr<TracingPlatform> tracing;
};

Session* session = nullptr;
std::string last_recording;
const size_t kKept = 20;

} // namespace

Platform& StartRecording(Platform& game, const Options& options, unsigned seed) {
    static std::unique_ptr<Session> kept; // a match from the title menu after another: a fresh session
    kept.reset();
    kept = std::make_unique<Session>();
    Session& s = *kept;
    session = &s;
    const long long started = std::time(nullptr);
    std::string folder, error;
    if (!RecordingsFolder(folder, error)) {
        std::fprintf(stderr, "football: cannot keep the match's recording in %s: %s\n",
                     folder.empty() ? "the replays folder" : folder.c_str(), error.c_str());
    } else if (!s.files.AddOwn(folder, started, error)) {
        std::fprintf(stderr, "football: cannot keep the match's recording in %s: %s\n", folder.c_str(), error.c_str());
    } else {
        KeepNewest(folder, kKept);
    }
    if (!options.record.empty() && !s.files.AddNamed(options.record, error))
        std::fprintf(stderr, "football: cannot record the match to %s: %s; the match plays on without it\n",
                     options.record.c_str(), TargetRefusal(error).c_str());
    if (!s.files.Empty())
        s.writer = std::make_unique<RecordingWriter>(
            [&files = s.files](const void* data, size_t n) { files.Append(data, n); },
            RecordingHeader(seed, options.match, started));
    s.recording = std::make_unique<GameRecording>(game, s.writer.get());
    if (options.trace.empty()) return *s.recording;
    s.trace_file = std::fopen(options.trace.c_str(), "w");
    if (!s.trace_file) {
        std::fprintf(stderr, "football: cannot write the trace %s\n", options.trace.c_str());
        return *s.recording;
    }
    s.trace = std::make_unique<TraceWriter>(s.trace_file);
    s.tracing = std::make_unique<TracingPlatform>(*s.recording, *s.trace);
    return *s.tracing;
}

void FinishRecording(const char* reason) {
    if (!session) return;
    Session& s = *session;
    session = nullptr;
    if (s.tracing) {
        s.tracing->End(reason);
        s.trace.reset();
        std::fclose(s.trace_file);
    }
    if (s.recording) s.recording->Finish(reason);
    const std::vector<std::string> whole = s.files.Finish();
    last_recording = whole.empty() ? "" : whole.front();
}

std::string LastRecording() { return last_recording; }
