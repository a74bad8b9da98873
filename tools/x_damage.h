// What the benchmark probes share: the monotonic clock in milliseconds, the display opened
// with its DAMAGE extension, a window and its sub-windows watched for drawing (X DAMAGE
// reports), and the wait for the next X event.
// Included by tools/key_latency.cpp and tools/frame_gaps.cpp.
#pragma once
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <time.h>

#include <cstdio>

#include <vector>

inline double Now() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// The X display, when it has the DAMAGE extension; its reports are numbered from
// `damage_event`. Else nullptr, `tool` saying why on stderr.
inline Display* OpenWithDamage(const char* tool, int& damage_event) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "%s: no X display\n", tool);
        return nullptr;
    }
    int damage_error = 0;
    if (!XDamageQueryExtension(d, &damage_event, &damage_error)) {
        std::fprintf(stderr, "%s: the X server has no DAMAGE extension\n", tool);
        return nullptr;
    }
    return d;
}

// The window and its sub-windows: the game may draw into a child of the named window, and
// the key press goes to whichever of them has the focus. `events` is selected on each.
inline void TrackDamage(Display* d, Window w, long events, std::vector<Damage>& damages) {
    XSelectInput(d, w, events);
    damages.push_back(XDamageCreate(d, w, XDamageReportRawRectangles));
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    if (XQueryTree(d, w, &root, &parent, &children, &n)) {
        for (unsigned i = 0; i < n; i++) TrackDamage(d, children[i], events, damages);
        if (children) XFree(children);
    }
}

// Waits for the next event up to `ms` (negative: forever); false when none came.
inline bool NextEvent(Display* d, XEvent& e, double ms) {
    const double end = Now() + ms;
    while (!XPending(d)) {
        pollfd p{ConnectionNumber(d), POLLIN, 0};
        const double left = end - Now();
        if (ms >= 0 && left <= 0) return false;
        poll(&p, 1, ms < 0 ? -1 : static_cast<int>(left) + 1);
    }
    XNextEvent(d, &e);
    return true;
}
