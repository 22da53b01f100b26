#ifndef CLASSES_UI_UI_NOTICE_H
#define CLASSES_UI_UI_NOTICE_H

#include <deque>
#include <map>
#include <string>
#include <vector>

// One broadcast waiting for the ticker: its kind and its parameter texts, GBK, in template order.
// The kind's style row is looked up when the notice is shown: a notice may wait across a reload
// of the tables, which would leave a row kept here pointing at freed memory.
struct NoticeInfo {
    int kind = -1;
    std::vector<std::string> params;
};

// The broadcast ticker of the main hub. Its queues are class-wide, so that broadcasts received
// while no ticker exists wait for the first one; the strip that shows them is built on this.
class UI_Notice {
public:
    // Waiting broadcasts by kind, oldest first.
    inline static std::map<int, std::deque<NoticeInfo>> NoticeData;
    // Broadcasts about the player, held back and released one at a time by the game; each
    // entry maps one kind to its parameter texts. Oldest first.
    inline static std::deque<std::map<int, std::vector<std::string>>> NoticeDataBySelf;

    // Queues a broadcast for the ticker.
    static void addNoticeData(int kind, const std::vector<std::string>& lines);
    // Holds a broadcast about the player back.
    static void addNoticeDataBySelf(int kind, const std::vector<std::string>& lines);
};

#endif
