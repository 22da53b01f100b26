/*
 * Reveals the hero whose table id is in s_nHeroTblIndex. onEnter fills the figure, egg, name,
 * story, stars and grade caption from the hero row. It then plays the reveal timeline, with one
 * sound at the start and another after the egg drops. When the timeline's total time has passed,
 * the revealed and go timelines play and closing is allowed. A tap that ends after that queues the
 * closing event and removes the screen. Beginner-guide steps are matched at the opening, at the
 * end of the animation and at the exit.
 */
#include "Classes/UI/hero/UI_HeroReveal.h"

#include <cstdio>
#include <iterator>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/EventHandler.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/GameSettingData.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/Util.h"
#include "Public/GameConfig.h"
#include "Public/TableRows.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"

using engine::ui::ImageView;

namespace {

const char* const kLayout = "ui_zdjl_3.ExportJson";
const char* const kBackground = "ui/other/ui_hero_first_back.jpg";
const char* const kHeroFolder = "role/";
const char* const kRevealTimeline = "rolefirst";
const char* const kRevealedTimeline = "rolefirst_1";
const char* const kGoTimeline = "go";
// Delay after which the first sound is stopped and the second one plays.
const float kEggDownSeconds = 2.0f;

// Hero row columns.
const int kHeroName = 1;
const int kHeroStory = 2;
const int kHeroFigure = 3;
const int kHeroStars = 11;
const int kHeroStarSlots = 12;
const int kHeroGrade = 101;

// Heroes that hatch from the second egg whatever their grade.
const int kSecondEggHeroes[] = {170003, 170004, 171003, 171004, 172003, 172004};
const char* const kEggPictures[] = {"ui_all/ui_Ernie_egg_a.png", "ui_all/ui_Ernie_egg_b.png",
                                    "ui_all/ui_Ernie_egg_c.png", "ui_all/ui_Ernie_egg_d.png"};

// Guide steps of the guided draw's reveal: the step each moment of the screen finds, and the
// step it shows then.
const int kGuideOpenFinds = 26;
const int kGuideOpenShows = 23;
const int kGuideEndFinds = 21;
const int kGuideEndShows = 26;
const int kGuideCloseFinds = 23;
const int kGuideCloseShows = 27;

// Example: hero 170003 always gets the second egg. Any other hero of grade 1 or lower gets the
// first, grade 2 or 3 the third, and grade 4 or higher the fourth.
const char* eggOf(int heroId, int grade)
{
    for (int id : kSecondEggHeroes) {
        if (id == heroId) {
            return kEggPictures[1];
        }
    }
    if (grade <= 1) {
        return kEggPictures[0];
    }
    return grade <= 3 ? kEggPictures[2] : kEggPictures[3];
}

}  // namespace

UI_HeroReveal* UI_HeroReveal::create()
{
    auto* screen = new UI_HeroReveal();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_HeroReveal::UI_HeroReveal()
    : m_pRole(nullptr),
      m_pGoLayer(nullptr),
      m_bCanClose(false),
      m_pNameLabel(nullptr),
      m_pDescLabel(nullptr),
      m_aStarBG(),
      m_aStar()
{
}

UI_HeroReveal::~UI_HeroReveal() = default;

bool UI_HeroReveal::init()
{
    if (!Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    ImageView* back = nullptr;
    bool bound = BindWidget(m_pRootWidget, kLayout, "Label_name", m_pNameLabel);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_story", m_pDescLabel);
    bound &= BindWidget(m_pRootWidget, kLayout, "back", back);
    for (int i = 0; i < kMaxStars; ++i) {
        char name[16];
        // Slots i+1 from 1 to 7 give the frame names star1_1…star1_7 and the filled star names
        // star1…star7; every one of them must bind for init to succeed.
        std::snprintf(name, sizeof name, "star1_%d", i + 1);
        bound &= BindWidget(m_pRootWidget, kLayout, name, m_aStarBG[i]);
        std::snprintf(name, sizeof name, "star%d", i + 1);
        bound &= BindWidget(m_pRootWidget, kLayout, name, m_aStar[i]);
    }
    if (!bound) {
        return false;
    }
    // These two are looked up without BindWidget, so a layout without them still loads; showHero
    // checks m_pRole before using it.
    m_pRole = FindWidget<ImageView>(m_pRootWidget, "role");
    m_pGoLayer = FindWidget<engine::ui::Widget>(m_pRootWidget, "layer_go");
    // Touch is enabled on the root so that a tap anywhere on the screen reaches backgroundTouched.
    m_pRootWidget->setTouchEnabled(true);
    m_pRootWidget->addTouchEventListener(this,
                                         toucheventselector(UI_HeroReveal::backgroundTouched));
    back->loadTexture(kBackground, engine::ui::UI_TEX_TYPE_LOCAL);
    return true;
}

void UI_HeroReveal::onEnter()
{
    UI_MainCCSLayer::onEnter();
    // The reveal covers the whole screen, whichever screen opens it and wherever that one
    // stands (the hub's pages stand above the bottom bar).
    if (engine::CCNode* opener = getParent()) {
        // Converting the world origin into the parent's space puts this layer's origin at the
        // screen's corner, however the opener is placed.
        setPosition(opener->convertToNodeSpace(engine::CCPointZero));
    }
    // With no row for the id, the texts and pictures stay as loaded, but the animation and the
    // guide steps still run.
    if (const FIELD* row = FindTableRow(TABLE_HERO, s_nHeroTblIndex)) {
        showHero(row);
    }
    // The go layer stays hidden until onTimerRevealAnimationCompleted shows it.
    ShowWidget(m_pGoLayer, false);
    playRevealAnimation();
    if (BeginnerGuideLayer::getCurStepId() == kGuideOpenFinds) {
        BeginnerGuideLayer::ShowBeginnerGuide(kGuideOpenShows, nullptr);
    }
}

void UI_HeroReveal::showHero(const FIELD* row)
{
    const char* figure = TableCellText(TABLE_HERO, row, kHeroFigure);
    LoadHeroAssets(figure, kHeroFolder);
    // An empty figure name leaves the role picture as it is. The assets are still requested first,
    // so the sprite-sheet lookup below can find the figure.
    if (m_pRole != nullptr && figure[0] != '\0') {
        // A build of loose files still finds the figure in the hero's sheet.
        const bool packed = GameConfig::GetInstancePtr()->m_nUsePvrFile > 0 ||
                            engine::CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(
                                figure) != nullptr;
        m_pRole->loadTexture(
            figure, packed ? engine::ui::UI_TEX_TYPE_PLIST : engine::ui::UI_TEX_TYPE_LOCAL);
    }
    const int grade = TableCellInt(TABLE_HERO, row, kHeroGrade);
    if (auto* egg = FindWidget<ImageView>(m_pRootWidget, "egg")) {
        // The row's first field is its hero id, which eggOf matches against the second-egg list.
        egg->loadTexture(eggOf(row[0].iValue, grade), engine::ui::UI_TEX_TYPE_PLIST);
    }
    WordDictory* words = WordDictory::sharedWordDictory();
    m_pNameLabel->setText(words->ToUTF8(TableCellText(TABLE_HERO, row, kHeroName)));
    m_pDescLabel->setText(words->ToUTF8(TableCellText(TABLE_HERO, row, kHeroStory)));
    placeStars(TableCellInt(TABLE_HERO, row, kHeroStars),
               TableCellInt(TABLE_HERO, row, kHeroStarSlots));
    if (auto* caption = FindWidget<ImageView>(m_pRootWidget, "pic_word")) {
        // The caption is shown only above grade 1. The picture number is grade - 2, so grade 2
        // uses picture 0.
        caption->setVisible(grade > 1);
        if (grade > 1) {
            char picture[48];
            std::snprintf(picture, sizeof picture, "ui_all/ui_hero_story_%d.png", grade - 2);
            caption->loadTexture(picture, engine::ui::UI_TEX_TYPE_PLIST);
        }
    }
}

// Filled stars, then empty frames, in a row of the star slots centred on its parent's x = 0, at
// the layout's own spacing.
void UI_HeroReveal::placeStars(int stars, int slots)
{
    // The row takes its height from the first star and its spacing from the first two stars, so
    // both must keep their place in the layout. Example: 5 slots with spacing 40 give x = -80,
    // -40, 0, 40, 80.
    const float y0 = m_aStar[0]->getPosition().y;
    const float spacing = m_aStar[1]->getPosition().x - m_aStar[0]->getPosition().x;
    for (int i = 0; i < kMaxStars; ++i) {
        const bool inRow = i < slots;
        // Example: 3 stars in 5 slots show stars 0–2 filled and 3–4 as frames, and hide slots 5
        // and 6 fully; stars beyond the slot count are never shown.
        m_aStar[i]->setVisible(inRow && i < stars);
        m_aStarBG[i]->setVisible(inRow && i >= stars);
        if (inRow) {
            const engine::CCPoint place(spacing * i - spacing * (slots - 1) / 2, y0);
            m_aStar[i]->setPosition(place);
            m_aStarBG[i]->setPosition(place);
        }
    }
}

void UI_HeroReveal::playRevealAnimation()
{
    engine::extension::ActionObject* reveal = PlayTimeline(m_pRootWidget, kRevealTimeline);
    PlayUIEffect("sound/chuci1.wav");
    // Both callbacks run once. If the timeline is missing the completion delay is 0, so closing is
    // allowed on the next scheduler pass.
    scheduleOnce(schedule_selector(UI_HeroReveal::eggDownOver), kEggDownSeconds);
    scheduleOnce(schedule_selector(UI_HeroReveal::onTimerRevealAnimationCompleted),
                 reveal != nullptr ? reveal->getTotalTime() : 0);
}

void UI_HeroReveal::eggDownOver(float /*elapsed*/)
{
    if (GameSettingData* sound = Game::sharedGame()->GetDataCenter()->getGameSettingData()) {
        // The first sound is stopped through the game settings data, when that exists, before the
        // second sound starts.
        sound->stopEffect(-1);
    }
    PlayUIEffect("sound/chuci2.wav");
}

void UI_HeroReveal::onTimerRevealAnimationCompleted(float /*elapsed*/)
{
    PlayTimeline(m_pRootWidget, kRevealedTimeline);
    ShowWidget(m_pGoLayer, true);
    PlayTimeline(m_pRootWidget, kGoTimeline);
    // From here on a finished tap closes the screen.
    m_bCanClose = true;
    if (BeginnerGuideLayer::getCurStepId() == kGuideEndFinds) {
        BeginnerGuideLayer::ShowBeginnerGuide(kGuideEndShows, nullptr);
    }
}

void UI_HeroReveal::backgroundTouched(engine::CCObject* /*sender*/, engine::ui::TouchEventType type)
{
    // Only a touch that ends counts, and only after the animation, so taps during the reveal are
    // ignored.
    if (type != engine::ui::TOUCH_EVENT_ENDED || !m_bCanClose) {
        return;
    }
    // The flag and the listener are cleared before anything else, so a second tap cannot queue the
    // event twice.
    m_bCanClose = false;
    PlayClick();
    m_pRootWidget->addTouchEventListener(nullptr, nullptr);
    // The event is queued before removal, because removeFromParent may release this object;
    // nothing reads members after it.
    Game::sharedGame()->TransformEvent(EVENT_HERO_REVEAL_CLOSED, 0, 0, 0);
    removeFromParent();
}

void UI_HeroReveal::onExit()
{
    // The later two timelines are stopped unconditionally; the reveal timeline is stopped only
    // while it is still playing, as when the screen leaves early.
    for (const char* name : {kRevealedTimeline, kGoTimeline}) {
        if (engine::extension::ActionObject* timeline = FindTimeline(m_pRootWidget, name)) {
            timeline->stop();
        }
    }
    engine::extension::ActionObject* reveal = FindTimeline(m_pRootWidget, kRevealTimeline);
    if (reveal != nullptr && reveal->isPlaying()) {
        reveal->stop();
    }
    // The close step is checked before the base class's onExit.
    if (BeginnerGuideLayer::getCurStepId() == kGuideCloseFinds) {
        BeginnerGuideLayer::ShowBeginnerGuide(kGuideCloseShows, nullptr);
    }
    UI_MainCCSLayer::onExit();
}
