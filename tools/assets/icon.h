// The game's icon: a ball on a patch of the striped pitch, in the game's colours.
// Called by main: the desktop's SVG and PNGs, and the window's XPM and ARGB arrays.
#pragma once

#include <string>

// DIR/football.svg and DIR/football-N.png for each size of ICON_SIZES.
bool WriteIcons(const std::string& dir);

// The window's icon as XPM source (a C array named football_icon_xpm), for the window
// manager's old WM_HINTS pixmap.
bool WriteWindowIcon(const std::string& path);

// The window's icon for current desktops' _NET_WM_ICON, as C (an array of longs named
// football_icon_argb): each size of WINDOW_ICON_SIZES, width, height, ARGB pixels.
bool WriteWindowIconArgb(const std::string& path);

constexpr int ICON_SIZES[] = {48, 64, 128, 256};
constexpr int WINDOW_ICON_SIZES[] = {16, 32, 48, 64};
