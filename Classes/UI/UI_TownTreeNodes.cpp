/*
 * Builds the war tree's widgets: level marks in two looks, and the artifact doors. Each one loads
 * its own layout, binds its pictures by name and fails init if any picture is missing. A mark or a
 * door passes its tag and touch listener on to one inner picture, so a touch arrives from that
 * picture carrying the node's tag. Lights and doors keep animated extras (stars, or one door
 * timeline), which their setLight and showLight calls start, replace or stop.
 */
#include "Classes/UI/UI_TownTreeNodes.h"

#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/town/TownSupport.h"
#include "Classes/table/WordDictory.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"

namespace {

// Tag of the star particles under a lit light; setLight finds and removes them by this tag.
const int kStarsTag = 0;
const char* const kStars = "effects/ui_eff_treelight_star.plist";

}  // namespace

// ---- Level marks

UI_TownTreeLevelMark::UI_TownTreeLevelMark(const char* layout, const char* bright, const char* dark)
    : m_pBright(nullptr),
      m_pDark(nullptr),
      m_pLevel(nullptr),
      m_pHP(nullptr),
      m_pLayout(layout),
      m_pBrightName(bright),
      m_pDarkName(dark)
{
}

bool UI_TownTreeLevelMark::initMark()
{
    // The layout and picture names come from the subclass constructor and are held only as
    // pointers, so they must stay valid for the mark's life, as the literals passed here do.
    if (!engine::ui::Widget::init() || !loadLayout(m_pLayout)) {
        return false;
    }
    bool bound = BindWidget(m_pRootWidget, m_pLayout, m_pBrightName, m_pBright);
    bound &= BindWidget(m_pRootWidget, m_pLayout, m_pDarkName, m_pDark);
    bound &= BindWidget(m_pRootWidget, m_pLayout, "word_num", m_pLevel);
    bound &= BindWidget(m_pRootWidget, m_pLayout, "word_hpnum", m_pHP);
    if (!bound) {
        return false;
    }
    setTouchEnabled(true);
    m_pDark->setTouchEnabled(true);
    return true;
}

void UI_TownTreeLevelMark::setTag(int tag)
{
    UIBase::setTag(tag);
    // Null until initMark binds the pictures, so a tag set before then stays on the mark alone.
    if (m_pDark != nullptr) {
        m_pDark->setTag(tag);
    }
}

void UI_TownTreeLevelMark::addTouchEventListener(engine::CCObject* target,
                                                 engine::ui::SEL_TouchEvent selector)
{
    m_pDark->addTouchEventListener(target, selector);
}

void UI_TownTreeLevelMark::setLevel(int level)
{
    m_pLevel->setStringValue(std::to_string(level));
}

void UI_TownTreeLevelMark::setHP(int hp)
{
    // Example: 250 shows as 250HP.
    m_pHP->setText(std::to_string(hp) + "HP");
}

void UI_TownTreeLevelMark::setLight(bool on)
{
    m_pBright->setVisible(on);
}

void UI_TownTreeLevelMark::showLight()
{
    m_pBright->setVisible(true);
    PlayTimeline(m_pRootWidget, "bright");
}

UI_TownTreeLight* UI_TownTreeLight::create()
{
    auto* light = new UI_TownTreeLight();
    return engine::autoreleasedIf(light, light->init());
}

UI_TownTreeLight::UI_TownTreeLight()
    : UI_TownTreeLevelMark("ui_wartree_light.ExportJson", "pic_light_bright", "pic_light_dark")
{
}

bool UI_TownTreeLight::init()
{
    return initMark();
}

void UI_TownTreeLight::setLight(bool on)
{
    UI_TownTreeLevelMark::setLight(on);
    // Turning off drops the stars. Turning on adds them only when none are attached, so repeated
    // calls never stack a second set.
    if (!on) {
        removeNodeByTag(kStarsTag);
        return;
    }
    if (getNodeByTag(kStarsTag) == nullptr) {
        // When GroupedParticles yields no node, the light stays lit without stars.
        if (engine::CCNode* stars = town::GroupedParticles(kStars)) {
            addNode(stars, 0, kStarsTag);
        }
    }
}

void UI_TownTreeLight::showLight()
{
    // Stars first; then the base shows the bright picture and plays its bright timeline.
    setLight(true);
    UI_TownTreeLevelMark::showLight();
}

UI_TownTreePoint* UI_TownTreePoint::create()
{
    auto* point = new UI_TownTreePoint();
    return engine::autoreleasedIf(point, point->init());
}

UI_TownTreePoint::UI_TownTreePoint()
    : UI_TownTreeLevelMark("ui_wartree_point.ExportJson", "pic_point_bright", "pic_point_dark")
{
}

bool UI_TownTreePoint::init()
{
    return initMark();
}

// ---- Doors

namespace {

const char* const kDoorLayout = "ui_wartree_door.ExportJson";

}  // namespace

UI_TownTreeDoor* UI_TownTreeDoor::create()
{
    auto* door = new UI_TownTreeDoor();
    return engine::autoreleasedIf(door, door->init());
}

UI_TownTreeDoor::UI_TownTreeDoor()
    : m_pName(nullptr),
      m_pLevel(nullptr),
      m_pLight(nullptr),
      m_pGlow(nullptr),
      m_pOpen(nullptr),
      m_pDoor(nullptr),
      m_bLight(false),
      m_pCurrent(nullptr)
{
}

UI_TownTreeDoor::~UI_TownTreeDoor() = default;

bool UI_TownTreeDoor::init()
{
    if (!engine::ui::Widget::init() || !loadLayout(kDoorLayout)) {
        return false;
    }
    bool bound = BindWidget(m_pRootWidget, kDoorLayout, "word_name", m_pName);
    bound &= BindWidget(m_pRootWidget, kDoorLayout, "word_num", m_pLevel);
    bound &= BindWidget(m_pRootWidget, kDoorLayout, "pic_light", m_pLight);
    bound &= BindWidget(m_pRootWidget, kDoorLayout, "pic_1", m_pGlow);
    bound &= BindWidget(m_pRootWidget, kDoorLayout, "pic_2", m_pOpen);
    bound &= BindWidget(m_pRootWidget, kDoorLayout, "pic_door", m_pDoor);
    if (!bound) {
        return false;
    }
    // A fresh door is closed, with no glow and no open picture until setLight or showNextLight.
    m_pGlow->setVisible(false);
    m_pOpen->setVisible(false);
    m_pDoor->setTouchEnabled(true);
    return true;
}

void UI_TownTreeDoor::onEnter()
{
    UIBase::onEnter();
}

void UI_TownTreeDoor::onExit()
{
    // Stops the running timeline and cancels a pending opening callback, so nothing acts on the
    // door once it has left the scene.
    stopCurrent();
    unschedule(schedule_selector(UI_TownTreeDoor::onOpeningDone));
    UIBase::onExit();
}

void UI_TownTreeDoor::setTag(int tag)
{
    UIBase::setTag(tag);
    if (m_pDoor != nullptr) {
        m_pDoor->setTag(tag);
    }
}

void UI_TownTreeDoor::addTouchEventListener(engine::CCObject* target,
                                            engine::ui::SEL_TouchEvent selector)
{
    m_pDoor->addTouchEventListener(target, selector);
}

void UI_TownTreeDoor::setName(const char* gbkName)
{
    m_pName->setText(WordDictory::sharedWordDictory()->ToUTF8(gbkName));
}

void UI_TownTreeDoor::setLevel(int level)
{
    m_pLevel->setStringValue(std::to_string(level));
}

const char* UI_TownTreeDoor::currentTimeline() const
{
    // Empty when no timeline is held, as after stopCurrent or when PlayTimeline gave none.
    return m_pCurrent != nullptr ? m_strCurrent.c_str() : "";
}

void UI_TownTreeDoor::playCurrent(const char* name)
{
    // At most one timeline runs: the previous one is stopped before the new one starts.
    stopCurrent();
    m_pCurrent = PlayTimeline(m_pRootWidget, name);
    m_strCurrent = name;
}

void UI_TownTreeDoor::stopCurrent()
{
    if (m_pCurrent != nullptr) {
        m_pCurrent->stop();
    }
    m_pCurrent = nullptr;
}

void UI_TownTreeDoor::setLight(bool on)
{
    m_bLight = on;
    m_pLight->setVisible(on);
    m_pOpen->setVisible(on);
    if (!on) {
        stopCurrent();
        return;
    }
    // Lit means open: the closed door and the next-level glow are hidden and the opened timeline
    // plays.
    m_pGlow->setVisible(false);
    m_pDoor->setVisible(false);
    playCurrent("opened");
}

void UI_TownTreeDoor::showLight()
{
    setLight(true);
    // Replaces the opened timeline that setLight just started; onOpeningDone restores it once the
    // opening's total time has passed.
    playCurrent("opening");
    // Without a timeline the wait is 0, so the door switches to opened as soon as the scheduler
    // runs the callback.
    const float total = m_pCurrent != nullptr ? m_pCurrent->getTotalTime() : 0;
    scheduleOnce(schedule_selector(UI_TownTreeDoor::onOpeningDone), total);
}

void UI_TownTreeDoor::onOpeningDone(float /*elapsed*/)
{
    m_pDoor->setVisible(false);
    playCurrent("opened");
}

void UI_TownTreeDoor::showNextLight()
{
    // Marks the door that the next level opens: its glow shows, and lvup replaces any current
    // timeline.
    m_pGlow->setVisible(true);
    playCurrent("lvup");
}
