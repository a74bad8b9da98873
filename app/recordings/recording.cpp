// The game's recording session: the match's session over the game's own platform, the
// files its recording writes to, the trace when asked for, and the end of it all when the
// game ends.
#include "app/recordings/recording.h"

#include <cstdio>
#include <ctime>
#include <memory>
#include <unistd.h>

#include "app/recordings/recording_file.h"
#include "core/file_target.h"
#include "replay/recording_platform.h"
#include "replay/trace.h"

namespace {

// Opens what one match writes to, builds the session that feeds it, and shuts it down in order at
// the end. StartRecording fills a Kept and points `unfinished` at it; FinishRecording works
// through that pointer and leaves the finished file's name in last_recording. The session gets
// bare pointers to the writer and the trace, and the writer's lambda refers to `files`, so the
// order of the members matters: they are destroyed from the last up, the session first and the
// files last.
struct Kept {
    RecordingFiles files;
    std::unique_ptr<RecordingWriter> writer;
    std::FILE* trace_file = nullptr;
    std::unique_ptr<TraceWriter> trace;
    std::unique_ptr<Session> session;
};

Kept* unfinished = nullptr; // the session started and not yet finished
std::string last_recording;
const size_t kKept = 20;

} // namespace

Session& StartRecording(Platform& source, const RecordedMatch& match) {
    static std::unique_ptr<Kept> kept; // a match from the title menu after another: a fresh session
    // This ends the life of the former match's session, and any reference to it, without finishing
    // its files: FinishRecording has to come before the next start.
    kept.reset();
    kept = std::make_unique<Kept>();
    Kept& s = *kept;
    unfinished = &s;
    const long long started = std::time(nullptr);
    std::string folder, error;
    if (!RecordingsFolder(folder, error)) {
        std::fprintf(stderr, "football: cannot keep the match's recording in %s: %s\n",
                     folder.empty() ? "the replays folder" : folder.c_str(), error.c_str());
    } else if (!s.files.AddOwn(folder, started, error)) {
        std::fprintf(stderr, "football: cannot keep the match's recording in %s: %s\n", folder.c_str(), error.c_str());
    } else {
        // The .part just opened is not counted among the 20, as KeepNewest passes over names that
        // do not end in .replay.
        KeepNewest(folder, kKept);
    }
    if (!match.record.empty() && !s.files.AddNamed(match.record, error))
        std::fprintf(stderr, "football: cannot record the match to %s: %s; the match plays on without it\n",
                     match.record.c_str(), TargetRefusal(error).c_str());
    if (!s.files.Empty())
        s.writer = std::make_unique<RecordingWriter>(
            [&files = s.files](const void* data, size_t n) { files.Append(data, n); },
            RecordingHeader(match.seed, match.options, started));
    if (!match.trace.empty()) {
        s.trace_file = std::fopen(match.trace.c_str(), "w");
        if (s.trace_file)
            s.trace = std::make_unique<TraceWriter>(s.trace_file);
        else
            std::fprintf(stderr, "football: cannot write the trace %s\n", match.trace.c_str());
    }
    SessionParts parts;
    parts.source = &source;
    parts.esc_leaves_waits = match.esc_leaves_waits;
    parts.recorded = true;
    parts.writer = s.writer.get();
    parts.paused_ms = match.paused_ms;
    parts.trace = s.trace.get();
    s.session = std::make_unique<Session>(parts);
    return *s.session;
}

void FinishRecording(const char* reason) {
    if (!unfinished) return;
    Kept& s = *unfinished;
    // Cleared first, so a second call returns at once.
    unfinished = nullptr;
    // The session finishes while its writer and trace still stand; only then are the trace and the
    // files closed.
    s.session->Finish(reason);
    if (s.trace) {
        s.trace.reset();
        std::fclose(s.trace_file);
    }
    const std::vector<std::string> whole = s.files.Finish();
    // The folder's own file was added first, so it is in front when it was made whole; otherwise
    // the --record file is.
    last_recording = whole.empty() ? "" : whole.front();
}

std::string LastRecording() { return last_recording; }
