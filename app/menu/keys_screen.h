// The Keys row's screen: each action of each player with its keys as bound (the pad's
// buttons too when a pad is there). Enter on one, then a key (or a button), binds it; a key
// that another action holds is refused with a line naming that action. Each change is
// written to keys.conf whole, its comments and other lines kept, and used at once;
// "Defaults" takes every binding out of the file. Shown by the menu's loop.
#pragma once
#include <string>
#include <vector>

#include "app/keys/key_bindings.h"
#include "app/menu/menu_screen.h"

// keys.conf's text with `action` bound to the key named `key` (or, with ACTIONS, every
// action's line taken out: the defaults again), its other lines kept.
std::string KeysConfText(const std::string& old_text, Action action, const std::string& key);

class KeysScreen : public MenuScreen {
public:
    explicit KeysScreen(bool pad); // with the pad's rows when a pad is there
    Lines Text() const override;
    bool Pressed(int scancode) override;
    bool PadPressed(int button) override;

private:
    // Writes keys.conf with the change and uses it; what to say.
    std::string Bind(Action action, const std::string& key);
    std::vector<Action> rows; // then "Defaults"
    size_t at = 0;
    int waiting = -1; // the action whose key is awaited
    std::string said;
};
