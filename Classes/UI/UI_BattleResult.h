#ifndef CLASSES_UI_UI_BATTLERESULT_H
#define CLASSES_UI_UI_BATTLERESULT_H

#include <vector>

#include "Classes/Game/EventHandler.h"
#include "Classes/UI/DropCards.h"
#include "Classes/UI/UI_MainCCSLayer.h"

struct CopyScene_Result_By_Server;

namespace engine {
namespace ui {
class ImageView;
class LabelAtlas;
class Layout;
class LoadingBar;
class ScrollView;
}  // namespace ui
}  // namespace engine

// The victory screen after a won stage, in a fixed choreography from the end of its "enter"
// timeline: the stars light one after another, gold and experience count up, the experience bar
// moves (through full when the player rose a level), then one closed box per item, hero or hero
// part gained is laid out and opened in turn, with the reveal of a hero owned for the first time.
// In the go phase a touch anywhere leaves for the chapter list.
class UI_BattleResult : public UI_MainCCSLayer, public EventHandler {
public:
    // The player's level and experience when the stage started; the home state keeps them.
    inline static int s_nOldLevel = 0;
    inline static int s_nOldExp = 0;

    static constexpr int kStarArmatureTag = 2015;
    static constexpr float kBoxSpacing = 118;

    static UI_BattleResult* create();

    UI_BattleResult();
    ~UI_BattleResult() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onEnterAnimationCompleted() override;
    void onQuitAnimationStart() override;
    int HandlerEvent(EventDefine const& event) override;

    void buttonTouched(engine::CCObject* sender, engine::ui::TouchEventType type);

    const std::vector<DropItemData>& getDropList() const { return m_vDropItems; }
    engine::ui::ScrollView* getScrollView() const { return m_pScrollView; }
    engine::ui::Widget* getStar(int index) const { return m_apStars[index]; }
    engine::ui::LoadingBar* getExpBar() const { return m_pExpBar; }
    bool inGoPhase() const { return m_bGoPhase; }

private:
    void onTimerAddStar(float elapsed);
    void onTimerAddParticle(float elapsed);
    void cbfunShowGoldNum(float elapsed);
    void cbfunShowExpNum(float elapsed);
    void cbfuncShowGeneralInfoCompleted(float elapsed);
    void beginShowDropItems();
    void FillTreasureList();
    void FillHeroAndHeroPartList();
    void playEnter2Animation();
    void funcEnter2AnimationCompleted();
    void onTimerAddDrop(float elapsed);
    void onTimerToOpenOneDropItem(float elapsed);
    void onTimerOneDropItemOpened(float elapsed);
    void playGoAnimation();
    void barToZero();
    void showTitle();
    void fillBox(engine::ui::Widget* box, const DropItemData& drop);
    bool firstTimeHero(const DropItemData& drop) const;

    engine::ui::ImageView* m_pWordImage;
    engine::ui::LabelAtlas* m_pGoldNumber;
    engine::ui::LabelAtlas* m_pExpNumber;
    engine::ui::LabelAtlas* m_pExpFraction;
    engine::ui::ScrollView* m_pScrollView;
    engine::ui::Widget* m_apStars[3];
    engine::ui::Widget* m_pWordGold;
    engine::ui::Widget* m_pWordExp;
    engine::ui::Widget* m_pGoLayer;
    engine::ui::LoadingBar* m_pExpBar;
    int m_nNeedExp;
    int m_nCurExp;
    const CopyScene_Result_By_Server* m_pResult;
    int m_nBoxIndex;
    int m_nBoxCount;
    std::vector<DropItemData> m_vDropItems;
    int m_nStarIndex;
    int m_nParticleIndex;
    int m_nStars;
    int m_nBarTarget;
    bool m_bGoPhase;
    bool m_bLeaving;
};

#endif
