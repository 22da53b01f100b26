/*
 * The screen shown after a stage for the player who lent the assistant hero. onEnter copies the
 * lender's name, level, VIP level and hero from the stage data into the card and remembers his
 * guid. The request button asks him for friendship only when he is not already a friend and a guid
 * was found. Both buttons leave the same way, through leaveForTheStages. The beginner guide is
 * removed on entry and exit, and it resumes after the entry animation only when the player arrived
 * from one of the guided battle steps.
 */
#include "Classes/UI/friend/UI_AddFriendFromBattleCompanion.h"

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/data/CopySceneData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/utility/TextFormat.h"
#include "extensions/editor/GUI/Button.h"

namespace {

const char* const kLayout = "ui_zdjl_4.ExportJson";
// The guide steps after a guided battle, which go on at the next step here.
const int kGuidedBattleSteps[] = {49, 50, 51};
// The guide step shown when the current step is one of kGuidedBattleSteps.
const int kGuideStep = 59;

Game* game()
{
    return Game::sharedGame();
}

CopySceneData* stage()
{
    return game()->GetDataCenter()->getCopysceneData();
}

}  // namespace

UI_AddFriendFromBattleCompanion* UI_AddFriendFromBattleCompanion::create()
{
    auto* screen = new UI_AddFriendFromBattleCompanion();
    return engine::autoreleasedIf(screen, screen->init());
}

// A guid of -1 means no lender; it stays so until onEnter finds one.
UI_AddFriendFromBattleCompanion::UI_AddFriendFromBattleCompanion() : m_nOwnerGuid(-1) {}

bool UI_AddFriendFromBattleCompanion::init()
{
    // The layout must be loaded before binding, since every widget is looked up under
    // m_pRootWidget.
    if (!Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    engine::ui::Button* cancel = nullptr;
    engine::ui::Button* request = nullptr;
    // init fails if the card or either button is missing. All lookups still run, so each missing
    // name is reported.
    bool bound = m_card.bind(m_pRootWidget, kLayout);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_cancel", cancel);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_apple", request);
    if (!bound) {
        return false;
    }
    cancel->addTouchEventListener(
        this, toucheventselector(UI_AddFriendFromBattleCompanion::buttonCancelTouched));
    request->addTouchEventListener(
        this, toucheventselector(UI_AddFriendFromBattleCompanion::buttonRequestTouched));
    return true;
}

// The player's own hero, or none, leaves the card as the layout has it.
void UI_AddFriendFromBattleCompanion::onEnter()
{
    UI_MainCCSLayer::onEnter();
    BeginnerGuideLayer::RemoveBeginnerGuide();
    const CopySceneData* data = stage();
    // A guid below 1 means there is no lender to show. The return leaves m_nOwnerGuid at its last
    // value, which is -1 on a first entry.
    if (data->getAssistantPlayerGuid() < 1) {
        return;
    }
    const std::string name = data->getAssistantPlayerName();
    // The name is passed through PeerText with its length before it is stored and shown.
    m_strOwnerName = PeerText(name.c_str(), name.size());
    m_nOwnerGuid = data->getAssistantPlayerGuid();
    PlayerHeroCard::Player owner;
    owner.name = m_strOwnerName;
    owner.level = data->getAssistantPlayerLevel();
    owner.vipLevel = data->getAssistantVipLv();
    owner.hero = data->getAssistantHero();
    m_card.show(owner);
}

void UI_AddFriendFromBattleCompanion::onEnterAnimationCompleted()
{
    // Any other current step, or no guide at all, shows nothing here.
    const int current = BeginnerGuideLayer::getCurStepId();
    for (int step : kGuidedBattleSteps) {
        if (current == step) {
            BeginnerGuideLayer::ShowBeginnerGuide(kGuideStep, nullptr);
            return;
        }
    }
}

void UI_AddFriendFromBattleCompanion::onExit()
{
    UI_MainCCSLayer::onExit();
    // The bottom bar is shown again on every exit, whichever button led out.
    game()->TransformEvent(EVENT_SHOW_BOTTOM_BAR, 0, 0, 0);
    BeginnerGuideLayer::RemoveBeginnerGuide();
}

void UI_AddFriendFromBattleCompanion::buttonCancelTouched(engine::CCObject* /*sender*/,
                                                          engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayClick();
    leaveForTheStages();
}

// Only another player is asked: the card of the player's own hero keeps no owner to ask.
void UI_AddFriendFromBattleCompanion::buttonRequestTouched(engine::CCObject* /*sender*/,
                                                           engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayClick();
    // m_nOwnerGuid is at least 1 only after onEnter found a lender.
    if (!stage()->getAssistantIsFriend() && m_nOwnerGuid >= 1) {
        game()->GetNetworkManager()->askMakeFriends(m_nOwnerGuid);
    }
    leaveForTheStages();
}

void UI_AddFriendFromBattleCompanion::leaveForTheStages()
{
    // The pop comes first so that the stage category list is pushed onto the cleared stack.
    game()->TransformEvent(EVENT_POP_PANEL, -1, 0, 0);
    game()->TransformEvent(EVENT_PUSH_PANEL, PANEL_COPY_SCENE_CATEGORY_LIST, 0, 0);
}
