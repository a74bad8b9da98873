// Hard stops. Allegro's own signal handler shuts Allegro down under the running match, and
// Xlib's default error handler ends the process from whichever thread met the error; both
// crash the game. Here a signal or an X error only sets a flag, and the match ends through
// Exit from the main thread.
#include "app/hard_stops.h"

#include <allegro.h>
#include <xalleg.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <thread>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t stop_signal = 0; // SIGINT, SIGTERM, SIGQUIT or SIGHUP, once one came
std::atomic<bool> window_lost{false};
std::atomic<int> watched{0}; // counts the windows watched; a watcher whose window went is done
// The stop that ends the game, as it stood when Exit began: Exit itself destroys the window.
int held_signal = 0;
bool held_window_lost = false;

void OnSignal(int sig) { stop_signal = sig; }

// A request on the destroyed window failed; every later one fails alike and is ignored.
int OnXError(Display*, XErrorEvent*) {
    window_lost = true;
    return 0;
}

// The connection to the X server is gone: nothing of the window can be shut down, and
// Xlib ends the process if this returns.
int OnXIOError(Display*) {
    static const char message[] = "football: lost the connection to the X display\n";
    if (write(STDERR_FILENO, message, sizeof message - 1) < 0) _exit(1);
    _exit(1);
}

} // namespace

void WatchHardStops() {
    // Ctrl+C ends the game even when it was started with SIGINT ignored, as Allegro's own
    // handler, which this one replaces, did too.
    struct sigaction sa = {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGQUIT, SIGHUP}) sigaction(sig, &sa, nullptr);
    XSetErrorHandler(OnXError);
    XSetIOErrorHandler(OnXIOError);
}

// A window destroyed while the game waits for S is never drawn on, so no X error tells of
// it: a thread of our own, on a connection of its own, waits for the window's end.
void ForgetWindow() { watched.fetch_add(1); }

void WatchWindowLoss() {
    const int mine = watched.fetch_add(1) + 1;
    Display* own = XOpenDisplay(nullptr);
    if (!own) return;
    if (!_xwin.display || !_xwin.window) {
        XCloseDisplay(own);
        return;
    }
    const Window window = _xwin.window;
    XSelectInput(own, window, StructureNotifyMask);
    XSync(own, False); // a window already gone shows as an X error here
    std::thread([own, window, mine] {
        for (;;) {
            XEvent e;
            XNextEvent(own, &e);
            if (e.type == DestroyNotify && e.xdestroywindow.window == window) {
                if (watched == mine) window_lost = true; // else the game replaced it itself
                XCloseDisplay(own);
                return;
            }
        }
    }).detach();
}

bool HardStopRequested() { return stop_signal != 0 || window_lost; }

void HoldHardStops() {
    held_signal = stop_signal;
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
