// A test hook of football-sim alone (the game has none): with FOOTBALL_SIM_ASTRAY_AFTER=N
// in its environment, the home keeper is moved one pixel down as frame N ends, so that this
// side's match really leaves the other side's and the state hashes of an online match
// differ at the next hundredth frame. The session calls it first as each frame ends, so
// that the trace, the recording and the key exchange all see the moved keeper.
#pragma once

struct Match;

class AstrayHook {
public:
    // `after`: the frame after which the keeper moves; 0: never (no hook).
    explicit AstrayHook(long after) : after(after) {}
    void operator()(const Match& s);

    // The frame from the environment's FOOTBALL_SIM_ASTRAY_AFTER, 0 without it; a value
    // that is no whole number from 1 to 1000000000 ends football-sim with status 2.
    static long FromEnvironment();

private:
    long after;
    long frames = 0;
};
