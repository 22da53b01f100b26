#ifndef CLASSES_UI_HERO_UIHEROEVOTARGET_H
#define CLASSES_UI_HERO_UIHEROEVOTARGET_H

#include <deque>
#include <vector>

#include "Classes/UI/hero/HeroEvolutionParts.h"
#include "Public/Packets/HeroDynamicData.h"
#include "Public/Packets/HeroGuid.h"
#include "extensions/editor/GUI/Widget.h"

namespace engine {
namespace ui {
class Button;
class ImageView;
class Label;
class LabelAtlas;
class Layout;
}  // namespace ui
}  // namespace engine

// One evolution target of a hero on the evolution screen: the hero it becomes with its stats and
// their gains and its skills in turn, what evolving takes (gold and five requirement slots), and
// the evolve button. Target 0 takes items in counts; targets 1 to 3 take owned heroes of a kind
// with a least luck, which the request names.
//
// A requirement hero is used up, so no slot takes the source hero or a hero an earlier slot
// took; each slot takes the least of its candidates (the lowest luck that still meets the slot's
// least, then the lowest level). Team and destiny-chain members stay candidates: their cards show
// who would be used.
class UIHeroEvoTarget : public engine::ui::Widget {
public:
    static constexpr float kSkillTurnSeconds = 1.2f;
    // The z of the cards put into the requirement slots: items above the slot's picture.
    static constexpr int kItemCardZ = 1;
    static constexpr int kHeroCardZ = 0;

    static UIHeroEvoTarget* create();

    UIHeroEvoTarget();
    ~UIHeroEvoTarget() override;

    bool init() override;
    // Fills the panel for the source hero's target at that position (0 to 3). Called once.
    void updateUiByHeroData(const HeroDynamicData& source, int targetIndex);

    void buttonEvoConfirmTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    // The card of an item the player lacks: opens the item's synthesis when it can be had.
    void buttonEvoSrcTouched(engine::CCObject* itemCard, engine::ui::TouchEventType type);
    void onTimerRefreshSkillDisplay(float dt);
    void showActiveSkill(int skillId);
    void showFriendSkill(int skillId);

    // The candidate order of a hero requirement slot under the threshold being filled.
    static bool compareHeroForEvolution(const HeroGuid& left, const HeroGuid& right);

    int getTargetIndex() const { return m_nTargetIndex; }
    int getCostGold() const { return m_nCostGold; }
    bool isEnough() const { return m_bEnough; }
    const HeroDynamicData& getTargetData() const { return m_TargetData; }
    const HeroGuid& getRequiredHero(int slot) const { return m_ReqHeroes[slot]; }
    engine::ui::ImageView* getSlot(int slot) const { return m_pReqSlots[slot]; }
    engine::ui::Button* getEvolveButton() const { return m_pBtnEvolve; }
    engine::ui::Widget* getLayout() const { return m_pRoot; }

private:
    bool bindWidgets();
    void showItemSlots(const FIELD* target);
    void showHeroSlots(const FIELD* target);
    // The owned heroes of the kind with at least the luck, less the source and the earlier
    // slots' picks, best first.
    std::vector<HeroGuid> candidatesFor(int heroId, int leastLuck, int slot) const;
    void showTargetTexts(const FIELD* source, const FIELD* target);
    void showTargetCard();

    engine::ui::Widget* m_pRoot;
    engine::ui::Label* m_pTaggedLabel;
    engine::ui::Label* m_pName;
    engine::ui::LabelAtlas* m_pLuck;
    engine::ui::LabelAtlas* m_pBattleScore;
    engine::ui::Label* m_pHp;
    engine::ui::Label* m_pAttack;
    engine::ui::Label* m_pSpeed;
    engine::ui::Label* m_pHpBonus;
    engine::ui::Label* m_pAttackBonus;
    engine::ui::Label* m_pSpeedBonus;
    engine::ui::Label* m_pHpGain;
    engine::ui::Label* m_pAttackGain;
    engine::ui::Label* m_pSpeedGain;
    engine::ui::Label* m_pMoney;
    engine::ui::Layout* m_pTargetHead;
    engine::ui::ImageView* m_pTargetStar;
    engine::ui::ImageView* m_pTargetStarBG;
    engine::ui::ImageView* m_pReqSlots[kEvolutionSlots];
    engine::ui::Label* m_pReqCounts[kEvolutionSlots];
    engine::ui::Button* m_pBtnEvolve;
    int m_nTargetIndex;
    int m_nCostGold;
    bool m_bEnough;
    HeroDynamicData m_SrcData;
    HeroDynamicData m_TargetData;
    HeroGuid m_ReqHeroes[kEvolutionSlots];
    std::vector<HeroGuid> m_ReqCandidates[kEvolutionSlots];
    engine::ui::Label* m_pActiveSkillNumber;
    engine::ui::Label* m_pActiveSkillName;
    engine::ui::Label* m_pFriendSkillName;
    std::deque<int> m_ActiveSkills;
    std::deque<int> m_FriendSkills;
};

#endif
