// The window's class and icon for the desktop: handed to Allegro's X11 driver, which
// reads them when it opens the window (SetDesktopIdentity, called by Init before
// allegro_init), and the icon put on each opened window as _NET_WM_ICON (ShowWindowIcon,
// called by the presentation).
#include "app/window/desktop_identity.h"

#include <allegro.h>
#include <xalleg.h>
#include <X11/Xatom.h>

// static const char* football_icon_xpm[] and static const unsigned long football_icon_argb[]:
// made at build time by make_assets --window-icon and --window-icon-argb, found in the
// build's generated/ folder, not in the source tree.
#include <football_icon.xpm>
#include <football_icon_argb.h>

// The X11 driver's window icon: XPM data, read when the window is created.
extern "C" void* allegro_icon;

void SetDesktopIdentity() {
    xwin_set_window_name("football", "Football");
    allegro_icon = const_cast<char**>(football_icon_xpm);
}

void ShowWindowIcon(Window window) {
    XLOCK();
    Display* d = _xwin.display;
    if (d && window) {
        XChangeProperty(d, window, XInternAtom(d, "_NET_WM_ICON", False), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(football_icon_argb),
                        sizeof football_icon_argb / sizeof football_icon_argb[0]);
        XFlush(d);
    }
    XUNLOCK();
}
