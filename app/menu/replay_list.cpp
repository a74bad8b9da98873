// The Replays row's list: the two folders read, each recording's header and end, its line,
// and the files kept and deleted.
#include "app/menu/replay_list.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <unistd.h>
#include <utility>

#include "app/menu/atomic_file.h"
#include "app/recordings/recording_file.h"
#include "app/system/folders.h"
#include "core/match_clock.h"
#include "core/small_file.h"
#include "replay/recording_info.h"

namespace {

const size_t kLargest = 256u << 20; // far more than a 90-minute match's recording

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

void Add(const std::string& folder, bool kept, std::vector<ListedReplay>& out) {
    DIR* d = opendir(folder.c_str());
    if (!d) return;
    while (const dirent* e = readdir(d)) {
        const std::string n = e->d_name;
        if (!EndsWith(n, ".replay") && !EndsWith(n, ".replay.part")) continue;
        ListedReplay r;
        r.path = folder + "/" + n;
        r.name = n;
        r.kept = kept;
        out.push_back(r);
    }
    closedir(d);
}

void Read(ListedReplay& r) {
    RecordingInfo info = ReadRecordingInfo(r.path);
    r.problem = info.problem;
    r.has_header = info.has_header;
    r.rec = std::move(info.rec);
    r.goals = info.goals;
}

std::string Clock(long ticks) {
    const long seconds = ticks * FRAME_MS / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", seconds / 60, seconds % 60);
    return text;
}

// A recording's place in the list: the second it started, then its number in that second
// ("..._06-46-23-2.replay" came after "..._06-46-23.replay", though its name sorts before).
std::pair<std::string, long> Newness(const std::string& name) {
    const size_t stamp = std::min<size_t>(name.size(), 19); // YYYY-MM-DD_HH-MM-SS
    long n = 1;
    if (name.size() > stamp + 1 && name[stamp] == '-') n = std::strtol(name.c_str() + stamp + 1, nullptr, 10);
    return {name.substr(0, stamp), n};
}

} // namespace

bool KeptFolder(std::string& folder, std::string& error) {
    return XdgFolder("XDG_DATA_HOME", ".local/share", "replays", folder, error);
}

std::vector<ListedReplay> ListReplays() {
    std::vector<ListedReplay> out;
    std::string folder, error;
    if (KeptFolder(folder, error)) Add(folder, true, out);
    if (RecordingsFolder(folder, error)) Add(folder, false, out);
    std::sort(out.begin(), out.end(), [](const ListedReplay& a, const ListedReplay& b) {
        if (a.name == b.name) return a.kept > b.kept;
        return Newness(a.name) != Newness(b.name) ? Newness(a.name) > Newness(b.name) : a.name > b.name;
    });
    for (ListedReplay& r : out) Read(r);
    return out;
}

std::string ReplayLine(const ListedReplay& r) {
    const std::string started = r.has_header ? LocalStartTime(r.rec.started) : "";
    std::string line = (started.empty() ? r.name.substr(0, r.name.find('.')) : started) + "  ";
    if (!r.has_header) return line + r.problem;
    const MatchOptions& o = r.rec.options;
    if (r.rec.has_score)
        line += "home " + std::to_string(r.rec.goals_home) + " - " + std::to_string(r.rec.goals_away) + " away";
    else // a recording from before the score was kept
        line += r.goals == 1 ? "1 goal" : std::to_string(r.goals) + " goals";
    // The length chosen, then the time the match ran, restarts' waits and all.
    line += "  " + (o.minutes > 0 ? std::to_string(o.minutes) + " min" : std::string("no limit")) + " (" +
            (r.rec.complete ? Clock(r.rec.ticks) : "-:--") + ")  ";
    line += std::string(LevelName(o.level)) + "  " + (o.players == 2 ? "2 players" : "1 player");
    if (r.kept) line += "  kept";
    if (!r.problem.empty()) line += "  (" + r.problem + ")";
    return line;
}

bool KeepReplay(const ListedReplay& r, std::string& where, std::string& error) {
    std::string folder;
    if (!KeptFolder(folder, error)) return false;
    const SmallFile file = ReadSmallFile(r.path, kLargest);
    if (file.problem != FileProblem::None) {
        error = file.message;
        return false;
    }
    std::string name = r.name;
    if (EndsWith(name, ".part")) name.resize(name.size() - 5); // kept as what it is: a playable beginning
    where = folder + "/" + name;
    return WriteAtomically(where, file.bytes, error);
}

bool DeleteReplay(const ListedReplay& r, std::string& error) {
    if (unlink(r.path.c_str()) == 0) return true;
    error = r.path + ": " + std::strerror(errno);
    return false;
}
