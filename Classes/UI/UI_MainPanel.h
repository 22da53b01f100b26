#ifndef CLASSES_UI_UI_MAINPANEL_H
#define CLASSES_UI_UI_MAINPANEL_H

#include <vector>

#include "Classes/Game/EventHandler.h"
#include "Classes/Game/ScreenRegistry.h"
#include "Classes/data/DataSubject.h"
#include "base/DataTable.h"
#include "engine/layers_scenes_transitions_nodes/CCLayer.h"
#include "extensions/editor/GUI/Widget.h"

namespace engine {
class CCCallFunc;
namespace ui {
class Button;
class ImageView;
class Label;
class LabelAtlas;
class Layout;
class LoadingBar;
class TouchGroup;
}  // namespace ui
}  // namespace engine

class UIMsgBox;

// The screens of the hub's page stack. Screens never make one another: they queue a navigation
// event that names one of these ids, and the hub builds the screen through the screen table.
enum MAIN_PANEL_ID {
    PANEL_HERO_TEAM_MGR = 0,
    PANEL_HERO_LIST = 1,
    PANEL_COPY_SCENE_CATEGORY_LIST = 2,
    PANEL_HERO_TEAM_CHOICE = 4,
    PANEL_INVITE_FRIENDS_FOR_ATTACK = 5,
    PANEL_INVITE_FRIENDS_FOR_BABEL = 6,
    PANEL_BATTLE_PRIZE = 7,
    PANEL_BATTLE_RESULT = 8,
    PANEL_ADD_FRIEND_FROM_COMPANION = 9,
    PANEL_HERO_ENHANCE = 10,
    PANEL_HERO_LIST_FOR_ENHANCE = 11,
    PANEL_HERO_ENHANCE_RESULT = 12,
    PANEL_TREASURE_BAG = 13,
    PANEL_HERO_EVOLUTION = 14,
    PANEL_HERO_LIST_FOR_EVOLUTION = 15,
    PANEL_HERO_EVOLUTION_RESULT = 16,
    PANEL_HERO_PART_COMPOUND = 17,
    PANEL_HERO_PARTS = 18,
    PANEL_HERO_PALACE = 19,
    PANEL_HERO_MANUAL = 20,
    PANEL_ITEM_SYNTHESIZE = 21,
    PANEL_HERO_LIST_FOR_SELL = 22,
    PANEL_BLOODLINE_LIST = 23,
    PANEL_BLOODLINE_JUEXING = 24,
    PANEL_BLOODLINE_JUEXING_RESULT = 25,
    PANEL_BLOODLINE_YANGCHENG = 26,
    PANEL_BLOODLINE_YANGCHENG_LIST = 27,
    PANEL_HERO_RESOLVE_EXPLAIN = 28,
    PANEL_HERO_RESOLVE = 29,
    PANEL_HERO_RESOLVE_RESULT = 30,
    PANEL_HERO_RESOLVE_LIST = 31,
    PANEL_LOTTERY_DRAW = 32,
    PANEL_LOTTERY_RESULT = 33,
    PANEL_FRIEND = 34,
    PANEL_FRIEND_APPLY_MSG = 35,
    PANEL_FRIEND_SEARCH = 36,
    PANEL_TOWN_TREE = 37,
    PANEL_FRIEND_INFO = 38,
    PANEL_FRIEND_LIST = 39,
    PANEL_XINXI = 40,
    PANEL_SET = 41,
    PANEL_ALL_REWARD = 42,
    PANEL_LEVEL_UP_REWARD = 43,
    PANEL_VIP = 45,
    PANEL_MAIL_BOX = 46,
    PANEL_COPY_SCENE_MAP = 47,
    PANEL_BABEL_BATTLE = 48,
    PANEL_HAND_OF_MIDAS = 49,
    PANEL_TIMER_SHOP = 50,
    PANEL_DAILY_QUESTS = 52,
    PANEL_SAODANG = 53,
    PANEL_HERO_LIST_FOR_SKILL_LVUP = 54,
    PANEL_HERO_SKILL = 55,
    PANEL_HERO_SKILL_EVOLUTION = 56,
    PANEL_RANKING_LIST = 57,
    PANEL_DESTINY = 58,
    PANEL_DESTINY_INFO = 59,
    PANEL_DESTINY_HERO_LIST = 60,
    PANEL_HERO_REVEAL = 61,
    PANEL_STRONG = 62,
    PANEL_UNLOCK_INFO = 63,
    PANEL_CDKEY = 64,
    PANEL_OPEN_REWARD = 65,
    PANEL_SIGN_IN_REWARD = 66,
};

// The bottom tabs, in the order of their buttons.
enum MAIN_TAB_ID {
    MAIN_TAB_HOME = 0,
    MAIN_TAB_HERO = 1,
    MAIN_TAB_TOWN = 2,
    MAIN_TAB_SHOP = 3,
    MAIN_TAB_LOTTERY = 4,
    MAIN_TAB_COMPETITIVE = 5,
    MAIN_TAB_COUNT = 6,
};

// Screen-table ids of what the hub builds besides the stack's screens: the tab pages (the
// first id plus the tab) and the popups it keeps on its root. Clear of the panel ids and of the
// game core's own screens.
enum MAIN_PANEL_SCREEN_ID {
    SCREEN_TAB_PAGE_FIRST = 1100,
    // The hero details: nParam1 and nParam2 as the event that opens them, text "guid", "id" or
    // "record" for the kind of event (the record is found again by the guid the event carries).
    SCREEN_HERO_INFO = 1110,
    // Where to obtain a hero: nParam1 the hero's table id.
    SCREEN_HERO_APPROACH = 1111,
    // The login-reward calendar, opened while UI_LoginReward::RewardID names a day.
    SCREEN_LOGIN_REWARD = 1112,
};

// Tags and z-orders of what the hub holds.
const int MAIN_CONTENT_TAG = 666666;
const int HERO_INFO_TAG = 666667;
const int HERO_APPROACH_TAG = 666668;
const int LOGIN_REWARD_TAG = 666669;
const int TOUCH_EFFECT_TAG = 666670;
const int NICKNAME_DLG_TAG = 666671;
const int NOTICE_TAG = 666672;
const int FEATURE_LOCK_TAG = 666673;
const int MSGBOX_TAG = 666674;

// The hub of the home state: the top bar with the player's resources, the bottom bar with six
// tabs, and a content area that shows one page at a time. Navigation events change a stack of
// screen ids; the page for the top of the stack is built once the shown page's "quit" timeline
// has ended, and the selected tab's page when the stack is empty. Beside the content area an
// overlay layer holds result popups; message boxes, hero details, the login calendar, the
// nickname dialogs and the notice ticker sit on the hub's root at fixed z-orders.
class UI_MainPanel : public engine::CCLayer, public DataObserver, public EventHandler {
public:
    static const int kTouchEffectPriority = -129;

    static UI_MainPanel* create();
    // The hub under SCREEN_MAIN_PANEL, its tab pages and a stand-in for every screen and popup
    // it builds whose own registration has not arrived; a later registration replaces these.
    static void registerScreens();

    UI_MainPanel();
    ~UI_MainPanel() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::CCTouch* touch, engine::CCEvent* event) override;
    void ccTouchMoved(engine::CCTouch* touch, engine::CCEvent* event) override;
    void ccTouchEnded(engine::CCTouch* touch, engine::CCEvent* event) override;
    void ccTouchCancelled(engine::CCTouch* touch, engine::CCEvent* event) override;
    void registerWithTouchDispatcher() override;
    void DataUpdate(DATA_SUBJECT_TYPE subject, int code) override;
    int HandlerEvent(EventDefine const& event) override;

    // ---- The page stack

    // Builds the page for the top of the stack, or the tab's page when it is empty.
    void onChildPanelClosed();
    void showBottomPanel();
    void buttonTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    // Whether the page shown is the team formation screen. Virtual, like the nickname dialog
    // below, so that the game core's tests can stand a hub of their own in.
    virtual bool checkFrushTeam() const;

    const std::vector<int>& getPanelStack() const { return m_vPanelStack; }
    int getCurrentTab() const { return m_nCurTab; }
    // The page in the content area, or null.
    engine::ui::Widget* getCurrentPage() const;
    engine::ui::Layout* getContentLayer() const { return m_pContentLayer; }
    engine::ui::Layout* getPopupLayer() const { return m_pPopupLayer; }
    engine::ui::Widget* getHubRoot() const { return m_pHubRoot; }
    engine::ui::TouchGroup* getTouchGroup() const { return m_pTouchGroup; }

    // ---- Bars, badges and timers

    void updateUILabel();
    void logicUpdate(float dt);
    void showPlayerInfoBarAtTop(bool show);
    void showNotice(bool show);
    void vipmarkTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void onRemoveTouchEffect(float dt);
    // The countdown to the next energy point as the top bar shows it.
    static std::string formatCountdown(int seconds);

    // ---- Dialogs

    void showBuy(int kind, int value);
    void onGetPower(engine::CCObject* box, int tag);
    void onGetGetItemBag(engine::CCObject* box, int tag);
    virtual void showInputNickNameDlg();
    void showInputNickNameNextDlg();

private:
    void bindTopBar();
    void bindTabs();
    void lockTab(const FIELD* row, const char* button);
    void refreshPage();
    void pushPanel(int panel);
    void popPanel(int how);
    void replacePanel(int panel);
    void gotoTab(int tab);
    void showHomePage();
    void showPopupPanel(int panel);
    void blockTouches(bool block);
    void showBottomBar(bool show);
    bool tabIsLocked(int tab) const;
    void updateTabBadges();
    void setPage(engine::CCNode* page, engine::ui::Widget* layer, int panel);
    void coverWindowIfFullSize(engine::ui::Widget* page);
    void addToRoot(engine::ui::Widget* widget, int zOrder, int tag);
    void handleDialogEvent(EventDefine const& event);
    UIMsgBox* makeBox(const char* layout);
    void setButtonEvent(UIMsgBox* box, int buttonEvent, int value);
    void showMsgBox(const char* layout, const std::string& prompt, int buttonEvent, int value);
    void showRewardBox(int kind, int value);
    void closeMsgBox();
    void showHeroInfo(EventDefine const& event);
    void closeHeroInfo();
    void showScreenOnRoot(int screen, const ScreenArgs& args, int zOrder, int tag);
    void removeOpenedPadlocks();
    void buyEnergy();
    void buyHeroSlot();
    void buyStageReset(int stage);
    void buySkillPoints();
    void showBuyBox(const std::string& prompt, int buttonEvent, int value,
                    void (UI_MainPanel::*listener)(engine::CCObject*, int));
    void setPageEnabled(bool enabled);

    engine::ui::ImageView* m_pBackground;
    engine::ui::Label* m_pPlayerName;
    engine::ui::LabelAtlas* m_pExpText;
    engine::ui::LoadingBar* m_pExpBar;
    engine::ui::LoadingBar* m_pEnergyBar;
    engine::ui::LabelAtlas* m_pLevel;
    engine::ui::LabelAtlas* m_pGems;
    engine::ui::LabelAtlas* m_pGold;
    engine::ui::LabelAtlas* m_pEnergyText;
    engine::ui::Label* m_pEnergyTime;
    engine::ui::LabelAtlas* m_pTitleGems;
    engine::ui::LabelAtlas* m_pTitleGold;
    engine::ui::LabelAtlas* m_pTitleMoon;
    engine::ui::Button* m_apTabs[MAIN_TAB_COUNT];
    engine::ui::Layout* m_pContentLayer;
    engine::ui::Layout* m_pPopupLayer;
    engine::ui::Widget* m_pTopBar;
    engine::ui::Widget* m_pTownTitle;
    engine::ui::Widget* m_pBottomBar;
    engine::ui::TouchGroup* m_pTouchGroup;
    engine::ui::Widget* m_pHubRoot;
    int m_nCurTab;
    // The stack id of the page shown in the content area; -1 for a tab page or none.
    int m_nShownPanel;
    const FIELD* m_pTownUnlockRow;
    const FIELD* m_pLotteryUnlockRow;
    engine::CCCallFunc* m_pPageClosedCallback;
    std::vector<int> m_vPanelStack;
    engine::ui::Button* m_pGoldButton;
    engine::ui::Button* m_pEnergyButton;
};

#endif
