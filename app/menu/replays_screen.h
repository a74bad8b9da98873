// The Replays row's screen: the recordings newest first, each with its date and time, goals,
// length, level and players, a damaged one with its problem. Enter watches, K keeps a copy,
// G writes a video of its goals, Delete removes it after a confirmation, Esc goes back.
// Shown by the menu's loop, which watches and writes the video for it.
#pragma once
#include <string>
#include <vector>

#include "app/menu/menu_screen.h"
#include "app/menu/replay_list.h"

class ReplaysScreen : public MenuScreen {
public:
    enum class Choice { None, Back, Watch, Video };
    explicit ReplaysScreen(std::vector<ListedReplay> list) : list(std::move(list)) {}
    Lines Text() const override;
    bool Pressed(int scancode) override;

    Choice Chosen() const { return chosen; }
    const ListedReplay& Selected() const { return list[at]; }
    // Back from what was chosen: the list read again (a new copy, a file gone), the same
    // recording chosen when it is still there, and a line said under the list.
    void Reopen(std::vector<ListedReplay> fresh, const std::string& say);

private:
    std::vector<ListedReplay> list;
    size_t at = 0;
    bool confirming = false; // Delete asked: Enter deletes, Esc keeps it
    std::string said;
    Choice chosen = Choice::None;
};
