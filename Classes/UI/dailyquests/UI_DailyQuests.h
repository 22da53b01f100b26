#ifndef CLASSES_UI_DAILYQUESTS_UI_DAILYQUESTS_H
#define CLASSES_UI_DAILYQUESTS_UI_DAILYQUESTS_H

#include "Classes/Game/EventHandler.h"
#include "Classes/UI/UI_MainCCSLayer.h"

namespace engine {
namespace ui {
class Button;
class ScrollView;
}  // namespace ui
}  // namespace engine

// The quest screen: growth quests (one-off goals) and daily quests on two tabs over one list.
// It chooses which quests show and in which order, and follows the server's quest changes: a
// row refreshes itself, a taken reward shows the reward box and rebuilds the list. It opens on
// the growth tab.
class UI_DailyQuests : public UI_MainCCSLayer, public EventHandler {
public:
    enum ButtonTag {
        kBackTag = 1,
        kGrowthTabTag = 2,
        kDailyTabTag = 3,
    };
    enum Tab {
        kNoTab = 0,
        kGrowthTab = 1,
        kDailyTab = 2,
    };

    static UI_DailyQuests* create();

    UI_DailyQuests();
    ~UI_DailyQuests() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    int HandlerEvent(EventDefine const& event) override;

    void buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type);
    void createGrowUpQuestsList();
    void createDailyQuestsList();

    int shownTab() const { return m_nTab; }
    engine::ui::ScrollView* list() const { return m_pList; }

private:
    // The badges, the tab's look and an empty list; gives the row height.
    int startList(Tab tab);
    // Raises short lists to the top and sizes the scrolled area.
    void finishList(float height);
    void onGrowthQuestChanged(int questId, bool taken);
    void onDailyQuestChanged(int questId);
    void onClaimWaitEnded();

    engine::ui::Button* m_pBackButton;
    engine::ui::Button* m_pGrowthTab;
    engine::ui::Button* m_pDailyTab;
    engine::ui::ScrollView* m_pList;
    int m_nTab;
};

#endif
