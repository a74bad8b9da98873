// The game's icon: a ball on a patch of the striped pitch, in the game's colours.
// Called by main: the desktop's SVG and PNGs, and the window's XPM.
#pragma once

#include <string>

// DIR/football.svg and DIR/football-N.png for each size of ICON_SIZES.
bool WriteIcons(const std::string& dir);

// The window's icon as XPM source (a C array named football_icon_xpm).
bool WriteWindowIcon(const std::string& path);

constexpr int ICON_SIZES[] = {48, 64, 128, 256};
