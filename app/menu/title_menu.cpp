// The title menu's rows and their keys, and its card: the game's name, the rows with the
// chosen one marked, the keys that move in it.
#include "app/menu/title_menu.h"

#include <iterator>
#include <vector>

#include "app/screen/help_card.h"
#include "app/keys/bound_keys.h"
#include "app/overlays/overlays.h"

namespace {

const int lengths[] = {3, 5, 10, 20, 45, 90, 0}; // 0: no limit, after the longest
const int kLengths = static_cast<int>(std::size(lengths));

// A length's place on the row: no limit after 90.
int Order(int minutes) { return minutes == 0 ? 91 : minutes; }

// Indexed by TitleRow's value in Text, so the names must stand in the enum's order, one for each
// row before Count.
const char* const row_names[] = {"Play", "Players", "Level", "Length", "Host online", "Join", "Watch online", "Replays", "Keys", "Quit"};

} // namespace

// Takes the first length strictly beyond `minutes` in Order's ranking, so `lengths` must stay
// ascending by it. From 7, up gives 10 and down gives 5; from 0 (ranked 91) up finds nothing and
// wraps to 3, and from 3 down wraps to 0.
int NextLength(int minutes, int step) {
    if (step > 0) {
        for (int m : lengths)
            if (Order(m) > Order(minutes)) return m;
        return lengths[0];
    }
    for (int i = kLengths - 1; i >= 0; i--)
        if (Order(lengths[i]) < Order(minutes)) return lengths[i];
    return lengths[kLengths - 1];
}

std::string LengthName(int minutes) {
    return minutes == 0 ? "no limit" : std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes");
}

void TitleMenu::Change(int step) {
    switch (row) {
    case TitleRow::Players:
        settings.players = settings.players == 1 ? 2 : 1;
        break;
    case TitleRow::Level:
        // LEVELS is added first because % keeps a negative sign: a step of -1 from level 0 gives
        // LEVELS - 1, not -1.
        settings.level = static_cast<Level>((settings.level + LEVELS + step) % LEVELS);
        break;
    case TitleRow::Length:
        settings.minutes = NextLength(settings.minutes, step);
        break;
    default:
        break;
    }
}

// The help card over the title: the keys as bound, what Esc does here.
static const std::vector<BoundKey>& InUse(Action a) { return CurrentBindings().keys[a]; }

bool TitleMenu::Pressed(int scancode) {
    const int rows = static_cast<int>(TitleRow::Count);
    const int at = static_cast<int>(row);
    if (HideOverlay(Overlay::Help)) return false; // any key puts the card away, and only that
    // Tested before the menu's own keys, so a key bound to help opens the card even if it would
    // also move the row.
    if (Bound(ACTION_HELP, scancode) && ShowOverlay(Overlay::Help, HelpCardLines(InUse, HelpWhere::Menu))) {
        NoteHelpCardOpened();
        return false;
    }
    // Reached only by keys the help card did not take, so the reason for the last failed choice
    // outlasts opening and closing the card.
    said.clear();
    switch (MenuKeyOf(scancode)) {
    case MenuKey::Up:
        row = static_cast<TitleRow>((at + rows - 1) % rows);
        return false;
    case MenuKey::Down:
        row = static_cast<TitleRow>((at + 1) % rows);
        return false;
    case MenuKey::Left:
        Change(-1);
        return false;
    case MenuKey::Right:
        Change(+1);
        return false;
    case MenuKey::Esc:
        // `row` is left alone, so a later Reopen finds the marker where it was.
        chosen = TitleRow::Quit;
        return true;
    case MenuKey::Enter:
        // These rows have nothing to start: Enter steps the value on as Right does, and false
        // keeps the menu open.
        if (row == TitleRow::Players || row == TitleRow::Level || row == TitleRow::Length) {
            Change(+1);
            return false;
        }
        chosen = row;
        return true;
    default:
        return false;
    }
}

Lines TitleMenu::Text() const {
    Lines lines = {Words("FOOTBALL", Ink::Yellow, 2), Words(" ")};
    for (int i = 0; i < static_cast<int>(TitleRow::Count); i++) {
        const TitleRow r = static_cast<TitleRow>(i);
        std::string text = row_names[i];
        std::string value;
        if (r == TitleRow::Players) value = std::to_string(settings.players);
        if (r == TitleRow::Level) value = LevelName(settings.level);
        if (r == TitleRow::Length) value = LengthName(settings.minutes);
        // Pads the name to 10 columns so the values line up: "Level" gets 5 spaces. The
        // subtraction is unsigned, so a row with a value needs a name of at most 10 characters.
        if (!value.empty()) text += std::string(10 - text.size(), ' ') + "< " + value + " >";
        const bool at = r == row;
        lines.push_back(Words((at ? "> " : "  ") + text, at ? Ink::Yellow : Ink::White, 2));
    }
    // A blank stands in when there is nothing to say, so the card keeps its number of lines.
    lines.push_back(Words(said.empty() ? " " : said));
    lines.push_back(Words("Up, Down: row   Left, Right: change   Enter: go   " + FirstLabel(ACTION_HELP) + ": help   Esc: quit",
                          Ink::Grey));
    return lines;
}
