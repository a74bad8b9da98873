// Hard stops. Allegro's own signal handler shuts Allegro down under the running match, and
// Xlib's default error handler ends the process from whichever thread met the error; both
// crash the game. Here a signal or an X error about the game's window only sets a flag, and
// the match ends through Exit from the main thread. The window's destruction is watched on
// a second X connection of the game's own, which the main thread looks at between polls.
#include "app/system/hard_stops.h"

#include <allegro.h>
#include <xalleg.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <unistd.h>


namespace {

// SIGINT, SIGTERM, SIGQUIT or SIGHUP, once one came: set by the handler on whichever
// thread the signal meets, read by the main thread.
std::atomic<int> stop_signal{0};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");
std::atomic<bool> window_lost{false};
// The game's window and the frame Allegro put around it: X errors about either mean the
// window is gone; errors about anything else are none of the game's business.
std::atomic<unsigned long> game_window{0}, game_frame{0};
// Between ForgetWindow and TrackWindowLoss the game replaces its window itself.
bool replacing = false;
// The main thread's second connection, open for the whole game, and the window it watches.
Display* own = nullptr;
Window watched = 0;
// The stop that ends the game, as it stood when Exit began: Exit itself destroys the window.
int held_signal = 0;
bool held_window_lost = false;
// The keys' ear for what the second connection caught (main thread only).
void (*caught_key)(bool pressed, int keycode) = nullptr;

void OnSignal(int sig) { stop_signal.store(sig); }

bool AboutTheWindow(const XErrorEvent& e) {
    const unsigned long id = e.resourceid;
    return (e.error_code == BadWindow || e.error_code == BadDrawable) && id != 0 &&
           (id == game_window.load() || id == game_frame.load());
}

// A request on the destroyed window failed; every later one fails alike and is ignored.
int OnXError(Display*, XErrorEvent* e) {
    if (AboutTheWindow(*e)) window_lost = true;
    return 0;
}

// The connection to the X server is gone: nothing of the window can be shut down, and
// Xlib ends the process if this returns.
int OnXIOError(Display*) {
    static const char message[] = "football: lost the connection to the X display\n";
    if (write(STDERR_FILENO, message, sizeof message - 1) < 0) _exit(1);
    _exit(1);
}

// Allegro's handler of the crashing signals shuts Allegro down inside the handler, which
// is not safe there; a crash ends the game as it stands, by the handler that was there
// before Allegro's (the system's, or a sanitizer's that reports it).
const int crashes[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
struct sigaction before_allegro[std::size(crashes)];

} // namespace

void KeepCrashHandlers() {
    for (size_t i = 0; i < std::size(crashes); i++) sigaction(crashes[i], nullptr, &before_allegro[i]);
}

void CatchHardStops() {
    // Ctrl+C ends the game even when it was started with SIGINT ignored, as Allegro's own
    // handler, which this one replaces, did too.
    struct sigaction sa = {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGQUIT, SIGHUP}) sigaction(sig, &sa, nullptr);
    for (size_t i = 0; i < std::size(crashes); i++) sigaction(crashes[i], &before_allegro[i], nullptr);
    XSetErrorHandler(OnXError);
    XSetIOErrorHandler(OnXIOError);
}

// A window destroyed while the game waits for S is never drawn on, so no X error tells of
// it: the second connection asks for the window's structure events and the main thread
// reads them at its next poll (a tick at the latest).
void ForgetWindow() { replacing = true; }

void TrackWindowLoss() {
    const Window window = _xwin.window;
    game_window = window;
    game_frame = _xwin.wm_window;
    if (!own) own = XOpenDisplay(nullptr);
    if (own && window && window != watched) { // Allegro keeps its window across switches
        XSelectInput(own, window, StructureNotifyMask);
        watched = window;
        XSync(own, False); // a window already gone shows as an X error here
    }
    replacing = false;
}

Display* SecondConnection() { return own; }

void HandCaughtKeys(void (*heard)(bool pressed, int keycode)) { caught_key = heard; }

void PollWindowLoss() {
    if (!own) return;
    while (XPending(own)) {
        XEvent e;
        XNextEvent(own, &e);
        if (e.type == DestroyNotify && e.xdestroywindow.window == watched) {
            if (!replacing) window_lost = true; // else the game replaced it itself
            watched = 0;
        } else if (e.type == KeyPress || e.type == KeyRelease) { // caught during a switch
            if (caught_key) caught_key(e.type == KeyPress, static_cast<int>(e.xkey.keycode));
        }
    }
}

bool HardStopRequested() { return stop_signal.load() != 0 || window_lost; }

void HoldHardStops() {
    held_signal = stop_signal.load();
    held_window_lost = window_lost;
}

void FinishHardStop() {
    if (const int sig = held_signal) { // the exit status says which signal ended the game
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        _exit(128 + sig);
    }
    if (held_window_lost) {
        std::fprintf(stderr, "football: the window was destroyed\n");
        std::exit(1);
    }
}
