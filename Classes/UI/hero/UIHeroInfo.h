#ifndef CLASSES_UI_HERO_UIHEROINFO_H
#define CLASSES_UI_HERO_UIHEROINFO_H

#include <deque>
#include <map>

#include "Classes/UI/UI_MainCCSLayer.h"
#include "Public/Packets/HeroDynamicData.h"

struct _DBC_T_HERO;
struct ScreenArgs;
class RotationStage;

namespace engine {
namespace ui {
class ImageView;
class Label;
class LabelAtlas;
class LoadingBar;
class ScrollView;
}  // namespace ui
}  // namespace engine

// The hero's details over the hub: portrait, name, handbook number, stars, nature, race and
// character, description, HP, attack and speed at a level with the bonuses apart, luck, and the
// hero's skills taking turns every 1.2 s. It shows a hero kind of the hero table, or an owned hero
// (found by its guid, or handed over as a record), whose level, experience and battle score show
// too. From it the player closes it or asks where the hero is obtained.
//
// It closes through the screens' one path (removeWithAnimation), which stops the skill turns
// before the "quit" timeline.
class UIHeroInfo : public UI_MainCCSLayer {
public:
    static const int kStars = 7;

    // Filled as the hub's arguments say: "guid" (the number and 8-bit part in nParam1 and
    // nParam2), "id" (a hero table id in nParam1) or "record" (the record handed over).
    static UIHeroInfo* create(const ScreenArgs& args);
    static UIHeroInfo* create();

    UIHeroInfo();
    ~UIHeroInfo() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onQuitAnimationStart() override;

    // A hero kind: its stats at the row's shown level; the owned-only panel hidden.
    void updateUiByTblIdx(int heroId);
    // An owned hero; a guid the player does not own leaves the popup as it is.
    void updateUiByGuid(const HeroGuid& guid);
    void updateUiByHerodata(const HeroDynamicData* hero);
    void closeWithAnimation();

    void buttonBackTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonObtainTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void onTimerRefreshSkillDisplay(float elapsed);

    const std::deque<int>& getActiveSkillQueue() const { return m_activeSkills; }
    const std::deque<int>& getFriendSkillQueue() const { return m_friendSkills; }

private:
    bool bindWidgets();
    void _updateStaticInfo();
    void _updateCalculateInfoByLevel(int level);
    void _updateDynamicData(const HeroDynamicData& hero);
    void showBonuses(int hp, int attack, float speed);
    void loadSkillData();
    void addSkillToQueue(int id, int slot);
    void showActiveSkill(int id, bool animate);
    void showFriendSkill(int id, bool animate);
    void showMaxLevel();
    int cell(int column) const;

    const _DBC_T_HERO* m_pHeroRow;
    int m_nLevel;
    const HeroDynamicData* m_pHeroData;
    RotationStage* m_pStage;
    engine::ui::Widget* m_pPanel;
    engine::ui::ScrollView* m_pScrollView;
    engine::ui::Widget* m_pOwnedOnly;
    engine::ui::ImageView* m_aStars[kStars];
    engine::ui::ImageView* m_aEmptyStars[kStars];
    engine::ui::LabelAtlas* m_pLuck;
    engine::ui::Label* m_pHp;
    engine::ui::Label* m_pAttack;
    engine::ui::Label* m_pSpeed;
    engine::ui::Label* m_pHpBonus;
    engine::ui::Label* m_pAttackBonus;
    engine::ui::Label* m_pSpeedBonus;
    engine::ui::Label* m_pLevel;
    engine::ui::LabelAtlas* m_pBattleScore;
    engine::ui::Label* m_pActiveName;
    engine::ui::Label* m_pFriendName;
    engine::ui::Label* m_pActiveText;
    engine::ui::Label* m_pFriendText;
    engine::ui::Label* m_pFriendValue;
    engine::ui::Label* m_pActiveNumber;
    engine::ui::ImageView* m_pActiveIcon;
    engine::ui::ImageView* m_pFriendIcon;
    engine::ui::LabelAtlas* m_pNumber;
    engine::ui::Label* m_pName;
    engine::ui::ImageView* m_pPortrait;
    engine::ui::ImageView* m_pNature;
    engine::ui::ImageView* m_pAttackKind;
    engine::ui::Label* m_pDescription;
    engine::ui::Label* m_pRace;
    engine::ui::Label* m_pCharacter;
    engine::ui::LoadingBar* m_pExpBar;
    engine::ui::Label* m_pExpNeeded;
    std::deque<int> m_activeSkills;
    std::deque<int> m_friendSkills;
    std::map<int, int> m_skillLevels;
};

#endif
