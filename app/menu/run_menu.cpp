// The title menu's loop: the settings read once, the title shown until a row is chosen,
// then that row's match or screen, and the title again (saying why, when a host or a join
// played no match).
#include "app/menu/run_menu.h"

#include <allegro.h>

#include <functional>

#include "app/screen/help_card.h"
#include "app/keys/gamepad.h"
#include "app/system/exit.h"
#include "app/menu/full_time_screen.h"
#include "app/menu/join_screen.h"
#include "app/menu/keys_screen.h"
#include "app/menu/menu_match.h"
#include "app/menu/notice_card.h"
#include "app/menu/pictures_folder.h"
#include "app/menu/replays_screen.h"
#include "app/menu/settings.h"
#include "app/menu/title_menu.h"
#include "app/overlays/overlays.h"
#include "app/window/present.h"
#include "app/screen/prompts.h"
#include "app/video/video_export.h"
#include "app/watch/watch_recording.h"

namespace {

// Reads the chosen recording to play it: "" when it can be, else why not, `refused` when it
// was read whole but this game will not play it (other data files, more keys).
std::string ReadToPlay(const ListedReplay& r, Recording& rec, bool& refused) {
    const ReadResult read = ReadRecordingFile(r.path.c_str(), rec);
    if (read.problem != ReadProblem::None && read.problem != ReadProblem::EndsEarly) return read.message;
    const std::string why = CannotPlay(rec, false);
    refused = !why.empty();
    return why;
}

// Watches the chosen recording; what is to be said under the list afterwards.
std::string Watch(const ListedReplay& r) {
    Recording rec;
    bool refused = false;
    const std::string why = ReadToPlay(r, rec, refused);
    if (!why.empty()) return (refused ? "It cannot be played here: " : "It cannot be played: ") + why;
    ReplayOutcome o;
    const bool seen = WatchInWindow(rec, o);
    PromptsCleared();
    return seen && o.kind != ReplayOutcome::COMPLETE ? o.message : "";
}

// The video's progress over the menu: what is being done and a bar; Esc cancels. The
// window is drawn again each time.
bool ShowProgress(const char* doing, double done) {
    bool go = true;
    while (keypressed())
        if ((readkey() >> 8) == KEY_ESC) go = false;
    const int kBar = 40, full = static_cast<int>(done * kBar + 0.5);
    const std::string bar = "[" + std::string(full, '#') + std::string(kBar - full, '.') + "] " +
                            std::to_string(static_cast<int>(done * 100 + 0.5)) + "%";
    ShowOverlay(Overlay::Menu, {Words("VIDEO OF THE GOALS", Ink::Yellow, 2), Words(" "), Words(std::string(doing) + "..."),
                                Words(bar, Ink::Yellow), Words(" "), Words("Esc: cancel", Ink::Grey)});
    Present();
    return go;
}

// Writes the video of its goals into the pictures folder; where it went, or why not.
std::string Video(const ListedReplay& r) {
    const std::string folder = PicturesFolder();
    if (folder.empty()) return "No video: no pictures folder and no home folder to write in";
    Recording rec;
    bool refused = false;
    const std::string why = ReadToPlay(r, rec, refused);
    if (!why.empty()) return "No video: " + why;
    const std::string stem = r.name.substr(0, r.name.find('.'));
    const std::string path = folder + "/football-goals-" + stem + ".mp4";
    std::string said;
    VideoSink video;
    const int status = WriteReplayClip(rec, r.path.c_str(), path, true, video, ShowProgress, said);
    if (status == 0) return "Video written: " + path;
    if (status == 4) return "Video written: " + path + " (" + said + ")";
    if (said == kCancelled) return "Video cancelled: nothing written";
    return "No video: " + said;
}

// Watches the goals of the match just played, from its recording; Esc ends it early.
void WatchGoals(const std::string& path) {
    Recording rec;
    const ReadResult read = ReadRecordingFile(path.c_str(), rec);
    if (read.problem != ReadProblem::None || !CannotPlay(rec, false).empty()) return;
    ReplayOutcome o;
    WatchInWindow(rec, o, true);
    PromptsCleared();
}

// After a match played to its whistle: the full-time screen says how it went and offers its
// goals, as often as asked, then another match (where `again`) or the menu.
FullTimeChoice AfterFullTime(const MenuMatchEnd& end, bool again) {
    FullTimeChoice choice;
    while ((choice = ShowFullTimeScreen(end.figures, !end.recording.empty(), again)) == FullTimeChoice::WatchGoals)
        WatchGoals(end.recording);
    return choice;
}

// A newcomer who has opened the help card needs the kick-off's key strip no more.
void HelpCardFound(OnlineSettings& remembered) {
    if (!HelpCardOpened() || remembered.key_strip == 0) return;
    remembered.key_strip = 0;
    SaveKeyStrip(0);
}

// Matches with the title's settings until the menu is chosen; a newcomer's first ones
// name the keys at the kick-off.
void Matches(const Options& options, const MatchOptions& settings, OnlineSettings& remembered) {
    for (;;) {
        ShowKeyStrip(remembered.key_strip > 0);
        const MenuMatchEnd end = PlayFromMenu(options, settings);
        ShowKeyStrip(false);
        HelpCardFound(remembered);
        if (remembered.key_strip > 0) SaveKeyStrip(--remembered.key_strip);
        if (!end.full_time) return; // left by Esc: back to the menu at once
        if (AfterFullTime(end, true) == FullTimeChoice::Menu) return;
    }
}

// After an online match: why the other side or the network ended it, on a card; no Play
// again, the other player has his own menu.
void AfterOnline(const MenuMatchEnd& end) {
    if (!end.ended_why.empty()) ShowNotice("MATCH OVER", end.ended_why);
    if (end.full_time) AfterFullTime(end, false);
}

// Hosts on settings.conf's port with the title's settings; why no match was played, to be
// said under the rows ("" when one was, or the player gave up the wait).
std::string Host(const Options& command_line, const MatchOptions& settings, int port) {
    Options options = command_line;
    options.host = true;
    options.port = port;
    options.match = settings;
    options.match.players = 2; // the other player has the away team
    MenuMatchEnd end;
    std::string why;
    if (!PlayOnlineFromMenu(options, end, why)) return why.empty() ? "" : "Not hosted: " + why;
    AfterOnline(end);
    return "";
}

// The host's address typed (for Join, or to watch), kept in settings.conf, then `go` there:
// true when it is done; else back to the address, saying `why`, until Esc.
using GoToHost = std::function<bool(const std::string& host, int port, std::string& why)>;
void TypeAddress(bool to_watch, const MatchOptions& settings, OnlineSettings& online, const GoToHost& go) {
    JoinScreen screen(online.join, to_watch);
    for (;;) {
        ShowBehind(screen);
        if (!screen.Chosen()) return;
        online.join = screen.Address();
        SaveSettings(settings, &online.join);
        std::string why;
        if (go(screen.Host(), screen.Port(), why)) return;
        screen.Reopen(why);
    }
}

// The Join row: the address typed, then the host's match; a join that played none comes
// back to the address, saying why, until Esc.
void Join(const Options& command_line, const MatchOptions& settings, OnlineSettings& online) {
    TypeAddress(false, settings, online, [&](const std::string& host, int port, std::string& why) {
        Options options = command_line;
        options.join = host;
        options.port = port;
        options.match.players = 2; // the host's match, whatever the title's settings
        MenuMatchEnd end;
        if (PlayOnlineFromMenu(options, end, why)) return AfterOnline(end), true;
        if (!why.empty()) why = "Not joined: " + why;
        return false;
    });
}

// The Watch online row: the address typed (on Join's screen, kept as Join's), then the
// host's match shown; how it ended, or why the host let this viewer go, on a card. A viewer
// that saw no match comes back to the address, saying why, until Esc.
void WatchOnlineRow(const MatchOptions& settings, OnlineSettings& online) {
    TypeAddress(true, settings, online, [](const std::string& host, int port, std::string& why) {
        const WatchOutcome outcome = WatchOnlineFromMenu(host, port);
        if (!outcome.watched) {
            if (!outcome.why.empty()) why = "Not watched: " + outcome.why;
            return false;
        }
        if (!outcome.ended.empty()) ShowNotice("MATCH OVER", outcome.ended);
        return true;
    });
}

void Replays() {
    ReplaysScreen screen(ListReplays());
    for (;;) {
        ShowBehind(screen);
        std::string said;
        switch (screen.Chosen()) {
        case ReplaysScreen::Choice::Watch:
            said = Watch(screen.Selected());
            break;
        case ReplaysScreen::Choice::Video:
            said = Video(screen.Selected());
            break;
        default:
            return;
        }
        screen.Reopen(ListReplays(), said);
    }
}

} // namespace

void RunMenu(const Options& options) {
    OnlineSettings online;
    TitleMenu title(LoadSettings(&online));
    std::string said; // under the rows: why the last choice played no match
    for (;;) {
        title.Reopen(said);
        said.clear();
        ShowBehind(title);
        HelpCardFound(online);
        switch (title.Chosen()) {
        case TitleRow::Play:
            SaveSettings(title.Settings());
            GamePad().SetPlayer(title.Settings().players); // player 1 keeps the keyboard
            Matches(options, title.Settings(), online);
            GamePad().SetPlayer(1);
            break;
        case TitleRow::HostOnline:
            SaveSettings(title.Settings());
            said = Host(options, title.Settings(), online.port);
            break;
        case TitleRow::Join:
            Join(options, title.Settings(), online);
            break;
        case TitleRow::WatchOnline:
            WatchOnlineRow(title.Settings(), online);
            break;
        case TitleRow::Replays:
            Replays();
            break;
        case TitleRow::Keys: {
            KeysScreen keys(num_joysticks > 0);
            ShowBehind(keys);
            break;
        }
        case TitleRow::Quit:
            Exit(0);
        default:
            break;
        }
    }
}
