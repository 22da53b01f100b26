#ifndef CLASSES_UI_REWARD_DAYREWARDPOPUP_H
#define CLASSES_UI_REWARD_DAYREWARDPOPUP_H

#include "Classes/Game/EventHandler.h"
#include "Classes/UI/ReplyWait.h"
#include "Classes/UI/UI_MainCCSLayer.h"
#include "base/DataTable.h"

namespace engine {
namespace ui {
class Button;
class ListView;
}  // namespace ui
}  // namespace engine

// What the sign-in and open-server popups share: one layout, one row a day read from a table of
// four rewards a row, and a claim button per row whose look says whether the day's reward was
// taken, can be taken now or is still locked. A claim goes out under the waiting indicator, one
// at a time; the server's answer comes as a game event, on which the popup asks for the reward
// box and rebuilds its list from what the server sent.
class DayRewardPopup : public UI_MainCCSLayer, public EventHandler {
public:
    enum ButtonTag { kBackTag = -1 };
    enum class Claim { Taken, Claimable, Locked };

    DayRewardPopup();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    int HandlerEvent(EventDefine const& event) override;

    void touchEvent(engine::CCObject* sender, engine::ui::TouchEventType type);
    void touchGetRewardEvent(engine::CCObject* sender, engine::ui::TouchEventType type);
    void initList();

    engine::ui::ListView* list() const { return m_pList; }

protected:
    struct Look {
        int table;
        // The popup's title the other popup shows, and the row's.
        const char* otherTitle;
        const char* otherRowTitle;
        const char* dayLabel;
    };

    virtual const Look& look() const = 0;
    virtual Claim claimOf(int day) const = 0;
    virtual void sendClaim(int day) = 0;
    // The server's answer to a claim: true when the event is it.
    virtual bool onAnswer(EventDefine const& event) = 0;
    // A card of the row's reward, styled as the popup names its cards.
    virtual engine::ui::Widget* getRewardItem(int kind, int a, int b) = 0;

private:
    void fillRow(engine::ui::Widget* row, int day, const FIELD* rewards);
    void showClaim(engine::ui::Widget* row, int day);

    engine::ui::Button* m_pBackButton;
    engine::ui::ListView* m_pList;
    ReplyWait m_claim;
};

#endif
