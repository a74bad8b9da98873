// The game's process: the command line, keys.conf, start-up, the opening whistle, the
// match until Esc or full time (then the result; recorded on the way), shutdown; or, with
// --replay, a recording watched in the window, or with --gif or --video written as a GIF or
// a video without one; or, with --spectate, another game's online match watched;
// or, with --menu, the title menu and the matches chosen there.
// Called by the system; it plugs the Allegro platform in before anything else.
#include <allegro.h>

#include <cstdio>
#include <ctime>

#include "app/screen/allegro_platform.h"
#include "app/keys/bound_keys.h"
#include "app/screen/full_time.h"
#include "app/keys/gamepad.h"
#include "app/init.h"
#include "app/system/exit.h"
#include "app/menu/run_menu.h"
#include "app/command_line/options.h"
#include "app/overlays/overlays.h"
#include "app/screen/pause.h"
#include "app/window/present.h"
#include "app/online/online_match.h"
#include "app/online/watch_online.h"
#include "app/recordings/recording.h"
#include "app/gif/gif_export.h"
#include "app/video/video_export.h"
#include "app/watch/watch_recording.h"
#include "core/sounds.h"
#include "core/start_folder.h"
#include "match/play.h"
#include "replay/format.h"

#if defined(__SANITIZE_ADDRESS__)
// Built with AddressSanitizer, the leak check at exit reads these: the sound library keeps
// one small block for as long as the process lives, which is no leak of the game's own, and
// would make every windowed run end with status 1.
extern "C" const char* __lsan_default_suppressions() { return "leak:libasound.so\n"; }
#endif

int main(int argc, char** argv) {
    Options options = ReadOptions(argc, argv); // --help, --version and a bad option end here
    options.record = FromStartFolder(options.record).value_or(options.record);
    options.trace = FromStartFolder(options.trace).value_or(options.trace);
    Recording watched;
    if (!options.replay.empty()) { // a recording that cannot be played at all opens no window
        const ReadResult read = ReadRecordingFile(FromStartFolder(options.replay).value_or(options.replay).c_str(), watched);
        if (read.problem != ReadProblem::None && read.problem != ReadProblem::EndsEarly) {
            std::fprintf(stderr, "football: %s: %s\n", options.replay.c_str(), read.message.c_str());
            return 1;
        }
        options.match = watched.options;
        if (!options.gif.empty() || !options.video.empty()) { // written headless: no window, no X display
            GifSink gif;
            VideoSink video;
            const std::string& out = options.gif.empty() ? options.video : options.gif;
            return RecordingToClip(watched, options.replay.c_str(), FromStartFolder(out).value_or(out), options.goals,
                                   options.force, options.gif.empty() ? static_cast<ClipSink&>(video) : gif);
        }
    }
    std::string keys_conf;
    const Bindings keys = ReadKeysConf(keys_conf); // a bad line is said and skipped
    ChooseWindow(options.scale, options.fullscreen);
    EnableOverlays(!options.classic);
    const bool online = options.host || !options.join.empty();
    if (options.match.players == 2 && !online) GamePad().SetPlayer(2); // player 1 keeps the keyboard
    const unsigned seed = options.replay.empty() ? static_cast<unsigned>(std::time(nullptr)) : watched.seed;
    if (!Init()) return 1; // start-up failed; Init has said why
    UseBindings(keys, keys_conf);
    if (options.menu) RunMenu(options);
    GamePlatform().PlaySample(SND_OPENING, 1000);
    if (!options.replay.empty()) WatchRecording(watched, options.replay.c_str(), options.force);
    if (!options.spectate.empty()) WatchOnline(options);
    MatchEnd end;
    if (online) { // each side plays its own keys, both sides the same match
        end = PlayOnline(options, seed);
    } else {
        Session& session = StartRecording(GamePlatform(), {options.record, options.trace, options.match, seed, false, TakePausedMilliseconds});
        end = session.Play(options.match, seed);
    }
    if (end.full_time) FullTime(end);
    Exit();
}
END_OF_MAIN()
