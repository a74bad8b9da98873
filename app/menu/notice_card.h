// A card that tells the player one thing before the menu comes back (why an online match
// ended: "The other player left"), over the welcome match; any key or pad button puts it
// away. Shown by the menu's loop.
#pragma once
#include <string>

#include "app/menu/menu_screen.h"

class NoticeCard : public MenuScreen {
public:
    NoticeCard(const std::string& title, const std::string& notice) : title(title), notice(notice) {}
    Lines Text() const override;
    bool Pressed(int) override { return true; }
    bool PadPressed(int) override { return true; }

private:
    std::string title, notice;
};

// Shows the card until a key is pressed.
void ShowNotice(const std::string& title, const std::string& notice);
