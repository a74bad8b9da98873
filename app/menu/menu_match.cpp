// A match from the title menu: the ball and the players as a fresh start has them, a seed
// of its own, the game's recording around it, Esc heard in every wait, and its end.
#include "app/menu/menu_match.h"

#include <cstdlib>
#include <ctime>

#include "app/allegro_platform.h"
#include "app/full_time.h"
#include "app/instant_replay.h"
#include "app/picture_ring.h"
#include "app/prompts.h"
#include "app/recording.h"
#include "core/players.h"
#include "core/sounds.h"
#include "figures/figures_platform.h"
#include "match/play.h"
#include "replay/forwarding_platform.h"

namespace {

// Thrown out of a wait when Esc is held there: the match is left for the menu.
struct MatchLeft {};

// Under the recording, so that the wait Esc ends is recorded as any other.
class LeavingPlatform : public ForwardingPlatform {
public:
    using ForwardingPlatform::ForwardingPlatform;
    void Idle(bool waiting) override {
        inner.Idle(waiting);
        if (waiting && inner.Key(GAME_ESC)) throw MatchLeft{};
    }
};

} // namespace

void FreshMatchObjects() {
    mic.SetReal(0, 0, 0, 0);
    mic.SetFrame(0);
    mic.SetPlayer(0);
    for (HPlayer& p : hraci) {
        p.SetXY(0, 0);
        p.GO(0, 0, 0); // facing east
    }
}

MenuMatchEnd PlayFromMenu(const Options& command_line, const MatchOptions& settings) {
    Options options = command_line;
    options.match = settings;
    FreshMatchObjects();
    FullTimeForgotten();
    ShownFrames() = PictureRing(); // R shows nothing of the match before
    const unsigned seed = static_cast<unsigned>(std::time(nullptr));
    srandom(seed);
    platform = &GamePlatform();
    PlaySound(SND_OPENING, 1000);
    LeavingPlatform leaving(GamePlatform());
    FiguresPlatform figures(leaving); // it reads only: the recording records the same match
    platform = &StartRecording(figures, options, seed);
    MatchEnd end;
    try {
        end = Play(options.match);
    } catch (const MatchLeft&) {
    }
    platform = &GamePlatform();
    FinishRecording(end.full_time ? "full time" : "esc");
    if (end.full_time) FullTime(end);
    PromptsCleared();
    return {end.full_time, figures.Figures(), LastRecording()};
}
