// The notice card's lines: its title, the notice, and the key that puts it away.
#include "app/menu/notice_card.h"

#include "app/online/watch_online.h"

Lines NoticeCard::Text() const { return NoticeLines(title, notice); }

void ShowNotice(const std::string& title, const std::string& notice) {
    NoticeCard card(title, notice);
    ShowBehind(card);
}
