// The video export: the datafile's samples as sound, the clip's sound mixed, and each tick's
// picture drawn by the renderer, made red, green and blue bytes and encoded.
#include "app/video/video_export.h"

#include <allegro.h>

#include <cstring>

#include "app/clip/clip_file.h"
#include "app/clip/clip_progress.h"
#include "app/system/datafile.h"
#include "app/video/video_encoder.h"
#include "view/renderer.h"

namespace {

// An Allegro sample as sound: 8 or 16 bits, unsigned, its channels averaged.
Pcm AsPcm(const SAMPLE* s) {
    Pcm pcm;
    pcm.rate = s->freq;
    const int channels = s->stereo ? 2 : 1;
    pcm.wave.resize(s->len);
    for (unsigned long i = 0; i < s->len; i++) {
        float sum = 0;
        for (int c = 0; c < channels; c++) {
            const unsigned long at = i * channels + c;
            sum += s->bits == 8 ? (static_cast<const unsigned char*>(s->data)[at] - 128) / 128.0f
                                : (static_cast<const unsigned short*>(s->data)[at] - 32768) / 32768.0f;
        }
        pcm.wave[i] = sum / channels;
    }
    return pcm;
}

} // namespace

std::vector<Pcm> DatafileSounds() {
    std::vector<Pcm> sounds;
    for (int i = 0; dat && dat[i].type != DAT_END; i++)
        sounds.push_back(dat[i].type == DAT_SAMPLE ? AsPcm(static_cast<const SAMPLE*>(dat[i].dat)) : Pcm());
    return sounds;
}

bool ExportVideo(const PlayedMatch& match, const std::vector<ClipStep>& steps, const std::vector<Pcm>& samples,
                 const std::string& path, const ClipProgress& progress, std::string& error) {
    return WriteClipFile(steps, path, error, [&](BITMAP* frame, const std::string& part) {
        std::vector<uint8_t> colour(65536 * 3); // each 16-bit pixel's red, green and blue
        for (int v = 0; v < 65536; v++)
            colour[v * 3] = getr16(v), colour[v * 3 + 1] = getg16(v), colour[v * 3 + 2] = getb16(v);
        const std::vector<float> sound = MixSounds(SoundsInClip(match.sounds, steps), samples, ClipTicks(steps),
                                                   VideoEncoder::kRate, VideoEncoder::kSamplesPerTick);
        std::vector<uint8_t> rgb(640 * 480 * 3);
        VideoEncoder video;
        bool ok = video.Open(part, 640, 480, error);
        for (size_t k = 0; ok && k < steps.size(); k++) {
            DrawPicture(match.pictures[steps[k].picture].picture, frame);
            for (int y = 0; y < 480; y++) {
                const auto* row = reinterpret_cast<const unsigned short*>(frame->line[y]);
                uint8_t* out = &rgb[y * 640 * 3];
                for (int x = 0; x < 640; x++) std::memcpy(out + 3 * x, &colour[row[x] * 3], 3);
            }
            for (long t = 0; ok && t < steps[k].ticks; t++) // every tick a frame: the full frame rate
                ok = video.Add(rgb.data(), &sound[video.Frames() * VideoEncoder::kSamplesPerTick], error);
            ok = ok && !CancelledAt(progress, "Writing the video", k, steps.size(), 8, error);
        }
        return ok && video.Close(error);
    });
}
