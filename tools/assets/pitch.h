// The pitch picture: the field with its markings, goals and flags, and a margin of grass.
// Called by main, which writes it as pitch.pcx.
#pragma once

#include "tools/assets/picture.h"

// The two shades of the mown stripes and the white of the painted lines (the icon's too).
extern const Rgb GRASS_LIGHT, GRASS_DARK, LINE_PAINT;

Picture MakePitch();
