// Draw: one frame of the match on the platform's screen, from the numbers the match took
// (match/picture.h); drawing changes nothing in the match. Called by the platform that ends
// the chain, from its Picture, when a step took a picture; the view implements it
// (view/renderer.cpp). The match's layers never call it: their library links without the view.
#pragma once
#include "core/frame_picture.h"

void Draw(const FramePicture& picture);
