// The GIF export: a clip of a match's pictures (app/clip), drawn again by the renderer and
// written as an animated 640x480 GIF that keeps real time. Headless: memory bitmaps only.
// The game's --replay FILE --gif OUT [--goals] writes it through the GIF sink.
#pragma once
#include <string>
#include <vector>

#include "app/clip/recording_clip.h"

// The GIF delay, in hundredths of a second, of a frame that stands `ticks` ticks after
// `elapsed` ticks of the GIF: whole hundredths that keep the sum true to 35 ms a tick, so
// single ticks alternate 3 and 4.
int GifDelay(long elapsed, long ticks);

// Draws the steps with the loaded pictures and writes them to `path`, one palette made for
// the colours they hold: written as PATH.part, renamed to `path` when whole. False with a
// one-line reason in `error`; no file is left then.
bool ExportGif(const std::vector<TimedPicture>& pictures, const std::vector<ClipStep>& steps, const std::string& path,
               std::string& error, const ClipProgress& progress = nullptr);

// The GIF as a clip's sink.
class GifSink : public ClipSink {
public:
    const char* Name() const override { return "GIF"; }
    bool Write(const PlayedMatch& match, const std::vector<ClipStep>& steps, const std::string& path,
               const ClipProgress& progress, std::string& error) override {
        return ExportGif(match.pictures, steps, path, error, progress);
    }
};
