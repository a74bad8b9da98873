// Measures from outside the game how evenly its pictures reach the X server: it watches
// the window's DAMAGE reports for SECONDS and prints, one a line, the gap in milliseconds
// from each picture to the next, each picture timed by its last report. A picture may come
// as several puts (Allegro's scaling writes a 16-bit screen in bands), but pictures come
// 35 ms apart: a report within 10 ms of the one before belongs to the same picture.
// Run by scripts/frame_gaps.sh:
//   frame_gaps WINDOW SECONDS
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tools/x_damage.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: frame_gaps WINDOW SECONDS\n");
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const double span = std::atof(argv[2]) * 1000;
    int damage_event = 0;
    Display* d = OpenWithDamage("frame_gaps", damage_event);
    if (!d) return 1;
    std::vector<Damage> damages;
    TrackDamage(d, window, NoEventMask, damages);
    XSync(d, False);
    const double end = Now() + span;
    double last = -1;     // the last report
    double previous = -1; // the last report of the picture before
    XEvent e;
    while (Now() < end) {
        if (!NextEvent(d, e, last < 0 ? end - Now() : std::min(end - Now(), last + 10 - Now()))) {
            if (last >= 0) { // nothing more of this picture
                if (previous >= 0) std::printf("%.2f\n", last - previous);
                previous = last;
                last = -1;
            }
            continue;
        }
        if (e.type == damage_event + XDamageNotify) last = Now();
    }
    for (Damage damage : damages) XDamageDestroy(d, damage);
    XCloseDisplay(d);
    return 0;
}
