#ifndef CLASSES_UI_BABEL_UI_BABELBATTLE_H
#define CLASSES_UI_BABEL_UI_BABELBATTLE_H

#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Classes/Game/EventHandler.h"
#include "Classes/UI/UI_MainCCSLayer.h"
#include "Public/Packets/HeroDynamicData.h"
#include "Public/Packets/TowerPackets.h"
#include "Public/PublicFunc.h"

class BabelHeroBall;
class BabelShowSim;

namespace engine {
namespace ui {
class Button;
class Label;
class LabelAtlas;
class Layout;
class ListView;
}  // namespace ui
}  // namespace engine

// The tower: the current floor over its map (its number, the four enemies with their scores
// and remaining health, the drop preview), the player's four tower heroes with theirs, the
// player's name, gold and gems; the fight, reset, rewards and restraint buttons; the floor's
// gift after a won settlement and the walk up to the next floor.
class UI_BabelBattle : public UI_MainCCSLayer, public EventHandler {
public:
    enum NodeTag {
        kTagMap = 10,
        kTagShow = 11,
        kTagScreen = 12,
        kTagSecondBars = 13,
        kTagRewards = 71,
        kTagRestrict = 72,
    };
    enum ShowTag {
        kTagResultHeroes = 60,
        kTagResult = 69,
        kTagGift = 70,
    };
    static constexpr int kSlots = 4;
    // The daily reward's button tag; a floor's is its level plus 1000 x its row's position.
    static constexpr int kDailyRewardTag = 999999;
    static constexpr int kRowTagStep = 1000;

    static UI_BabelBattle* create();

    UI_BabelBattle();
    ~UI_BabelBattle() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onEnterAnimationCompleted() override;
    void onQuitAnimationStart() override;
    int HandlerEvent(EventDefine const& event) override;

    void updateUI();
    void addArmatureInfo(const char* file);
    void showReward();
    void showRestrict();
    void showNowLevelBabelGift();

    void buttonBackTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonStartBattle(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonResetBattle(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonReward(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonRestrict(engine::CCObject* sender, engine::ui::TouchEventType type);
    void onHeroHeadTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonReciveReward(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonQuitReward(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonQuitRestrict(engine::CCObject* sender, engine::ui::TouchEventType type);
    void onGetGiftWhenWin(engine::CCObject* sender, engine::ui::TouchEventType type);
    void confirmResetBabel(engine::CCObject* sender, int tag);
    void confirmBuyResetBabel(engine::CCObject* sender, int tag);

    void updateRedPoint(float elapsed);
    void onRemoveRewardUI(float elapsed);
    void onPlayGotoNextAnim1(float elapsed);
    void onPlayGotoNextAnim2(float elapsed);
    void onGotoNextLevel(float elapsed);
    // The won floor's report had no answer in the waiting indicator's time, counted by the
    // screen from the report: the indicator gives up silently, and any reply ends it.
    void onReportUnanswered(float elapsed);

    // The floor's show, step by step (UI_BabelBattleShow.cpp).
    void onDisplayHeroAndTargetInfo(float elapsed);
    void onDisplayVSAnim(float elapsed);
    void onDisplayRestrict(float elapsed);
    void onDisplayFirstBattleText(float elapsed);
    void onFirstBattle(float elapsed);
    void onFirstBattleProgress(float elapsed);
    void onFirstBattleEnd(float elapsed);
    void onFirstBattleRecoverHP(float elapsed);
    void onDisplayBlackBack(float elapsed);
    void onDisplaySecondBattleText(float elapsed);
    void onDisplayHeroAndTargetSecondHpInfo(float elapsed);
    void onDisplayHeroAndTargetSecondInfo(float elapsed);
    void onSecondBattle(float elapsed);
    void onSecondBattleProgress(float elapsed);
    void onSecondBattleEnd(float elapsed);
    void onDisplayCalc(float elapsed);
    void showCalcBalls(bool win);
    // The show being played; null before the first fight.
    const BabelShowSim* getShow() const { return m_pShow.get(); }

    const _Babel_Info_& getFloor() const { return m_floor; }
    const std::vector<HeroDynamicData>& getTeam() const { return m_vecTeam; }
    const std::set<std::string>& getLoadedArmatures() const { return m_setArmatures; }
    engine::ui::Widget* getMapRoot() const { return m_pMapRoot; }
    engine::ui::Layout* getShowLayer() const { return m_pShowLayer; }
    engine::ui::Layout* getEnemyLayer() const { return m_pEnemyLayer; }
    engine::ui::Layout* getHeroLayer() const { return m_pHeroLayer; }

private:
    bool bindScreen();
    void showFloorLabels();
    void showDropPreview();
    void showEnemies();
    void showTeam();
    // A tower item in the holder "layer_i_%d" of the popup, after emptying it.
    static void putItem(engine::ui::Widget* root, const char* format, int position, int kind,
                        int id, int count);
    engine::ui::Widget* loadSlot(engine::ui::Layout* holder, int slot);
    void fillRewardRows(engine::ui::ListView* list);
    void refreshDailyButton();
    void showBox(const char* layout, const std::string& prompt,
                 void (UI_BabelBattle::*listener)(engine::CCObject*, int));
    void sendReset(int kind);
    bool fightChecksPass();
    // The show's state from the tower team and the floor, then its first step.
    void startShow();
    BabelHeroBall* showToken(int tag) const;
    void removeShowNodes(std::initializer_list<int> tags);
    void addShowEffect(const char* file, const char* name, const engine::CCPoint& at, int tag);
    void showFall(int duel, bool tower, float distance);
    void placeSurvivors(const std::vector<int>& heroIds, float y, int firstTag);
    void showSecondBars(const char* name, int percent, float seconds);
    void awaitReport();
    void reportAnswered();
    // The server's error reply while the report is out: the tower stays as it was stated before
    // the show.
    void reportRefused(int code);
    // The server stated the tower in answer to the report without settling it: that stands.
    void reportStated();
    // The tower as the server stated it when the show began, over the show's own outcome.
    void restoreStatedTower();
    // The show ends without a settlement: the floor comes back with its controls, as the server
    // last stated the tower.
    void giveBackFloor();

    _Babel_Info_ m_floor;
    int m_nBattleLevel;
    std::vector<HeroDynamicData> m_vecTeam;
    std::set<std::string> m_setArmatures;
    engine::ui::Widget* m_pMapRoot;
    engine::ui::Layout* m_pShowLayer;
    engine::ui::LabelAtlas* m_pEnemyScore;
    engine::ui::LabelAtlas* m_pTeamScore;
    engine::ui::LabelAtlas* m_pLevel;
    engine::ui::Label* m_pName;
    engine::ui::Label* m_pGold;
    engine::ui::Label* m_pGems;
    engine::ui::Layout* m_pEnemyLayer;
    engine::ui::Layout* m_pHeroLayer;
    engine::ui::Button* m_pRewardButton;
    // The rewards popup's daily button while the popup stands.
    engine::ui::Button* m_pDailyButton;
    std::unique_ptr<BabelShowSim> m_pShow;
    // From the fight until the floor view is back: the floor's controls take no touch meanwhile,
    // so that one show plays, its report is the one shown, and nothing changes the tower under it.
    bool m_bShowing;
    // From the won floor's report until its settlement, its refusal, a plain statement of the
    // tower or the screen's own deadline.
    bool m_bAwaitingReport;
    // The tower as the server stated it when the show began; the show writes its own outcome
    // over it, which stands only once the server settles the report.
    BabelBattleData m_statedTower;
    std::vector<float> m_statedEnemies;
};

#endif
