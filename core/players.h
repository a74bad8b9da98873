// The ball and the players: the two game objects of the match, and loading their home
// positions. The whole match places, moves and kicks them through these methods; they are
// plain values inside the match (core/match.h). The view keeps their pictures
// (view/sprites.h) and draws them.
#pragma once

class MatchRandom;

// HBall: the one ball, `mic`. Position to fractions of a pixel, velocity, holder and
// which of its two pictures shows (it flickers now and then).
class HBall {
public:
    HBall();
    int GetX() const { return static_cast<int>(x); } // truncated toward zero
    int GetY() const { return static_cast<int>(y); }
    void SetX(int v) { x = v; }
    void SetY(int v) { y = v; }
    int GetW() const { return w; } // the touch box: the picture's size, 11 by 11
    int GetH() const { return h; }
    int GetPlayer() const { return player; }
    void SetPlayer(int p) { player = p; }
    void Clear() { vx = 0; vy = 0; }
    void GoTo(int tx, int ty, int shot);
    // The ball's one motion step, taken once per drawn frame; returns its picture (0 or 1).
    int GetNext(MatchRandom& rng);
    // The view's loading puts its picture's size here as the touch box.
    void SetSize(int nw, int nh) { w = nw; h = nh; }

    // The unrounded motion, for tests and the headless runner's trace.
    double RealX() const { return x; }
    double RealY() const { return y; }
    double VX() const { return vx; }
    double VY() const { return vy; }
    int Frame() const { return frame; }
    void SetReal(double nx, double ny, double nvx, double nvy) { x = nx; y = ny; vx = nvx; vy = nvy; }
    void SetFrame(int f) { frame = f; }

private:
    double x, y;
    double vx, vy;
    int frame;
    int player;
    int w = 11, h = 11;
};

// HPlayer: one of the 22 players, `hraci`. Position, facing (direction code 0..7,
// counter-clockwise from east), home position and the touch box of his picture.
class HPlayer {
public:
    HPlayer();
    int GetX() const { return x; }
    int GetY() const { return y; }
    void SetX(int v) { x = v; }
    void SetY(int v) { y = v; }
    void SetXY(int nx, int ny) { x = nx; y = ny; }
    int GetGO() const { return go; }
    void GO(int code, int dx, int dy) { go = code; x += dx; y += dy; }
    int GetDefX() const { return def_x; }
    int GetDefY() const { return def_y; }
    void SetDefXY(int dx, int dy) { def_x = dx; def_y = dy; }
    void SetDef() { x = def_x; y = def_y; }
    int GetW() const { return w; } // the touch box: his picture's size, 0 before it is loaded
    int GetH() const { return h; }
    // The view's loading puts his picture's size here as the touch box.
    void SetSize(int nw, int nh) { w = nw; h = nh; }

private:
    int x, y;
    int go;
    int def_x, def_y;
    int w = 0, h = 0;
};

// The line-up every match starts from: the home positions ("players.txt") and the touch
// boxes (the pictures' sizes), filled at start-up by LoadHomePositions and the view.
struct LineUp {
    HBall mic;
    HPlayer hraci[22];
};
LineUp& StartingLineUp();

// The two teams by player index: 0 to 10 the home team, 11 to 21 the away team; -1 (no
// player, a free ball) is on neither.
inline bool IsHome(int i) { return i >= 0 && i <= 10; }
inline bool IsAway(int i) { return i >= 11 && i <= 21; }
inline int TeamOf(int i) { return IsHome(i) ? 0 : IsAway(i) ? 1 : -1; } // -1 for none

// The pictures' files in the data folder: the ball's two frames, and the team's figure
// facing east, the home team's for team 0 and the away team's for any other.
constexpr const char* BALL_PICTURE = "ball.pcx";
constexpr const char* TeamPicture(int team) { return team == 0 ? "player0.pcx" : "player1.pcx"; }

void LoadHomePositions(const char* path); // "players.txt"
