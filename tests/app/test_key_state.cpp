// The keys read back from the X server: its keymap (a bit per X keycode) turned into
// Allegro's key array through Allegro's keycode-to-scancode table.
#include <gtest/gtest.h>

#include <allegro.h>

#include <initializer_list>

#include "app/keys/key_state.h"

namespace {

struct Keymap {
    char bits[kKeymapBytes] = {};
    Keymap(std::initializer_list<int> down) {
        for (int kc : down) bits[kc / 8] |= static_cast<char>(1 << (kc % 8));
    }
};

TEST(KeyState, HeldScancodesFromTheKeymap) {
    int map[256];
    for (int& s : map) s = -1;
    map[113] = KEY_LEFT;  // keycodes as an X server with evdev numbers them
    map[114] = KEY_RIGHT;
    map[33] = KEY_P;
    map[255] = KEY_ESC;   // the last keycode
    map[104] = KEY_ENTER; // two keycodes for one scancode (Return and the keypad's Enter)
    map[36] = KEY_ENTER;
    map[9] = 0;           // a scancode of 0 and one beyond the array are nobody's
    map[10] = KEY_MAX;
    struct Case {
        const char* what;
        Keymap keymap;
        std::initializer_list<int> held;
    };
    const Case cases[] = {
        {"nothing down", Keymap({}), {}},
        {"RIGHT held, LEFT let go", Keymap({114}), {KEY_RIGHT}},
        {"the last keycode", Keymap({255, 33}), {KEY_ESC, KEY_P}},
        {"either Enter holds ENTER", Keymap({104}), {KEY_ENTER}},
        {"a keycode Allegro does not map", Keymap({50, 9, 10}), {}},
    };
    for (const Case& c : cases) {
        bool held[KEY_MAX];
        HeldScancodes(c.keymap.bits, map, held, KEY_MAX);
        int count = 0;
        for (bool h : held) count += h;
        EXPECT_EQ(count, static_cast<int>(c.held.size())) << c.what;
        for (int s : c.held) EXPECT_TRUE(held[s]) << c.what << ": scancode " << s;
    }
}

} // namespace
