#ifndef CLASSES_UI_DESTINY_UI_DESTINY_H
#define CLASSES_UI_DESTINY_UI_DESTINY_H

#include <vector>

#include "Classes/Game/EventHandler.h"
#include "Classes/UI/ReplyWait.h"
#include "Classes/UI/UI_MainCCSLayer.h"
#include "Classes/UI/destiny/UI_DestinyHeroUnitItem.h"
#include "extensions/editor/GUI/PageView.h"

class UI_DestinyHeroUnit;
class UI_DestinyItem;
class UI_DestinyTeamItem;

namespace engine {
namespace ui {
class Button;
class Label;
class LabelAtlas;
class Layout;
}  // namespace ui
}  // namespace engine

// The destiny chain screen: the five hero teams on pages, the chosen member's fate lines and
// his score with their bonuses, and the ten destiny cells of the shown hero team on two pages.
// An open cell opens the hero picker; a locked one offers the next cell to buy or says what
// opens it. Every change goes to the server, and the screen redraws from its reply.
class UI_Destiny : public UI_MainCCSLayer, public EventHandler {
public:
    static const int kTeams = 5;
    static const int kLines = 5;
    static const int kChainPages = 2;
    static const int kCells = 10;

    // The hero team shown, -1 until one is chosen (the active team is then shown); the hero
    // menu sets it to -1 before it opens the screen.
    inline static int nSelectTeamIndex = -1;
    // The position of the chosen member in that hero team, -1 for none.
    inline static int nSelectMemberIndex = -1;
    // The table ids of the shown hero team's members, then of the heroes in its cells.
    inline static std::vector<int> pGoBattleList;

    static UI_Destiny* create();

    UI_Destiny();
    ~UI_Destiny() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onEnterAnimationCompleted() override;
    int HandlerEvent(EventDefine const& event) override;

    void buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type);
    void teamPageChange(engine::CCObject* sender, engine::ui::PageViewEventType type);
    void destinyPageChange(engine::CCObject* sender, engine::ui::PageViewEventType type);
    void heroSelectEvent(engine::CCObject* sender, engine::ui::TouchEventType type);
    void destinyHeroSelectEvent(engine::CCObject* sender, engine::ui::TouchEventType type);
    void sendBuy(engine::CCObject* sender, int tag);
    void onGetVip(engine::CCObject* sender, int tag);

    void updateGoBattleList();
    void updateTeamPageUI();
    void updateTeamDestinyData();
    void updateUI();
    // Shows the hero's own score plus the bonuses of his complete fates.
    void getBattleScore(int ownScore);

    UI_DestinyTeamItem* getTeamItem(int team) const;
    UI_DestinyHeroUnit* getChainPage(int page) const;
    UI_DestinyItem* getLine(int line) const;
    const DestinyUnitItemData& getRecord(int cell) const { return m_aRecords[cell]; }

private:
    void buildPages();
    void updateChainArrows();
    void offerLockedCell();
    // Sends one change of the chain; none while the last one's reply is awaited.
    template <typename Send>
    void sendOnce(Send send);

    engine::ui::PageView* m_pTeamPages;
    engine::ui::PageView* m_pChainPages;
    engine::ui::Button* m_pTeamLeft;
    engine::ui::Button* m_pTeamRight;
    engine::ui::Button* m_pChainLeft;
    engine::ui::Button* m_pChainRight;
    engine::ui::Label* m_pSay;
    engine::ui::Layout* m_pLines;
    engine::ui::LabelAtlas* m_pScore;
    UI_DestinyTeamItem* m_apTeams[kTeams];
    UI_DestinyHeroUnit* m_apChains[kChainPages];
    UI_DestinyItem* m_apLines[kLines];
    DestinyUnitItemData m_aRecords[kCells];
    std::vector<int> m_vPartners;
    int m_nCellToBuy;
    ReplyWait m_reply;
};

#endif
