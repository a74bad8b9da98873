// The headless runner's platform. Time is the script: taking a tick sets the keys that
// tick lists and adds 1 to the counter; nothing changes between ticks. Used by football-sim.
#include "tools/sim/sim_platform.h"

#include <allegro.h>
#include <sstream>

#include "core/players.h"
#include "core/match.h"
#include "core/whole_number.h"

namespace {

// The script's names of the game's keys, in GameKey's order: key k is bit 1 << k of a mask.
// Then PAUSE, which the match never sees: it stops the match's clock, as P does in the game.
const char* const key_names[GAME_KEYS + 1] = {
    "LEFT",   "RIGHT",   "UP",   "DOWN",   "A",   "S",   "D",   "ESC",
    "P2LEFT", "P2RIGHT", "P2UP", "P2DOWN", "P2A", "P2S", "P2D", "PAUSE",
};
static_assert(GAME_KEYS + 1 <= 31, "a script line's key mask fits in an int");
const int name_count = GAME_KEYS + 1;

constexpr int KeyBit(int k) { return 1 << k; }

constexpr int ESC_BIT = KeyBit(GAME_ESC);
constexpr int PAUSE_BIT = KeyBit(GAME_KEYS);

} // namespace

bool ParseScript(std::FILE* in, std::vector<ScriptLine>& out, std::string& error) {
    std::string text;
    char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0) text.append(chunk, n);
    if (std::ferror(in)) { // a folder, say: opened, but nothing can be read from it
        error = "cannot read the script";
        return false;
    }
    std::istringstream lines(text);
    std::string row;
    int number = 0;
    while (std::getline(lines, row)) {
        number++;
        std::istringstream words(row);
        std::string word;
        if (!(words >> word) || word[0] == '#') continue;
        const auto bad = [&](const std::string& why) {
            error = "script line " + std::to_string(number) + ": " + why;
            return false;
        };
        long count = 0;
        if (!ReadWholeNumber(word, 1L, 1000000L, count))
            return bad("the count must be a whole number from 1 to 1000000");
        int keys = 0;
        while (words >> word) {
            int b = 0;
            while (b < name_count && word != key_names[b]) b++;
            if (b == name_count) return bad("unknown key '" + word + "'");
            keys |= KeyBit(b);
        }
        out.push_back({static_cast<int>(count), keys});
    }
    return true;
}

SimPlatform::SimPlatform(std::vector<ScriptLine> s, BITMAP* scr, std::string pics)
    : script(std::move(s)), screen(scr), pictures(std::move(pics)) {
    if (!script.empty()) left = script[0].count;
}

void SimPlatform::UseBot(BotKind kind, long ticks) {
    bot = kind;
    limit = ticks;
}

bool SimPlatform::NextKeys(Moment moment, int& raw) {
    if (bot != BotKind::None) {
        if (limit > 0 && taken >= limit) return false;
        raw = BotKeys(bot, moment, state, listed);
        return true;
    }
    while (line < script.size() && left == 0) {
        line++;
        if (line < script.size()) left = script[line].count;
    }
    if (line >= script.size()) return false;
    left--;
    raw = script[line].keys;
    return true;
}

bool SimPlatform::ScriptOver() const {
    if (bot != BotKind::None) return limit > 0 && taken >= limit;
    size_t at = line;
    int still = left;
    while (at < script.size() && still == 0)
        if (++at < script.size()) still = script[at].count;
    return at >= script.size();
}

// A tick that presses PAUSE, and every tick while paused, is no tick of the match: its
// clock and its keys stand still, as in the game, whose pause drops the ticks it counted.
bool SimPlatform::TakeTick(Moment moment) {
    for (;;) {
        int raw = 0;
        if (!NextKeys(moment, raw)) return false;
        const bool press = (raw & PAUSE_BIT) && !(pause_held & PAUSE_BIT);
        pause_held = raw;
        if (press) paused = !paused;
        if (press || paused) continue;
        listed = keys = raw & ~PAUSE_BIT;
        ticks++;
        taken++;
        restarts_without_tick = 0;
        return true;
    }
}

void SimPlatform::Skip(long n) {
    for (long i = 0; i < n && TakeTick(Moment::Play); i++) {
    }
    ticks = 0;
    listed = keys = 0;
}

void SimPlatform::RestartDone(const Match&) {
    if (++restarts_without_tick >= kStuckRestarts) StopMatch(Stop::STUCK);
}

bool SimPlatform::Key(GameKey k) { return (keys & KeyBit(k)) != 0; }

void SimPlatform::ReleaseKey(GameKey k) { keys &= ~KeyBit(k); }

void SimPlatform::Idle(bool waiting) {
    if (TakeTick(waiting ? Moment::Restart : Moment::Play)) return;
    if (waiting) return StopMatch(Stop::SCRIPT_ENDED);
    keys = ESC_BIT; // the script is over: Esc ends the match at the next test
}

void SimPlatform::ReadKey() {
    // Waits for a new press: a tick listing a key that the tick before it did not.
    int before = listed;
    for (;;) {
        if (!TakeTick(Moment::KeyWait)) return StopMatch(Stop::SCRIPT_ENDED);
        if (listed & ~before) break;
        before = listed;
    }
}

void SimPlatform::Shown() { SavePicture(pictures, ++drawn, screen); }

void SavePicture(const std::string& folder, long n, BITMAP* picture) {
    if (folder.empty()) return;
    char name[32];
    std::snprintf(name, sizeof name, "/%06ld.bmp", n);
    save_bitmap((folder + name).c_str(), picture, nullptr);
}
