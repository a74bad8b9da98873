// The field's lines in field coordinates and the pitch picture's margin around them.
// Read by the out-of-play rules, the renderer and the asset generator that paints them.
#pragma once

// x runs from the left goal line to the right one, y from the top touchline down to the
// bottom one; the lines themselves are in play.
constexpr int GOAL_LINE_LEFT = 0;
constexpr int GOAL_LINE_RIGHT = 1280;
constexpr int TOUCHLINE_TOP = 0;
constexpr int TOUCHLINE_BOTTOM = 640;

// On the field, its lines included: the ball past none of them is in play.
constexpr bool OnField(double x, double y) {
    return x >= GOAL_LINE_LEFT && x <= GOAL_LINE_RIGHT && y >= TOUCHLINE_TOP && y <= TOUCHLINE_BOTTOM;
}

// The goal mouth on each goal line, both ends included.
constexpr int GOAL_MOUTH_TOP = 241;
constexpr int GOAL_MOUTH_BOTTOM = 399;

// The pitch picture is the field with this margin of grass on every side, so field
// point (x, y) is picture pixel (x + PITCH_MARGIN, y + PITCH_MARGIN).
constexpr int PITCH_MARGIN = 40;
