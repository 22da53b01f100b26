/*
 * Shows the evolution screen for the hero whose guid is in s_nEvolvedHeroGuid. It copies that
 * hero's record from the personal base data, then draws its card, star rows, name, battle score
 * and growth value. It also lays out one UIHeroEvoTarget panel per used evolution-target column in
 * the scroll view. onEnter must run LoadUI before copying m_HeroData into s_OldHeroData, which the
 * result screen reads later. A repeating timer rotates the active and friend skill labels through
 * their queues. HandlerEvent turns the server's answer into the result panel or a failure tip, and
 * a hero-info change tears down and rebuilds the layout.
 */
#include "Classes/UI/hero/UI_HeroEvolution.h"

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/HeroCardGrid.h"
#include "Classes/UI/hero/HeroEvolutionParts.h"
#include "Classes/UI/hero/UIHeroEvoTarget.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/data/BeginnerData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/utility/TextFormat.h"
#include "Public/PublicFunc.h"
#include "Public/TableLookups.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "extensions/editor/GUI/Slider.h"

namespace {

const char* const kLayout = "ui_jhjm_1.ExportJson";
const char* const kEvolveFailed = "IDS_2013_0723_EVOLVEERROR";
// Hero table column read as the hero's current star count; the one below gives the maximum star
// count.
const int kStarsColumn = 11;
const int kMaxStarsColumn = 12;
// The evolution guide's steps on this screen.
const int kGuidePickHero = 604;
const int kGuideEvolve = 605;
const int kGuideDone = 608;

Game* game()
{
    return Game::sharedGame();
}

}  // namespace

UI_HeroEvolution* UI_HeroEvolution::create()
{
    auto* screen = new UI_HeroEvolution();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_HeroEvolution::UI_HeroEvolution()
    : m_pLeftHeroNode(nullptr),
      m_pFirstStar(nullptr),
      m_pStarBG(nullptr),
      m_pEvoTargetHeroContainer(nullptr),
      m_pScrollBar(nullptr),
      m_pNameLabel1(nullptr),
      m_pLuckLabel(nullptr),
      m_pBattleScoreLabel(nullptr),
      m_pSkillLabel_active(nullptr),
      m_pSkillLabel_friend(nullptr)
{
}

UI_HeroEvolution::~UI_HeroEvolution() = default;

bool UI_HeroEvolution::init()
{
    // InitUI only runs once the base widget has initialised.
    return Widget::init() && InitUI();
}

bool UI_HeroEvolution::InitUI()
{
    if (!loadLayout(kLayout)) {
        return false;
    }
    m_pRootWidget->setVisible(true);
    engine::ui::Button* back = nullptr;
    // Bindings are combined with &= rather than && so every binding is attempted even after one
    // fails. The listeners below are attached only when all succeeded, because they dereference
    // the bound pointers.
    bool bound = BindWidget(m_pRootWidget, kLayout, "button_back", back);
    bound &= assignCCSMemberVariable();
    if (!bound) {
        return false;
    }
    back->addTouchEventListener(this, toucheventselector(UI_HeroEvolution::buttonBackTouched));
    // The holder must be touch-enabled to get touches; tapping the hero opens the hero list, like
    // the back button.
    m_pLeftHeroNode->setTouchEnabled(true);
    m_pLeftHeroNode->addTouchEventListener(
        this, toucheventselector(UI_HeroEvolution::onPressedSelectHero));
    // Scroll events drive the slider through scrollEvent.
    m_pEvoTargetHeroContainer->addEventListenerScrollView(
        this, scrollvieweventselector(UI_HeroEvolution::scrollEvent));
    return true;
}

bool UI_HeroEvolution::assignCCSMemberVariable()
{
    bool bound = BindWidget(m_pRootWidget, kLayout, "layer_head", m_pLeftHeroNode);
    bound &= BindWidget(m_pRootWidget, kLayout, "hero_star1", m_pFirstStar);
    bound &= BindWidget(m_pRootWidget, kLayout, "star1_2", m_pStarBG);
    bound &= BindWidget(m_pRootWidget, kLayout, "ScrollView", m_pEvoTargetHeroContainer);
    bound &= BindWidget(m_pRootWidget, kLayout, "Slider", m_pScrollBar);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_name1", m_pNameLabel1);
    bound &= BindWidget(m_pRootWidget, kLayout, "word_luck_num", m_pLuckLabel);
    bound &= BindWidget(m_pRootWidget, kLayout, "fightpiont_num", m_pBattleScoreLabel);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_skill_a", m_pSkillLabel_active);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_skill_f", m_pSkillLabel_friend);
    return bound;
}

// The record taken here is the one the result compares with, so it is the hero before evolving.
void UI_HeroEvolution::onEnter()
{
    // Order matters: handlers and observer start before loading, and the snapshot at the end is
    // taken from the freshly loaded record.
    UI_MainCCSLayer::onEnter();
    beginHandler();
    BeginObserver(SUBJECT_PERSONAL_BASE_DATA);
    LoadUI();
    // Skill labels change every kSkillTurnSeconds (1.2 s).
    schedule(schedule_selector(UI_HeroEvolution::onTimerRefreshSkillDisplay), kSkillTurnSeconds);
    // Calling the tick once now fills the skill labels immediately instead of after the first 1.2
    // s.
    onTimerRefreshSkillDisplay(0);
    // A rebuild in HandlerEvent calls InitUI and LoadUI but not onEnter, so the snapshot keeps the
    // record from entry.
    s_OldHeroData = m_HeroData;
}

void UI_HeroEvolution::onExit()
{
    // Undoes onEnter's registrations in reverse order.
    EndObserver(SUBJECT_PERSONAL_BASE_DATA);
    endHandler();
    UI_MainCCSLayer::onExit();
}

void UI_HeroEvolution::LoadUI()
{
    // Queues are emptied so a reload does not append the new skills to the previous ones.
    m_ActiveSkills.clear();
    m_FriendSkills.clear();
    // Reset before the lookup so nothing from an earlier load stays in fields the lookup does not
    // fill.
    m_HeroData = HeroDynamicData();
    game()->GetDataCenter()->getPersonalBaseData()->getHeroDataByGuid(s_nEvolvedHeroGuid,
                                                                      m_HeroData);
    updateUiFromData();
    // The targets are rebuilt from the top, so the slider returns to the grid's top position.
    m_pScrollBar->setPercent(HeroGridMetrics().sliderTop);
    QueueHeroSkills(HeroRowCells(m_HeroData.m_nHeroId), m_ActiveSkills, m_FriendSkills);
}

void UI_HeroEvolution::updateUiFromData()
{
    // Clears the previous card so reloading does not stack cards in the holder.
    m_pLeftHeroNode->removeAllChildren();
    if (UIHeroListCard* card = UIHeroListCard::create()) {
        card->initWithHeroData(m_HeroData);
        // The card ignores touches, leaving taps to the holder's listener.
        card->setCardTouchEnabled(false);
        card->changeBottomShow(PROPERTY_LEVEL);
        PlaceInMiddle(m_pLeftHeroNode, card, 0, kSourceCardTag);
    }
    const FIELD* row = HeroRowCells(m_HeroData.m_nHeroId);
    // Star backgrounds are laid out to the maximum count and filled stars to the current count.
    LayStarClones(m_pStarBG, HeroCell(row, kMaxStarsColumn));
    LayStarClones(m_pFirstStar, HeroCell(row, kStarsColumn));
    // The hero's table row is read as a hero table record for the name lookup.
    m_pNameLabel1->setText(gGetHeroName(&m_HeroData, reinterpret_cast<const _DBC_T_HERO*>(row)));
    m_pBattleScoreLabel->setStringValue(FormatText("%d", {gGetHeroBattleScore(m_HeroData)}));
    m_pLuckLabel->setStringValue(FormatText("%d", {m_HeroData.m_nGrowth}));
    // Target panels depend on m_HeroData, so they are built last.
    loadEvoTarget();
}

// One panel per target column in use, in column order, the first at the top of the view.
void UI_HeroEvolution::loadEvoTarget()
{
    // m_targets only lists the panels; the panels themselves are children of the scroll view.
    m_targets.clear();
    const FIELD* row = HeroRowCells(m_HeroData.m_nHeroId);
    std::vector<int> indexes;
    for (int index = 0; index < kEvolutionTargets; ++index) {
        // A value of -1 marks an unused target column. For example, with columns 0 and 2 used,
        // indexes is {0, 2} and count is 2.
        if (EvolutionTargetOf(row, index) != -1) {
            indexes.push_back(index);
        }
    }
    const int count = static_cast<int>(indexes.size());
    float total = 0;
    for (int k = 0; k < count; ++k) {
        UIHeroEvoTarget* panel = UIHeroEvoTarget::create();
        // A panel that fails to create is skipped, but positions use k and count, so its row stays
        // empty and total leaves out its height.
        if (panel == nullptr) {
            continue;
        }
        const float height = panel->getSize().height;
        // With count 3 and height 100, panel k=0 sits at y=200 and k=2 at y=0, the bottom.
        panel->setPosition(engine::CCPoint(0, (count - 1 - k) * height));
        m_pEvoTargetHeroContainer->addChild(panel);
        panel->updateUiByHeroData(m_HeroData, indexes[k]);
        m_targets.push_back(panel);
        total += height;
    }
    const engine::CCSize inner = m_pEvoTargetHeroContainer->getInnerContainerSize();
    // The inner container only grows, so with few panels the view keeps its size from the layout.
    if (total > inner.height) {
        m_pEvoTargetHeroContainer->setInnerContainerSize(engine::CCSize(inner.width, total));
    }
}

void UI_HeroEvolution::onTimerRefreshSkillDisplay(float /*dt*/)
{
    // Each tick shows whatever TakeSkillTurn yields from each queue.
    showActiveSkill(TakeSkillTurn(m_ActiveSkills));
    showFriendSkill(TakeSkillTurn(m_FriendSkills));
}

void UI_HeroEvolution::showActiveSkill(int skillId)
{
    m_pSkillLabel_active->setText(ActiveSkillName(skillId));
    // The switch animation plays only when there is more than one skill, since a single skill
    // never changes.
    if (m_ActiveSkills.size() > 1) {
        PlaySkillLabelSwitchAction(m_pSkillLabel_active);
    }
}

void UI_HeroEvolution::showFriendSkill(int skillId)
{
    m_pSkillLabel_friend->setText(FriendSkillName(skillId));
    if (m_FriendSkills.size() > 1) {
        PlaySkillLabelSwitchAction(m_pSkillLabel_friend);
    }
}

// A change of heroes rebuilds the screen from a fresh copy of its layout; the target panels and
// their timers go with the old one, while the screen's own skill timer runs on.
int UI_HeroEvolution::HandlerEvent(EventDefine const& event)
{
    switch (event.index) {
        case EVENT_HERO_INFO_CHANGED:
            // Cleared first because the panels it points to are destroyed with the old root
            // widget.
            m_targets.clear();
            removeChild(m_pRootWidget, true);
            m_pRootWidget = nullptr;
            if (InitUI()) {
                LoadUI();
                // Refreshes the skill labels at once instead of leaving them blank until the next
                // tick.
                onTimerRefreshSkillDisplay(0);
            }
            return 1;
        case EVENT_GUIDE_STEP:
            // Only the final guide step marks the evolution guide as done in the beginner data.
            if (event.nParam1 == kGuideDone) {
                game()->GetDataCenter()->getBeginnerData()->SetEvolutionGuided();
            }
            return 1;
        case EVENT_OPERATION_RESPONSE:
            // The server wait ends on both success and failure.
            game()->endWaitingSeverResponse();
            // nParam1 equal to 1 means the evolution succeeded; any other value shows the failure
            // tip.
            if (event.nParam1 == 1) {
                game()->TransformEvent(EVENT_REPLACE_PANEL, PANEL_HERO_EVOLUTION_RESULT, 0, 0);
            } else {
                PopupTipByKey(kEvolveFailed);
            }
            return 1;
        // Events other than these three are reported as unhandled.
        default:
            return 0;
    }
}

// The hero changes arrive as event 72, which rebuilds the whole screen.
void UI_HeroEvolution::DataUpdate(DATA_SUBJECT_TYPE /*type*/, int /*code*/) {}

void UI_HeroEvolution::buttonBackTouched(engine::CCObject* /*sender*/,
                                         engine::ui::TouchEventType type)
{
    // Acts only on touch release.
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayBack();
    // Leads to the same list panel as tapping the hero; only the sound differs.
    game()->TransformEvent(EVENT_REPLACE_PANEL, PANEL_HERO_LIST_FOR_EVOLUTION, 0, 0);
}

void UI_HeroEvolution::onPressedSelectHero(engine::CCObject* /*sender*/,
                                           engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayClick();
    game()->TransformEvent(EVENT_REPLACE_PANEL, PANEL_HERO_LIST_FOR_EVOLUTION, 0, 0);
}

void UI_HeroEvolution::scrollEvent(engine::CCObject* /*sender*/,
                                   engine::ui::ScrollviewEventType type)
{
    if (type != engine::ui::SCROLLVIEW_EVENT_SCROLLING) {
        return;
    }
    // The slider position is derived from the scroll view's inner height and the grid metrics.
    FollowScroll(m_pEvoTargetHeroContainer, m_pScrollBar,
                 static_cast<int>(m_pEvoTargetHeroContainer->getInnerContainerSize().height),
                 HeroGridMetrics());
}

void UI_HeroEvolution::onEnterAnimationCompleted()
{
    // When the guide is at the pick-hero step, the evolve step is shown once the entry animation
    // ends.
    if (BeginnerGuideLayer::getCurStepId() == kGuidePickHero) {
        BeginnerGuideLayer::ShowBeginnerGuide(kGuideEvolve, nullptr);
    }
}

void UI_HeroEvolution::onQuitAnimationStart()
{
    // Any guide overlay is removed as the screen starts to quit.
    BeginnerGuideLayer::RemoveBeginnerGuide();
}
