// Packing the sounds: the WAV writer, the run of the dat tool, and the check that the
// datafile holds every sample in object order. Called by main.
#include "tools/assets/pack.h"

#include <allegro.h>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "tools/assets/image_files.h"
#include "tools/assets/samples.h"

namespace {

// The wave as a 16-bit mono PCM WAV file.
bool WriteWav(const std::string& path, const Wave& w) {
    std::string bytes;
    // WAV numbers are little-endian, so the bytes are taken out by shifting, low byte first,
    // whatever the host's own order.
    auto u32 = [&bytes](uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((v >> shift) & 0xff);
    };
    auto u16 = [&bytes](uint16_t v) {
        bytes += static_cast<char>(v & 0xff);
        bytes += static_cast<char>(v >> 8);
    };
    uint32_t data = static_cast<uint32_t>(w.size() * 2);
    bytes += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    u32(36 + data);
    bytes += "WAVEfmt ";
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(RATE);
    // Bytes per second, then bytes per sample frame, then bits per sample; all three must agree
    // with the 2 bytes per mono sample used for the data size.
    u32(RATE * 2);
    u16(2);
    u16(16);
    bytes += "data";
    u32(data);
    for (double s : w) {
        // Clamping comes before scaling, so 1.5 becomes 32767 instead of wrapping to a negative
        // value, and -1.0 becomes -32767.
        long v = std::lround(std::max(-1.0, std::min(1.0, s)) * 32767.0);
        u16(static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return WriteFile(path, bytes);
}

// Runs the dat tool with a fixed argument list and waits for it.
bool RunDat(const std::string& tool, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // The array borrows the strings' own storage, so tool and args must stay unchanged until the
    // exec; the closing null marks its end.
    argv.push_back(const_cast<char*>(tool.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Pending output goes out before the fork, so it precedes the tool's own and the child
    // inherits no unwritten copy.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) {
        std::perror("make_assets: fork");
        return false;
    }
    if (pid == 0) {
        execvp(argv[0], argv.data());
        std::perror("make_assets: cannot run the dat tool");
        // Reached only when execvp fails. _exit skips the exit handlers inherited from the parent,
        // Allegro's among them, and the non-zero status reports the failure to the waiting parent.
        _exit(127);
    }
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so EINTR tries again.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            std::perror("make_assets: waitpid");
            return false;
        }
    }
    // The exit status means something only after a normal exit; a tool killed by a signal counts
    // as failed too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "make_assets: %s failed\n", tool.c_str());
        return false;
    }
    return true;
}

} // namespace

bool MakeSounds(const std::string& outdir, const std::string& dat_tool) {
    const std::string wavdir = outdir + "/wav";
    if (!MakeDir(wavdir)) return false;
    std::vector<std::string> args = {"-a", "-s1", "-t", "SAMP", "-n1", outdir + "/trovak.dat"};
    for (const SampleRecipe& s : SAMPLES) {
        std::string path = wavdir + "/" + WavName(s);
        if (!WriteWav(path, s.make())) return false;
        args.push_back(path);
    }
    // dat adds to an existing file, so start from nothing.
    const std::string datpath = outdir + "/trovak.dat";
    // A missing file is the normal case on a first run; any other error stops here, before old
    // objects could mix with new ones.
    if (std::remove(datpath.c_str()) != 0 && errno != ENOENT) {
        std::fprintf(stderr, "make_assets: cannot replace %s\n", datpath.c_str());
        return false;
    }
    if (!RunDat(dat_tool, args)) return false;

    // Read it back the way the game does and check every object.
    DATAFILE* dat = load_datafile(datpath.c_str());
    if (!dat) {
        std::fprintf(stderr, "make_assets: %s does not load\n", datpath.c_str());
        return false;
    }
    bool ok = true;
    int count = 0;
    while (dat[count].type != DAT_END) ++count;
    if (count != SND_COUNT) {
        std::fprintf(stderr, "make_assets: %s holds %d objects, not %d\n", datpath.c_str(), count, SND_COUNT);
        ok = false;
    }
    // A wrong count has already cleared ok, which skips this loop and keeps i within SAMPLES.
    for (int i = 0; ok && i < count; ++i) {
        const char* name = get_datafile_property(&dat[i], DAT_ID('N', 'A', 'M', 'E'));
        std::string want = WavName(SAMPLES[i]);
        // Builds the object name expected from the file name: s0_first_goal.wav becomes
        // S0_FIRST_GOAL_WAV.
        for (char& ch : want) ch = ch == '.' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (dat[i].type != DAT_SAMPLE || want != name) {
            std::fprintf(stderr, "make_assets: object %d of %s is %s, not the sample %s\n", i, datpath.c_str(), name,
                         want.c_str());
            ok = false;
        }
    }
    // Failed checks fall through to here as well, so the datafile is released on either result.
    unload_datafile(dat);
    return ok;
}

