// The Join row's screen: the player types the host's address, HOST or HOST:PORT (letters,
// digits, '.', '-', ':'; Backspace rubs out; at most kAddressLimit characters), starting
// from the address last joined. Enter takes it when the command line's --join would (the
// same reader); else the screen says why in the game's words and waits on. Esc goes back.
// A join that found no match comes back here, saying why. The Watch online row types the
// host's address on the same screen, titled for it. Shown by the menu's loop.
#pragma once
#include <string>

#include "app/menu/menu_screen.h"

const size_t kAddressLimit = 60; // characters: a long host name, and the card's width

// Whether `text` could have been typed here: only the address's characters, not too long.
bool TypableAddress(const std::string& text);

class JoinScreen : public MenuScreen {
public:
    // `last`: the address last joined, typed already (none when it could not be typed).
    // `to_watch`: the address of a match to watch, not to play.
    explicit JoinScreen(const std::string& last, bool to_watch = false);
    Lines Text() const override;
    bool Pressed(int scancode) override { return Typed(scancode, 0); }
    bool Typed(int scancode, int ascii) override;

    bool Chosen() const { return joining; }          // Enter took an address (else Esc: back)
    const std::string& Address() const { return typed; } // as typed, for settings.conf
    const std::string& Host() const { return host; }
    int Port() const { return port; }
    const std::string& Said() const { return said; }
    // Back from a join that played no match: the same address, and why on the screen.
    void Reopen(const std::string& why);

private:
    std::string typed, host, said;
    int port = 0;
    bool joining = false;
    bool to_watch;
};
