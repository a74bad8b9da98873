// Reading a recording's info: the format's reader without the polls, the goal marks counted
// and dropped.
#include "replay/recording_info.h"

#include <ctime>

#include "core/match_clock.h"
#include "replay/json_text.h"

RecordingInfo ReadRecordingInfo(const std::string& path) {
    RecordingInfo info;
    const ReadResult read = ReadRecordingFile(path.c_str(), info.rec, ReadWhat::HeaderAndEnd);
    // A recording cut short or damaged after its header still tells its header (a match in
    // progress, one a crash interrupted, a byte gone bad later on); one refused before its
    // header was read whole tells nothing.
    const bool refused = read.problem == ReadProblem::NotARecording || read.problem == ReadProblem::NewerFormat ||
                         read.problem == ReadProblem::CutInHeader;
    info.has_header = !refused && info.rec.key_count > 0; // the key count is read last but one in HEAD
    info.problem = read.message;
    if (read.problem == ReadProblem::None) info.problem.clear();
    for (const Entry& e : info.rec.entries)
        if (e.kind == Entry::GOAL) info.goals++;
    info.rec.entries.clear();
    info.rec.entries.shrink_to_fit();
    if (!info.has_header) info.rec = Recording();
    return info;
}

std::string LocalStartTime(long long started) {
    if (started <= 0) return "";
    const time_t t = static_cast<time_t>(started);
    struct tm local;
    if (!localtime_r(&t, &local)) return "";
    char text[32];
    if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) == 0) return "";
    return text;
}

std::string RecordingInfoJson(const RecordingInfo& info) {
    const Recording& r = info.rec;
    std::string j = "{\"problem\":" + (info.problem.empty() ? std::string("null") : JsonString(info.problem));
    if (!info.has_header) return j + "}";
    const std::string started = LocalStartTime(r.started);
    j += ",\"format\":" + std::to_string(r.format_version);
    j += ",\"version\":" + JsonString(r.game_version);
    j += ",\"seed\":" + std::to_string(r.seed);
    j += ",\"options\":{\"level\":" + JsonString(LevelName(r.options.level)) +
         ",\"minutes\":" + std::to_string(r.options.minutes) + ",\"players\":" + std::to_string(r.options.players) + "}";
    j += ",\"started\":" + std::to_string(r.started);
    j += ",\"start_time\":" + (started.empty() ? std::string("null") : JsonString(started));
    if (r.complete) {
        j += ",\"frames\":" + std::to_string(r.frames) + ",\"ticks\":" + std::to_string(r.ticks);
        j += ",\"seconds\":" + std::to_string(r.ticks * FRAME_MS / 1000);
    } else {
        j += ",\"frames\":null,\"ticks\":null,\"seconds\":null";
    }
    if (r.has_score)
        j += ",\"score\":{\"home\":" + std::to_string(r.goals_home) + ",\"away\":" + std::to_string(r.goals_away) + "}";
    else
        j += ",\"score\":null";
    j += ",\"goals\":" + std::to_string(info.goals);
    j += ",\"end\":" + (r.complete ? JsonString(r.end_reason) : std::string("null"));
    return j + "}";
}
