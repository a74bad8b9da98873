// The list of recordings and its keys: moving, the confirmation of Delete, K's copy made at
// once, Enter and G handed to the menu's loop.
#include "app/menu/replays_screen.h"

#include <allegro.h>

#include <algorithm>

namespace {
const size_t kRows = 14; // lines of the list shown at once, the chosen one among them
}

void ReplaysScreen::Reopen(std::vector<ListedReplay> fresh, const std::string& say) {
    // The chosen recording is remembered by its path, since a kept copy and the recent one can
    // share a name. When that path is gone from the fresh list, the choice falls to the newest,
    // row 0.
    const std::string path = list.empty() ? "" : list[at].path;
    list = std::move(fresh);
    at = 0;
    for (size_t i = 0; i < list.size(); i++)
        if (list[i].path == path) at = i;
    confirming = false;
    said = say;
    // Pressed returns true while a choice stands, so without this reset a mere Down would end the
    // screen again.
    chosen = Choice::None;
}

bool ReplaysScreen::Pressed(int scancode) {
    const MenuKey k = MenuKeyOf(scancode);
    if (confirming) {
        // Cleared before the key is looked at, so each question takes exactly one key, Esc
        // included, which then keeps the file and stays on the screen.
        confirming = false;
        said.clear();
        if (k != MenuKey::Enter) return false; // anything else keeps it
        std::string error;
        if (!DeleteReplay(list[at], error)) {
            said = "Not deleted: " + error;
            return false;
        }
        // Said before the erase, after which list[at] is the next recording or none.
        said = "Deleted " + list[at].name;
        list.erase(list.begin() + static_cast<long>(at));
        // With three recordings and the last deleted, at is 2 and becomes 1; an emptied list gives
        // 0.
        at = std::min(at, list.empty() ? 0 : list.size() - 1);
        return false;
    }
    said.clear();
    if (k == MenuKey::Esc) {
        chosen = Choice::Back;
        return true;
    }
    // The steps below divide by the list's size and take list[at], so an empty list must stop
    // here.
    if (list.empty()) return false;
    // The size is added first because at is unsigned: of 5 rows, row 0 goes up to (0 + 4) % 5 = 4,
    // the last.
    if (k == MenuKey::Up) at = (at + list.size() - 1) % list.size();
    if (k == MenuKey::Down) at = (at + 1) % list.size();
    const ListedReplay& r = list[at];
    if ((k == MenuKey::Enter || scancode == KEY_G) && !r.has_header) {
        said = "It cannot be played: " + r.problem;
        return false;
    }
    if (k == MenuKey::Enter) chosen = Choice::Watch;
    if (scancode == KEY_G) chosen = Choice::Video;
    if (chosen != Choice::None) return true;
    if (k == MenuKey::Delete) {
        confirming = true;
        said = "Delete " + r.name + "? Enter: delete it, any other key: keep it";
    }
    if (scancode == KEY_K) {
        std::string where, error;
        const bool kept = KeepReplay(r, where, error);
        // Reopen replaces the list that r refers into, so r must not be used after this call.
        Reopen(ListReplays(), kept ? "Kept: " + where : "Not kept: " + error); // the copy is listed too
    }
    return false;
}

Lines ReplaysScreen::Text() const {
    Lines lines = {Words("REPLAYS", Ink::Yellow, 2), Words(" ")};
    if (list.empty()) lines.push_back(Words("No recordings yet: every match is recorded as it is played."));
    // The list scrolls only once the chosen row passes the last line: at 13 the first row shown is
    // 0, at 20 it is 7 and the chosen one stands lowest.
    const size_t first = at >= kRows ? at - kRows + 1 : 0;
    for (size_t i = first; i < list.size() && i < first + kRows; i++) {
        const bool here = i == at;
        const Ink ink = here ? Ink::Yellow : list[i].has_header && list[i].problem.empty() ? Ink::White : Ink::Grey;
        lines.push_back(Words((here ? "> " : "  ") + ReplayLine(list[i]), ink));
    }
    lines.push_back(Words(" "));
    lines.push_back(Words(said.empty() ? " " : said, confirming ? Ink::Yellow : Ink::White));
    lines.push_back(Words("Enter: watch   K: keep   G: video of the goals   Delete: delete   Esc: back", Ink::Grey));
    return lines;
}
