// X keysym names for keys.conf: Xlib reads the name, and the display's keyboard map and
// Allegro's own table of its keys give the KEY_ code. Called by main and app/keys/bound_keys.cpp.
#include "app/keys/key_names.h"

#include <allegro.h>
#include <xalleg.h>

#include <X11/XKBlib.h>

int KeysymCode(const std::string& name) {
    const KeySym sym = XStringToKeysym(name.c_str());
    if (sym == NoSymbol) return -1;
    KeySym lower = sym, upper = sym;
    XConvertCase(sym, &lower, &upper);
    return static_cast<int>(lower);
}

int KeysymScancode(int keysym) {
    if (!_xwin.display) return 0;
    XLOCK();
    const KeyCode code = XKeysymToKeycode(_xwin.display, static_cast<KeySym>(keysym));
    XUNLOCK();
    return code ? _xwin.keycode_to_scancode[code] : 0;
}

std::string ScancodeKeysymName(int scancode) {
    if (!_xwin.display || scancode <= 0) return "";
    std::string name;
    XLOCK();
    for (int code = 8; code < 256 && name.empty(); code++) {
        if (_xwin.keycode_to_scancode[code] != scancode) continue;
        const KeySym sym = XkbKeycodeToKeysym(_xwin.display, static_cast<KeyCode>(code), 0, 0);
        if (const char* n = sym == NoSymbol ? nullptr : XKeysymToString(sym)) name = n;
    }
    XUNLOCK();
    return name;
}
