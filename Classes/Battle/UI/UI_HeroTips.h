#ifndef CLASSES_BATTLE_UI_UI_HEROTIPS_H
#define CLASSES_BATTLE_UI_UI_HEROTIPS_H

#include <list>

#include "engine/base_nodes/CCNode.h"

class CorpsBall;
namespace engine {
namespace ui {
class Widget;
}
}  // namespace engine

// The card shown while the player holds a hero head: the hero's picture, frame, element, stars,
// common skill, name and character, and its active and friend skills, turning every 2 seconds
// when a side has more than one.
class UI_HeroTips : public engine::CCNode {
public:
    static constexpr int kTagContent = 10;
    static constexpr float kAlternateSeconds = 2.0f;

    static UI_HeroTips* create();
    ~UI_HeroTips() override;
    bool init() override;

    void SetHeroIndex(CorpsBall* hero);
    void onAlternateDisplaySkillsInfo(float dt);
    void BeginHide();

    engine::ui::Widget* getLayout() const { return m_pLayout; }
    const std::list<int>& getActiveSkills() const { return m_lActiveSkills; }
    const std::list<int>& getFriendSkills() const { return m_lFriendSkills; }

private:
    void showStars(int stars, int maxStars);
    void showActiveSide();
    void showFriendSide();

    std::list<int> m_lActiveSkills;
    std::list<int> m_lFriendSkills;
    int m_nLevel = 1;
    engine::ui::Widget* m_pLayout = nullptr;
};

#endif
