// The built-in home players: the idle one, which only takes the restarts, and the chaser,
// which plays the way a newcomer does (no A, no passes). Asked for every tick's keys by
// football-sim's headless platform and by the title menu's welcome match.
#include "control/bot.h"

#include "control/queries.h"
#include "core/field.h"
#include "core/platform.h"
#include "core/match.h"
#include "core/players.h"

namespace {

constexpr int Bit(GameKey k) { return 1 << k; }

const int SHOT_RANGE = 350; // the chaser shoots this near the centre of the right goal
const int SLACK = 2;        // closer than this on an axis, he does not run along it

bool HomeRestart(int kind) {
    return kind == KICKOFF_HOME || kind == GOALKICK_HOME || kind == CORNER_HOME || kind == THROWIN_HOME;
}

// The arrows that run a player standing at (px, py) toward (tx, ty).
int Toward(int px, int py, int tx, int ty) {
    int keys = 0;
    if (tx - px > SLACK) keys |= Bit(GAME_RIGHT);
    if (tx - px < -SLACK) keys |= Bit(GAME_LEFT);
    if (ty - py > SLACK) keys |= Bit(GAME_DOWN);
    if (ty - py < -SLACK) keys |= Bit(GAME_UP);
    return keys;
}

int ChaserInPlay(const Match& s) {
    const int holder = s.mic.GetPlayer();
    const HPlayer& me = s.hraci[s.controlled];
    if (IsHome(holder)) { // his own ball: at the goal, and shoot once near enough
        const int gx = GOAL_LINE_RIGHT, gy = (GOAL_MOUTH_TOP + GOAL_MOUTH_BOTTOM) / 2;
        int keys = Toward(s.mic.GetX(), s.mic.GetY(), gx, gy);
        if (vzdalenost(s, holder, gx, gy) <= SHOT_RANGE) keys |= Bit(GAME_D);
        return keys;
    }
    // A free ball or the away team's: the player nearest it takes over, then runs at it,
    // his figure's middle on the ball's.
    if (nejblizsi(s, 0, holder) != s.controlled) return Bit(GAME_S);
    const int ball_mid = s.mic.GetW() / 2;
    int keys = Toward(me.GetX() + me.GetW() / 2, me.GetY() + me.GetH() / 2, s.mic.GetX() + ball_mid,
                      s.mic.GetY() + ball_mid);
    if (IsAway(holder) && IsHome(u_mice(s, holder))) keys |= Bit(GAME_D); // within reach: tackle
    return keys;
}

} // namespace

bool BotByName(const std::string& name, BotKind& out) {
    if (name == "idle") out = BotKind::Idle;
    else if (name == "chaser") out = BotKind::Chaser;
    else return false;
    return true;
}

int BotKeys(BotKind bot, Moment moment, const Match* s, int held) {
    switch (moment) {
    case Moment::Restart:
        // Before Play has handed its state over, the wait is the opening kick-off's.
        return !s || HomeRestart(s->restart) ? Bit(GAME_S) : 0;
    case Moment::KeyWait:
        // A key not held the tick before: a fresh press. A changes nothing in play.
        return held & Bit(GAME_A) ? Bit(GAME_RIGHT) : Bit(GAME_A);
    case Moment::Play:
        break;
    }
    if (bot == BotKind::Chaser && s) return ChaserInPlay(*s);
    return 0;
}
