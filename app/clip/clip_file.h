// What every sink does around its own format: the frame it draws the clip's pictures in,
// and the file written beside its place and renamed when whole (no half file is ever left,
// failed or cancelled). Used by the GIF and video exports.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/clip/clip_steps.h"

struct BITMAP;

// Calls `write` with a 640x480 16-bit frame and PATH.part to write; renames the part to
// `path` when it returns true, else removes it. False with a one-line reason in `error`
// (also when there are no steps: nothing to export).
bool WriteClipFile(const std::vector<ClipStep>& steps, const std::string& path, std::string& error,
                   const std::function<bool(BITMAP* frame, const std::string& part)>& write);
