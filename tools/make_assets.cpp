// make_assets OUTDIR [DAT_TOOL]
//
// Draws every picture and synthesises every sound the game loads, so that all of
// them can be rebuilt and changed from this one file:
//
//   pitch.pcx    1360 x 720: the 1280 x 640 field with a 40-pixel margin all round
//   ball.pcx     two 11 x 11 frames side by side on the mask colour
//   player0.pcx  the home figure (red), 28 x 28, facing east
//   player1.pcx  the away figure (blue), 28 x 28, facing east
//   trovak.dat   the nine sound samples, packed with Allegro's dat tool from the
//                WAV files written to OUTDIR/wav/
//
// DAT_TOOL is the path of Allegro's dat program; without it "dat" is looked up on
// the PATH. Everything is deterministic: the same source gives the same files.

#include <allegro.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double PI = 3.14159265358979323846;

// ---------------------------------------------------------------------------------
// Small helpers shared by the pictures
// ---------------------------------------------------------------------------------

struct Rgb {
    double r, g, b;
};

Rgb Mix(const Rgb& a, const Rgb& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Scale(const Rgb& a, double k) { return {a.r * k, a.g * k, a.b * k}; }

int Clamp255(double v) {
    int i = static_cast<int>(std::lround(v));
    return std::min(255, std::max(0, i));
}

double Clamp01(double v) { return std::min(1.0, std::max(0.0, v)); }

// The mask colour of Allegro's true-colour sprites.
constexpr int MASK_R = 255, MASK_G = 0, MASK_B = 255;

// A picture in doubles, written out as a 24-bit PCX through a memory bitmap.
struct Picture {
    int w, h;
    std::vector<Rgb> px;
    std::vector<unsigned char> mask; // non-zero where the picture shows the mask colour
    Picture(int w_, int h_) : w(w_), h(h_), px(static_cast<size_t>(w_) * h_, Rgb{0, 0, 0}),
                              mask(static_cast<size_t>(w_) * h_, 0) {}
    Rgb& At(int x, int y) { return px[static_cast<size_t>(y) * w + x]; }
    unsigned char& Masked(int x, int y) { return mask[static_cast<size_t>(y) * w + x]; }
};

bool SavePcx(const Picture& pic, const std::string& path) {
    BITMAP* bmp = create_bitmap_ex(24, pic.w, pic.h);
    if (!bmp) {
        std::fprintf(stderr, "make_assets: cannot create a %dx%d bitmap\n", pic.w, pic.h);
        return false;
    }
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) {
            size_t i = static_cast<size_t>(y) * pic.w + x;
            int c;
            if (pic.mask[i]) {
                c = makecol24(MASK_R, MASK_G, MASK_B);
            } else {
                int r = Clamp255(pic.px[i].r), g = Clamp255(pic.px[i].g), b = Clamp255(pic.px[i].b);
                // A drawn pixel may never come out as the mask colour by accident.
                if (r == MASK_R && g == MASK_G && b == MASK_B) g = 1;
                c = makecol24(r, g, b);
            }
            putpixel(bmp, x, y, c);
        }
    PALETTE pal;
    for (int i = 0; i < 256; ++i) {
        pal[i].r = pal[i].g = pal[i].b = static_cast<unsigned char>(i >> 2);
        pal[i].filler = 0;
    }
    int err = save_bitmap(path.c_str(), bmp, pal);
    destroy_bitmap(bmp);
    if (err) {
        std::fprintf(stderr, "make_assets: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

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

// ---------------------------------------------------------------------------------
// The pitch
// ---------------------------------------------------------------------------------

constexpr int FIELD_W = 1280, FIELD_H = 640, MARGIN = 40;
constexpr double CENTRE_X = 640, CENTRE_Y = 320;
constexpr double CIRCLE_R = 87;
constexpr double BOX_DEPTH = 176, BOX_TOP = 130, BOX_BOTTOM = 510;
constexpr double SIX_DEPTH = 59, SIX_TOP = 210, SIX_BOTTOM = 430;
constexpr double SPOT_DIST = 117;
constexpr double CORNER_R = 10;
constexpr double GOAL_TOP = 241, GOAL_BOTTOM = 399, GOAL_DEPTH = 28;
constexpr double LINE_HALF = 1.5; // lines three pixels wide

// Distance from p to the segment a-b.
double SegDist(double px, double py, double ax, double ay, double bx, double by) {
    double dx = bx - ax, dy = by - ay;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
    t = Clamp01(t);
    double ex = ax + t * dx - px, ey = ay + t * dy - py;
    return std::sqrt(ex * ex + ey * ey);
}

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
// Field pixel (fx, fy) is picture pixel (fx + 40, fy + 40), and a straight line
// on a field coordinate covers that pixel row or column and one on either side.
double LineCover(double fx, double fy) {
    double d = 1e9;
    auto seg = [&](double ax, double ay, double bx, double by) {
        d = std::min(d, SegDist(fx, fy, ax, ay, bx, by));
    };
    // The lines sit centred on the field's edges and on the halfway line.
    seg(0, 0, FIELD_W, 0);
    seg(0, FIELD_H, FIELD_W, FIELD_H);
    seg(0, 0, 0, FIELD_H);
    seg(FIELD_W, 0, FIELD_W, FIELD_H);
    seg(CENTRE_X, 0, CENTRE_X, FIELD_H);
    d = std::min(d, ArcDist(fx, fy, CENTRE_X, CENTRE_Y, CIRCLE_R, [](double, double) { return true; }));

    for (int side = 0; side < 2; ++side) {
        // x measured from this side's goal line, into the field.
        auto X = [side](double depth) { return side == 0 ? depth : FIELD_W - depth; };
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
    const double cxs[2] = {0, FIELD_W}, cys[2] = {0, FIELD_H};
    for (double cx : cxs)
        for (double cy : cys)
            d = std::min(d, ArcDist(fx, fy, cx, cy, CORNER_R, [](double qx, double qy) {
                             return qx >= 0 && qx <= FIELD_W && qy >= 0 && qy <= FIELD_H;
                         }));

    double cover = Clamp01(LINE_HALF + 0.5 - d);
    // The spots: small filled discs.
    const double spots[3][2] = {{CENTRE_X, CENTRE_Y}, {SPOT_DIST, CENTRE_Y}, {FIELD_W - SPOT_DIST, CENTRE_Y}};
    for (const auto& s : spots) {
        double ds = std::hypot(fx - s[0], fy - s[1]) - 3.2;
        cover = std::max(cover, Clamp01(0.5 - ds));
    }
    return cover;
}

// The grass under everything, field or margin.
Rgb Grass(int px, int py, const ValueNoise& big, const ValueNoise& fine) {
    double fx = px - MARGIN, fy = py - MARGIN;
    bool in_field = fx >= 0 && fx <= FIELD_W && fy >= 0 && fy <= FIELD_H;
    // Mown stripes, 64 pixels wide, across the whole picture so that they run on
    // into the margin.
    int stripe = static_cast<int>(std::floor(fx / 64.0));
    bool light = (stripe & 1) == 0;
    Rgb base = light ? Rgb{74, 150, 62} : Rgb{61, 131, 52};
    // A soft edge between the stripes, as a mower leaves it.
    double in_stripe = fx / 64.0 - std::floor(fx / 64.0);
    double edge = std::min(in_stripe, 1 - in_stripe) * 64.0;
    if (edge < 1.5) {
        Rgb other = light ? Rgb{61, 131, 52} : Rgb{74, 150, 62};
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
    double line_x = side == 0 ? 0 : FIELD_W;
    double back_x = side == 0 ? -GOAL_DEPTH : FIELD_W + GOAL_DEPTH;
    double x0 = std::min(line_x, back_x), x1 = std::max(line_x, back_x);
    for (int py = 0; py < pic.h; ++py)
        for (int px = 0; px < pic.w; ++px) {
            double fx = px - MARGIN, fy = py - MARGIN;
            if (fy < GOAL_TOP - 8 || fy > GOAL_BOTTOM + 10 || fx < x0 - 8 || fx > x1 + 8) continue;
            Rgb& c = pic.At(px, py);
            // The shadow of the goal, cast down and to the right.
            double sx = fx - 3, sy = fy - 3;
            if (sx >= x0 && sx <= x1 && sy >= GOAL_TOP && sy <= GOAL_BOTTOM) c = Scale(c, 0.84);
            bool inside = fx >= x0 && fx <= x1 && fy >= GOAL_TOP && fy <= GOAL_BOTTOM;
            if (inside) {
                // The ground inside the net, a little shaded by it.
                c = Scale(c, 0.9);
                // The net: a square mesh of thin cords, 4 pixels apart,
                // anchored at the goal line so that it looks the same at both ends.
                int mx = static_cast<int>(std::fabs(fx - line_x)), my = static_cast<int>(fy - GOAL_TOP);
                if (mx % 4 == 2 || my % 4 == 2) c = Mix(c, netc, 0.62);
            }
            // The frame: the crossbar over the goal line is heavy, the side and back
            // stanchions lighter.
            double d_bar = SegDist(fx, fy, line_x, GOAL_TOP, line_x, GOAL_BOTTOM);
            double d_frame = std::min({SegDist(fx, fy, line_x, GOAL_TOP, back_x, GOAL_TOP),
                                       SegDist(fx, fy, line_x, GOAL_BOTTOM, back_x, GOAL_BOTTOM),
                                       SegDist(fx, fy, back_x, GOAL_TOP, back_x, GOAL_BOTTOM)});
            double cov = std::max(Clamp01(2.0 + 0.5 - d_bar), Clamp01(1.0 + 0.5 - d_frame));
            // The two posts.
            double d_post = std::min(std::hypot(fx - line_x, fy - GOAL_TOP), std::hypot(fx - line_x, fy - GOAL_BOTTOM));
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
            double fx = px - MARGIN, fy = py - MARGIN;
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

Picture MakePitch() {
    Picture pic(FIELD_W + 2 * MARGIN, FIELD_H + 2 * MARGIN);
    ValueNoise big(11), fine(23);
    const Rgb white{245, 247, 240};
    for (int py = 0; py < pic.h; ++py)
        for (int px = 0; px < pic.w; ++px) {
            Rgb c = Grass(px, py, big, fine);
            double fx = px - MARGIN, fy = py - MARGIN;
            double cov = LineCover(fx, fy);
            if (cov > 0) {
                // Painted lines take a little of the grass texture through them.
                Rgb paint = Scale(white, 1.0 + Grain(px, py, 0x11ae) * 0.02);
                c = Mix(c, paint, cov * 0.96);
            }
            pic.At(px, py) = c;
        }
    DrawGoal(pic, 0);
    DrawGoal(pic, 1);
    DrawFlag(pic, 0, 0);
    DrawFlag(pic, FIELD_W, 0);
    DrawFlag(pic, 0, FIELD_H);
    DrawFlag(pic, FIELD_W, FIELD_H);
    return pic;
}

// ---------------------------------------------------------------------------------
// Sprites: supersampled inside, hard-edged against the mask
// ---------------------------------------------------------------------------------

// A shape function gives, for a point, whether it is covered and with what colour.
using Shader = std::function<bool(double x, double y, Rgb& out)>;

// Renders `shade` into the w x h cell at (ox, oy) of `pic`, n x n samples a pixel. A
// pixel belongs to the sprite when at least half its samples are covered; its colour
// is the mean of the covered samples only, so no edge pixel mixes with the mask.
void RenderSprite(Picture& pic, int ox, int oy, int w, int h, int n, const Shader& shade) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgb sum{0, 0, 0};
            int hits = 0;
            for (int sy = 0; sy < n; ++sy)
                for (int sx = 0; sx < n; ++sx) {
                    Rgb c;
                    double X = x + (sx + 0.5) / n, Y = y + (sy + 0.5) / n;
                    if (shade(X, Y, c)) {
                        sum.r += c.r;
                        sum.g += c.g;
                        sum.b += c.b;
                        ++hits;
                    }
                }
            if (hits * 2 >= n * n) {
                pic.At(ox + x, oy + y) = Scale(sum, 1.0 / hits);
                pic.Masked(ox + x, oy + y) = 0;
            } else {
                pic.Masked(ox + x, oy + y) = 1;
            }
        }
}

// Darkens the sprite's pixels that touch the mask, so the figure reads on grass.
void Outline(Picture& pic, int ox, int oy, int w, int h, double k) {
    std::vector<bool> edge(static_cast<size_t>(w) * h, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (pic.Masked(ox + x, oy + y)) continue;
            const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
            for (int i = 0; i < 4; ++i) {
                int nx = x + dx[i], ny = y + dy[i];
                if (nx < 0 || ny < 0 || nx >= w || ny >= h || pic.Masked(ox + nx, oy + ny)) edge[y * w + x] = true;
            }
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (edge[y * w + x]) pic.At(ox + x, oy + y) = Scale(pic.At(ox + x, oy + y), k);
}

// ---------------------------------------------------------------------------------
// The ball
// ---------------------------------------------------------------------------------

struct Vec3 {
    double x, y, z;
};

Vec3 Norm(Vec3 v) {
    double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / l, v.y / l, v.z / l};
}

double Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The twelve pentagon centres of a football: the vertices of an icosahedron.
std::vector<Vec3> PanelCentres() {
    const double g = (1 + std::sqrt(5.0)) / 2;
    std::vector<Vec3> v;
    for (int a = -1; a <= 1; a += 2)
        for (int b = -1; b <= 1; b += 2) {
            v.push_back(Norm({0, double(a), b * g}));
            v.push_back(Norm({double(a), b * g, 0}));
            v.push_back(Norm({a * g, 0, double(b)}));
        }
    return v;
}

Vec3 RotateY(const Vec3& v, double a) {
    return {v.x * std::cos(a) + v.z * std::sin(a), v.y, -v.x * std::sin(a) + v.z * std::cos(a)};
}

Vec3 RotateX(const Vec3& v, double a) {
    return {v.x, v.y * std::cos(a) - v.z * std::sin(a), v.y * std::sin(a) + v.z * std::cos(a)};
}

Picture MakeBall() {
    const int S = 11;
    Picture pic(2 * S, S);
    const std::vector<Vec3> centres = PanelCentres();
    const Vec3 light = Norm({-0.5, -0.6, 0.75});
    for (int frame = 0; frame < 2; ++frame) {
        // The second frame is the ball rolled on by a fifth of a turn.
        double roll = frame == 0 ? 0.0 : 0.62;
        Shader shade = [&](double x, double y, Rgb& out) {
            const double r = S / 2.0;
            double u = (x - r) / r, v = (y - r) / r;
            double d2 = u * u + v * v;
            if (d2 > 1.0) return false;
            Vec3 n{u, v, std::sqrt(1.0 - d2)};
            Vec3 m = RotateY(RotateX(n, 0.35), roll);
            double best = -1;
            for (const Vec3& c : centres) best = std::max(best, Dot(m, c));
            // Pentagons about 19 degrees across: black panels on white leather.
            bool panel = best > std::cos(19.0 * PI / 180.0);
            double lambert = std::max(0.0, Dot(n, light));
            double lit = 0.7 + 0.3 * lambert;
            double shine = std::pow(std::max(0.0, Dot(Norm({light.x, light.y, light.z + 1}), n)), 18) * 0.25;
            Rgb base = panel ? Rgb{34, 34, 40} : Rgb{250, 250, 246};
            out = Scale(base, lit);
            out.r += 255 * shine;
            out.g += 255 * shine;
            out.b += 255 * shine;
            return true;
        };
        RenderSprite(pic, frame * S, 0, S, S, 6, shade);
        // A firm rim so the white ball stands out on the white lines too.
        Outline(pic, frame * S, 0, S, S, 0.8);
    }
    return pic;
}

// ---------------------------------------------------------------------------------
// The players
// ---------------------------------------------------------------------------------

struct Kit {
    Rgb shirt, trim, hair, sock;
};

// One top-down figure facing east in a 28 x 28 cell. u runs forward (east), v to
// the figure's right (south), both from the cell's centre. He is caught running:
// the left leg (v < 0) striding out, the right arm swinging forward with it.
Picture MakePlayer(const Kit& kit) {
    const int S = 28;
    const double C = S / 2.0; // centre of the cell in continuous coordinates
    Picture pic(S, S);
    const Rgb skin{226, 176, 134}, boot{24, 24, 26}, shorts{240, 240, 240};
    Shader shade = [&](double x, double y, Rgb& out) {
        double u = x - C, v = y - C;
        // Nothing may leave the circle the game turns the picture in.
        if (u * u + v * v > 12.4 * 12.4) return false;
        bool hit = false;
        // Legs: white shorts at the hips, socks, then the boots.
        struct Leg {
            double side, reach;
        };
        const Leg legs[2] = {{-3.3, 9.6}, {3.3, 6.0}};
        for (const Leg& leg : legs) {
            double bd = SegDist(u, v, leg.reach - 1.2, leg.side, leg.reach + 0.6, leg.side);
            double d = SegDist(u, v, -1.0, leg.side, leg.reach, leg.side);
            if (bd < 1.6) {
                out = Scale(boot, 1.0 + 0.8 * Clamp01(1 - bd / 1.6));
                hit = true;
            } else if (d < 1.6) {
                out = u < 4.6 ? shorts : kit.sock;
                out = Scale(out, 0.8 + 0.2 * Clamp01(1 - d / 1.6));
                hit = true;
            }
        }
        // Arms: sleeve at the shoulder, a cuff in the trim colour, then the bare
        // forearm and the hand.
        struct Arm {
            double side, hand_u;
        };
        const Arm arms[2] = {{9.0, 4.4}, {-9.0, -6.2}};
        for (const Arm& arm : arms) {
            double sx = -1.6, sy = arm.side, hx = arm.hand_u, hy = arm.side * 1.07;
            double d = SegDist(u, v, sx, sy, hx, hy);
            if (d < 1.7) {
                double t = Clamp01(((u - sx) * (hx - sx) + (v - sy) * (hy - sy)) /
                                   ((hx - sx) * (hx - sx) + (hy - sy) * (hy - sy)));
                if (t < 0.35) out = kit.shirt;
                else if (t < 0.5) out = kit.trim;
                else out = skin;
                out = Scale(out, 0.8 + 0.2 * Clamp01(1 - d / 1.7));
                hit = true;
            }
        }
        // The shoulders and back: an ellipse across the body, domed.
        {
            double eu = (u + 1.6) / 5.4, ev = v / 9.8;
            double e = eu * eu + ev * ev;
            if (e <= 1.0) {
                out = Scale(kit.shirt, 0.78 + 0.3 * std::sqrt(1.0 - e));
                hit = true;
            }
        }
        // The head: hair on top, the brow and nose toward the front.
        {
            double hu = u + 0.7, hv = v;
            double d = std::sqrt(hu * hu + hv * hv);
            const double R = 3.9;
            if (d < R) {
                double dome = std::sqrt(1.0 - d * d / (R * R));
                out = hu > 1.9 + 0.08 * hv * hv ? skin : kit.hair;
                out = Scale(out, 0.72 + 0.4 * dome);
                hit = true;
            }
        }
        return hit;
    };
    RenderSprite(pic, 0, 0, S, S, 6, shade);
    Outline(pic, 0, 0, S, S, 0.6);
    return pic;
}

// ---------------------------------------------------------------------------------
// Sounds
// ---------------------------------------------------------------------------------

constexpr int RATE = 22050;

using Wave = std::vector<double>;

int Samples(double seconds) { return static_cast<int>(std::lround(seconds * RATE)); }

// A second-order band-pass (constant peak gain) or low-pass filter.
class Biquad {
public:
    static Biquad BandPass(double f, double q) {
        double w = 2 * PI * f / RATE, al = std::sin(w) / (2 * q), a0 = 1 + al;
        return Biquad(al / a0, 0, -al / a0, -2 * std::cos(w) / a0, (1 - al) / a0);
    }
    static Biquad LowPass(double f, double q) {
        double w = 2 * PI * f / RATE, al = std::sin(w) / (2 * q), cw = std::cos(w), a0 = 1 + al;
        return Biquad((1 - cw) / 2 / a0, (1 - cw) / a0, (1 - cw) / 2 / a0, -2 * cw / a0, (1 - al) / a0);
    }
    double operator()(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

private:
    Biquad(double b0_, double b1_, double b2_, double a1_, double a2_)
        : b0(b0_), b1(b1_), b2(b2_), a1(a1_), a2(a2_) {}
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// A smooth rise-hold-fall envelope.
double Envelope(double t, double attack, double length, double release) {
    if (t < 0 || t > length) return 0;
    double a = attack > 0 ? Clamp01(t / attack) : 1;
    double r = release > 0 ? Clamp01((length - t) / release) : 1;
    a = 0.5 - 0.5 * std::cos(PI * a);
    r = 0.5 - 0.5 * std::cos(PI * r);
    return a * r;
}

void Normalise(Wave& w, double peak) {
    double m = 0;
    for (double s : w) m = std::max(m, std::fabs(s));
    if (m <= 0) return;
    for (double& s : w) s *= peak / m;
}

void AddAt(Wave& dst, const Wave& src, double at_seconds, double gain) {
    size_t off = static_cast<size_t>(Samples(at_seconds));
    if (dst.size() < off + src.size()) dst.resize(off + src.size(), 0.0);
    for (size_t i = 0; i < src.size(); ++i) dst[off + i] += src[i] * gain;
}

// A band-limited sawtooth step (polyBLEP), the raw buzz of a voice.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// Slow random wobble: a sum of a few sines with random rates and phases.
struct Wobble {
    double f[4], p[4], a[4];
    Wobble(std::mt19937& rng, double fmin, double fmax) {
        std::uniform_real_distribution<double> uf(fmin, fmax), up(0, 2 * PI), ua(0.5, 1.0);
        for (int i = 0; i < 4; ++i) {
            f[i] = uf(rng);
            p[i] = up(rng);
            a[i] = ua(rng);
        }
    }
    double operator()(double t) const { // roughly -1..1
        double s = 0, n = 0;
        for (int i = 0; i < 4; ++i) {
            s += a[i] * std::sin(2 * PI * f[i] * t + p[i]);
            n += a[i];
        }
        return s / n;
    }
};

// Parameters of a crowd: how many voices, their pitch range and its glide, the
// vowel they share, and how the whole swells and dies.
struct CrowdVoice {
    int voices;
    double f_low, f_high;    // starting pitches of the voices
    double glide;            // pitch at the end relative to the start (1 = steady)
    double vowel_f1, vowel_f2, vowel_f3;
    double length, attack, release;
    double noise;            // level of the breathy hiss and the roar under the voices
    double applause;         // density of hand claps, per second
    uint32_t seed;
};

Wave Crowd(const CrowdVoice& p) {
    std::mt19937 rng(p.seed);
    std::uniform_real_distribution<double> u01(0, 1);
    const int n = Samples(p.length);
    Wave voices(n, 0.0);
    // Every voice a buzzing sawtooth with its own pitch, vibrato, onset and
    // loudness wobble.
    for (int v = 0; v < p.voices; ++v) {
        double f0 = p.f_low * std::pow(p.f_high / p.f_low, u01(rng));
        double start = u01(rng) * p.attack * 0.8;
        double stop = p.length - u01(rng) * p.release * 0.7;
        double vib_rate = 4.5 + u01(rng) * 2.5, vib_depth = 0.008 + u01(rng) * 0.02;
        double level = 0.5 + u01(rng);
        double bright = 0.4 + u01(rng) * 0.6;
        double voice_attack = 0.04 + u01(rng) * 0.12;
        Wobble loud(rng, 0.2, 1.6), drift(rng, 0.1, 0.5);
        double phase = u01(rng), vib_phase = u01(rng) * 2 * PI;
        double local_glide = p.glide * (0.92 + u01(rng) * 0.16);
        Biquad soften = Biquad::LowPass(1800 + 2000 * bright, 0.7);
        for (int i = 0; i < n; ++i) {
            double t = double(i) / RATE;
            if (t < start || t > stop) continue;
            double prog = (t - start) / std::max(1e-3, stop - start);
            double glide = std::pow(local_glide, prog);
            // Voices rise a little as they come in, as a shout does.
            double onset = 1.0 - 0.12 * std::exp(-(t - start) * 9.0);
            double f = f0 * glide * onset * (1 + vib_depth * std::sin(2 * PI * vib_rate * t + vib_phase)) *
                       (1 + 0.02 * drift(t));
            double dt = f / RATE;
            phase += dt;
            if (phase >= 1) phase -= 1;
            double saw = 2 * phase - 1 - PolyBlep(phase, dt);
            double env = Envelope(t - start, voice_attack, stop - start, 0.25);
            voices[i] += soften(saw) * level * env * (0.65 + 0.35 * loud(t));
        }
    }
    // The shared vowel: three formants in parallel.
    Biquad f1 = Biquad::BandPass(p.vowel_f1, 5), f2 = Biquad::BandPass(p.vowel_f2, 6),
           f3 = Biquad::BandPass(p.vowel_f3, 7);
    Wave out(n, 0.0);
    for (int i = 0; i < n; ++i) {
        double s = voices[i];
        out[i] = f1(s) * 1.0 + f2(s) * 0.7 + f3(s) * 0.3 + s * 0.04;
    }
    Normalise(out, 1.0);
    // The roar under it: noise in a few bands, each breathing on its own.
    {
        std::normal_distribution<double> gauss(0, 1);
        const double centres[4] = {350, 700, 1300, 2600};
        Wave roar(n, 0.0);
        for (double c : centres) {
            Biquad bp = Biquad::BandPass(c, 1.2), bp2 = Biquad::BandPass(c, 1.2);
            Wobble w(rng, 0.3, 3.0);
            double band_level = c < 1000 ? 1.0 : 0.6;
            for (int i = 0; i < n; ++i) {
                double t = double(i) / RATE;
                roar[i] += bp2(bp(gauss(rng))) * band_level * (0.7 + 0.3 * w(t));
            }
        }
        Normalise(roar, 1.0);
        for (int i = 0; i < n; ++i) out[i] += roar[i] * p.noise;
    }
    // Hand claps: short bright bursts scattered through the sound.
    if (p.applause > 0) {
        std::normal_distribution<double> gauss(0, 1);
        Wave claps(n, 0.0);
        int count = static_cast<int>(p.applause * p.length);
        for (int k = 0; k < count; ++k) {
            int at = static_cast<int>(u01(rng) * (n - Samples(0.02)));
            double g = 0.3 + u01(rng);
            Biquad bp = Biquad::BandPass(900 + u01(rng) * 1800, 1.5);
            for (int j = 0; j < Samples(0.015); ++j) claps[at + j] += bp(gauss(rng)) * g * std::exp(-j / (RATE * 0.003));
        }
        Normalise(claps, 1.0);
        for (int i = 0; i < n; ++i) out[i] += claps[i] * 0.35;
    }
    // The swell and fade of the whole crowd.
    for (int i = 0; i < n; ++i) {
        double t = double(i) / RATE;
        out[i] *= Envelope(t, p.attack, p.length, p.release);
    }
    return out;
}

// A referee's pea whistle: a tone near `freq` with the rapid warble of the pea.
Wave Whistle(double length, double freq, uint32_t seed) {
    std::mt19937 rng(seed);
    std::normal_distribution<double> gauss(0, 1);
    std::uniform_real_distribution<double> u01(0, 1);
    const int n = Samples(length);
    Wave out(n, 0.0);
    Biquad breath = Biquad::BandPass(freq, 6), breath2 = Biquad::BandPass(freq, 6);
    Biquad rumble = Biquad::LowPass(60, 0.7);
    double phase = 0, pea_phase = u01(rng) * 2 * PI;
    for (int i = 0; i < n; ++i) {
        double t = double(i) / RATE;
        // The pea spins at a rate that wanders a little around 32 Hz.
        double jitter = rumble(gauss(rng)) * 160;
        pea_phase += 2 * PI * (32 + jitter) / RATE;
        double pea = std::sin(pea_phase);
        // Pitch rises as the blast starts, then warbles with the pea.
        double onset = 1 - 0.06 * std::exp(-t * 40);
        double f = freq * onset * (1 + 0.035 * pea);
        phase += 2 * PI * f / RATE;
        double tone = std::sin(phase) + 0.12 * std::sin(2 * phase + 0.5) + 0.04 * std::sin(3 * phase);
        double am = 1 - 0.3 * (0.5 + 0.5 * pea);
        double hiss = breath2(breath(gauss(rng))) * 0.35;
        out[i] = (tone * am + hiss) * Envelope(t, 0.012, length, 0.035);
    }
    return out;
}

// The thump of a boot on the ball: a low drop in pitch with a sharp leathery slap.
Wave Thud() {
    std::mt19937 rng(7);
    std::normal_distribution<double> gauss(0, 1);
    const double length = 0.2;
    const int n = Samples(length);
    Wave out(n, 0.0);
    Biquad slap = Biquad::LowPass(2200, 0.8), body = Biquad::BandPass(240, 2.0);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        double t = double(i) / RATE;
        double f = 55 + 105 * std::exp(-t / 0.03);
        phase += 2 * PI * f / RATE;
        double low = std::sin(phase) * std::exp(-t / 0.055);
        double noise = gauss(rng);
        double click = slap(noise) * std::exp(-t / 0.004) * 0.9;
        double knock = body(noise) * std::exp(-t / 0.02) * 2.0;
        double fade = Clamp01((length - t) / 0.02);
        out[i] = (low + click + knock) * Clamp01(t / 0.0015) * fade;
    }
    return out;
}

Wave Silence(double seconds) { return Wave(Samples(seconds), 0.0); }

// 0: the roar for the first goal of the match, long and full.
Wave FirstGoalCheer() {
    CrowdVoice p{90, 170, 520, 1.06, 760, 1200, 2600, 2.8, 0.28, 0.9, 0.55, 90, 101};
    Wave w = Crowd(p);
    Normalise(w, 0.9);
    return w;
}

// 1: every later goal, a little shorter.
Wave GoalCheer() {
    CrowdVoice p{70, 180, 500, 1.04, 720, 1150, 2500, 2.1, 0.22, 0.8, 0.55, 70, 202};
    Wave w = Crowd(p);
    Normalise(w, 0.88);
    return w;
}

// 2: the crowd's "ooh" at a failed challenge, falling away.
Wave Groan() {
    CrowdVoice p{60, 150, 330, 0.62, 330, 780, 2300, 1.05, 0.1, 0.55, 0.3, 0, 303};
    Wave w = Crowd(p);
    Normalise(w, 0.85);
    return w;
}

// 3: the throw-in whistle, one short blast.
Wave ThrowInWhistle() {
    Wave w = Whistle(0.4, 3000, 404);
    Normalise(w, 0.8);
    return w;
}

// 4: a corner, first kind: a whistle, then the crowd murmuring in expectation.
Wave CornerWhistleAndMurmur() {
    CrowdVoice p{40, 120, 260, 1.0, 520, 1000, 2400, 1.4, 0.4, 0.6, 0.9, 0, 505};
    Wave murmur = Crowd(p);
    Normalise(murmur, 1.0);
    // Break the murmur into many small talking voices.
    std::mt19937 rng(55);
    Wobble chatter(rng, 2.0, 6.0);
    for (size_t i = 0; i < murmur.size(); ++i) murmur[i] *= 0.7 + 0.3 * chatter(double(i) / RATE);
    Wave w = Silence(0.0);
    AddAt(w, Whistle(0.32, 3150, 506), 0.0, 1.0);
    AddAt(w, murmur, 0.2, 0.45);
    Normalise(w, 0.8);
    return w;
}

// 5: a corner, second kind: two short pips.
Wave CornerDoubleWhistle() {
    Wave w = Silence(0.0);
    AddAt(w, Whistle(0.13, 2900, 606), 0.0, 1.0);
    AddAt(w, Whistle(0.15, 2950, 607), 0.22, 1.0);
    Normalise(w, 0.8);
    return w;
}

// 6: a stand-in that the game never plays: a brief, quiet tick.
Wave Unused() {
    Wave w = Silence(0.05);
    for (size_t i = 0; i < w.size(); ++i) {
        double t = double(i) / RATE;
        w[i] = std::sin(2 * PI * 880 * t) * Envelope(t, 0.005, 0.05, 0.02);
    }
    Normalise(w, 0.05);
    return w;
}

// 7: a shot.
Wave Shot() {
    Wave w = Thud();
    Normalise(w, 0.9);
    return w;
}

// 8: the opening whistle: two short blasts and a long one.
Wave OpeningWhistle() {
    Wave w = Silence(0.0);
    AddAt(w, Whistle(0.16, 3000, 801), 0.0, 1.0);
    AddAt(w, Whistle(0.16, 3000, 802), 0.28, 1.0);
    AddAt(w, Whistle(0.95, 3000, 803), 0.56, 1.0);
    Normalise(w, 0.8);
    return w;
}

bool WriteWav(const std::string& path, const Wave& w) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "make_assets: cannot write %s\n", path.c_str());
        return false;
    }
    auto u32 = [f](uint32_t v) {
        unsigned char b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        std::fwrite(b, 1, 4, f);
    };
    auto u16 = [f](uint16_t v) {
        unsigned char b[2] = {uint8_t(v), uint8_t(v >> 8)};
        std::fwrite(b, 1, 2, f);
    };
    uint32_t data = static_cast<uint32_t>(w.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + data);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(RATE);
    u32(RATE * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(data);
    for (double s : w) {
        long v = std::lround(std::max(-1.0, std::min(1.0, s)) * 32767.0);
        u16(static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    bool ok = std::fclose(f) == 0;
    if (!ok) std::fprintf(stderr, "make_assets: cannot write %s\n", path.c_str());
    return ok;
}

// Runs the dat tool with a fixed argument list and waits for it.
bool RunDat(const std::string& tool, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(tool.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) {
        std::perror("make_assets: fork");
        return false;
    }
    if (pid == 0) {
        execvp(argv[0], argv.data());
        std::perror("make_assets: cannot run the dat tool");
        _exit(127);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            std::perror("make_assets: waitpid");
            return false;
        }
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "make_assets: %s failed\n", tool.c_str());
        return false;
    }
    return true;
}

struct SoundFile {
    const char* name; // sorts in object order, so the datafile keeps it either way
    Wave (*make)();
};

// The samples of trovak.dat, in object order.
const SoundFile kSounds[] = {
    {"s0_first_goal.wav", FirstGoalCheer},
    {"s1_goal.wav", GoalCheer},
    {"s2_groan.wav", Groan},
    {"s3_throw_in.wav", ThrowInWhistle},
    {"s4_corner_murmur.wav", CornerWhistleAndMurmur},
    {"s5_corner_pips.wav", CornerDoubleWhistle},
    {"s6_unused.wav", Unused},
    {"s7_shot.wav", Shot},
    {"s8_opening.wav", OpeningWhistle},
};
constexpr int kSoundCount = sizeof(kSounds) / sizeof(kSounds[0]);

bool MakeDir(const std::string& path) {
    if (mkdir(path.c_str(), 0755) == 0 || errno == EEXIST) return true;
    std::fprintf(stderr, "make_assets: cannot create %s\n", path.c_str());
    return false;
}

bool MakeSounds(const std::string& outdir, const std::string& dat_tool) {
    const std::string wavdir = outdir + "/wav";
    if (!MakeDir(wavdir)) return false;
    std::vector<std::string> args = {"-a", "-s1", "-t", "SAMP", "-n1", outdir + "/trovak.dat"};
    for (const SoundFile& s : kSounds) {
        std::string path = wavdir + "/" + s.name;
        if (!WriteWav(path, s.make())) return false;
        args.push_back(path);
    }
    // dat adds to an existing file, so start from nothing.
    const std::string datpath = outdir + "/trovak.dat";
    if (std::remove(datpath.c_str()) != 0 && errno != ENOENT) {
        std::fprintf(stderr, "make_assets: cannot replace %s\n", datpath.c_str());
        return false;
    }
    if (!RunDat(dat_tool, args)) return false;

    // Read it back the way the game does and check every object.
    DATAFILE* dat = load_datafile(datpath.c_str());
    if (!dat) {
        std::fprintf(stderr, "make_assets: %s does not load\n", datpath.c_str());
        return false;
    }
    bool ok = true;
    int count = 0;
    while (dat[count].type != DAT_END) ++count;
    if (count != kSoundCount) {
        std::fprintf(stderr, "make_assets: %s holds %d objects, not %d\n", datpath.c_str(), count, kSoundCount);
        ok = false;
    }
    for (int i = 0; ok && i < count; ++i) {
        const char* name = get_datafile_property(&dat[i], DAT_ID('N', 'A', 'M', 'E'));
        std::string want = kSounds[i].name;
        for (char& ch : want) ch = ch == '.' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (dat[i].type != DAT_SAMPLE || want != name) {
            std::fprintf(stderr, "make_assets: object %d of %s is %s, not the sample %s\n", i, datpath.c_str(), name,
                         want.c_str());
            ok = false;
        }
    }
    unload_datafile(dat);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: make_assets OUTDIR [DAT_TOOL]\n");
        return 2;
    }
    const std::string outdir = argv[1];
    const std::string dat_tool = argc == 3 ? argv[2] : "dat";
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "make_assets: cannot start Allegro\n");
        return 1;
    }
    set_color_depth(24);
    set_color_conversion(COLORCONV_NONE);
    if (!MakeDir(outdir)) return 1;

    const Kit home{{206, 32, 36}, {245, 245, 245}, {58, 38, 24}, {206, 32, 36}};
    const Kit away{{36, 84, 214}, {250, 214, 40}, {26, 22, 20}, {36, 84, 214}};
    bool ok = SavePcx(MakePitch(), outdir + "/pitch.pcx") && SavePcx(MakeBall(), outdir + "/ball.pcx") &&
              SavePcx(MakePlayer(home), outdir + "/player0.pcx") && SavePcx(MakePlayer(away), outdir + "/player1.pcx") &&
              MakeSounds(outdir, dat_tool);
    return ok ? 0 : 1;
}
