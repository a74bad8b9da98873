// The pitch picture: striped grass, the white markings, the goals and the corner flags.
// Called by main, which writes it as pitch.pcx.
#include "tools/assets/pitch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "core/field.h"
#include "tools/assets/numbers.h"

const Rgb GRASS_LIGHT{74, 150, 62}, GRASS_DARK{61, 131, 52}, LINE_PAINT{245, 247, 240};

namespace {

// Smooth value noise on an integer lattice, for the grass texture.
class ValueNoise {
public:
    explicit ValueNoise(uint32_t seed) : table(1024) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> u(-1.0, 1.0);
        for (double& v : table) v = u(rng);
    }
    double operator()(double x, double y) const {
        double fx = std::floor(x), fy = std::floor(y);
        int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
        double tx = x - fx, ty = y - fy;
        tx = tx * tx * (3 - 2 * tx);
        ty = ty * ty * (3 - 2 * ty);
        double a = Lattice(ix, iy), b = Lattice(ix + 1, iy);
        double c = Lattice(ix, iy + 1), d = Lattice(ix + 1, iy + 1);
        return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
    }

private:
    double Lattice(int x, int y) const {
        uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return table[(h ^ (h >> 16)) & 1023];
    }
    std::vector<double> table;
};

// Per-pixel hash in [-1, 1], for fine grain.
double Grain(int x, int y, uint32_t salt) {
    uint32_t h = static_cast<uint32_t>(x) * 2246822519u ^ static_cast<uint32_t>(y) * 3266489917u ^ salt;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    h *= 3266489917u;
    h ^= h >> 16;
    return (h & 0xffff) / 32767.5 - 1.0;
}


// The field's size and centre follow from its lines; the rest of the markings are the
// painter's alone (the rules never read them).
constexpr int FIELD_W = GOAL_LINE_RIGHT - GOAL_LINE_LEFT, FIELD_H = TOUCHLINE_BOTTOM - TOUCHLINE_TOP;
constexpr double CENTRE_X = (GOAL_LINE_LEFT + GOAL_LINE_RIGHT) / 2.0;
constexpr double CENTRE_Y = (TOUCHLINE_TOP + TOUCHLINE_BOTTOM) / 2.0;
constexpr double CIRCLE_R = 87;
constexpr double BOX_DEPTH = 176, BOX_TOP = 130, BOX_BOTTOM = 510;
constexpr double SIX_DEPTH = 59, SIX_TOP = 210, SIX_BOTTOM = 430;
constexpr double SPOT_DIST = 117;
constexpr double CORNER_R = 10;
constexpr double GOAL_DEPTH = 28;
constexpr double LINE_HALF = 1.5; // lines three pixels wide

// Distance from p to the circle (cx, cy, r), counting only the part of the circle
// that `keep` accepts (tested on the nearest point of the circle).
double ArcDist(double px, double py, double cx, double cy, double r,
               const std::function<bool(double, double)>& keep) {
    double dx = px - cx, dy = py - cy;
    double len = std::sqrt(dx * dx + dy * dy);
    if (len < 1e-9) return r;
    double qx = cx + dx / len * r, qy = cy + dy / len * r;
    if (!keep(qx, qy)) return 1e9;
    return std::fabs(len - r);
}

// The white markings: how much of a line covers the field pixel (fx, fy), 0..1.
// Field point (fx, fy) is picture pixel (fx + PITCH_MARGIN, fy + PITCH_MARGIN), and a straight line
// on a field coordinate covers that pixel row or column and one on either side.
double LineCover(double fx, double fy) {
    double d = 1e9;
    auto seg = [&](double ax, double ay, double bx, double by) {
        d = std::min(d, SegDist(fx, fy, ax, ay, bx, by));
    };
    // The lines sit centred on the field's edges and on the halfway line.
    seg(GOAL_LINE_LEFT, TOUCHLINE_TOP, GOAL_LINE_RIGHT, TOUCHLINE_TOP);
    seg(GOAL_LINE_LEFT, TOUCHLINE_BOTTOM, GOAL_LINE_RIGHT, TOUCHLINE_BOTTOM);
    seg(GOAL_LINE_LEFT, TOUCHLINE_TOP, GOAL_LINE_LEFT, TOUCHLINE_BOTTOM);
    seg(GOAL_LINE_RIGHT, TOUCHLINE_TOP, GOAL_LINE_RIGHT, TOUCHLINE_BOTTOM);
    seg(CENTRE_X, TOUCHLINE_TOP, CENTRE_X, TOUCHLINE_BOTTOM);
    d = std::min(d, ArcDist(fx, fy, CENTRE_X, CENTRE_Y, CIRCLE_R, [](double, double) { return true; }));

    for (int side = 0; side < 2; ++side) {
        // x measured from this side's goal line, into the field.
        auto X = [side](double depth) { return side == 0 ? GOAL_LINE_LEFT + depth : GOAL_LINE_RIGHT - depth; };
        seg(X(0), BOX_TOP, X(BOX_DEPTH), BOX_TOP);
        seg(X(BOX_DEPTH), BOX_TOP, X(BOX_DEPTH), BOX_BOTTOM);
        seg(X(BOX_DEPTH), BOX_BOTTOM, X(0), BOX_BOTTOM);
        seg(X(0), SIX_TOP, X(SIX_DEPTH), SIX_TOP);
        seg(X(SIX_DEPTH), SIX_TOP, X(SIX_DEPTH), SIX_BOTTOM);
        seg(X(SIX_DEPTH), SIX_BOTTOM, X(0), SIX_BOTTOM);
        // The penalty arc: the part of the spot's circle outside the area.
        double edge = X(BOX_DEPTH);
        d = std::min(d, ArcDist(fx, fy, X(SPOT_DIST), CENTRE_Y, CIRCLE_R, [side, edge](double qx, double) {
                         return side == 0 ? qx > edge : qx < edge;
                     }));
    }
    // Corner arcs: the quarter circles inside the field.
    const double cxs[2] = {GOAL_LINE_LEFT, GOAL_LINE_RIGHT}, cys[2] = {TOUCHLINE_TOP, TOUCHLINE_BOTTOM};
    for (double cx : cxs)
        for (double cy : cys)
            d = std::min(d, ArcDist(fx, fy, cx, cy, CORNER_R, OnField));

    double cover = Clamp01(LINE_HALF + 0.5 - d);
    // The spots: small filled discs.
    const double spots[3][2] = {{CENTRE_X, CENTRE_Y}, {GOAL_LINE_LEFT + SPOT_DIST, CENTRE_Y}, {GOAL_LINE_RIGHT - SPOT_DIST, CENTRE_Y}};
    for (const auto& s : spots) {
        double ds = std::hypot(fx - s[0], fy - s[1]) - 3.2;
        cover = std::max(cover, Clamp01(0.5 - ds));
    }
    return cover;
}

// The grass under everything, field or margin.
Rgb Grass(int px, int py, const ValueNoise& big, const ValueNoise& fine) {
    double fx = px - PITCH_MARGIN, fy = py - PITCH_MARGIN;
    bool in_field = OnField(fx, fy);
    // Mown stripes, 64 pixels wide, across the whole picture so that they run on
    // into the margin.
    int stripe = static_cast<int>(std::floor(fx / 64.0));
    bool light = (stripe & 1) == 0;
    Rgb base = light ? GRASS_LIGHT : GRASS_DARK;
    // A soft edge between the stripes, as a mower leaves it.
    double in_stripe = fx / 64.0 - std::floor(fx / 64.0);
    double edge = std::min(in_stripe, 1 - in_stripe) * 64.0;
    if (edge < 1.5) {
        Rgb other = light ? GRASS_DARK : GRASS_LIGHT;
        base = Mix(base, other, 0.5 * (1.5 - edge) / 1.5 * 0.6);
    }
    // Large patches of lighter and darker turf, a faint streak along the mowing
    // direction and a fine grain.
    double patch = big(fx / 90.0, fy / 90.0) * 0.6 + big(fx / 31.0 + 17, fy / 31.0 + 5) * 0.4;
    double streak = fine(fx / 1.3, fy / 9.0);
    double grain = Grain(px, py, 0x5eed);
    double k = 1.0 + patch * 0.045 + streak * 0.035 + grain * 0.03;
    Rgb c = Scale(base, k);
    if (!in_field) {
        // The surround: the same turf, a shade darker and less cared for.
        c = Scale(c, 0.86);
        c.g *= 0.97;
    }
    return c;
}

// The goal at one end (side 0 left, 1 right): its shadow, the net and the frame.
void DrawGoal(Picture& pic, int side) {
    const Rgb white{246, 246, 242}, netc{214, 218, 214};
    double line_x = side == 0 ? GOAL_LINE_LEFT : GOAL_LINE_RIGHT;
    double back_x = side == 0 ? GOAL_LINE_LEFT - GOAL_DEPTH : GOAL_LINE_RIGHT + GOAL_DEPTH;
    double x0 = std::min(line_x, back_x), x1 = std::max(line_x, back_x);
    for (int py = 0; py < pic.h; ++py)
        for (int px = 0; px < pic.w; ++px) {
            double fx = px - PITCH_MARGIN, fy = py - PITCH_MARGIN;
            if (fy < GOAL_MOUTH_TOP - 8 || fy > GOAL_MOUTH_BOTTOM + 10 || fx < x0 - 8 || fx > x1 + 8) continue;
            Rgb& c = pic.At(px, py);
            // The shadow of the goal, cast down and to the right.
            double sx = fx - 3, sy = fy - 3;
            if (sx >= x0 && sx <= x1 && sy >= GOAL_MOUTH_TOP && sy <= GOAL_MOUTH_BOTTOM) c = Scale(c, 0.84);
            bool inside = fx >= x0 && fx <= x1 && fy >= GOAL_MOUTH_TOP && fy <= GOAL_MOUTH_BOTTOM;
            if (inside) {
                // The ground inside the net, a little shaded by it.
                c = Scale(c, 0.9);
                // The net: a square mesh of thin cords, 4 pixels apart,
                // anchored at the goal line so that it looks the same at both ends.
                int mx = static_cast<int>(std::fabs(fx - line_x)), my = static_cast<int>(fy - GOAL_MOUTH_TOP);
                if (mx % 4 == 2 || my % 4 == 2) c = Mix(c, netc, 0.62);
            }
            // The frame: the crossbar over the goal line is heavy, the side and back
            // stanchions lighter.
            double d_bar = SegDist(fx, fy, line_x, GOAL_MOUTH_TOP, line_x, GOAL_MOUTH_BOTTOM);
            double d_frame = std::min({SegDist(fx, fy, line_x, GOAL_MOUTH_TOP, back_x, GOAL_MOUTH_TOP),
                                       SegDist(fx, fy, line_x, GOAL_MOUTH_BOTTOM, back_x, GOAL_MOUTH_BOTTOM),
                                       SegDist(fx, fy, back_x, GOAL_MOUTH_TOP, back_x, GOAL_MOUTH_BOTTOM)});
            double cov = std::max(Clamp01(2.0 + 0.5 - d_bar), Clamp01(1.0 + 0.5 - d_frame));
            // The two posts.
            double d_post = std::min(std::hypot(fx - line_x, fy - GOAL_MOUTH_TOP), std::hypot(fx - line_x, fy - GOAL_MOUTH_BOTTOM));
            cov = std::max(cov, Clamp01(3.2 + 0.5 - d_post));
            if (cov > 0) {
                Rgb w = d_frame < d_bar && d_post > 3.7 ? Rgb{228, 228, 226} : white;
                c = Mix(c, w, cov);
            }
        }
}

// A corner flag: a post with a small pennant blowing out over the surround.
void DrawFlag(Picture& pic, double cx, double cy) {
    const Rgb flag{238, 214, 40}, post{40, 40, 40};
    double ox = cx < CENTRE_X ? -1 : 1, oy = cy < CENTRE_Y ? -1 : 1;
    for (int py = 0; py < pic.h; ++py)
        for (int px = 0; px < pic.w; ++px) {
            double fx = px - PITCH_MARGIN, fy = py - PITCH_MARGIN;
            if (std::fabs(fx - cx) > 14 || std::fabs(fy - cy) > 14) continue;
            Rgb& c = pic.At(px, py);
            // The pennant: a triangle going outward along the goal line.
            double u = (fx - cx) * ox, v = (fy - cy) * oy; // u along the surround, v out
            double fu = u, fv = v - 1.5;
            if (fv >= 0 && fv <= 9 && fu >= 0 && fu <= 6 * (1 - fv / 9.0)) c = Mix(c, flag, 0.95);
            double d = std::hypot(fx - cx, fy - cy);
            c = Mix(c, post, Clamp01(1.7 + 0.5 - d));
        }
}


} // namespace

Picture MakePitch() {
    Picture pic(FIELD_W + 2 * PITCH_MARGIN, FIELD_H + 2 * PITCH_MARGIN);
    ValueNoise big(11), fine(23);
    for (int py = 0; py < pic.h; ++py)
        for (int px = 0; px < pic.w; ++px) {
            Rgb c = Grass(px, py, big, fine);
            double fx = px - PITCH_MARGIN, fy = py - PITCH_MARGIN;
            double cov = LineCover(fx, fy);
            if (cov > 0) {
                // Painted lines take a little of the grass texture through them.
                Rgb paint = Scale(LINE_PAINT, 1.0 + Grain(px, py, 0x11ae) * 0.02);
                c = Mix(c, paint, cov * 0.96);
            }
            pic.At(px, py) = c;
        }
    DrawGoal(pic, 0);
    DrawGoal(pic, 1);
    DrawFlag(pic, GOAL_LINE_LEFT, TOUCHLINE_TOP);
    DrawFlag(pic, GOAL_LINE_RIGHT, TOUCHLINE_TOP);
    DrawFlag(pic, GOAL_LINE_LEFT, TOUCHLINE_BOTTOM);
    DrawFlag(pic, GOAL_LINE_RIGHT, TOUCHLINE_BOTTOM);
    return pic;
}
