// The median cut of the GIF export's palette, and the nearest colour of a palette.
#include "app/gif/gif_palette.h"

#include <algorithm>

namespace {

using Box = std::vector<CountedColour>;

int Channel(const Rgb& c, int k) { return k == 0 ? c.r : k == 1 ? c.g : c.b; }

// The squared distance of two colours.
int Distance2(const Rgb& a, const Rgb& b) {
    const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

// The widest side of a box: its channel and its extent.
std::pair<int, int> Widest(const Box& box) {
    int best = 0, extent = -1;
    for (int k = 0; k < 3; k++) {
        int lo = 255, hi = 0;
        for (const CountedColour& c : box) {
            lo = std::min(lo, Channel(c.colour, k));
            hi = std::max(hi, Channel(c.colour, k));
        }
        // The strict comparison leaves a tie with the earlier channel, red before green before
        // blue. Since extent starts at -1, a box of one colour still reports channel 0 with extent
        // 0.
        if (hi - lo > extent) best = k, extent = hi - lo;
    }
    return {best, extent};
}

Rgb Mean(const Box& box) {
    double r = 0, g = 0, b = 0, n = 0;
    for (const CountedColour& c : box) {
        // A count of zero or less weighs as 1, so n stays above zero for any box that holds a
        // colour.
        const double w = c.pixels > 0 ? c.pixels : 1;
        r += w * c.colour.r, g += w * c.colour.g, b += w * c.colour.b, n += w;
    }
    return {static_cast<unsigned char>(r / n + 0.5), static_cast<unsigned char>(g / n + 0.5),
            static_cast<unsigned char>(b / n + 0.5)};
}


// The colours with the most pixels first; each later one within `merge` of one kept joins it.
std::vector<CountedColour> Merged(std::vector<CountedColour> colours, int merge) {
    // The stable sort keeps colours with equal counts in the order they came, so the same input
    // gives the same palette.
    std::stable_sort(colours.begin(), colours.end(),
                     [](const CountedColour& a, const CountedColour& b) { return a.pixels > b.pixels; });
    std::vector<CountedColour> kept;
    for (const CountedColour& c : colours) {
        bool joined = false;
        for (CountedColour& k : kept) {
            // Both sides are squared, which spares a root: with merge 16 the limit is 256, so a
            // colour 9 away in each channel (243) joins and one 10 away (300) does not. The first
            // kept colour in reach takes it, not the nearest, and keeps its own RGB, so a group
            // cannot drift.
            if (Distance2(k.colour, c.colour) <= merge * merge) {
                k.pixels += c.pixels;
                joined = true;
                break;
            }
        }
        if (!joined) kept.push_back(c);
    }
    return kept;
}

} // namespace

std::vector<Rgb> MakePalette(std::vector<CountedColour> colours, int most, int merge) {
    if (merge > 0) colours = Merged(std::move(colours), merge);
    std::vector<Rgb> palette;
    if (static_cast<int>(colours.size()) <= most) {
        for (const CountedColour& c : colours) palette.push_back(c.colour);
        return palette;
    }
    std::vector<Box> boxes{std::move(colours)};
    while (static_cast<int>(boxes.size()) < most) {
        size_t widest = 0;
        int extent = -1, channel = 0;
        for (size_t i = 0; i < boxes.size(); i++) {
            if (boxes[i].size() < 2) continue;
            const auto [k, e] = Widest(boxes[i]);
            if (e > extent) widest = i, extent = e, channel = k;
        }
        if (extent <= 0) break; // every box a single colour
        Box& box = boxes[widest];
        std::sort(box.begin(), box.end(), [channel](const CountedColour& a, const CountedColour& b) {
            return Channel(a.colour, channel) < Channel(b.colour, channel);
        });
        // The split is by number of colours, not pixels: 5 colours leave 2 below and 3 above. With
        // at least 2 in the box, neither half is empty. The upper half must be copied before the
        // resize drops it.
        Box upper(box.begin() + box.size() / 2, box.end());
        box.resize(box.size() / 2);
        // This may move the boxes in memory, so the reference `box` must not be used after it.
        boxes.push_back(std::move(upper));
    }
    for (const Box& box : boxes) palette.push_back(Mean(box));
    return palette;
}

// The starting distance exceeds the largest possible, 3 * 255 * 255 = 195075, so any entry beats
// it; an empty palette gives 0.
int Nearest(const std::vector<Rgb>& palette, Rgb c) {
    int best = 0, best_d = 1 << 30;
    for (size_t i = 0; i < palette.size(); i++) {
        const int d = Distance2(palette[i], c);
        if (d < best_d) best = static_cast<int>(i), best_d = d;
    }
    return best;
}
