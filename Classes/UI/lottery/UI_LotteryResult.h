#ifndef CLASSES_UI_LOTTERY_UI_LOTTERYRESULT_H
#define CLASSES_UI_LOTTERY_UI_LOTTERYRESULT_H

#include <vector>

#include "Classes/Game/EventHandler.h"
#include "Classes/UI/UI_MainCCSLayer.h"
#include "Public/Packets/CampaignRecords.h"

// What a lottery draw brought: a closed gift box per drawn item in the ten slots, laid out 0.1 s
// apart and then opened one after another, with a pause of five drawn frames between two and the
// reveal of each hero new to the handbook; once the last is open "go" plays and a touch anywhere
// leaves.
class UI_LotteryResult : public UI_MainCCSLayer, public EventHandler {
public:
    static constexpr int kSlots = 10;
    static constexpr int kBoxTag = 88;
    static constexpr int kPauseFrames = 5;

    static UI_LotteryResult* create();

    UI_LotteryResult();
    ~UI_LotteryResult() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void visit() override;
    void onEnterAnimationCompleted() override;
    void onQuitAnimationStart() override;
    int HandlerEvent(EventDefine const& event) override;

    void buttonBackTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void heroSelectEvent(engine::CCObject* card, int event);

    engine::ui::Widget* getSlot(int index) const { return m_arrIconBG[index]; }
    int getOpenIndex() const { return m_nOpenIndex; }
    // The boxes this draw lays out: one per item, at most one per slot.
    int boxCount() const;
    bool leavable() const;

private:
    void onTimerAddDrop(float elapsed);
    void openOneDropItem();
    void onTimerOneDropItemOpened(float elapsed);
    void playGoAnimation();
    const DROP_ITEM_DEFINE& itemAt(int index) const;
    bool firstTimeHero(const DROP_ITEM_DEFINE& item) const;
    engine::ui::Widget* boxAt(int index) const;

    engine::ui::Widget* m_arrIconBG[kSlots];
    engine::ui::Widget* m_pGoLayer;
    int m_nOpenIndex;
    int m_nAddIndex;
    std::vector<DROP_ITEM_DEFINE> m_items;
    int m_nPauseFrames;
    bool m_bContinue;
    bool m_bLeaving;
};

#endif
