// Start-up and shutdown: Allegro, the sounds, the pictures, the window, the home
// positions and the 35 ms timer; Exit closes the window and ends the process.
// Called by the game's main.
#include "app/init.h"

#include <alsa/asoundlib.h>
#include <allegro.h>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/system/background.h"
#include "core/data_dir.h"
#include "app/system/datafile.h"
#include "app/system/exit.h"
#include "app/window/desktop_identity.h"
#include "app/screen/full_time.h"
#include "app/keys/gamepad.h"
#include "app/system/hard_stops.h"
#include "app/window/pixel_layout.h"
#include "app/recordings/recording.h"
#include "app/window/present.h"
#include "app/system/timer.h"
#include "app/screen/window_requests.h"
#include "core/players.h"
#include "view/pictures.h"
#include "view/renderer.h"
#include "view/sprites.h"

// ALSA reports a missing sound card or device on standard error; the game plays on
// without sound and says nothing.
static void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

// Every failure of start-up takes the same way out: the reason on one line (none for a
// damaged datafile, which ends the game silently), then Init returns 0 and main returns 1;
// Allegro's exit handler closes whatever was opened.
static int Fail(const char* why, const char* file = nullptr) {
    if (why && file)
        std::fprintf(stderr, "football: %s %s\n", why, file);
    else if (why)
        std::fprintf(stderr, "football: %s\n", why);
    return 0;
}

// The way out, registered once: how the match ended, for the recording (at full time,
// whatever ended the wait after it; a signal; the window's close button; else Esc, the way
// Play returns), the recording finished, then the window closed.
static void RegisterExit() {
    AddEndReason([]() -> const char* { return FullTimeReached() ? "full time" : nullptr; });
    AddEndReason([]() -> const char* { return HardStopRequested() ? "signal" : nullptr; });
    AddEndReason([]() -> const char* { return CloseRequested() ? "close" : nullptr; });
    AddFinish(FinishRecording);
    AddClose(CloseWindow);
}

int Init() {
    RegisterExit();
    SetDesktopIdentity();
    std::string tried;
    const bool data_found = EnterDataDir(tried); // the rest of start-up reads from there
    UseQuietBackground();
    KeepCrashHandlers();
    if (allegro_init() != 0) return Fail("cannot start Allegro: no X display?");
    CatchHardStops();
    install_keyboard();
    install_timer();
    install_mouse();
    snd_lib_error_set_handler(QuietAlsa);
    install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr);
    set_color_depth(16);
    // A damaged datafile is never handed to Allegro's loader, which would crash on it: the
    // game ends without a word, as it does when the file cannot be read.
    const bool samples = data_found && LoadDatafile();
    if (!data_found) return Fail(NoDatafileMessage(tried).c_str());
    if (!samples) return Fail(nullptr);
    StartTimer();
    PALETTE palette;
    pitch = LoadPicture("pitch.pcx", palette);
    if (!pitch) return Fail("cannot load", "pitch.pcx");
    const PixelLayout loaded = CurrentPixelLayout(); // Allegro's own order, not the window's
    if (!OpenWindow()) return Fail("cannot open the window");
    Relayout(pitch, loaded);
    ListenToWindow();
    StartGamepad();
    if (const char* missing = LoadSprites()) return Fail("cannot load", missing);
    LoadHomePositions("players.txt");
    // Text is drawn with a transparent background (textout_ex with -1).
    return -1;
}
