#include "Classes/Battle/story/UI_Story.h"

#include <set>
#include <string>

#include "Classes/Battle/BattleTables.h"
#include "Classes/Game/Game.h"
#include "Classes/Game/ScreenRegistry.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/GameSettingData.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/Util.h"
#include "Public/DataConfigs.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/CCBone.h"
#include "extensions/editor/Armature/datas/CCDatas.h"
#include "extensions/editor/Armature/display/CCDisplayManager.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/GUI/Label.h"

using engine::extension::CCArmature;
using engine::extension::CCArmatureDataManager;
using engine::extension::MovementEventType;
using engine::ui::Widget;

namespace {

const char* const kLayout = "ui_juqing_1.ExportJson";
const char* const kSpeakerFile = "anim/anim_npc_story.ExportJson";
const char* const kSpeaker = "anim_npc_story";
const float kPanelShift = 250;

// Columns of a story line.
enum StoryColumn {
    // Column indexes into a story row read through BattleRow. kSide holds 1 when the left speaker
    // talks.
    kText = 4,
    kLeftPicture = 5,
    kLeftAction = 6,
    kRightPicture = 7,
    kRightAction = 8,
    kSpeakerName = 9,
    kSide = 10,
    kLeftEffect = 12,
    kLeftEffectMovement = 13,
    kRightEffect = 14,
    kRightEffectMovement = 15,
};

BattleRow lineRow(const _DBC_T_STORY_DATA_* line)
{
    // A null line gives row id -1.
    return BattleRow(TABLE_STORY, line != nullptr ? static_cast<int>(line->nId) : -1);
}

bool movementDone(MovementEventType type)
{
    // Both the end of a single play and the end of a loop lap count as done, so looping movements
    // also move the chain on.
    return type == engine::extension::COMPLETE || type == engine::extension::LOOP_COMPLETE;
}

void playSound(int index)
{
    DataCenter* data = Game::sharedGame()->GetDataCenter();
    if (data != nullptr && data->getGameSettingData() != nullptr) {
        // Sound index 0 is used for every touch and skip here. Nothing plays when there is no data
        // center or no settings.
        data->getGameSettingData()->playEffect(GameSettingData::AllSoundEffect[index], false);
    }
}

CCArmature* speakerIn(Widget* panel, int tag)
{
    // Null for a missing panel, or when the tagged node is not an armature, which is the case
    // before the first line is shown.
    return panel != nullptr ? dynamic_cast<CCArmature*>(panel->getNodeByTag(tag)) : nullptr;
}

std::string utf8(const char* gbk)
{
    return WordDictory::sharedWordDictory()->ToUTF8(gbk);
}

}  // namespace

UI_Story* UI_Story::create(int sceen, int window)
{
    // A missing or empty dialogue gives no screen.
    const StoryConfig::Dialogs* story = StoryConfig::getSingleton()->getCfg(sceen, window);
    if (story == nullptr || story->empty()) {
        return nullptr;
    }
    // The key halves are stored in the statics before the screen exists; endStory reads them back.
    SceenId = sceen;
    WindowId = window;
    std::set<std::string> pictures;
    for (const auto& line : *story) {
        const BattleRow row = lineRow(line.second);
        for (int column : {kLeftPicture, kRightPicture}) {
            // Empty cells are skipped, and the set stops a picture used by several lines from
            // being loaded twice.
            if (row.s(column)[0] != '\0' && pictures.insert(row.s(column)).second) {
                LoadHeroAssets(row.s(column), "role/");
            }
        }
    }
    UI_Story* screen = new UI_Story();
    screen->m_pStoryLines = *story;
    return engine::autoreleasedIf(screen, screen->init());
}

void UI_Story::registerScreen()
{
    ScreenRegistry::Register(
        SCREEN_STORY, [](engine::CCNode* existing, const ScreenArgs& args) -> engine::CCNode* {
            // A dialog already on screen is returned unchanged, so the parameters only matter for
            // a new one.
            return existing != nullptr ? existing : create(args.nParam1, args.nParam2);
        });
}

UI_Story::~UI_Story() = default;

bool UI_Story::init()
{
    m_nLineIndex = 1;
    m_pCurLine = nullptr;
    m_bCanNext = true;
    m_bEnded = false;
    if (!Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    Widget* root = m_pRootWidget;
    m_pHeroLeft = FindWidget<Widget>(root, "hero_l");
    m_pHeroRight = FindWidget<Widget>(root, "hero_r");
    m_pEffectLeft = FindWidget<Widget>(root, "s_l");
    m_pEffectRight = FindWidget<Widget>(root, "s_r");
    // The dialogue cannot be told without its name, its line and its way on.
    bool bound = BindWidget(root, kLayout, "name", m_pNameLabel);
    bound &= BindWidget(root, kLayout, "say", m_pSayLabel);
    bound &= BindWidget(root, kLayout, "skip", m_pSkip);
    if (!bound) {
        return false;
    }
    // Both speaker panels get a bottom-centre anchor and move kPanelShift points to the right.
    for (Widget* panel : {m_pHeroLeft, m_pHeroRight}) {
        if (panel != nullptr) {
            panel->setAnchorPoint(engine::CCPoint(0.5f, 0));
            panel->setPosition(panel->getPosition() + engine::CCPoint(kPanelShift, 0));
        }
    }
    if (m_pHeroRight != nullptr) {
        // The right panel is mirrored horizontally.
        m_pHeroRight->setScaleX(-1);
    }
    if (m_pEffectLeft != nullptr) {
        // The right effect draws above the left one.
        m_pEffectLeft->setZOrder(10);
    }
    if (m_pEffectRight != nullptr) {
        m_pEffectRight->setZOrder(11);
    }
    if (m_pSkip != nullptr) {
        m_pSkip->setTouchEnabled(true);
        // The skip control and the root share one handler; buttonEvent tells them apart by sender.
        m_pSkip->addTouchEventListener(this, toucheventselector(UI_Story::buttonEvent));
    }
    root->setTouchEnabled(true);
    root->addTouchEventListener(this, toucheventselector(UI_Story::buttonEvent));
    return true;
}

void UI_Story::onEnterAnimationCompleted()
{
    // The first line starts by itself once the dialog has entered, as if the player had touched.
    touchNext();
}

void UI_Story::buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    // Only the start of a touch acts, so one tap advances one line.
    if (type != engine::ui::TOUCH_EVENT_BEGAN) {
        return;
    }
    // Skip ends the story at once, even while a line is still being held.
    if (sender == m_pSkip && m_pSkip != nullptr) {
        playSound(0);
        endStory();
    } else if (sender == m_pRootWidget) {
        touchNext();
    }
}

void UI_Story::endStory()
{
    // A skip and the last line's touch may both arrive before the dialog is removed.
    if (m_bEnded) {
        return;
    }
    m_bEnded = true;
    // Marks the story shown under scene x 100 + window. For example, scene 1000 and window 1 give
    // 100001, the kFirstBattleStory key.
    Game::sharedGame()->setShowStoryById(WindowId + SceenId * 100);
    Game::sharedGame()->TransformEvent(EVENT_STORY_CLOSED, 0, 0, 0);
}

void UI_Story::touchNext()
{
    // Cleared here and set again by onDelayTime, so touches are ignored while a line is being
    // built and held.
    if (!m_bCanNext) {
        return;
    }
    playSound(0);
    m_bCanNext = false;
    // The skip control stays hidden while a line is being built.
    ShowWidget(m_pSkip, false);
    auto line = m_pStoryLines.find(m_nLineIndex);
    // Running past the last line ends the story.
    if (line == m_pStoryLines.end()) {
        endStory();
        return;
    }
    m_pCurLine = line->second;
    CCArmature* left = speakerIn(m_pHeroLeft, kTagLeftSpeaker);
    CCArmature* right = speakerIn(m_pHeroRight, kTagRightSpeaker);
    for (CCArmature* speaker : {left, right}) {
        if (speaker != nullptr) {
            // Each speaker still shown plays movement "2" once (loop 0), so its completion event
            // arrives.
            speaker->getAnimation()->play("2", -1, -1, 0);
        }
    }
    // Only one speaker's completion calls showLine; otherwise it would run once per speaker. This
    // replaces the action-chain callback that showSpeaker set.
    CCArmature* first = left != nullptr ? left : right;
    if (first != nullptr) {
        first->getAnimation()->setMovementEventCallFunc(
            this, movementEvent_selector(UI_Story::onResetData));
    }
    // With kSide 1 the left speaker talks: left shows at full size (still mirrored) and right at
    // 0.9. Otherwise left shrinks to 0.9 and right is full size. setScale on the right sets both
    // axes.
    const bool leftSpeaks = lineRow(m_pCurLine).i(kSide) == 1;
    if (m_pHeroLeft != nullptr) {
        m_pHeroLeft->setScaleX(leftSpeaks ? -1.0f : -0.9f);
        m_pHeroLeft->setScaleY(leftSpeaks ? 1.0f : 0.9f);
    }
    if (m_pHeroRight != nullptr) {
        m_pHeroRight->setScale(leftSpeaks ? 0.9f : 1.0f);
    }
    // Advanced before showLine, so the next touch looks up the following line.
    m_nLineIndex += 1;
    // On the first line no speaker exists yet, so nothing would call showLine back; it runs at
    // once.
    if (first == nullptr) {
        showLine();
    }
}

void UI_Story::onResetData(CCArmature* /*armature*/, MovementEventType type,
                           const char* /*movement*/)
{
    // Other movement events, such as a start, are ignored.
    if (movementDone(type)) {
        showLine();
    }
}

void UI_Story::showLine()
{
    if (m_pCurLine == nullptr) {
        return;
    }
    // The speaker armature data is loaded before showSpeaker creates armatures from it.
    CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(kSpeakerFile);
    // Speakers and effects are rebuilt from scratch for every line, left side first.
    showSpeaker(true);
    showEffect(true);
    showSpeaker(false);
    showEffect(false);
    const BattleRow row = lineRow(m_pCurLine);
    if (m_pNameLabel != nullptr) {
        m_pNameLabel->setText(utf8(row.s(kSpeakerName)));
    }
    if (m_pSayLabel != nullptr) {
        m_pSayLabel->setText(utf8(row.s(kText)));
    }
    // Unscheduling first keeps only one hold timer running if showLine is reached twice.
    unschedule(schedule_selector(UI_Story::onDelayTime));
    scheduleOnce(schedule_selector(UI_Story::onDelayTime), kLineHold);
}

void UI_Story::showSpeaker(bool left)
{
    Widget* panel = left ? m_pHeroLeft : m_pHeroRight;
    if (panel == nullptr) {
        return;
    }
    const int tag = left ? kTagLeftSpeaker : kTagRightSpeaker;
    // The previous line's speaker is removed by its tag; the two tags keep the sides apart.
    panel->removeNodeByTag(tag);
    CCArmature* speaker = CCArmature::create(kSpeaker);
    if (speaker == nullptr) {
        return;
    }
    const BattleRow row = lineRow(m_pCurLine);
    speaker->setAnchorPoint(engine::CCPoint(0, 0));
    panel->addNode(speaker, 0, tag);
    // Movement "1" plays once, and its completion drives the action callbacks set below.
    speaker->getAnimation()->play("1", -1, -1, 0);
    engine::extension::CCBone* bone = speaker->getBone("enemy");
    const char* picture = row.s(left ? kLeftPicture : kRightPicture);
    if (bone != nullptr && picture[0] != '\0') {
        auto* display = engine::extension::CCSpriteDisplayData::create();
        display->displayName = picture;
        // The picture is appended after the bone's existing displays and then shown. For example,
        // a bone with 1 display gets it at index 1.
        const int index =
            static_cast<int>(bone->getDisplayManager()->getDecorativeDisplayList()->count());
        bone->addDisplay(display, index);
        bone->changeDisplayWithIndex(index, true);
        // A side is listening when it is not the side kSide names. A listening speaker is tinted
        // grey, lighter on the left than on the right.
        const bool listening = (row.i(kSide) == 1) == left;
        if (!listening) {
            const GLubyte shade = left ? 200 : 125;
            bone->setColor(engine::ccc3(shade, shade, shade));
        }
    }
    // With an action cell the chain is 1, then the action, then wait; without one it is 1, then
    // wait.
    const bool hasAction = row.s(left ? kLeftAction : kRightAction)[0] != '\0';
    engine::extension::SEL_MovementEventCallFunc next;
    if (left) {
        next = hasAction ? movementEvent_selector(UI_Story::onPlayOtherAnimLeft)
                         : movementEvent_selector(UI_Story::onPlayWaitAnimLeft);
    } else {
        next = hasAction ? movementEvent_selector(UI_Story::onPlayOtherAnimRight)
                         : movementEvent_selector(UI_Story::onPlayWaitAnimRight);
    }
    speaker->getAnimation()->setMovementEventCallFunc(this, next);
}

void UI_Story::showEffect(bool left)
{
    Widget* panel = left ? m_pEffectLeft : m_pEffectRight;
    if (panel == nullptr) {
        return;
    }
    const int tag = left ? kTagLeftEffect : kTagRightEffect;
    // The old effect is stopped before removal. A line with no effect file only clears it.
    if (CCArmature* old = dynamic_cast<CCArmature*>(panel->getNodeByTag(tag))) {
        old->getAnimation()->stop();
        panel->removeNode(old);
    }
    const BattleRow row = lineRow(m_pCurLine);
    const char* file = row.s(left ? kLeftEffect : kRightEffect);
    if (file[0] == '\0') {
        return;
    }
    CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(file);
    // The armature is created under the name battlefx derives from the file.
    CCArmature* effect = battlefx::armature(battlefx::armatureNameOf(file).c_str());
    if (effect == nullptr) {
        return;
    }
    effect->setPosition(engine::CCPoint(0, 0));
    panel->addNode(effect, 0, tag);
    const char* movement = row.s(left ? kLeftEffectMovement : kRightEffectMovement);
    // Without a movement name the effect is added, but nothing is played on it.
    if (movement[0] != '\0') {
        effect->getAnimation()->play(movement);
    }
}

void UI_Story::onDelayTime(float /*dt*/)
{
    // The hold has passed: touches advance again, skip shows, and the "go" timeline plays on the
    // root.
    m_bCanNext = true;
    ShowWidget(m_pSkip, true);
    if (m_pRootWidget != nullptr) {
        PlayTimeline(m_pRootWidget, "go");
    }
}

void UI_Story::playAction(bool left, const char* movement,
                          engine::extension::SEL_MovementEventCallFunc next)
{
    CCArmature* speaker =
        left ? speakerIn(m_pHeroLeft, kTagLeftSpeaker) : speakerIn(m_pHeroRight, kTagRightSpeaker);
    if (speaker == nullptr) {
        return;
    }
    // Stopping first makes the new movement start from its beginning.
    speaker->getAnimation()->stop();
    speaker->getAnimation()->play(movement);
    // A null next clears the listener, so the end of "wait" triggers nothing more.
    speaker->getAnimation()->setMovementEventCallFunc(next != nullptr ? this : nullptr, next);
}

const char* UI_Story::actionOf(bool left) const
{
    // Reads the line that is current at call time, so each callback uses whichever line is current
    // when it fires.
    return lineRow(m_pCurLine).s(left ? kLeftAction : kRightAction);
}

void UI_Story::onPlayOtherAnimLeft(CCArmature*, MovementEventType type, const char*)
{
    if (movementDone(type)) {
        // After movement "1" completes, the row's left action plays, followed by wait.
        playAction(true, actionOf(true), movementEvent_selector(UI_Story::onPlayWaitAnimLeft));
    }
}

void UI_Story::onPlayOtherAnimRight(CCArmature*, MovementEventType type, const char*)
{
    if (movementDone(type)) {
        // Same chain as on the left, for the right speaker.
        playAction(false, actionOf(false), movementEvent_selector(UI_Story::onPlayWaitAnimRight));
    }
}

void UI_Story::onPlayWaitAnimLeft(CCArmature*, MovementEventType type, const char*)
{
    if (movementDone(type)) {
        // Last step of the chain: the speaker idles in "wait" with no further callback.
        playAction(true, "wait", nullptr);
    }
}

void UI_Story::onPlayWaitAnimRight(CCArmature*, MovementEventType type, const char*)
{
    if (movementDone(type)) {
        playAction(false, "wait", nullptr);
    }
}
