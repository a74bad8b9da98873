// A match from the title menu: the ball and the players as a fresh start has them, a seed
// of its own, the game's recording around it, Esc heard in every wait, and its end; an
// online match likewise, through the online match's own path.
#include "app/menu/menu_match.h"

#include <cstdlib>
#include <ctime>

#include "app/screen/allegro_platform.h"
#include "app/screen/full_time.h"
#include "app/screen/instant_replay.h"
#include "app/menu/title_menu.h"
#include "app/online/online_match.h"
#include "app/overlays/overlays.h"
#include "app/screen/picture_ring.h"
#include "app/screen/pause.h"
#include "app/screen/prompts.h"
#include "app/recordings/recording.h"
#include "app/window/present.h"
#include "core/players.h"
#include "core/sounds.h"
#include "match/play.h"

namespace {

// A match begins: no full time or instant replay left of the last.
void Begin() {
    FullTimeForgotten();
    ShownFrames() = PictureRing(); // R shows nothing of the match before
    GamePlatform().PlaySample(SND_OPENING, 1000);
}

// What the card says while the other side is sought.
Lines SeekingCard(const Seeking& s, const MatchOptions& match) {
    Lines lines = {Words(s.hosting ? "HOST ONLINE" : "JOIN", Ink::Yellow, 2), Words(" ")};
    if (s.hosting) {
        lines.push_back(Words("Waiting for a player to join on " + s.where, Ink::Yellow));
        lines.push_back(Words(" "));
        if (s.addresses.empty()) {
            lines.push_back(Words("No network found: only a game on this machine can join"));
        } else {
            lines.push_back(Words("Give a friend this machine's address and port:"));
            for (size_t i = 0; i < s.addresses.size() && i < 3; i++) // as many as the card holds
                lines.push_back(Words(s.addresses[i], Ink::Yellow));
        }
        lines.push_back(Words(" "));
        lines.push_back(Words("You play at home; the match: " + std::string(LevelName(match.level)) + ", " +
                              LengthName(match.minutes)));
    } else {
        lines.push_back(Words("Joining " + s.where + " ...", Ink::Yellow));
        lines.push_back(Words(" "));
        lines.push_back(Words("You play away; the host's settings hold"));
        lines.push_back(Words(" "));
        lines.push_back(Words("No answer yet: giving up in " + std::to_string(s.seconds_left) + " s"));
    }
    lines.push_back(Words(" "));
    lines.push_back(Words("Esc: back", Ink::Grey));
    return lines;
}

// A match from the menu is over: its recording finished, its full time heard, its prompts
// gone; how it went (online: why the other side or the network ended it, or "").
MenuMatchEnd Ended(const MatchEnd& end, const MatchFigures& figures, const std::string& ended_why = "") {
    FinishRecording(end.full_time ? "full time" : "esc");
    if (end.full_time) FullTime(end, FULL_TIME_SCREEN_WAIT_MS);
    PromptsCleared();
    return {end.full_time, figures, LastRecording(), ended_why};
}

} // namespace

MenuMatchEnd PlayFromMenu(const Options& command_line, const MatchOptions& settings) {
    Options options = command_line;
    options.match = settings;
    const unsigned seed = static_cast<unsigned>(std::time(nullptr));
    Begin();
    Session& session = StartRecording(GamePlatform(), {options.record, options.trace, options.match, seed, true, TakePausedMilliseconds});
    PromptsForMenuMatch(true);
    const MatchEnd end = session.Play(options.match, seed);
    PromptsForMenuMatch(false);
    return Ended(end, session.Figures());
}

WatchOutcome WatchOnlineFromMenu(const std::string& host, int port) {
    Begin();
    const auto show = [](const std::string& line) {
        if (line.empty() ? HideOverlay(Overlay::Menu)
                         : ShowOverlay(Overlay::Menu, {Words("WATCH ONLINE", Ink::Yellow, 2), Words(" "),
                                                       Words(line, Ink::Yellow), Words(" "), Words("Esc: back", Ink::Grey)}))
            Present();
    };
    const WatchOutcome outcome = WatchOnlineMatch(host, port, show);
    HideOverlay(Overlay::Menu);
    PromptsCleared();
    return outcome;
}

bool PlayOnlineFromMenu(const Options& options, MenuMatchEnd& end, std::string& why) {
    Begin();
    const auto show = [&options](const Seeking& s) {
        if (s.where.empty() ? HideOverlay(Overlay::Menu) : ShowOverlay(Overlay::Menu, SeekingCard(s, options.match)))
            Present();
    };
    const OnlineOutcome outcome = PlayOnlineMatch(options, static_cast<unsigned>(std::time(nullptr)), show);
    HideOverlay(Overlay::Menu);
    if (!outcome.played) {
        why = outcome.why;
        return false;
    }
    end = Ended(outcome.end, outcome.figures, outcome.ended_why); // its going was said and finished
    return true;
}
