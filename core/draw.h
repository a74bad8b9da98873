// Draw: one frame of the match on `screen` (a platform's off-screen picture), from the
// numbers the match took (match/picture.h); drawing changes nothing in the match. Called by
// the platform that ends the chain, from its Picture, when a step took a picture; the
// driver then has the chain show it (Platform::Shown). The view implements it
// (view/renderer.cpp). The match's layers never call it: their library links without the view.
#pragma once
#include "core/frame_picture.h"

struct BITMAP;

void Draw(const FramePicture& picture, BITMAP* screen);
