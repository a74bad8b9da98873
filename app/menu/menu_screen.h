// A screen of the title menu (the title itself, the replays, the keys, the address to join):
// its lines, drawn as a card over the welcome match, and what it does with each key pressed
// or typed. Shown by ShowBehind (app/menu/welcome.cpp); made by the menu's loop
// (app/menu/run_menu.cpp).
#pragma once
#include "app/overlays/overlay_text.h"

// The keys the menu's screens move with, from the keyboard's scancode or the pad.
enum class MenuKey { Up, Down, Left, Right, Enter, Esc, Delete, Other };
MenuKey MenuKeyOf(int scancode);

class MenuScreen {
public:
    virtual ~MenuScreen() = default;
    virtual Lines Text() const = 0;
    // A key went down (Allegro's scancode; the pad's as KEY_UP ... KEY_ENTER). True when
    // the screen is done and the welcome match behind it is to stop.
    virtual bool Pressed(int scancode) = 0;
    // A key typed on the keyboard, with the character it types (`ascii`, 0 for none): a
    // screen that takes typed text reads it here; the others take the key as pressed.
    virtual bool Typed(int scancode, int ascii) {
        (void)ascii;
        return Pressed(scancode);
    }
    // A pad button went down (its index, from 0), besides the pad's moves above.
    virtual bool PadPressed(int button) {
        (void)button;
        return false;
    }
};

// The welcome match, played by the computer on both sides, behind the screen until the
// screen is done. Never recorded, silent; the next real match starts afresh.
void ShowBehind(MenuScreen& screen);
