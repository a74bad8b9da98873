// The welcome match behind the title menu: the built-in chasing player (control/bot.h) has
// the home team, the computer the away team, and the menu's screen reads the keys. Its
// platform wraps the game's own: the timer, the window and the drawing are the game's; the
// keys, the sounds and the words over a real match are not. Called by the menu's loop.
#include "app/menu/menu_screen.h"

#include <allegro.h>


#include "app/screen/allegro_platform.h"
#include "app/keys/gamepad.h"
#include "app/keys/held_keys.h"
#include "app/overlays/overlays.h"
#include "app/window/present.h"
#include "app/screen/window_requests.h"
#include "control/bot.h"
#include "core/platform.h"
#include "replay/forwarding_platform.h"
#include "session/session.h"

namespace {

// The welcome match behind a menu's screen: the computer against itself, stopped
// (CLOSED) once the screen is done with; it has nothing to finish.
class WelcomePlatform : public ForwardingPlatform {
public:
    WelcomePlatform(Platform& game, MenuScreen& screen) : ForwardingPlatform(game), screen(screen) {}

    bool Key(GameKey k) override { return (held >> k) & 1; }
    void ReleaseKey(GameKey k) override { held &= ~(1 << k); }
    void ClearKeybuf() override {} // the typed keys are the menu's
    void ReadKey() override { held = BotKeys(BotKind::Chaser, Moment::KeyWait, state, held); }
    void Idle(bool waiting) override {
        inner.Idle(waiting);
        Menu();
        if (stop != Stop::NONE) return;
        if (Ticks() > 0 || waiting) held = BotKeys(BotKind::Chaser, waiting ? Moment::Restart : Moment::Play, state, held);
    }
    void PlaySample(int, int) override {} // a quiet match behind the menu
    void Shown() override { Present(); }  // kept for no instant replay
    void MatchBegins(const Match& s, const MatchClock&) override { state = &s; }
    // No prompts, banners or instant replay of the welcome match.
    void RestartDone(const Match&) override {}
    void FrameDone(const Match&, bool) override {}
    void WaitingForTaker(const Match&) override {}
    void WaitingForAnyKey() override {}

private:
    // The keys typed since the last poll, and the pad's, go to the screen. A key held as the
    // screen opened (the Esc that left a match, the Enter that chose) counts once let go and
    // pressed again, so its repeats do not go on into the screen (app/keys/held_keys.h).
    void Menu() {
        const bool card = OverlayShown(Overlay::Help); // the title menu's help card
        stale.Poll();
        while (keypressed()) {
            const int typed = readkey();
            const int code = typed >> 8;
            if (stale.Held(code)) continue;
            if (screen.Typed(code, typed & 0xff)) return StopMatch(Stop::CLOSED);
        }
        const unsigned pad_now = PadMoves();
        const unsigned fresh = pad_now & ~pad;
        pad = pad_now;
        const struct { GameKey key; int scancode; } pad_keys[] = {
            {GAME_UP, KEY_UP}, {GAME_DOWN, KEY_DOWN}, {GAME_LEFT, KEY_LEFT}, {GAME_RIGHT, KEY_RIGHT}, {GAME_S, KEY_ENTER}};
        for (const auto& p : pad_keys)
            if ((fresh >> p.key) & 1 && screen.Pressed(p.scancode)) return StopMatch(Stop::CLOSED);
        if (num_joysticks > 0) // the buttons themselves, for the Keys screen's pad rows
            for (int b = 0; b < joy[0].num_buttons && b < 32; b++) {
                const bool down = joy[0].button[b].b != 0, was = (buttons >> b) & 1;
                buttons = down ? buttons | (1u << b) : buttons & ~(1u << b);
                if (down && !was && screen.PadPressed(b)) return StopMatch(Stop::CLOSED);
            }
        // While the match waits nothing is drawn: the changed card is put on the screen now.
        if (ShowOverlay(Overlay::Menu, screen.Text()) || card != OverlayShown(Overlay::Help)) Present();
    }
    static unsigned PadMoves() {
        unsigned keys = 0;
        for (GameKey k : {GAME_UP, GAME_DOWN, GAME_LEFT, GAME_RIGHT, GAME_S})
            if (GamePad().Holds(k)) keys |= 1u << k;
        return keys;
    }
    MenuScreen& screen;
    const Match* state = nullptr;
    int held = 0;
    unsigned pad = ~0u; // a button held as the screen opens counts once let go
    unsigned buttons = ~0u;
    HeldKeys stale; // held as the screen opened
};

} // namespace

MenuKey MenuKeyOf(int scancode) {
    switch (scancode) {
    case KEY_UP: return MenuKey::Up;
    case KEY_DOWN: return MenuKey::Down;
    case KEY_LEFT: return MenuKey::Left;
    case KEY_RIGHT: return MenuKey::Right;
    case KEY_ENTER:
    case KEY_ENTER_PAD: return MenuKey::Enter;
    case KEY_ESC: return MenuKey::Esc;
    case KEY_DEL: return MenuKey::Delete;
    default: return MenuKey::Other;
    }
}

void ShowBehind(MenuScreen& screen) {
    WelcomePlatform welcome(GamePlatform(), screen);
    ShowOverlay(Overlay::Menu, screen.Text());
    clear_keybuf();
    MenuKeys(true);
    // The computer against itself, at the full level; another should it end.
    SessionParts parts;
    parts.source = &welcome;
    Session session(parts);
    for (uint32_t seed = static_cast<uint32_t>(std::time(nullptr));; seed++)
        if (session.Play(MatchOptions(), seed).stopped != Stop::NONE) break;
    MenuKeys(false);
    HideOverlay(Overlay::Menu);
    HideOverlay(Overlay::Help);
}
