// The shared test fixture and the test program's main: Allegro is brought up once,
// without a display, in 16-bit colour.
// Linked into unit_tests and app_tests; ctest runs them.
#include "tests/fixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <unistd.h>

#include "control/possession.h"
#include "match/play.h"
#include "core/players.h"
#include "view/renderer.h"
#include "view/sprites.h"

static FakePlatform fake;
Platform* tested_platform = &fake;

FakePlatform& Fake() { return fake; }

Match& World() {
    static Match world;
    return world;
}
HBall& mic = World().mic;
HPlayer (&hraci)[22] = World().hraci;

FakePlatform& Told() {
    TellPlatform(fake, World());
    World().happened_count = 0;
    return fake;
}

void Seed(unsigned seed) { World().rng.Seed(seed); }
long NextDraw() { return World().rng.Next(); }

Match& FreshState() {
    World() = MatchState();
    return World();
}

// The objects, the generator, the keys and the level of a new match; the rules' numbers,
// which the tests set as their match needs, and the touch boxes of the loaded pictures kept.
void ResetWorld() {
    Match& m = World();
    const MatchState rules = m;
    m = Match();
    m = rules;
    mic.SetPlayer(-1);
    const LineUp& line_up = StartingLineUp();
    mic.SetSize(line_up.mic.GetW(), line_up.mic.GetH());
    for (int i = 0; i < 22; i++) hraci[i].SetSize(line_up.hraci[i].GetW(), line_up.hraci[i].GetH());
    BITMAP* screen_bmp = fake.screen_bmp;
    fake = FakePlatform();
    fake.screen_bmp = screen_bmp;
    tested_platform = &fake;
}

// Every TempDir of a run lies in one folder, removed with all it holds when the tests end.
static std::string run_dir;

std::string TempDir() {
    if (run_dir.empty()) {
        char templ[] = "/tmp/football-test-XXXXXX";
        const char* dir = mkdtemp(templ);
        if (!dir) return "/tmp";
        run_dir = dir;
    }
    std::string templ = run_dir + "/XXXXXX";
    const char* dir = mkdtemp(templ.data());
    return dir ? dir : run_dir;
}

static int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return std::remove(path); }

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

void WriteFile(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

std::string UsePictures(int player_size) {
    const std::string dir = TempDir();
    PALETTE pal;
    get_palette(pal);
    const int mask = makecol(255, 0, 255);

    BITMAP* ball = create_bitmap(22, 11);
    clear_to_color(ball, mask);
    circlefill(ball, 5, 5, 5, makecol(255, 255, 255));
    circlefill(ball, 16, 5, 5, makecol(200, 200, 200));
    save_bitmap((dir + "/ball.pcx").c_str(), ball, pal);
    destroy_bitmap(ball);

    // A figure with a marker on its east side, so turns can be told apart.
    for (int team = 0; team < 2; team++) {
        BITMAP* fig = create_bitmap(player_size, player_size);
        clear_to_color(fig, mask);
        const int c = player_size / 2;
        circlefill(fig, c, c, player_size / 4, team ? makecol(0, 0, 255) : makecol(255, 0, 0));
        rectfill(fig, player_size - 6, c - 1, player_size - 4, c + 1, makecol(0, 255, 0));
        save_bitmap((dir + (team ? "/player1.pcx" : "/player0.pcx")).c_str(), fig, pal);
        destroy_bitmap(fig);
    }

    BITMAP* pic = create_bitmap(1360, 720);
    for (int y = 0; y < 720; y++)
        for (int x = 0; x < 1360; x++) putpixel(pic, x, y, makecol(x & 255, y & 255, (x / 256) * 40));
    save_bitmap((dir + "/pitch.pcx").c_str(), pic, pal);
    destroy_bitmap(pic);

    if (chdir(dir.c_str()) != 0) return dir;
    if (pitch) destroy_bitmap(pitch);
    pitch = load_bitmap("pitch.pcx", pal);
    LoadSprites();
    const LineUp& line_up = StartingLineUp(); // the test's match takes the new touch boxes
    for (int i = 0; i < 22; i++) hraci[i].SetSize(line_up.hraci[i].GetW(), line_up.hraci[i].GetH());
    return dir;
}

LineUp SpreadLineUp() {
    LineUp& line_up = StartingLineUp();
    const LineUp kept = line_up;
    line_up.hraci[0].SetDefXY(20, 320);
    for (int i = 1; i <= 10; i++) line_up.hraci[i].SetDefXY(100 + 50 * i, 60 + (i * 97) % 520);
    line_up.hraci[11].SetDefXY(1260, 320);
    for (int i = 12; i <= 21; i++) line_up.hraci[i].SetDefXY(1200 - 50 * (i - 11), 60 + (i * 71) % 520);
    return kept;
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
    set_color_depth(16);
    fake.screen_bmp = create_bitmap(640, 480);
    UsePictures(30);
    ResetWorld();
    const int result = RUN_ALL_TESTS();
    if (!run_dir.empty()) nftw(run_dir.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    return result;
}

std::vector<long> Draws(unsigned seed, int n) {
    MatchRandom rng(seed);
    std::vector<long> d;
    for (int i = 0; i < n; i++) d.push_back(rng.Next());
    return d;
}

InFolder::InFolder(const std::string& dir) {
    char buf[4096];
    old_ = getcwd(buf, sizeof buf) ? buf : "/";
    if (chdir(dir.c_str()) != 0) ADD_FAILURE() << "cannot enter " << dir;
}

InFolder::~InFolder() {
    if (chdir(old_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << old_;
}

// The step runs the restart from its set-up until play would resume, each poll it asks for
// taken from the platform in use, each step's doings passed on to it.
void PerformRestart(Match& s) {
    s.resume = Resume::RESTART_SET_UP;
    s.wanted = PollWanted::NONE;
    s.ticks = tested_platform->Ticks();
    Poll poll;
    for (;;) {
        Step(s, poll);
        TellPlatform(*tested_platform, s);
        s.happened_count = 0;
        if (s.resume == Resume::RESTARTED) return;
        if (s.wanted != PollWanted::NONE) PollPlatform(*tested_platform, s.wanted, poll);
    }
}

void FrameStepsPolled(Match& s) {
    bool done = FrameSteps(s);
    while (!done) {
        TellPlatform(*tested_platform, s);
        s.happened_count = 0;
        Poll poll;
        PollPlatform(*tested_platform, PollWanted::ANY_KEY, poll);
        s.keys = poll.keys;
        s.ticks = poll.ticks;
        done = FrameStepsAfterKey(s);
    }
}

void TacklePolled(Match& s, int team) {
    if (Tackle(s, team)) {
        TellPlatform(*tested_platform, s);
        s.happened_count = 0;
        Poll poll;
        PollPlatform(*tested_platform, PollWanted::ANY_KEY, poll);
        s.keys = poll.keys;
        s.ticks = poll.ticks;
        WonTackleKey(s, team);
    }
    TellPlatform(*tested_platform, s);
    s.happened_count = 0;
}

MatchEnd PlayWorld(const MatchOptions& options) {
    Match& m = World();
    m = MatchState();
    const Match fresh = NewMatch(options, 1);
    m.clock = fresh.clock;
    m.level = fresh.level;
    m.players = fresh.players;
    m.controlled_away = fresh.controlled_away;
    m.resume = Resume::START;
    m.wanted = PollWanted::NONE;
    m.ending = Ending::PLAYING;
    return PlayMatch(*tested_platform, m);
}
