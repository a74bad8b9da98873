// How the desktop knows the game's window: its class and its icon.
// SetDesktopIdentity is called by Init, before allegro_init; ShowWindowIcon by the
// presentation each time it opens a window.
#pragma once

#include <X11/X.h>

// The window class "football"/"Football" and the icon drawn by the asset generator;
// Allegro reads both when it opens the window.
void SetDesktopIdentity();

// The same icon in the form current desktops read, _NET_WM_ICON, on the window that the
// window manager handles (Allegro sets only the old WM_HINTS pixmap).
void ShowWindowIcon(Window window);
