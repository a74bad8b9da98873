// The GIF export: the clip chosen from the match's pictures, each picture drawn by the
// renderer into a memory bitmap, its colours looked up in a palette made for the clip, and
// written by the GIF writer with delays that keep real time.
#include "app/gif/gif_export.h"

#include <allegro.h>

#include <algorithm>

#include "app/clip/clip_file.h"
#include "app/clip/clip_progress.h"
#include "app/gif/gif_palette.h"
#include "app/gif/gif_writer.h"
#include "core/match_clock.h"
#include "view/renderer.h"

namespace {

// The grass's fine grain: colours this close to a commoner one take its palette entry. The
// stripes (about 23 apart) stay, the grain within each goes: a tenth of a second of a
// scrolling match then takes about 28 KB instead of 110 KB, and the figures, the ball, the
// lines and the numbers keep their own colours.
const int kGrain = 16;

// The colour of the 16-bit pixel v.
Rgb Colour16(int v) {
    return {static_cast<unsigned char>(getr16(v)), static_cast<unsigned char>(getg16(v)),
            static_cast<unsigned char>(getb16(v))};
}

// Pictures sampled from the clip (at most 64, spread evenly), their 16-bit colours counted.
std::vector<CountedColour> ClipColours(const std::vector<TimedPicture>& pictures, const std::vector<ClipStep>& steps,
                                       BITMAP* frame) {
    std::vector<long> count(65536, 0);
    const size_t samples = std::min<size_t>(steps.size(), 64);
    for (size_t k = 0; k < samples; k++) {
        DrawPicture(pictures[steps[k * steps.size() / samples].picture].picture, frame);
        for (int y = 0; y < frame->h; y++) {
            const auto* row = reinterpret_cast<const unsigned short*>(frame->line[y]);
            for (int x = 0; x < frame->w; x++) count[row[x]]++;
        }
    }
    std::vector<CountedColour> colours;
    for (int v = 0; v < 65536; v++)
        if (count[v] > 0) colours.push_back({Colour16(v), count[v]});
    return colours;
}

} // namespace

int GifDelay(long elapsed, long ticks) {
    return static_cast<int>((FRAME_MS * (elapsed + ticks)) / 10 - (FRAME_MS * elapsed) / 10);
}

bool ExportGif(const std::vector<TimedPicture>& pictures, const std::vector<ClipStep>& steps, const std::string& path,
               std::string& error, const ClipProgress& progress) {
    return WriteClipFile(steps, path, error, [&](BITMAP* frame, const std::string& part) {
        const std::vector<Rgb> palette = MakePalette(ClipColours(pictures, steps, frame), GifWriter::kColours, kGrain);
        std::vector<unsigned char> index(65536);
        for (int v = 0; v < 65536; v++)
            index[v] = static_cast<unsigned char>(Nearest(palette, Colour16(v)));
        GifWriter gif;
        bool ok = gif.Open(part, 640, 480, palette, error);
        std::vector<unsigned char> indices(640 * 480);
        long elapsed = 0;
        for (size_t k = 0; ok && k < steps.size(); k++) {
            DrawPicture(pictures[steps[k].picture].picture, frame);
            for (int y = 0; y < 480; y++) {
                const auto* row = reinterpret_cast<const unsigned short*>(frame->line[y]);
                unsigned char* out = &indices[y * 640];
                for (int x = 0; x < 640; x++) out[x] = index[row[x]];
            }
            ok = gif.Add(indices.data(), GifDelay(elapsed, steps[k].ticks), error) &&
                 !CancelledAt(progress, "Writing the GIF", k, steps.size(), 16, error);
            elapsed += steps[k].ticks;
        }
        return ok && gif.Close(error);
    });
}
