// The game's icon, drawn once as vector shapes: a patch of the striped pitch with the
// halfway line and centre circle, and a ball on the centre spot. Called by main.
#include "tools/assets/icon.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assets/image_files.h"
#include "tools/assets/numbers.h"
#include "tools/assets/pitch.h"
#include "tools/assets/sphere.h"
#include "tools/assets/vector.h"

namespace {

constexpr double SIZE = 256;            // the drawing's units; the 256-pixel PNG is 1:1
constexpr double BALL_X = 128, BALL_Y = 124, BALL_R = 70;
constexpr int WINDOW_ICON_PIXELS = 64;

// The grass and the lines take the pitch's colours (pitch.h); these shades are the icon's own.
const Rgb BORDER{30, 78, 28}, SHADOW{18, 46, 16};
const Rgb LEATHER{255, 255, 252}, LEATHER_SHADE{182, 186, 194}, PANEL{74, 74, 84}, PANEL_SHADE{18, 18, 22};

Vec3 Lerp(const Vec3& a, const Vec3& b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// Turned so that one pentagon faces the viewer, then tipped a little toward the light.
Vec3 Turn(const Vec3& v) {
    const double golden = (1 + std::sqrt(5.0)) / 2;
    return RotateY(RotateX(RotateX(v, std::atan(1 / golden)), -0.32), 0.38);
}

// A point of the ball's surface on the icon. A point on the far side is folded out past
// the rim, so a panel going round the ball is cut by the rim's clip where it disappears.
void Project(const Vec3& p, std::vector<double>& out) {
    double r = std::hypot(p.x, p.y);
    double k = p.z >= 0 || r < 1e-9 ? 1.0 : (2 - r) / r;
    out.push_back(BALL_X + BALL_R * p.x * k);
    out.push_back(BALL_Y + BALL_R * p.y * k);
}

// The ball as a truncated icosahedron: a black pentagon round each vertex of an
// icosahedron, the seams between white hexagons along its edges.
void AddBall(Drawing& d, int clip) {
    std::vector<Vec3> ico = PanelCentres();
    for (Vec3& v : ico) v = Turn(v);
    auto neighbours = [&](size_t i, size_t j) {
        double dx = ico[i].x - ico[j].x, dy = ico[i].y - ico[j].y, dz = ico[i].z - ico[j].z;
        return i != j && dx * dx + dy * dy + dz * dz < 1.2; // edges are 1.05 long, the next 1.7
    };
    Paint panel{PANEL, 1.0, true, BALL_X - 0.4 * BALL_R, BALL_Y - 0.45 * BALL_R, 1.7 * BALL_R, PANEL_SHADE};
    Paint seam{{92, 96, 104}, 0.55};
    // The seams between two hexagons: the middle third of each edge, under the panels.
    for (size_t i = 0; i < ico.size(); ++i)
        for (size_t j = i + 1; j < ico.size(); ++j) {
            if (!neighbours(i, j) || (ico[i].z < 0 && ico[j].z < 0)) continue;
            Shape line{ShapeKind::LINE, {}, seam, clip};
            Project(Norm(Lerp(ico[i], ico[j], 1 / 3.0)), line.v);
            Project(Norm(Lerp(ico[i], ico[j], 2 / 3.0)), line.v);
            line.v.push_back(3.0);
            d.shapes.push_back(line);
        }
    for (size_t i = 0; i < ico.size(); ++i) {
        if (ico[i].z < -0.4) continue; // wholly behind the ball
        // The pentagon's corners, a third of the way along each edge, in turn round it.
        std::vector<Vec3> corners;
        for (size_t j = 0; j < ico.size(); ++j)
            if (neighbours(i, j)) corners.push_back(Norm(Lerp(ico[i], ico[j], 1 / 3.0)));
        const Vec3 c = ico[i];
        Vec3 e1 = Norm({corners[0].x - c.x, corners[0].y - c.y, corners[0].z - c.z});
        Vec3 e2{c.y * e1.z - c.z * e1.y, c.z * e1.x - c.x * e1.z, c.x * e1.y - c.y * e1.x};
        auto angle = [&](const Vec3& p) {
            Vec3 q{p.x - c.x, p.y - c.y, p.z - c.z};
            return std::atan2(Dot(q, e2), Dot(q, e1));
        };
        std::sort(corners.begin(), corners.end(), [&](const Vec3& a, const Vec3& b) { return angle(a) < angle(b); });
        Shape pentagon{ShapeKind::POLYGON, {}, panel, clip};
        for (const Vec3& p : corners) Project(p, pentagon.v);
        d.shapes.push_back(pentagon);
    }
}

Drawing Icon() {
    Drawing d{SIZE, {}, {}};
    // The patch of pitch: a dark rim, the turf inside it clipped to its rounded square.
    d.clips.push_back({ShapeKind::ROUND_RECT, {14, 14, 228, 228, 36}, {}});
    d.shapes.push_back({ShapeKind::ROUND_RECT, {6, 6, 244, 244, 44}, {BORDER}});
    // Mown stripes 32 wide, the light one starting at the halfway line as on the pitch.
    for (double x = 0; x < SIZE; x += 32) {
        bool light = static_cast<int>(std::floor((x - BALL_X) / 32)) % 2 == 0;
        d.shapes.push_back({ShapeKind::POLYGON, {x, 0, x + 32, 0, x + 32, SIZE, x, SIZE},
                            {light ? GRASS_LIGHT : GRASS_DARK}, 0});
    }
    d.shapes.push_back({ShapeKind::LINE, {BALL_X, 0, BALL_X, SIZE, 9}, {LINE_PAINT}, 0});
    d.shapes.push_back({ShapeKind::RING, {BALL_X, BALL_Y, 100, 9}, {LINE_PAINT}, 0});
    // The ball's shadow on the grass, then the ball: lit leather, panels, seams, rim.
    d.shapes.push_back({ShapeKind::ELLIPSE, {BALL_X + 12, BALL_Y + 16, BALL_R, BALL_R * 0.92}, {SHADOW, 0.45}, 0});
    d.clips.push_back({ShapeKind::CIRCLE, {BALL_X, BALL_Y, BALL_R}, {}});
    const int ball_clip = 1;
    d.shapes.push_back({ShapeKind::CIRCLE,
                        {BALL_X, BALL_Y, BALL_R},
                        {LEATHER, 1.0, true, BALL_X - 0.4 * BALL_R, BALL_Y - 0.45 * BALL_R, 1.7 * BALL_R, LEATHER_SHADE}});
    AddBall(d, ball_clip);
    d.shapes.push_back({ShapeKind::RING, {BALL_X, BALL_Y, BALL_R, 4.5}, {{26, 30, 28}}});
    return d;
}

// Small pictures take more samples a pixel, so their edges stay smooth; a picture of a
// given size is the same wherever it is used.
std::vector<uint8_t> Pixels(const Drawing& icon, int px) { return Rasterise(icon, px, px <= 64 ? 8 : 4); }

} // namespace

bool WriteIcons(const std::string& dir) {
    const Drawing icon = Icon();
    if (!WriteFile(dir + "/football.svg", ToSvg(icon))) return false;
    for (int px : ICON_SIZES)
        if (!WritePng(dir + "/football-" + std::to_string(px) + ".png", Pixels(icon, px), px, px)) return false;
    return true;
}

bool WriteWindowIcon(const std::string& path) {
    const int px = WINDOW_ICON_PIXELS;
    return WriteXpm(path, "football_icon_xpm", Pixels(Icon(), px), px, px);
}

bool WriteWindowIconArgb(const std::string& path) {
    const Drawing icon = Icon();
    std::vector<SizedPicture> pictures;
    for (int px : WINDOW_ICON_SIZES) pictures.push_back({px, Pixels(icon, px)});
    return WriteArgbArray(path, "football_icon_argb", pictures);
}
