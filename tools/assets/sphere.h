// The football's geometry: 3-vectors, turns about the x and y axes, and the twelve
// pentagon centres of its panels. Used by the ball sprite and the icon's ball.
#pragma once

#include <cmath>
#include <vector>

struct Vec3 {
    double x, y, z;
};

inline Vec3 Norm(Vec3 v) {
    double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / l, v.y / l, v.z / l};
}

inline double Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The twelve pentagon centres of a football: the vertices of an icosahedron.
inline std::vector<Vec3> PanelCentres() {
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

inline Vec3 RotateY(const Vec3& v, double a) {
    return {v.x * std::cos(a) + v.z * std::sin(a), v.y, -v.x * std::sin(a) + v.z * std::cos(a)};
}

inline Vec3 RotateX(const Vec3& v, double a) {
    return {v.x, v.y * std::cos(a) - v.z * std::sin(a), v.y * std::sin(a) + v.z * std::cos(a)};
}
