// The sprites: the ball's two frames and the figure of a player in each team's kit,
// supersampled inside and hard-edged against the mask. Called by main.
#include "tools/assets/sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "tools/assets/numbers.h"
#include "tools/assets/sphere.h"

const Kit HOME_KIT{{206, 32, 36}, {245, 245, 245}, {58, 38, 24}, {206, 32, 36}};
const Kit AWAY_KIT{{36, 84, 214}, {250, 214, 40}, {26, 22, 20}, {36, 84, 214}};

namespace {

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

} // namespace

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

