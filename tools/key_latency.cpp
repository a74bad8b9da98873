// Measures from outside the game how long a key press takes to show on the screen: it
// presses KEY with xdotool and times the first drawing in the window after the key reached it.
// Run by scripts/latency.sh:
//   key_latency WINDOW KEY QUIET_MS
// With QUIET_MS > 0 it first waits until nothing has been drawn for that long (a wait that
// shows a still picture); with 0 it presses the key at a random moment between two frames.
// It prints one line: "KEY_TO_FRAME_MS SERVER_MS SPAWN_TO_FRAME_MS", or "none" when nothing
// was drawn within 3 seconds, or, with 0, "still" without pressing when nothing has been
// drawn for a second (the match waits for S at one of the human's restarts).
// KEY_TO_FRAME_MS runs from the moment the key press reached the window (a copy of it is
// delivered to this program too) to the first damage report; SERVER_MS is the same span in
// the X server's own millisecond timestamps; SPAWN_TO_FRAME_MS adds xdotool's own start-up.
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <vector>

#include "tools/x_damage.h"

extern char** environ;

namespace {

pid_t Xdotool(const char* action, const char* key) {
    const char* argv[] = {"xdotool", action, key, nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
        std::perror("key_latency: xdotool");
        std::exit(1);
    }
    return pid;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: key_latency WINDOW KEY QUIET_MS\n");
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const char* key = argv[2];
    const double quiet = std::atof(argv[3]);
    int damage_event = 0;
    Display* d = OpenWithDamage("key_latency", damage_event);
    if (!d) return 1;
    std::vector<Damage> damages;
    TrackDamage(d, window, KeyPressMask, damages);
    XSync(d, False);

    XEvent e;
    if (quiet > 0) {
        while (NextEvent(d, e, quiet)) {} // until the picture stays still
    } else {
        bool drawing = false;
        while (!drawing && NextEvent(d, e, 1000)) drawing = e.type == damage_event + XDamageNotify;
        if (!drawing) {
            std::printf("still\n");
            XCloseDisplay(d);
            return 0;
        }
        std::mt19937 random(static_cast<unsigned>(Now() * 1000));
        const timespec pause{0, static_cast<long>(random() % 35000) * 1000};
        nanosleep(&pause, nullptr);
        while (XPending(d)) XNextEvent(d, &e);
    }

    const double spawned = Now();
    const pid_t down = Xdotool("keydown", key);
    double pressed = -1, drawn = -1;
    Time key_time = 0, draw_time = 0;
    const double give_up = Now() + 3000; // key repeats go on arriving while nothing is drawn
    while (drawn < 0 && NextEvent(d, e, std::max(0.0, give_up - Now()))) {
        if (e.type == KeyPress && pressed < 0) {
            pressed = Now();
            key_time = e.xkey.time;
        } else if (e.type == damage_event + XDamageNotify && pressed >= 0) {
            drawn = Now();
            draw_time = reinterpret_cast<XDamageNotifyEvent&>(e).timestamp;
        }
    }
    waitpid(down, nullptr, 0);
    waitpid(Xdotool("keyup", key), nullptr, 0);
    if (drawn < 0)
        std::printf("none\n");
    else
        std::printf("%.2f %ld %.2f\n", drawn - pressed, static_cast<long>(draw_time - key_time), drawn - spawned);
    for (Damage damage : damages) XDamageDestroy(d, damage);
    XCloseDisplay(d);
    return 0;
}
