// The notice card's lines: its title, the notice, and the key that puts it away.
#include "app/menu/notice_card.h"

Lines NoticeCard::Text() const {
    return {Words(title, Ink::Yellow, 2), Words(" "), Words(notice, Ink::Yellow), Words(" "),
            Words("Press any key", Ink::Grey)};
}

void ShowNotice(const std::string& title, const std::string& notice) {
    NoticeCard card(title, notice);
    ShowBehind(card);
}
