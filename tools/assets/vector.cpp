// The vector drawing's two outputs: supersampled RGBA pixels and an SVG document, from
// the one list of shapes, so the icon's pictures and its SVG agree. Called by icon.cpp.
#include "tools/assets/vector.h"

#include <cmath>
#include <cstdio>

#include "tools/assets/numbers.h"

namespace {

// Turns a Drawing into pixels by testing sample points against its shapes, and into SVG by writing
// an element for each. Inside and Element both read the numbers in v by position according to the
// kind, so a new kind or a changed order must go into both. Shapes are handled in list order in
// either output, later ones covering earlier ones. Clips and gradients are tied to shapes by
// index, which also forms their ids in the SVG.
bool Inside(const Shape& s, double x, double y) {
    const std::vector<double>& v = s.v;
    switch (s.kind) {
    case ShapeKind::ROUND_RECT: {
        // The distance beyond the rectangle shrunk by the radius, against the radius.
        double rx = v[4], hx = v[2] / 2 - rx, hy = v[3] / 2 - rx;
        // Zero while the point is level with the inner rectangle. For a 10 x 6 rectangle at the
        // origin with radius 2, hx is 3 and hy 1: the corner (10, 6) gives dx = dy = 2, and 8 > 4
        // puts it outside, while (10, 3) gives 2 and 0 and is inside.
        double dx = std::max(0.0, std::fabs(x - (v[0] + v[2] / 2)) - hx);
        double dy = std::max(0.0, std::fabs(y - (v[1] + v[3] / 2)) - hy);
        return dx * dx + dy * dy <= rx * rx;
    }
    case ShapeKind::CIRCLE:
        return std::hypot(x - v[0], y - v[1]) <= v[2];
    case ShapeKind::ELLIPSE: {
        double u = (x - v[0]) / v[2], w = (y - v[1]) / v[3];
        return u * u + w * w <= 1;
    }
    case ShapeKind::POLYGON: { // even-odd crossings of a ray toward +x
        bool in = false;
        size_t n = v.size() / 2;
        // j trails i by one and starts at the last vertex, which closes the polygon without
        // repeating its first point.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            double xi = v[2 * i], yi = v[2 * i + 1], xj = v[2 * j], yj = v[2 * j + 1];
            // The strict test on one side counts a vertex at exactly the ray's height once, and it
            // skips horizontal edges, whose yj - yi would be a zero divisor.
            if ((yi > y) != (yj > y) && x < xi + (y - yi) * (xj - xi) / (yj - yi)) in = !in;
        }
        return in;
    }
    case ShapeKind::LINE:
        return SegDist(x, y, v[0], v[1], v[2], v[3]) <= v[4] / 2;
    case ShapeKind::RING:
        // The width lies half inside and half outside the radius, as an SVG stroke does.
        return std::fabs(std::hypot(x - v[0], y - v[1]) - v[2]) <= v[3] / 2;
    }
    return false;
}

Rgb Colour(const Paint& p, double x, double y) {
    if (!p.gradient) return p.colour;
    // Clamping holds the outer colour beyond p.r, as an SVG gradient does by default. A gradient
    // needs a p.r above zero.
    return Mix(p.colour, p.outer, Clamp01(std::hypot(x - p.cx, y - p.cy) / p.r));
}

std::string Hex(const Rgb& c) {
    // Room for the hash, six digits and the terminator, which relies on each channel being clamped
    // to two hex digits.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", Clamp255(c.r), Clamp255(c.g), Clamp255(c.b));
    return buf;
}

std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    // The two decimals guarantee a point, where the stripping of zeros stops: 100.00 becomes 100.
    // and then 100, keeping its own zeros.
    if (s.back() == '.') s.pop_back();
    // A small negative such as -0.001 prints as -0.00 and is stripped to -0.
    return s == "-0" ? "0" : s;
}

// The element of one shape, without its paint.
std::string Element(const Shape& s) {
    // The tag is left open in each case, so that ToSvg can append paint and clip attributes before
    // closing it.
    const std::vector<double>& v = s.v;
    switch (s.kind) {
    case ShapeKind::ROUND_RECT:
        return "<rect x=\"" + Num(v[0]) + "\" y=\"" + Num(v[1]) + "\" width=\"" + Num(v[2]) + "\" height=\"" +
               Num(v[3]) + "\" rx=\"" + Num(v[4]) + "\"";
    case ShapeKind::CIRCLE:
        return "<circle cx=\"" + Num(v[0]) + "\" cy=\"" + Num(v[1]) + "\" r=\"" + Num(v[2]) + "\"";
    case ShapeKind::ELLIPSE:
        return "<ellipse cx=\"" + Num(v[0]) + "\" cy=\"" + Num(v[1]) + "\" rx=\"" + Num(v[2]) + "\" ry=\"" +
               Num(v[3]) + "\"";
    case ShapeKind::POLYGON: {
        std::string pts;
        for (size_t i = 0; i < v.size(); i += 2) pts += (i ? " " : "") + Num(v[i]) + "," + Num(v[i + 1]);
        return "<polygon points=\"" + pts + "\"";
    }
    case ShapeKind::LINE:
        return "<line x1=\"" + Num(v[0]) + "\" y1=\"" + Num(v[1]) + "\" x2=\"" + Num(v[2]) + "\" y2=\"" +
               Num(v[3]) + "\" stroke-width=\"" + Num(v[4]) + "\" stroke-linecap=\"round\"";
    case ShapeKind::RING:
        return "<circle cx=\"" + Num(v[0]) + "\" cy=\"" + Num(v[1]) + "\" r=\"" + Num(v[2]) +
               "\" fill=\"none\" stroke-width=\"" + Num(v[3]) + "\"";
    }
    return "";
}

} // namespace

std::vector<uint8_t> Rasterise(const Drawing& d, int pixels, int n) {
    // Starts as transparent black, so pixels that no shape touches need no colour written.
    std::vector<uint8_t> out(static_cast<size_t>(pixels) * pixels * 4, 0);
    const double unit = d.size / pixels;
    for (int py = 0; py < pixels; ++py)
        for (int px = 0; px < pixels; ++px) {
            double r = 0, g = 0, b = 0, a = 0; // premultiplied sums over the samples
            for (int sy = 0; sy < n; ++sy)
                for (int sx = 0; sx < n; ++sx) {
                    // Samples sit at the centres of an n x n grid: with n = 2 they lie at 0.25 and
                    // 0.75 of the pixel.
                    double x = (px + (sx + 0.5) / n) * unit, y = (py + (sy + 0.5) / n) * unit;
                    double cr = 0, cg = 0, cb = 0, ca = 0;
                    for (const Shape& s : d.shapes) {
                        if (!Inside(s, x, y) || (s.clip >= 0 && !Inside(d.clips[s.clip], x, y))) continue;
                        Rgb c = Colour(s.paint, x, y);
                        double o = s.paint.opacity;
                        // Lays the shape over what is already there, with colour kept multiplied
                        // by alpha. Red 200 at opacity 0.5 over nothing gives cr = 100 and ca =
                        // 0.5.
                        cr = c.r * o + cr * (1 - o);
                        cg = c.g * o + cg * (1 - o);
                        cb = c.b * o + cb * (1 - o);
                        ca = o + ca * (1 - o);
                    }
                    r += cr, g += cg, b += cb, a += ca;
                }
            uint8_t* p = &out[(static_cast<size_t>(py) * pixels + px) * 4];
            // Dividing by the summed alpha undoes the premultiplication, so a half-covered edge
            // keeps the shape's full colour and only its alpha drops. With no coverage there is
            // nothing to divide by.
            if (a > 0) {
                p[0] = static_cast<uint8_t>(Clamp255(r / a));
                p[1] = static_cast<uint8_t>(Clamp255(g / a));
                p[2] = static_cast<uint8_t>(Clamp255(b / a));
            }
            p[3] = static_cast<uint8_t>(Clamp255(a / (n * n) * 255));
        }
    return out;
}

std::string ToSvg(const Drawing& d) {
    const std::string size = Num(d.size);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + size + "\" height=\"" + size +
                      "\" viewBox=\"0 0 " + size + " " + size + "\">\n<defs>\n";
    for (size_t i = 0; i < d.clips.size(); ++i)
        svg += "<clipPath id=\"clip" + std::to_string(i) + "\">" + Element(d.clips[i]) + "/></clipPath>\n";
    for (size_t i = 0; i < d.shapes.size(); ++i) {
        const Paint& p = d.shapes[i].paint;
        if (!p.gradient) continue;
        // The user-space units make cx, cy and r drawing coordinates, as Colour takes them, and
        // not fractions of the shape's box.
        svg += "<radialGradient id=\"paint" + std::to_string(i) + "\" gradientUnits=\"userSpaceOnUse\" cx=\"" +
               Num(p.cx) + "\" cy=\"" + Num(p.cy) + "\" r=\"" + Num(p.r) + "\"><stop offset=\"0\" stop-color=\"" +
               Hex(p.colour) + "\"/><stop offset=\"1\" stop-color=\"" + Hex(p.outer) + "\"/></radialGradient>\n";
    }
    svg += "</defs>\n";
    for (size_t i = 0; i < d.shapes.size(); ++i) {
        const Shape& s = d.shapes[i];
        const std::string colour = s.paint.gradient ? "url(#paint" + std::to_string(i) + ")" : Hex(s.paint.colour);
        // Lines and rings take their colour as a stroke. A ring's element already carries
        // fill="none", so a second fill would repeat the attribute and break the XML.
        const bool stroked = s.kind == ShapeKind::LINE || s.kind == ShapeKind::RING;
        svg += Element(s) + (stroked ? " stroke=\"" : " fill=\"") + colour + "\"";
        if (s.paint.opacity < 1) svg += " opacity=\"" + Num(s.paint.opacity) + "\"";
        if (s.clip >= 0) svg += " clip-path=\"url(#clip" + std::to_string(s.clip) + ")\"";
        svg += "/>\n";
    }
    return svg + "</svg>\n";
}
