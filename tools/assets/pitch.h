// The pitch picture: the field with its markings, goals and flags, and a margin of grass.
// Called by main, which writes it as pitch.pcx.
#pragma once

#include "tools/assets/picture.h"

Picture MakePitch();
