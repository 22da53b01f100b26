/*
 * Shows an evolution's outcome by comparing UI_HeroEvolution::s_OldHeroData, the record taken when
 * the evolution screen opened, with the same guid's current record. init binds the layout, gathers
 * the seven star background and star images, and registers the star armature file. onEnter fills
 * both pictures, the ring colour, the battle score and the star row from the old and new hero
 * table rows, and hides both bars. Once the entry animation completes, timelines play and are
 * chained through scheduleOnce using each timeline's total time, ending with the new star's
 * armature. onExit unregisters the armature files and shows the bars again.
 */
#include "Classes/UI/hero/UI_HeroEvolutionResult.h"

#include <map>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/HeroEnhanceParts.h"
#include "Classes/UI/hero/HeroEvolutionParts.h"
#include "Classes/UI/hero/UI_HeroEvolution.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/table/TableDefine.h"
#include "Classes/utility/TextFormat.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/particle_nodes/CCParticleSystemQuad.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"

namespace {

const char* const kLayout = "ui_jhjm_3.ExportJson";
const char* const kStarArmatureFile = "anim/anim_starlx.ExportJson";
const char* const kStarArmature = "anim_starlx";
const char* const kStarParticles = "ui/ui_threestar.plist";
const char* const kEvolvedTip = "IDS_2013_0723_EVOLVEOK";
const int kStarsColumn = 11;
const int kMaxStarsColumn = 12;
// Hero table column whose text names the figure passed to ShowHeroFigure.
const int kPictureColumn = 3;

Game* game()
{
    return Game::sharedGame();
}

float TotalTime(engine::extension::ActionObject* timeline)
{
    // A missing timeline counts as 0 s, so its follow-up callback is scheduled at once rather than
    // dropped.
    return timeline != nullptr ? timeline->getTotalTime() : 0;
}

}  // namespace

UI_HeroEvolutionResult* UI_HeroEvolutionResult::create()
{
    auto* screen = new UI_HeroEvolutionResult();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_HeroEvolutionResult::UI_HeroEvolutionResult()
    : m_pBtnOK(nullptr),
      m_pOldHeroImg(nullptr),
      m_pHeroImg(nullptr),
      m_pLightRingImg(nullptr),
      m_lblBattleScore(nullptr),
      m_pStarSlots{},
      m_pStars{},
      m_pStarLayer(nullptr),
      m_pOldRow(nullptr),
      m_pNewRow(nullptr)
{
}

UI_HeroEvolutionResult::~UI_HeroEvolutionResult() = default;

engine::ccColor3B UI_HeroEvolutionResult::lightRingColour(int stars)
{
    // Star counts 1 to 7 map to colours; for example, 3 stars gives green and 7 gives red.
    static const std::map<int, engine::ccColor3B> colours = {
        {1, {255, 255, 255}}, {2, {255, 255, 255}}, {3, {0, 255, 0}}, {4, {0, 0, 255}},
        {5, {255, 0, 255}},   {6, {255, 127, 0}},   {7, {255, 0, 0}},
    };
    const auto colour = colours.find(stars);
    // Any other count, such as 0 or 8, falls back to white.
    return colour != colours.end() ? colour->second : engine::ccWHITE;
}

bool UI_HeroEvolutionResult::init()
{
    if (!Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    // Bindings are combined with &= so each one is attempted; the star images below are looked up
    // separately and may stay null.
    bool bound = BindWidget(m_pRootWidget, kLayout, "Button_queding", m_pBtnOK);
    bound &= BindWidget(m_pRootWidget, kLayout, "hero_0", m_pOldHeroImg);
    bound &= BindWidget(m_pRootWidget, kLayout, "hero", m_pHeroImg);
    bound &= BindWidget(m_pRootWidget, kLayout, "guangq", m_pLightRingImg);
    bound &= BindWidget(m_pRootWidget, kLayout, "ui_fight_w_2", m_lblBattleScore);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_star", m_pStarLayer);
    if (!bound) {
        return false;
    }
    m_pBtnOK->addTouchEventListener(this,
                                    toucheventselector(UI_HeroEvolutionResult::buttonOKTouched));
    // Names run from star1_1 to star1_7 for backgrounds and star2_1 to star2_7 for stars; for
    // example, i=0 looks up "star1_1" and "star2_1".
    for (int i = 0; i < kStarSlots; ++i) {
        const std::string number = std::to_string(i + 1);
        m_pStarSlots[i] =
            FindWidget<engine::ui::ImageView>(m_pRootWidget, ("star1_" + number).c_str());
        m_pStars[i] = FindWidget<engine::ui::ImageView>(m_pRootWidget, ("star2_" + number).c_str());
    }
    // Registered here so that CCArmature::create in onTimerAddNewStar can find the armature.
    addArmatureInfo(kStarArmatureFile);
    return true;
}

void UI_HeroEvolutionResult::addArmatureInfo(const char* file)
{
    // A null name or one of length 0 or 1 is neither registered nor recorded.
    if (file == nullptr || std::string(file).size() <= 1) {
        return;
    }
    // Recorded so onExit removes exactly the files that were added.
    m_ArmatureFiles.push_back(file);
    engine::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        file);
}

void UI_HeroEvolutionResult::onEnter()
{
    UI_MainCCSLayer::onEnter();
    // evolved starts as a copy of the old record and is then overwritten by the lookup of the same
    // guid.
    HeroDynamicData evolved = UI_HeroEvolution::s_OldHeroData;
    game()->GetDataCenter()->getPersonalBaseData()->getHeroDataByGuid(
        UI_HeroEvolution::s_nEvolvedHeroGuid, evolved);
    // Both rows are kept in members for onTimerAddNewStar's comparison.
    m_pOldRow = HeroRowCells(UI_HeroEvolution::s_OldHeroData.m_nHeroId);
    m_pNewRow = HeroRowCells(evolved.m_nHeroId);
    ShowHeroFigure(m_pOldHeroImg, TableCellText(TABLE_HERO, m_pOldRow, kPictureColumn));
    ShowHeroFigure(m_pHeroImg, TableCellText(TABLE_HERO, m_pNewRow, kPictureColumn));
    m_pLightRingImg->setColor(lightRingColour(HeroCell(m_pNewRow, kStarsColumn)));
    m_lblBattleScore->setStringValue(FormatText("%d", {gGetHeroBattleScore(evolved)}));
    showStars(HeroCell(m_pNewRow, kStarsColumn), HeroCell(m_pNewRow, kMaxStarsColumn));
    // -1 is sent here on entry and 0 in onExit.
    game()->TransformEvent(EVENT_SHOW_BOTTOM_BAR, -1, 0, 0);
    game()->TransformEvent(EVENT_SHOW_TOP_BAR, -1, 0, 0);
    // From here every event is swallowed, since HandlerEvent returns 1.
    beginHandler();
}

// The stars in use stay, filled up to the count, and the row moves left by half of what the
// unused places would have taken, so that the used ones stand in the middle.
void UI_HeroEvolutionResult::showStars(int stars, int maxStars)
{
    for (int i = 0; i < kStarSlots; ++i) {
        if (m_pStarSlots[i] == nullptr) {
            continue;
        }
        // For example, with maxStars 5 and stars 3, backgrounds 0 to 4 show, stars 0 to 2 are lit,
        // and slots 5 and 6 are hidden.
        const bool used = i < maxStars;
        m_pStarSlots[i]->setVisible(used);
        if (m_pStars[i] != nullptr) {
            m_pStars[i]->setVisible(used && i < stars);
        }
    }
    // Spacing is measured from the first two stars, so without them the row is not moved.
    if (m_pStars[0] == nullptr || m_pStars[1] == nullptr || maxStars < 1) {
        return;
    }
    const float spacing = m_pStars[1]->getPosition().x - m_pStars[0]->getPosition().x;
    // For example, spacing 40 and maxStars 5 move the layer 80 left. The move is relative to its
    // current x, so each call shifts it again.
    m_pStarLayer->setPositionX(m_pStarLayer->getPosition().x -
                               spacing * static_cast<float>(maxStars - 1) * 0.5f);
}

void UI_HeroEvolutionResult::onEnterAnimationCompleted()
{
    playEvolutionAnimation();
}

void UI_HeroEvolutionResult::playEvolutionAnimation()
{
    // The ring's first timeline runs first; when it ends, onLightRing1AnimPlayEnd starts the
    // second.
    scheduleOnce(schedule_selector(UI_HeroEvolutionResult::onLightRing1AnimPlayEnd),
                 TotalTime(PlayTimeline(m_pRootWidget, "guangq_12_1")));
    // These timelines play in parallel with the ring.
    PlayTimeline(m_pRootWidget, "zhanli");
    engine::extension::ActionObject* star = PlayTimeline(m_pRootWidget, "star");
    PlayTimeline(m_pRootWidget, "hero_0");
    engine::extension::ActionObject* hero = PlayTimeline(m_pRootWidget, "hero_1");
    scheduleOnce(schedule_selector(UI_HeroEvolutionResult::onHeroShowEnd), TotalTime(hero));
    // The new star appears only after the star timeline has finished.
    scheduleOnce(schedule_selector(UI_HeroEvolutionResult::onTimerAddNewStar), TotalTime(star));
}

void UI_HeroEvolutionResult::onLightRing1AnimPlayEnd(float /*dt*/)
{
    PlayTimeline(m_pRootWidget, "guangq_12_2");
}

void UI_HeroEvolutionResult::onHeroShowEnd(float /*dt*/)
{
    // The success tip and hero_2 follow the end of hero_1.
    PopupTipByKey(kEvolvedTip);
    PlayTimeline(m_pRootWidget, "hero_2");
}

// The highest star is the new one when the count grew.
void UI_HeroEvolutionResult::onTimerAddNewStar(float /*dt*/)
{
    const int stars = HeroCell(m_pNewRow, kStarsColumn);
    // Continues only when the star count grew and that slot exists. For example, going from 3 to 4
    // stars lights slot index 3, the fourth.
    if (stars <= HeroCell(m_pOldRow, kStarsColumn) || stars < 1 || stars > kStarSlots ||
        m_pStarSlots[stars - 1] == nullptr) {
        return;
    }
    engine::extension::CCArmature* armature = engine::extension::CCArmature::create(kStarArmature);
    if (armature == nullptr) {
        return;
    }
    // The armature goes on the star's background with kNewStarTag.
    m_pStarSlots[stars - 1]->addNode(armature, 0, kNewStarTag);
    armature->getAnimation()->playWithIndex(0, -1, -1, 1);
    if (engine::CCParticleSystemQuad* particles =
            engine::CCParticleSystemQuad::create(kStarParticles)) {
        // The particles are a child of the armature so they follow it.
        armature->addChild(particles);
    }
}

void UI_HeroEvolutionResult::buttonOKTouched(engine::CCObject* /*sender*/,
                                             engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayClick();
    // OK pops this panel off the panel stack.
    game()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
}

int UI_HeroEvolutionResult::HandlerEvent(EventDefine const& /*event*/)
{
    // Every event is claimed, whatever it is.
    return 1;
}

void UI_HeroEvolutionResult::onExit()
{
    endHandler();
    // Unregisters each file that addArmatureInfo recorded.
    for (const std::string& file : m_ArmatureFiles) {
        engine::extension::CCArmatureDataManager::sharedArmatureDataManager()
            ->removeArmatureFileInfo(file.c_str());
    }
    // Restores both bars that onEnter hid.
    game()->TransformEvent(EVENT_SHOW_BOTTOM_BAR, 0, 0, 0);
    game()->TransformEvent(EVENT_SHOW_TOP_BAR, 0, 0, 0);
    UI_MainCCSLayer::onExit();
}

void UI_HeroEvolutionResult::onQuitAnimationStart()
{
    // Any guide overlay is removed as the screen starts to quit.
    BeginnerGuideLayer::RemoveBeginnerGuide();
}
