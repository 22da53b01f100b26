// The battle's heads-up display: the team's hit points, the anger gauge with its super-skill
// picker, the drop counters, the hits panel, the hero heads with their long-press tips, the
// automatic-battle box, the pause menu and the tip of a picked-up item.
//
// ---- building
// ---- bars and counters
// ---- hits panel
// ---- hero heads and pause menu
// ---- automatic battle
// ---- super-skill picker
// ---- item tip

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Classes/Battle/BattleLayouts.h"
#include "Classes/Battle/BattleScene.h"
#include "Classes/Battle/BattleTables.h"
#include "Classes/Battle/CorpsBall.h"
#include "Classes/Battle/EnemyBall.h"
#include "Classes/Battle/UI/UI_HeroTips.h"
#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/UIHeroCardBase.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/GameSettingData.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/table/WordDictory.h"
#include "Public/GameConfig.h"
#include "Public/PublicFunc.h"
#include "base/Utility.h"
#include "engine/CCDirector.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/particle_nodes/CCParticleSystemQuad.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/LoadingBar.h"
#include "extensions/editor/GUI/TouchGroup.h"
#include "extensions/editor/Reader/GUIReader.h"

using engine::ui::Widget;

namespace {

// loadLayout joins each name to "ui/". The layouts are read each time their widget is built.
const char* const kHudLayout = "ui_zhandou.ExportJson";
const char* const kHitsLayout = "ui_zhandou_hits.ExportJson";
const char* const kMenuLayout = "ui_tishijm_3.ExportJson";
const char* const kPickerLayout = "ui_zhandou_sskill.ExportJson";
const char* const kItemTipLayout = "ui_zhandou_fightitemword.ExportJson";
const char* const kBossBarLayout = "ui_zhandou_hp.ExportJson";
const char* const kBossWarningLayout = "ui_zhandou_boss.ExportJson";
const char* const kAngerFire = "effects/ui_eff_angerfire.plist";
// Every moveBar animates over this time.
constexpr float kBarSeconds = 0.5f;
// Delay between pressing a hero head and its tips appearing. Releasing sooner unschedules
// showHeroTips.
constexpr float kTipsHold = 0.15f;
// The hits panel stays this long after the last hit.
constexpr float kHitsShownSeconds = 5.0f;
// The picker's slots run from 1 to 5, matching the Button_N, sele_N and num_N widgets and the icon
// file numbers.
constexpr int kSuperSkillIds = 5;

Widget* loadLayout(const char* file)
{
    return battle::LoadLayout(std::string("ui/") + file);
}

void show(Widget* root, const char* name, bool visible)
{
    ShowWidget(FindWidget<Widget>(root, name), visible);
}

// Tries a LabelAtlas first, then a Label, so one helper drives both digit atlases and plain text.
// A widget of neither type, or no widget at all, is left as it is.
void setText(Widget* root, const char* name, const std::string& text)
{
    if (auto* atlas = FindWidget<engine::ui::LabelAtlas>(root, name)) {
        atlas->setStringValue(text);
    } else if (auto* label = FindWidget<engine::ui::Label>(root, name)) {
        label->setText(text);
    }
}

// Sixteen bytes hold any int in decimal, which needs at most 11 characters plus the terminator.
std::string number(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

void moveBar(Widget* root, const char* name, int percent)
{
    if (auto* bar = FindWidget<engine::ui::LoadingBar>(root, name)) {
        bar->setPercent(percent, kBarSeconds);
    }
}

// A missing bar reads as 0. updateCorpsHPBar then treats any positive percent as a heal.
int barPercent(Widget* root, const char* name)
{
    auto* bar = FindWidget<engine::ui::LoadingBar>(root, name);
    return bar != nullptr ? bar->getPercent() : 0;
}

}  // namespace

// ---- building

int BattleScene::superSkillCode(int skill, int level)
{
    // The level is the server's: a code past int's range stops at its top, which names no row.
    return ClampToInt(skill * 100LL + level);
}

// Copies the player's super skills, keyed by id, with the value buildAngerPicker shows as the
// level. Missing data gives an empty map, which initUI reads as having no super skills.
std::map<int, int> BattleScene::ownedSuperSkills()
{
    Game* game = Game::sharedGame();
    DataCenter* data = game != nullptr ? game->GetDataCenter() : nullptr;
    if (data == nullptr || data->getPersonalBaseData() == nullptr) {
        return {};
    }
    return data->getPersonalBaseData()->getSuperSkills();
}

// Reached by tag through the group initUI adds. It is null if that group or the layout is absent.
Widget* BattleScene::hudLayout()
{
    auto* group = dynamic_cast<engine::ui::TouchGroup*>(getChildByTag(kTagHud));
    return group != nullptr ? group->getWidgetByTag(kTagHudLayout) : nullptr;
}

Widget* BattleScene::hitsPanel()
{
    auto* group = dynamic_cast<engine::ui::TouchGroup*>(getChildByTag(kTagHitsGroup));
    return group != nullptr ? group->getWidgetByTag(kTagHitsPanel) : nullptr;
}

// Builds the display group at z 14 and the hits group at z 16. If the main layout cannot be read,
// it returns before the check box, menu button, hits panel, anger gauge and drop labels are set
// up. The automatic-battle setting has already been read by then.
void BattleScene::initUI()
{
    // The player's last choice of automatic battle holds, with or without the display's switch.
    m_bAutoFight = Game::sharedGame()->GetDataCenter()->getGameSettingData()->getAutoFight();
    engine::ui::TouchGroup* group = engine::ui::TouchGroup::create();
    addChild(group, 14, kTagHud);
    Widget* hud = loadLayout(kHudLayout);
    if (hud == nullptr) {
        SDK_Log("battle: the heads-up display %s cannot be read; the battle goes on without it",
                kHudLayout);
        return;
    }
    hud->setTag(kTagHudLayout);
    hud->setZOrder(14);
    group->addWidget(hud);

    // The box starts from the saved setting. Only the selected event is acted on, so unticking
    // leaves m_bAutoFight and the saved setting as they are.
    m_pAutoCheckBox = FindWidget<engine::ui::CheckBox>(hud, "auto_1");
    if (m_pAutoCheckBox != nullptr) {
        m_pAutoCheckBox->setSelectedState(m_bAutoFight);
        m_pAutoCheckBox->addEventListenerCheckBox(
            this, checkboxselectedeventselector(BattleScene::selectedAutoStateEvent));
    }
    if (Widget* menu = FindWidget<Widget>(hud, "Button_menu")) {
        // The menu button shares the head handler. Its tag is also the upper bound of the head
        // tags there.
        menu->setTag(kTagMenuButton);
        menu->addTouchEventListener(this, toucheventselector(BattleScene::buttonTouchedInHeroHead));
    }
    setText(hud, "lable_checkpoint", "1");
    updateCorpsHPBar();

    engine::ui::TouchGroup* hitsGroup = engine::ui::TouchGroup::create();
    addChild(hitsGroup, 16, kTagHitsGroup);
    if (Widget* hits = loadLayout(kHitsLayout)) {
        hits->setTag(kTagHitsPanel);
        // Places the panel at x 656 and two-thirds of the screen height, given in world space and
        // converted to this node's space.
        hits->setPosition(
            convertToNodeSpace(engine::CCPoint(656, getContentSize().height * 2 / 3)));
        hits->setVisible(false);
        hitsGroup->addWidget(hits);
        show(hits, "chendi", false);
        setText(hits, "damage_num_1", "0");
    }

    show(hud, "layer_fightnum", false);
    // Must come before updateAngerUI, which returns at once while this flag is false.
    m_bHasSuperSkills = !ownedSuperSkills().empty();
    show(hud, "anger_back", m_bHasSuperSkills);
    if (m_bHasSuperSkills) {
        updateAngerUI();
        if (Widget* anger = FindWidget<Widget>(hud, "Button_anger")) {
            anger->setTag(kTagAngerButton);
            anger->addTouchEventListener(this,
                                         toucheventselector(BattleScene::buttonTouchedInAnger));
        }
    }
    show(hud, "layer_role_r", false);
    updateDropInfo();
}

// ---- bars and counters

int BattleScene::angerShownPercent(int anger)
{
    // Up to 1000 anger maps straight onto 0 to 100 percent; above that, every 10 anger adds one
    // percent. Examples: 500 gives 50, 1000 gives 100, and 1100 gives (11000 - 10000) / 100 + 100
    // = 110.
    return anger > 1000 ? (anger * 10 - 10000) / 100 + 100 : anger * 100 / 1000;
}

int BattleScene::angerBarPercent(int anger)
{
    const int shown = angerShownPercent(anger);
    // Squeezes 0 to 100 percent into nine-tenths of the bar and puts the overflow in the last
    // tenth. Examples: 50 gives 45, 100 gives 90, 110 gives 100, and 55 truncates to 49.
    return shown > 100 ? shown - 10 : shown * 90 / 100;
}

// Compares the new percent with the "add" bar to tell a heal from damage. On damage, the add and
// main bars move now and the red bar waits for UpdateAllProgress. On a heal, the add and red bars
// move and the main bar waits. At 0 all three move. For example, with the add bar at 60 and the
// new value 40, the main bar goes to 40 and the red bar stays at 60.
void BattleScene::updateCorpsHPBar()
{
    Widget* hud = hudLayout();
    if (hud == nullptr) {
        return;
    }
    // A zero maximum gives 0 percent instead of dividing by zero. The ratio is taken in double and
    // then narrowed.
    const int percent = m_nMaxHP > 0 ? ClampToInt(static_cast<float>(m_nHP * 100.0 / m_nMaxHP)) : 0;
    const bool heal = percent > barPercent(hud, "LoadingBar_hp1_add");
    moveBar(hud, "LoadingBar_hp1_add", percent);
    if (percent <= 0 || !heal) {
        moveBar(hud, "LoadingBar_hp", percent);
    }
    if (percent <= 0 || heal) {
        moveBar(hud, "LoadingBar_hp1_red", percent);
    }
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", m_nHP, m_nMaxHP);
    setText(hud, "Label_hp", text);
}

// Moves only the "add" anger bar. The main bar follows here only at 0 and otherwise in
// UpdateAllProgress. Below 100 percent it stops the full and over effects; starting them is left
// to UpdateAllProgress.
void BattleScene::updateAngerUI()
{
    Widget* hud = hudLayout();
    if (hud == nullptr || !m_bHasSuperSkills) {
        return;
    }
    const int shown = angerShownPercent(m_nAnger);
    const int bar = angerBarPercent(m_nAnger);
    moveBar(hud, "LoadingBar_anger_add", bar);
    if (bar == 0) {
        moveBar(hud, "LoadingBar_anger", bar);
    }
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", shown);
    setText(hud, "Label_100", text);
    const BattleRow skill(TABLE_SUPERSKILL, m_nSuperSkillId);
    show(hud, "Label_word", m_nSuperSkillId >= 0);
    if (m_nSuperSkillId >= 0) {
        // The skill's name comes from column 2 of its super-skill row, converted to UTF-8.
        setText(hud, "Label_word", WordDictory::sharedWordDictory()->ToUTF8(skill.s(2)));
    }
    engine::extension::ActionObject* full = FindTimeline(hud, "anger_100");
    engine::extension::ActionObject* over = FindTimeline(hud, "anger_110");
    if (shown <= 99 && full != nullptr && over != nullptr) {
        showAngerFire(false, false);
        full->stop();
        over->stop();
        show(hud, "layer_batton", false);
        show(hud, "110", false);
        show(hud, "light_loadingbar", false);
    }
}

void BattleScene::showAngerFire(bool full, bool over)
{
    // -1 matches neither tag, so a false flag makes that fire go.
    const int wanted[2] = {full ? kTagAngerFire : -1, over ? kTagAngerFireOver : -1};
    // Each fire is removed unless wanted, and made only when wanted and absent, so calls repeating
    // the same flags never restart the particles. A new fire starts at (-320, 200) and slides 640
    // to the right over 0.4 seconds.
    for (int tag : {kTagAngerFire, kTagAngerFireOver}) {
        const bool keep = tag == wanted[0] || tag == wanted[1];
        if (!keep) {
            removeChildByTag(tag, true);
        } else if (getChildByTag(tag) == nullptr) {
            if (engine::CCParticleSystemQuad* fire = battlefx::particle(kAngerFire)) {
                fire->setPosition(engine::CCPoint(-320, 200));
                addChild(fire, 2, tag);
                fire->runAction(engine::CCMoveBy::create(0.4f, engine::CCPoint(640, 0)));
            }
        }
    }
}

// Catch-up step run after each drop lands: the main and red HP bars take the add bar's value, and
// the anger bar its real percent. The full and over effects switch by anger, and the boss's red
// bar jumps to the boss's current share of its hit points.
void BattleScene::UpdateAllProgress()
{
    Widget* hud = hudLayout();
    if (hud == nullptr) {
        return;
    }
    const int hp = barPercent(hud, "LoadingBar_hp1_add");
    moveBar(hud, "LoadingBar_hp", hp);
    moveBar(hud, "LoadingBar_hp1_red", hp);
    if (m_bHasSuperSkills) {
        moveBar(hud, "LoadingBar_anger", angerBarPercent(m_nAnger));
        engine::extension::ActionObject* full = FindTimeline(hud, "anger_100");
        engine::extension::ActionObject* over = FindTimeline(hud, "anger_110");
        if (full != nullptr && over != nullptr) {
            // 1100 and 1000 anger are where angerShownPercent reaches 110 and 100.
            const bool isOver = m_nAnger >= 1100;
            const bool isFull = !isOver && m_nAnger >= 1000;
            // The isPlaying checks keep a running timeline, and its fire, from restarting on every
            // call.
            if (isOver && !over->isPlaying()) {
                over->play();
                full->stop();
                showAngerFire(false, true);
            } else if (isFull && !full->isPlaying()) {
                full->play();
                over->stop();
                showAngerFire(true, false);
            } else if (!isOver && !isFull) {
                showAngerFire(false, false);
                full->stop();
                over->stop();
            }
            show(hud, "layer_batton", isOver || isFull);
            show(hud, "light_loadingbar", isOver || isFull);
            show(hud, "110", isOver);
        }
    }
    // With no boss under m_nBossTag, or no boss bar, the red bar is left alone.
    auto* boss = dynamic_cast<EnemyBall*>(getChildByTag(m_nBossTag));
    auto* group = dynamic_cast<engine::ui::TouchGroup*>(getChildByTag(kTagHud));
    Widget* bossBar = group != nullptr ? group->getWidgetByTag(kTagBossBar) : nullptr;
    if (boss != nullptr && bossBar != nullptr && boss->getmaxhp() > 0) {
        moveBar(bossBar, "LoadingBar_hp_red",
                ClampToInt(static_cast<float>(boss->gethp() * 100.0 / boss->getmaxhp())));
    }
}

// Builds a fresh boss bar in place of any old one. Four stacked bars, LoadingBar_hp_1 to 4, stand
// for steps: the top one shows the boss's percent, the one below it shows full, and the rest are
// hidden. "word_boss" shows for flag 2, "word_elite" for any other flag.
void BattleScene::showBossBar(EnemyBall* boss)
{
    auto* group = dynamic_cast<engine::ui::TouchGroup*>(getChildByTag(kTagHud));
    // Loading before removeBossBar means a failed load keeps the old bar.
    Widget* bar = group != nullptr ? loadLayout(kBossBarLayout) : nullptr;
    if (bar == nullptr) {
        return;
    }
    removeBossBar();
    bar->setTag(kTagBossBar);
    bar->setZOrder(10);
    group->addWidget(bar);
    PlayTimeline(bar, "enter");
    if (auto* nature = FindWidget<engine::ui::ImageView>(bar, "pic_element")) {
        const BattleRow row(TABLE_HERO, boss->getheroindex());
        nature->loadTexture(UIHeroCardBase::getImgPathOfNatureProperty(row.i(13)),
                            engine::ui::UI_TEX_TYPE_PLIST);
    }
    // For example, with 5 steps in total, step 3 now and flag 2, there are 2 steps left, so the
    // top is 3; bars 2 and 3 show, 3 at the boss's percent and 2 at 100.
    const int top = bossBarOnTop(m_nBossFlag);
    const int percent =
        boss->getmaxhp() > 0 ? ClampToInt(boss->gethp() * 100.0 / boss->getmaxhp()) : 0;
    for (int layer = 1; layer <= 4; ++layer) {
        const std::string name = "LoadingBar_hp_" + std::to_string(layer);
        show(bar, name.c_str(), layer == top || layer == top - 1);
        if (layer == top) {
            moveBar(bar, name.c_str(), percent);
        } else if (auto* below = FindWidget<engine::ui::LoadingBar>(bar, name.c_str())) {
            below->setPercent(100);
        }
    }
    moveBar(bar, "LoadingBar_hp_red", percent);
    moveBar(bar, "LoadingBar_hp_add", percent);
    show(bar, "word_boss", m_nBossFlag == 2);
    show(bar, "word_elite", m_nBossFlag != 2);
}

// Gives 1 to 4: flag 1 always gives 1, and other flags stop at 4. For example, 6 steps left gives
// min(6, 3) + 1 = 4.
int BattleScene::bossBarOnTop(int bossFlag) const
{
    // The stacked bars stand for the steps still to come; an elite has none behind it.
    const int stepsLeft = bossFlag == 1 ? 0 : std::max(0, m_nTotalSteps - m_nNowStep);
    return std::min(stepsLeft, 3) + 1;
}

// Moves the add bar and the top stacked bar with each hit; the red bar only moves when the boss
// reaches 0. It returns for a missing bar, a flag below 1 or a non-positive maximum.
void BattleScene::showBossHit(EnemyBall* boss)
{
    auto* group = dynamic_cast<engine::ui::TouchGroup*>(getChildByTag(kTagHud));
    Widget* bar = group != nullptr ? group->getWidgetByTag(kTagBossBar) : nullptr;
    if (bar == nullptr || boss->getBossFlag() < 1 || boss->getmaxhp() <= 0) {
        return;
    }
    // std::max turns negative hit points into 0 percent.
    const int percent =
        std::max(0, ClampToInt(static_cast<float>(boss->gethp() * 100.0 / boss->getmaxhp())));
    // The red bar trails the hits and catches up at the next step, unless the boss is done.
    if (percent <= 0) {
        moveBar(bar, "LoadingBar_hp_red", 0);
    }
    moveBar(bar, "LoadingBar_hp_add", percent);
    const std::string top = "LoadingBar_hp_" + std::to_string(bossBarOnTop(boss->getBossFlag()));
    moveBar(bar, top.c_str(), percent);
}

void BattleScene::removeBossBar()
{
    auto* group = dynamic_cast<engine::ui::TouchGroup*>(getChildByTag(kTagHud));
    if (Widget* bossBar = group != nullptr ? group->getWidgetByTag(kTagBossBar) : nullptr) {
        bossBar->removeFromParentAndCleanup(true);
    }
}

// Shows the round count and hides stars by the config's limits. For example, with a star-3 limit
// of 5 and a star-2 limit of 8, round 6 hides star 3 and round 9 hides stars 2 and 3.
void BattleScene::showBossBeHitCalc()
{
    Widget* hud = hudLayout();
    show(hud, "layer_fightnum", true);
    setText(hud, "lable_num", std::to_string(m_nBossRound));
    // A star once lost stays lost: the count only grows.
    const GameConfig* config = GameConfig::GetInstancePtr();
    if (m_nBossRound > config->m_nStar2BossRound) {
        show(hud, "star_2_Copy0", false);
        show(hud, "star_3_Copy0", false);
    } else if (m_nBossRound > config->m_nStar3BossRound) {
        show(hud, "star_3_Copy0", false);
    }
}

void BattleScene::onBossFlee(EnemyBall* /*boss*/)
{
    removeBossBar();
    Widget* hud = hudLayout();
    show(hud, "flee", true);
    PlayTimeline(hud, "flee");
}

// The group and its widget both carry kTagBossWarning: playBossWarning finds the group on the
// scene, then the widget inside it, and showBossVibrate removes the group by the same tag.
void BattleScene::showBossWarning()
{
    engine::ui::TouchGroup* group = engine::ui::TouchGroup::create();
    addChild(group, 20, kTagBossWarning);
    if (Widget* warning = loadLayout(kBossWarningLayout)) {
        warning->setTag(kTagBossWarning);
        group->addWidget(warning);
        PlayTimeline(warning, "enter");
    }
    PlayTimeline(hudLayout(), "vibrate");
    PlayUIEffect("sound/bossjinggao.wav");
}

void BattleScene::playBossWarning(const char* name)
{
    auto* group = dynamic_cast<engine::ui::TouchGroup*>(getChildByTag(kTagBossWarning));
    if (group != nullptr) {
        PlayTimeline(group->getWidgetByTag(kTagBossWarning), name);
    }
}

void BattleScene::stopHudVibrating()
{
    // The shake ends at the close of its round rather than mid-way.
    if (engine::extension::ActionObject* vibrate = FindTimeline(hudLayout(), "vibrate")) {
        vibrate->setLoop(false);
    }
}

void BattleScene::showBossVibrate(float /*dt*/)
{
    removeChildByTag(kTagBossWarning, true);
    PlayTimeline(hudLayout(), "boss");
}

// Writes the four totals kept by showEnemyDrop. It runs at init and each time a flying drop lands.
void BattleScene::updateDropInfo()
{
    Widget* hud = hudLayout();
    setText(hud, "Label_gold", number(m_nDropGold));
    setText(hud, "Label_gem", number(m_nDropItemCount));
    setText(hud, "Label_hero_g", number(m_nDropHeroCount));
    setText(hud, "Label_hero_n", number(m_nDropRareHeroCount));
}

// ---- hits panel

void BattleScene::onShowTopBehitNum(float /*dt*/)
{
    // Shows the largest single hit since the last showing, then resets it so the next showing
    // starts from 0. Any pending hide is replaced by one three seconds away, shorter than
    // showHitCount's five.
    Widget* hits = hitsPanel();
    if (hits == nullptr) {
        return;
    }
    unschedule(schedule_selector(BattleScene::onHideBehitNumUI));
    hits->setVisible(true);
    show(hits, "chendi", true);
    setText(hits, "num", number(m_nMaxHitDamage));
    PlayTimeline(hits, "dcsh");
    m_nMaxHitDamage = 0;
    scheduleOnce(schedule_selector(BattleScene::onHideBehitNumUI), 3.0f);
}

// The first hit makes the panel visible with "hits"; hits while it is visible play "hit_1". Each
// call restarts the five-second hide, so the panel stays up while hits keep coming.
void BattleScene::showHitCount()
{
    Widget* hits = hitsPanel();
    if (hits == nullptr) {
        return;
    }
    setText(hits, "damage_num_1", number(m_nEnemyHitCount));
    unschedule(schedule_selector(BattleScene::onHideBehitNumUI));
    if (hits->isVisible()) {
        PlayTimeline(hits, "hit_1");
        show(hits, "chendi", false);
    } else {
        hits->setVisible(true);
        PlayTimeline(hits, "hits");
    }
    scheduleOnce(schedule_selector(BattleScene::onHideBehitNumUI), kHitsShownSeconds);
}

void BattleScene::onHideBehitNumUI(float /*dt*/)
{
    Widget* hits = hitsPanel();
    show(hits, "chendi", false);
    if (hits != nullptr) {
        hits->setVisible(false);
    }
}

// ---- hero heads and pause menu

void BattleScene::buttonTouchedInHeroHead(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    // Moves are ignored, so each touch comes down to a press, handled below, and a release or
    // cancel, handled after it.
    auto* button = dynamic_cast<Widget*>(sender);
    if (button == nullptr || type == engine::ui::TOUCH_EVENT_MOVED) {
        return;
    }
    const int tag = button->getTag();
    // Head tags fill the range from kTagFirstHeadButton up to kTagMenuButton. The slot is tag
    // minus kTagFirstHeadButton, and the hero's tag is the slot plus kTagFirstHero.
    const bool head = tag >= kTagFirstHeadButton && tag < kTagMenuButton;
    if (type == engine::ui::TOUCH_EVENT_BEGAN) {
        if (head && getBallByTag(tag - kTagFirstHeadButton + kTagFirstHero) != nullptr) {
            m_nTipsHeroTag = tag - kTagFirstHeadButton + kTagFirstHero;
            unschedule(schedule_selector(BattleScene::showHeroTips));
            scheduleOnce(schedule_selector(BattleScene::showHeroTips), kTipsHold);
        }
        return;
    }
    unschedule(schedule_selector(BattleScene::showHeroTips));
    m_nTipsHeroTag = -1;
    // A release while tips are open only hides them, so a long press never also fires the head's
    // skill.
    if (auto* tips = dynamic_cast<UI_HeroTips*>(getChildByTag(kTagHeroTips))) {
        tips->BeginHide();
        return;
    }
    // Any release that gets this far closes the super-skill picker, whichever button it came from.
    showAngerSelectUI(false);
    if (head) {
        onHeadReleased(tag - kTagFirstHeadButton);
    } else if (tag == kTagMenuButton) {
        openPauseMenu();
    } else if (tag == kTagContinue) {
        // openPauseMenu turned touch off; it comes back only when the player may act.
        if (m_eNowBattleState == BATTLE_STATE_CORPS_CAN_OPERATE) {
            setTouchEnabled(true);
        }
        // The director resumes before closePauseMenu, since while paused the quit timeline and its
        // delayed callback would not run.
        engine::CCDirector::sharedDirector()->resume();
        closePauseMenu();
    } else if (tag == kTagGiveUp) {
        engine::CCDirector::sharedDirector()->resume();
        onGiveUpBattle();
    }
}

// Toggles the active skill of the hero now acting. A chosen skill is unchosen with "light"; an
// unchosen ready skill, with a countdown of 0 or less, is chosen with "go"; otherwise nothing
// happens. It is refused while any super-skill flag is set. Guide step 12 moves on to 13.
void BattleScene::onHeadReleased(int slot)
{
    if (m_eNowBattleState != BATTLE_STATE_CORPS_CAN_OPERATE) {
        return;
    }
    if (m_bSuperAllLaunch || m_bSuperConnectAll || m_bSuperAffectOthers) {
        PopupTipByKey("IDS_2014_0730_ActiveSkillAftSuperSkill");
        return;
    }
    CorpsBall* hero = currentHero();
    // Only the head of the hero whose turn it is acts; other heads fall through here.
    if (hero == nullptr || slot != m_nNowOperateHeroTag - kTagFirstHero) {
        return;
    }
    if (m_bBattleGuiding && m_nGuideStep == 12) {
        showGuideStep(13);
    }
    Widget* headWidget =
        slot < static_cast<int>(m_vHeroHeads.size()) ? m_vHeroHeads[slot] : nullptr;
    if (m_bActiveSkillChosen) {
        hero->onSubActiveSkillCountDown(hero->getActiveSkillCountDown());
        hero->OnUnSelectActiveSkill();
        m_bActiveSkillChosen = false;
        PlayTimeline(headWidget, "light");
        updateCorpsActiveInfo(slot, "light", true);
    } else if (hero->getActiveSkillCountDown() <= 0) {
        hero->onSelectActiveSkill();
        m_bActiveSkillChosen = true;
        PlayTimeline(headWidget, "go");
        updateCorpsActiveInfo(slot, "go", true);
    }
}

// Builds the menu on first use and reuses it; the continue and give-up buttons are routed to the
// head handler by tag. It turns off touch and plays "enter", then pauses the director once "enter"
// is over, since pausing sooner would freeze it. Nothing opens during the guide.
void BattleScene::openPauseMenu()
{
    if (m_bBattleGuiding) {
        return;
    }
    auto* group = dynamic_cast<engine::ui::TouchGroup*>(getChildByTag(kTagHud));
    if (group == nullptr) {
        return;
    }
    Widget* menu = group->getWidgetByTag(kTagPauseMenu);
    if (menu == nullptr && (menu = loadLayout(kMenuLayout)) != nullptr) {
        menu->setTag(kTagPauseMenu);
        menu->setZOrder(23);
        group->addWidget(menu);
        for (const auto& entry : {std::make_pair("Button_apple", kTagContinue),
                                  std::make_pair("Button_cancel", kTagGiveUp)}) {
            if (Widget* button = FindWidget<Widget>(menu, entry.first)) {
                button->setTag(entry.second);
                button->addTouchEventListener(
                    this, toucheventselector(BattleScene::buttonTouchedInHeroHead));
            }
        }
    }
    if (menu == nullptr) {
        return;
    }
    // Cancels any pending hide from a close still in progress, so it cannot hide the menu just
    // reopened.
    menu->stopAllActions();
    menu->setVisible(true);
    setTouchEnabled(false);
    engine::extension::ActionObject* enter = FindTimeline(menu, "enter");
    // With no "enter" timeline the delay is 0, and the pause comes on the next action step.
    const float seconds = enter != nullptr ? enter->getTotalTime() : 0;
    if (enter != nullptr) {
        enter->play();
    }
    runAction(engine::CCSequence::createWithTwoActions(
        engine::CCDelayTime::create(seconds),
        engine::CCCallFunc::create(this, callfunc_selector(BattleScene::onMenuUIEnterAnimEnd))));
}

// The menu's "quit" timeline takes it away; the menu is hidden when it ends all the same, so
// that a timeline that leaves it in place (or none) never keeps it over the running battle.
void BattleScene::closePauseMenu()
{
    auto* group = dynamic_cast<engine::ui::TouchGroup*>(getChildByTag(kTagHud));
    Widget* menu = group != nullptr ? group->getWidgetByTag(kTagPauseMenu) : nullptr;
    if (menu == nullptr) {
        return;
    }
    engine::extension::ActionObject* quit = FindTimeline(menu, "quit");
    const float seconds = quit != nullptr ? quit->getTotalTime() : 0;
    if (quit != nullptr) {
        quit->play();
    }
    menu->runAction(engine::CCSequence::createWithTwoActions(
        engine::CCDelayTime::create(seconds),
        engine::CCCallFuncN::create(this, callfuncN_selector(BattleScene::onPauseMenuQuitEnd))));
}

void BattleScene::onPauseMenuQuitEnd(engine::CCNode* menu)
{
    menu->setVisible(false);
}

void BattleScene::onMenuUIEnterAnimEnd()
{
    engine::CCDirector::sharedDirector()->pause();
}

// Made once under kTagHeroTips, then re-aimed at each hero. A release sets the tag to -1, so a
// timer that fires late does nothing.
void BattleScene::showHeroTips(float /*dt*/)
{
    auto* hero = dynamic_cast<CorpsBall*>(getBallByTag(m_nTipsHeroTag));
    if (m_nTipsHeroTag < 1 || hero == nullptr) {
        return;
    }
    auto* tips = dynamic_cast<UI_HeroTips*>(getChildByTag(kTagHeroTips));
    if (tips == nullptr && (tips = UI_HeroTips::create()) != nullptr) {
        addChild(tips, 14, kTagHeroTips);
    }
    if (tips != nullptr) {
        tips->SetHeroIndex(hero);
    }
}

// Takes one queued slot per call, first in, first out. A slot with no head is dropped. During
// guide step 12 that step is shown again.
void BattleScene::onShowActiveOkAnim(float /*dt*/)
{
    if (m_lActiveReadyTags.empty()) {
        return;
    }
    const int slot = m_lActiveReadyTags.front();
    m_lActiveReadyTags.pop_front();
    if (slot < 0 || slot >= static_cast<int>(m_vHeroHeads.size())) {
        return;
    }
    PlayTimeline(m_vHeroHeads[slot], "ok");
    updateCorpsActiveInfo(slot, "ok", true);
    if (m_bBattleGuiding && m_nGuideStep == 12) {
        showGuideStep(12);
    }
}

// Null for any slot with no head.
Widget* BattleScene::heroHead(int slot) const
{
    return slot >= 0 && slot < static_cast<int>(m_vHeroHeads.size()) ? m_vHeroHeads[slot] : nullptr;
}

// Lowers the head raised for this turn by one, then, if the hero's skill is ready, stops its
// "light" and "ok" timelines and clears both marks. An acting tag with no head returns before
// anything changes.
void BattleScene::updateCorpsActiveSkillNums()
{
    const int slot = m_nNowOperateHeroTag - kTagFirstHero;
    CorpsBall* hero = currentHero();
    if (slot < 0 || slot >= static_cast<int>(m_vHeroHeads.size()) ||
        m_vHeroHeads[slot] == nullptr) {
        return;
    }
    Widget* head = m_vHeroHeads[slot];
    // Once per turn, however many times the turn's end comes through here.
    if (m_nRaisedHeadSlot == slot) {
        head->setZOrder(head->getZOrder() - 1);
        m_nRaisedHeadSlot = -1;
    }
    if (hero != nullptr && hero->getActiveSkillCountDown() <= 0) {
        for (const char* name : {"light", "ok"}) {
            if (engine::extension::ActionObject* action = FindTimeline(head, name)) {
                action->stop();
            }
        }
        updateCorpsActiveInfo(slot, "light", false);
        updateCorpsActiveInfo(slot, "go", false);
    }
}

// Stores the step first, so the m_nGuideStep checks elsewhere see the step now shown.
void BattleScene::showGuideStep(int step)
{
    m_nGuideStep = step;
    BeginnerGuideLayer::ShowBeginnerGuide(step, this);
}

// ---- automatic battle

void BattleScene::selectedAutoStateEvent(engine::CCObject* /*sender*/,
                                         engine::ui::CheckBoxEventType type)
{
    // Unticking is not handled here.
    if (type != engine::ui::CHECKBOX_STATE_EVENT_SELECTED) {
        return;
    }
    m_bAutoFight = true;
    Game::sharedGame()->GetDataCenter()->getGameSettingData()->setAutoFight(true);
    if (m_eNowBattleState == BATTLE_STATE_CORPS_CAN_OPERATE) {
        playAutoFightTurn();
    }
}

// Below kFullAnger it tries the acting hero's active skill through onHeadReleased, which may do
// nothing. At full anger it clears super-skill state and starts the owned skill with the lowest
// id; for example, id 2 at level 3 gives code 203. It aims and launches either way.
void BattleScene::playAutoFightTurn()
{
    if (m_nAnger < kFullAnger) {
        onHeadReleased(m_nNowOperateHeroTag - kTagFirstHero);
    } else {
        cancelSuperSkill();
        const std::map<int, int> skills = ownedSuperSkills();
        if (!skills.empty()) {
            onBeginSuperSkill(superSkillCode(skills.begin()->first, skills.begin()->second));
        }
    }
    aimAtNearestEnemyAndLaunch();
}

// ---- super-skill picker

void BattleScene::cancelSuperSkill()
{
    // Clears the three flags that make onHeadReleased refuse, and lets each hero end its
    // super-skill state.
    m_bSuperAllLaunch = m_bSuperConnectAll = m_bSuperAffectOthers = false;
    forEachHero([](CorpsBall* hero) { hero->OnUnSuperSkillEnd(); });
}

void BattleScene::buttonTouchedInAnger(engine::CCObject* /*sender*/,
                                       engine::ui::TouchEventType type)
{
    // Acts on the press. Any open hero tips are hidden even when the picker stays shut.
    if (type != engine::ui::TOUCH_EVENT_BEGAN) {
        return;
    }
    m_nTipsHeroTag = -1;
    if (auto* tips = dynamic_cast<UI_HeroTips*>(getChildByTag(kTagHeroTips))) {
        tips->BeginHide();
    }
    // The picker toggles only while the player may act and anger is at least 1000, the 100 percent
    // mark.
    if (m_eNowBattleState != BATTLE_STATE_CORPS_CAN_OPERATE || m_nAnger < 1000) {
        return;
    }
    showAngerSelectUI(!m_bAngerSelectShown);
    if (m_nGuideStep == 16) {
        showGuideStep(17);
    }
}

// Acts only when the state changes. Closing plays "quit", and the picker is removed 0.4 seconds
// later unless it has been reopened by then. Opening builds the picker on first use and shows only
// the mark whose tag, a skill code, equals m_nSuperSkillId.
void BattleScene::showAngerSelectUI(bool open)
{
    auto* group = dynamic_cast<engine::ui::TouchGroup*>(getChildByTag(kTagHud));
    if (group == nullptr) {
        return;
    }
    Widget* picker = group->getWidgetByTag(kTagSuperSkillPicker);
    if (m_bAngerSelectShown && !open) {
        PlayTimeline(picker, "quit");
        scheduleOnce(schedule_selector(BattleScene::onRemoveSuperSkillSpeedLineEffect), 0.4f);
    } else if (!m_bAngerSelectShown && open) {
        // If the build fails, the function returns before the flag is set, so the picker counts as
        // closed.
        if (picker == nullptr && (picker = buildAngerPicker()) != nullptr) {
            group->addWidget(picker);
        }
        if (picker == nullptr) {
            return;
        }
        picker->setVisible(true);
        PlayTimeline(picker, "enter");
        for (int id = 1; id <= kSuperSkillIds; ++id) {
            char name[16];
            std::snprintf(name, sizeof name, "sele_%d", id);
            Widget* mark = FindWidget<Widget>(picker, name);
            if (mark != nullptr) {
                mark->setVisible(mark->getTag() == m_nSuperSkillId);
            }
        }
    }
    m_bAngerSelectShown = open;
}

// For slots 1 to 5, hides the button of any skill not owned. An owned skill's button and mark get
// its code as their tag, for example 302 for id 3 at level 2, with its icon and level.
// buttonTouchedInAngerSkill reads the code back from the sender's tag.
Widget* BattleScene::buildAngerPicker()
{
    Widget* picker = loadLayout(kPickerLayout);
    if (picker == nullptr) {
        return nullptr;
    }
    picker->setTag(kTagSuperSkillPicker);
    picker->setZOrder(22);
    const std::map<int, int> skills = ownedSuperSkills();
    for (int id = 1; id <= kSuperSkillIds; ++id) {
        char name[16];
        auto owned = skills.find(id);
        std::snprintf(name, sizeof name, "Button_%d", id);
        auto* button = FindWidget<engine::ui::Button>(picker, name);
        if (owned == skills.end()) {
            if (button != nullptr) {
                button->setVisible(false);
            }
            continue;
        }
        // The level comes from ownedSuperSkills, so a code past int's range reaches the top of
        // int.
        const int code = superSkillCode(id, owned->second);
        if (button != nullptr) {
            char icon[48];
            std::snprintf(icon, sizeof icon, "skill/icon/sskillicon_%d.png", id);
            button->setTag(code);
            button->addTouchEventListener(
                this, toucheventselector(BattleScene::buttonTouchedInAngerSkill));
            button->loadTextures(icon, icon, icon);
        }
        std::snprintf(name, sizeof name, "sele_%d", id);
        if (Widget* mark = FindWidget<Widget>(picker, name)) {
            mark->setVisible(false);
            mark->setTag(code);
        }
        std::snprintf(name, sizeof name, "num_%d", id);
        setText(picker, name, number(owned->second));
    }
    return picker;
}

void BattleScene::buttonTouchedInAngerSkill(engine::CCObject* sender,
                                            engine::ui::TouchEventType type)
{
    // Acts on the press. The sender must be a widget, since the skill code is its tag.
    auto* button = dynamic_cast<Widget*>(sender);
    if (type != engine::ui::TOUCH_EVENT_BEGAN || button == nullptr) {
        return;
    }
    // Refused while an active skill is chosen; onHeadReleased likewise refuses while a super-skill
    // flag is set.
    if (m_bActiveSkillChosen) {
        PopupTipByKey("IDS_2014_0730_SuperSkillAftActiveSkill");
        return;
    }
    cancelSuperSkill();
    showAngerSelectUI(false);
    onBeginSuperSkill(button->getTag());
    if (m_nGuideStep == 17) {
        showGuideStep(18);
    }
}

// Skips the removal if the picker was reopened during the 0.4 seconds.
void BattleScene::onRemoveSuperSkillSpeedLineEffect(float /*dt*/)
{
    if (m_bAngerSelectShown) {
        return;
    }
    if (auto* group = dynamic_cast<engine::ui::TouchGroup*>(getChildByTag(kTagHud))) {
        if (Widget* picker = group->getWidgetByTag(kTagSuperSkillPicker)) {
            group->removeWidget(picker);
        }
    }
}

// ---- item tip

void BattleScene::showAdditionalItemTip(int itemId, const engine::CCPoint& point)
{
    // Only one tip exists at a time; a new one replaces the old.
    removeChildByTag(kTagItemTip, true);
    Widget* tip = loadLayout(kItemTipLayout);
    if (tip == nullptr) {
        return;
    }
    // x is kept within 80 to 560, so 20 gives 80 and 600 gives 560; y is left as given. The
    // picture comes from column 15 of the item's row.
    tip->setPosition(engine::CCPoint(std::min(560.0f, std::max(80.0f, point.x)), point.y));
    if (auto* word = FindWidget<engine::ui::ImageView>(tip, "word")) {
        word->loadTexture(BattleRow(TABLE_ADDITIONAITEM, itemId).s(15));
    }
    addChild(tip, 17, kTagItemTip);
    PlayTimeline(tip, "enter");
    // Restarting the timer gives each new tip its own full two seconds.
    unschedule(schedule_selector(BattleScene::onRemoveAddtionalTip));
    scheduleOnce(schedule_selector(BattleScene::onRemoveAddtionalTip), 2.0f);
}

void BattleScene::onRemoveAddtionalTip(float /*dt*/)
{
    removeChildByTag(kTagItemTip, true);
}
