// The title menu's rows: Play, Players 1 / 2, Level beginner / easy / normal, Length 3 / 5 /
// 10 / 20 / 45 / 90 minutes / no limit, Host online, Join, Watch online, Replays, Keys, Quit. Up and Down
// move, Left and Right change a value, Enter chooses, Esc quits; a line under the rows says
// why the last choice came to nothing. Shown by the menu's loop over the welcome match.
#pragma once
#include "app/menu/menu_screen.h"
#include "core/match_options.h"

enum class TitleRow { Play, Players, Level, Length, HostOnline, Join, WatchOnline, Replays, Keys, Quit, Count };

class TitleMenu : public MenuScreen {
public:
    explicit TitleMenu(const MatchOptions& settings) : settings(settings) {}
    Lines Text() const override;
    bool Pressed(int scancode) override;

    const MatchOptions& Settings() const { return settings; }
    TitleRow Row() const { return row; }
    // What Enter chose (Play, Host online, Join, Watch online, Replays, Keys, Quit) once Pressed said it
    // is done; Esc is Quit.
    TitleRow Chosen() const { return chosen; }
    // Back from what was chosen, on the same row; `say`: why it came to nothing ("" none).
    void Reopen(const std::string& say = "") {
        chosen = TitleRow::Count;
        said = say;
    }

private:
    void Change(int step);
    MatchOptions settings;
    TitleRow row = TitleRow::Play;
    TitleRow chosen = TitleRow::Count;
    std::string said;
};

// The next length of the Length row from `minutes` in the direction of `step` (+1, -1):
// 3, 5, 10, 20, 45, 90, no limit (0), round again. A length not in the row (7 minutes, from
// settings.conf) goes to the nearest one that way.
int NextLength(int minutes, int step);
// "5 minutes", "no limit".
std::string LengthName(int minutes);
