#ifndef CLASSES_UI_FRIEND_FRIENDROWS_H
#define CLASSES_UI_FRIEND_FRIENDROWS_H

#include <map>
#include <string>

#include "Classes/UI/ReplyWait.h"
#include "Public/Packets/HeroDynamicData.h"

namespace engine {
namespace ui {
class Widget;
}
}  // namespace engine

// What the rows of the friend list and of the friend requests show alike: the player's name
// with his VIP mark, his level under the widget named for it, the battle score and card of his
// hero.
void ShowPlayerRow(engine::ui::Widget* row, const char* levelWidget, const std::string& name,
                   int level, int vipLevel, const HeroDynamicData& hero);

// When a friend was last online, seen from the server's clock `seconds` later.
std::string LastOnlineText(long long seconds);

// The requests the buttons of a list's rows have out: one per row and kind at a time, so that a
// second tap before the answer never asks twice.
class RowRequests {
public:
    // Whether a request for the row may go out now; if so, it counts as out from now on.
    bool start(int row);
    // Every answer is in (the rows were drawn again or the data they show changed).
    void clear() { m_waits.clear(); }

private:
    std::map<int, ReplyWait> m_waits;
};

#endif
