#ifndef CLASSES_UI_HERO_UIHEROTEAMCARD_H
#define CLASSES_UI_HERO_UIHEROTEAMCARD_H

#include <deque>

#include "Classes/UI/hero/UIHeroCardBase.h"

namespace engine {
namespace ui {
class Button;
class CheckBox;
class ImageView;
class Label;
class LabelAtlas;
class Layout;
}  // namespace ui
}  // namespace engine

// The tall card of one position of a hero team: the hero's figure, name, level, battle score,
// element, common-skill kind and stars, its skills shown in turn, and the leader's check box.
// Without a hero it is the empty position, whose button reports the tap.
class UIHeroTeamCard : public UIHeroCardBase {
public:
    static const int kMaxStars = 7;
    static const int kMaxLevelTag = 7;
    // Seconds each skill stays before the next of its kind.
    static constexpr float kSkillSeconds = 1.2f;

    UIHeroTeamCard();
    ~UIHeroTeamCard() override;

    bool init() override;
    void onExit() override;
    bool initWithHeroData(const HeroDynamicData& hero);

    // Called with (the card, its position) when the leader's check box is released.
    void addTeamLeaderCheckBoxTouchEventListener(engine::CCObject* target,
                                                 SEL_HeroCardTouch selector);
    void setTeamLeaderBadgeActive(bool active);
    bool isTeamLeaderBadgeActive() const;

    // The icon of a skill id, hidden for an id without a row (-1: no skill of that kind).
    void showActiveSkill(int skillId);
    void showFriendSkill(int skillId);

    int m_nPosition;

    // The touch listeners of the empty position's button and of the check box; public so that
    // tests and owners can drive them. A press of any length is a tap.
    void roleButtonTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void teamLeaderTouched(engine::CCObject* sender, engine::ui::TouchEventType type);

protected:
    const char* getCcsFilePath() const override;
    bool assignCcsMemberVariable() override;

private:
    void skillTick(float dt);
    void addFigure(const char* picture);
    void addStars(int stars, int slots);
    void showLevel(int level, int maxLevel);
    bool showSkillIcon(int tableId, int skillId, engine::ui::ImageView* icon, size_t queued);

    engine::CCObject* m_pTeamLeaderTarget;
    SEL_HeroCardTouch m_pfnTeamLeaderSelector;
    engine::ui::Widget* m_pLayout1;
    engine::ui::Widget* m_pLayout2;
    engine::ui::Layout* m_pRoleImgContainer;
    engine::ui::Button* m_pRoleButton;
    engine::ui::CheckBox* m_chkTeamLeader;
    engine::ui::Label* m_pNameLabel;
    engine::ui::LabelAtlas* m_pLevelLabel;
    engine::ui::LabelAtlas* m_pBattleScoreLabel;
    engine::ui::ImageView* m_pActiveSkillImageView;
    engine::ui::ImageView* m_pFriendSkillImageView;
    engine::ui::ImageView* m_pNaturePropertyIcon;
    engine::ui::ImageView* m_pCommonSkillImageView;
    engine::ui::ImageView* m_aStarImage[kMaxStars];
    std::deque<int> m_activeSkillQueue;
    std::deque<int> m_friendSkillQueue;
};

#endif
