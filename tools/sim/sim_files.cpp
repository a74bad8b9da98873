// football-sim's files: the figures, the trace, the recording and the data folder.
#include "tools/sim/sim_files.h"

#include <allegro.h>
#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "core/data_dir.h"
#include "core/file_target.h"
#include "tools/sim/sim_options.h"
#include "view/headless.h"
#include "view/sprites.h"

std::FILE* OpenStats(const std::string& path) {
    if (path.empty()) return nullptr;
    // Mode "w" empties an existing file here, before there are any figures to put in it.
    std::FILE* f = path == "-" ? stdout : std::fopen(path.c_str(), "w");
    if (!f) BadCommandLine("cannot write the figures to " + path);
    return f;
}

void WriteStats(std::FILE* f, const MatchFigures& figures) {
    if (!f) return;
    std::fprintf(f, "%s\n", FiguresJson(figures).c_str());
    // Standard output may also be carrying the trace (OpenTrace with an empty path), so it is
    // flushed and left open.
    if (f == stdout)
        std::fflush(f);
    else
        std::fclose(f);
}

std::FILE* OpenTrace(const std::string& path) {
    std::FILE* f = path.empty() ? stdout : std::fopen(path.c_str(), "w");
    if (!f) BadCommandLine("cannot write the trace " + path);
    return f;
}

void CloseTrace(std::FILE* f) {
    if (f != stdout) std::fclose(f);
}

// A folder given becomes the working directory, so a relative path opened after this call would
// start from there; Spectate opens its trace, figures and recording first.
void LoadData(const std::string& data) {
    if (!StartAllegroHeadless()) BadCommandLine("cannot start Allegro");
    std::string tried;
    if (data.empty()) {
        if (!EnterDataDir(tried)) BadCommandLine(NoDatafileMessage(tried));
    } else if (chdir(data.c_str()) != 0) {
        BadCommandLine("cannot enter the data folder " + data);
    }
    // LoadMatchData gives null when nothing is missing, else the name that ends the message.
    if (const char* missing = LoadMatchData()) BadCommandLine(std::string("the data folder has no ") + missing);
}

void FreeData(BITMAP* screen_bitmap) {
    destroy_bitmap(screen_bitmap);
    FreeMatchData();
}

std::FILE* OpenRecording(const std::string& path) {
    if (path.empty()) return nullptr;
    // Written through: never onto a pipe or a device, which would block or take it.
    std::string target, why;
    // On success the file to open is `target`, not `path`; on refusal `why` holds the reason that
    // TargetRefusal puts into words.
    if (!WritableTarget(path, target, why)) BadCommandLine("cannot write the recording " + path + ": " + TargetRefusal(why));
    std::FILE* f = std::fopen(target.c_str(), "wb");
    if (!f) BadCommandLine("cannot write the recording " + path + ": " + std::strerror(errno));
    return f;
}

void Say(const std::string& line) {
    std::fprintf(stderr, "football-sim: %s\n", line.c_str());
    std::fflush(stderr);
}
