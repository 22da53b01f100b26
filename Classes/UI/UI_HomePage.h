#ifndef CLASSES_UI_UI_HOMEPAGE_H
#define CLASSES_UI_UI_HOMEPAGE_H

#include <map>
#include <vector>

#include "Classes/Game/EventHandler.h"
#include "Classes/UI/UI_MainCCSLayer.h"
#include "Classes/data/DataSubject.h"
#include "Public/Packets/HeroDynamicData.h"
#include "base/DataTable.h"

class RotationStage;
class WrapScrollView;

namespace engine {
namespace ui {
class Button;
class ImageView;
class Label;
class LabelAtlas;
}  // namespace ui
}  // namespace engine

// The page of the main panel's home tab: the active team's four heroes on a carousel with an
// information panel for the hero in front, the strip that leads to the campaign and the activity
// stages, a quick start into the campaign and the buttons that open the hub's other screens.
// Entering it moves the beginner guide on at fixed steps.
class UI_HomePage : public UI_MainCCSLayer, public DataObserver, public EventHandler {
public:
    // The buttons, by the tags the page gives them.
    enum ButtonTag {
        kTagInfo = 0,
        kTagRewards = 1,
        kTagBindAccount = 3,
        kTagMail = 4,
        kTagDailyQuests = 6,
        kTagRanking = 7,
        kTagSettings = 8,
        kTagFriends = 9,
        kTagMoreMenu = 10,
        kTagHeroMenu = 11,
        kTagEnhance = 12,
        kTagEvolve = 13,
        kTagSkills = 14,
        kTagParts = 15,
        kTagStronger = 16,
        kTagQuickStart = 17,
        kTagOpenReward = 18,
    };
    // The attributes of the information panel, in the order of their bars.
    enum Attribute { kHp = 0, kAttack = 1, kSpeed = 2, kAttributeCount = 3 };
    static constexpr int kStarCount = 7;
    static constexpr int kTeamSlots = 4;

    static UI_HomePage* create();

    UI_HomePage();
    ~UI_HomePage() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onQuitAnimationStart() override;
    void DataUpdate(DATA_SUBJECT_TYPE type, int code) override;
    int HandlerEvent(EventDefine const& event) override;

    // The page's buttons act as soon as the finger touches them.
    void onButtonTouchEvent(engine::CCObject* sender, engine::ui::TouchEventType type);
    // The campaign strip: kind 1 a tap on the cell, kind 0 the cell became current.
    void onButtonEvent(int index, int kind);
    void updateRedPoint();
    void updateOpenReward();
    void redPointChange(float elapsed);

    // ---- The carousel and the information panel

    // The four slots of the active team on the carousel, turned to the leader.
    void loadNpcInTeam();
    // Loads the carousel once the base record has arrived.
    void timerWaitingForData(float elapsed);
    // The carousel: kind 1 a tap on a cell, kind 0 the cell came to the front.
    void onNpcEvent(int index, int kind);
    // The information panel for the selected slot.
    void updateHeroInfo();

    RotationStage* getStage() const { return m_pStage; }
    WrapScrollView* getStrip() const { return m_pStrip; }
    int getSelectedSlot() const { return m_nSelectedSlot; }
    // How far the attribute's bars are pushed back, as last computed.
    float getBarOffset(Attribute attribute) const { return m_bars[attribute].offset; }
    float getBarWidth(Attribute attribute) const { return m_bars[attribute].width; }
    bool isSubMenuOpen(int menu) const { return m_abSubMenuOpen[menu]; }

private:
    struct AttributeBar {
        engine::ui::Widget* value = nullptr;
        engine::ui::Widget* bonus = nullptr;
        engine::ui::Widget* total = nullptr;  // the whole value with its bonus
        engine::ui::Widget* base = nullptr;   // the value without the bonus
        engine::ui::Widget* clip = nullptr;
        float width = 0;
        float offset = 0;
    };

    void bindInfoPanel();
    void buildQuickStart();
    void buildStrip();
    void placeStripCells();
    bool bindPageButtons();
    void buildStage();
    engine::ui::Widget* loadSubMenu(int menu, const char* replaced);
    // Binds a button the page needs and sends its touches, by tag, to the page.
    bool bindIn(engine::ui::Widget* tree, const char* layout, const char* name, int tag,
                engine::ui::Button*& button);
    void toggleSubMenu(int menu);
    void openCampaign();
    void openActivityStages();
    void push(int panel);
    void showGuideOnEntry();
    void updateQuestBadge();
    void updateSocialBadges();

    void setCarouselCell(int slot, const char* picture);
    void showLevel(const HeroDynamicData& hero, int maxLevel);
    void showAttribute(Attribute attribute, float value, float bonus, float maximum);
    void placeBonusLabels();
    void showStars(int stars, int starSlots);
    void stopBars();
    int activeTeam() const;
    int leaderSlot() const;

    RotationStage* m_pStage;
    WrapScrollView* m_pStrip;
    engine::ui::Widget* m_pStripHolder;
    std::vector<engine::ui::Widget*> m_vStripCells;
    int m_nSelectedSlot;
    engine::ui::Widget* m_pInfoPanel;
    engine::ui::ImageView* m_pElement;
    engine::ui::Widget* m_pCaptain;
    engine::ui::Label* m_pHeroName;
    engine::ui::LabelAtlas* m_pBattleScore;
    engine::ui::LabelAtlas* m_pLuck;
    engine::ui::LabelAtlas* m_pLevel;
    engine::ui::Widget* m_pSpeedPicture;
    AttributeBar m_bars[kAttributeCount];
    engine::ui::Widget* m_apStars[kStarCount];
    engine::ui::Widget* m_apEmptyStars[kStarCount];
    engine::ui::Widget* m_apPagePoints[4];
    engine::ui::Widget* m_pSubMenus[2];
    bool m_abSubMenuOpen[2];
    engine::ui::Button* m_pQuestButton;
    engine::ui::Button* m_pRewardsButton;
    engine::ui::Button* m_pOpenRewardButton;
    engine::ui::Button* m_pBindButton;
    engine::ui::Button* m_pMoreButton;
    engine::ui::Button* m_pMailButton;
    engine::ui::Button* m_pFriendsButton;
    const FIELD* m_pActivityUnlock;
};

#endif
