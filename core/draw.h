// Draw: one frame of the match on the platform's screen, from the numbers the match took
// (match/picture.h); drawing changes nothing in the match. Called by whoever drives the
// match when a step took a picture; the view implements it (view/renderer.cpp).
#pragma once
#include "core/frame_picture.h"

void Draw(const FramePicture& picture);
