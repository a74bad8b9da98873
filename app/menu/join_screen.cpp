// The address typed on the Join row's screen, read by the command line's reader, and the
// card that shows it with a cursor, what went wrong, and the keys.
#include "app/menu/join_screen.h"

#include <allegro.h>

#include "app/command_line/options.h"

namespace {

// An `ascii` of 0, which Pressed passes on, is outside these ranges, so a key that types nothing
// adds nothing to the address.
bool AddressCharacter(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == ':';
}

} // namespace

bool TypableAddress(const std::string& text) {
    if (text.size() > kAddressLimit) return false;
    for (char c : text)
        if (!AddressCharacter(static_cast<unsigned char>(c))) return false;
    return true;
}

// A remembered address that could not be typed here is dropped whole, not trimmed, and the player
// starts from an empty line.
JoinScreen::JoinScreen(const std::string& last, bool to_watch)
    : typed(TypableAddress(last) ? last : ""), to_watch(to_watch) {}

// `typed` is kept, so the player can mend the address instead of typing it again.
void JoinScreen::Reopen(const std::string& why) {
    joining = false;
    said = why;
}

bool JoinScreen::Typed(int scancode, int ascii) {
    switch (MenuKeyOf(scancode)) {
    case MenuKey::Esc:
        // The same screen may be shown again after an Enter, so Esc clears the earlier answer and
        // Chosen() tells the two ways out apart.
        joining = false;
        return true;
    case MenuKey::Enter: {
        // The port is read into a local, so an address that is refused leaves `port` as it was.
        int typed_port = kDefaultPort;
        switch (ReadAddress(typed, false, host, typed_port)) {
        case AddressRead::Taken:
            port = typed_port;
            joining = true;
            said.clear();
            return true;
        case AddressRead::NoHost:
        case AddressRead::NoPort: // not with the game's rule: HOST alone has the default port
            said = "Type the host's address first: HOST or HOST:PORT";
            return false;
        case AddressRead::BadPort:
            said = "The port after ':' must be a number from 1 to 65535";
            return false;
        }
        return false;
    }
    default:
        break;
    }
    if (scancode == KEY_BACKSPACE) {
        if (!typed.empty()) typed.pop_back();
        said.clear();
    } else if (AddressCharacter(ascii)) {
        // The 60th character is still taken; the 61st changes only the message.
        if (typed.size() < kAddressLimit) typed += static_cast<char>(ascii), said.clear();
        else said = "That is as long as an address goes here";
    }
    return false;
}

Lines JoinScreen::Text() const {
    // An empty message is drawn as a blank line, so the lines below it stay in place when one
    // appears.
    return {Words(to_watch ? "WATCH ONLINE" : "JOIN", Ink::Yellow, 2),
            Words(" "),
            Words(to_watch ? "The address of the game hosting the match to watch:" : "The address of the game hosting the match:"),
            Words(" "),
            Words("> " + typed + "_", Ink::Yellow),
            Words(" "),
            Words("HOST or HOST:PORT (the port is " + std::to_string(kDefaultPort) + " unless given)", Ink::Grey),
            Words(" "),
            Words(said.empty() ? " " : said),
            Words(std::string("Type the address   Backspace: rub out   Enter: ") + (to_watch ? "watch" : "join") + "   Esc: back",
                  Ink::Grey)};
}
