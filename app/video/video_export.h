// The video export: a clip of a match's pictures (app/clip), each drawn again by the renderer
// into a memory bitmap for every tick it stood, with the sounds played then, written as an
// MP4 at 640x480 and the game's full frame rate (200/7 a second). Headless: memory bitmaps
// only. The game's --replay FILE --video OUT [--goals] and G in the Replays screen write it.
#pragma once
#include <string>
#include <vector>

#include "app/clip/recording_clip.h"
#include "app/video/sound_mix.h"

// The samples of the game's datafile as sound (none when it is not loaded), by object.
std::vector<Pcm> DatafileSounds();

// Writes the steps with their sounds to `path`: PATH.part, renamed to `path` when whole.
// False with a one-line reason in `error` (kCancelled when `progress` said so); no file is
// left then.
bool ExportVideo(const PlayedMatch& match, const std::vector<ClipStep>& steps, const std::vector<Pcm>& samples,
                 const std::string& path, const ClipProgress& progress, std::string& error);

// The video as a clip's sink, with the datafile's samples.
class VideoSink : public ClipSink {
public:
    const char* Name() const override { return "video"; }
    bool Write(const PlayedMatch& match, const std::vector<ClipStep>& steps, const std::string& path,
               const ClipProgress& progress, std::string& error) override {
        return ExportVideo(match, steps, DatafileSounds(), path, progress, error);
    }
};
