#ifndef CLASSES_UI_UI_NOTICE_H
#define CLASSES_UI_UI_NOTICE_H

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "Classes/UI/UIBase.h"

union FIELD;

namespace engine {
namespace ui {
class ImageView;
class Label;
class Layout;
}  // namespace ui
}  // namespace engine

// One broadcast waiting for the ticker: its kind and its parameter texts, GBK, in template order.
// The kind's style row is looked up when the notice is shown: a notice may wait across a reload
// of the tables, which would leave a row kept here pointing at freed memory.
struct NoticeInfo {
    int kind = -1;
    std::vector<std::string> params;
};

// The broadcast ticker of the main hub: a strip that slides in from the right edge of the
// screen with one broadcast (an icon and a line of coloured text), rests, scrolls a text wider
// than the screen out to the left, and then shows the next broadcast or hides.
//
// Its queues are class-wide, so that broadcasts received while no ticker exists wait for the
// first one. The JSON notices (kind -1) go first; among the others the highest kind waiting
// goes first.
class UI_Notice : public UIBase {
public:
    // The kind of the notices whose one parameter is a JSON object with the text ("cont") and
    // its colour ("color").
    static constexpr int kJsonKind = -1;
    // The kind whose queue is trimmed when too many notices of shown kinds wait.
    static constexpr int kTrimmedKind = 0;
    static constexpr size_t kTrimThreshold = 20;
    // At most this many broadcasts wait in all, and this many about the player: a flood of them
    // while nobody shows them (at login) drops the oldest instead of growing without end.
    static constexpr size_t kMaxWaitingNotices = 200;
    static constexpr size_t kMaxWaitingSelfNotices = 20;
    // How long the strip takes to slide in, and how long it rests there.
    static constexpr float kSlideInSeconds = 1.0f;
    static constexpr float kRestSeconds = 5.0f;

    // Waiting broadcasts by kind, oldest first.
    inline static std::map<int, std::deque<NoticeInfo>> NoticeData;
    // Broadcasts about the player, held back and released one at a time by the game; each
    // entry maps one kind to its parameter texts. Oldest first.
    inline static std::deque<std::map<int, std::vector<std::string>>> NoticeDataBySelf;

    // Queues a broadcast for the ticker.
    static void addNoticeData(int kind, const std::vector<std::string>& lines);
    // Holds a broadcast about the player back.
    static void addNoticeDataBySelf(int kind, const std::vector<std::string>& lines);

    // Null, with a log line, when the layout cannot be read or lacks the strip's parts.
    static UI_Notice* create();

    UI_Notice();
    ~UI_Notice() override;

    bool init() override;
    // Showing or hiding the ticker starts the next broadcast when none is on the strip; one
    // that is on the strip runs on.
    void setVisible(bool visible) override;

    // Puts the next waiting broadcast on the strip, or hides the strip when none waits. It is
    // also the last step of every strip animation.
    void showNext();

    bool isShowing() const { return m_bShowing; }
    const std::string& getShownText() const { return m_strShownText; }

private:
    static bool takeNextNotice(NoticeInfo& notice);
    void showNotice(const NoticeInfo& notice, const FIELD* style);
    void slideStrip();

    bool m_bShowing;
    engine::ui::Layout* m_pStrip;
    engine::ui::Label* m_pText;
    engine::ui::ImageView* m_pIcon;
    std::string m_strShownText;
};

#endif
