// The window's class and icon for the desktop, handed to Allegro's X11 driver, which
// reads them when it opens the window. Called by Init, before allegro_init.
#include "app/desktop_identity.h"

#include <allegro.h>
#include <xalleg.h>

// static const char* football_icon_xpm[]: made at build time by make_assets --window-icon,
// found in the build's generated/ folder, not in the source tree.
#include <football_icon.xpm>

// The X11 driver's window icon: XPM data, read when the window is created.
extern "C" void* allegro_icon;

void SetDesktopIdentity() {
    xwin_set_window_name("football", "Football");
    allegro_icon = const_cast<char**>(football_icon_xpm);
}
