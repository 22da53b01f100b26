/*
 * Builds the campaign map: one node for each non-activity chapter of the chapter table, placed
 * into numbered layers in table order. Nodes use normal or elite looks according to the selected
 * kind. init binds the widgets and locks the switches behind unlock levels; on the elite map it
 * also collects a boss picture for each chapter. onEnter works out the newest chapter and places
 * chapters up to and including it. It then scrolls to the last one placed, adds clouds and tints
 * the map pictures. Taps on chapter buttons push the chapter list with a stage to open. The
 * switches replace the map with the other kind or with the activity list, and guide steps continue
 * after the entry animation.
 */
#include "Classes/UI/UI_CopySceneMap.h"

#include <algorithm>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/UI_CopySceneInfo.h"
#include "Classes/UI/UI_Item_Lock.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/UnlockType.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "Classes/utility/Util.h"
#include "Public/DataConfigs.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "extensions/editor/Reader/GUIReader.h"

using engine::ui::Widget;

namespace {

const char* const kLayout = "ui_guanka_map.ExportJson";
const char* const kNormalNode = "ui/ui_guanka_map_ys.ExportJson";
const char* const kEliteNode = "ui/ui_guanka_map_jyys.ExportJson";
const char* const kOlderChapter = "ui_all/ui_map_p_1.png";
const char* const kNewestChapter = "ui_all/ui_map_p_2.png";
const int kFirstNormalCategory = 100;
const int kChapterName = 2;
// The search starts at the chapter's first elite index and covers 40 ids.
const int kEliteSearch = 40;  // indexes 50 to 89
const int kEnemyHero = 3;
const int kEnemyKind = 5;
const int kBossKind = 2;
const int kHeroPicture = 3;
// These are used together to find the screen band of the last layer placed: layer 14 starts a new
// 960-high band.
const int kChaptersPerScreen = 14;
const float kScreenHeight = 960;
const float kScrollMargin = 300;
const int kCloudLooks = 4;
const engine::ccColor3B kLockedTint = {100, 100, 100};
const engine::ccColor3B kEliteMapTint = {165, 140, 246};
const engine::ccColor3B kNormalMapTint = {255, 255, 255};
const float kLockScaleX = 0.25f;
const float kLockScaleY = 0.6f;
const char* const kStarNames[3] = {"star_1", "star_2", "star_3"};
const char* const kEmptyStarNames[3] = {"star_1_1", "star_2_1", "star_3_1"};

// Switch button and title pictures by the kind shown: normal, pressed, title.
const char* const kLooks[2][3] = {
    {"ui_all/ui_batton_essence_a.png", "ui_all/ui_batton_essence_b.png",
     "ui_all/ui_head_title_common.png"},
    {"ui_all/ui_batton_normal_a.png", "ui_all/ui_batton_normal_b.png",
     "ui_all/ui_head_title_elite.png"},
};

// Guide steps the map continues: (current, next); the last two on one kind of map only.
struct GuideStep {
    int current;
    int next;
    int onlyKind;  // -1 on both maps
};
// Only the first entry matching the current step is continued.
const GuideStep kGuideSteps[] = {
    {39, 40, -1}, {93, 94, -1}, {151, 152, -1}, {171, 172, 0}, {172, 173, 1},
};

Game* game()
{
    return Game::sharedGame();
}

PlayerData* playerData()
{
    return game()->GetDataCenter()->getPlayerData();
}

// The first elite stage of a chapter, or 0 for none.
int firstEliteStage(int chapter)
{
    // For example, chapter 3 searches 3 * 100 + kEliteFirstIndex and the next 39 ids, and returns
    // the first one with a config.
    const int first = chapter * 100 + UI_CopySceneCategoryList::kEliteFirstIndex;
    for (int stage = first; stage < first + kEliteSearch; ++stage) {
        if (GetCopySceneItemCfg(stage) != nullptr) {
            return stage;
        }
    }
    return 0;
}

// An older chapter opens on its first stage from index 50 up, else on index 0; the search stays
// inside the chapter, so another chapter never opens.
int firstStageFrom(int chapter)
{
    for (int index = UI_CopySceneCategoryList::kEliteFirstIndex; index < 100; ++index) {
        if (GetCopySceneItemCfg(chapter * 100 + index) != nullptr) {
            return chapter * 100 + index;
        }
    }
    return chapter * 100;
}

// Chapters from kFirstActivityCategory up are left off the map.
bool activityChapter(int chapter)
{
    return chapter >= UI_CopySceneCategoryList::kFirstActivityCategory;
}

Widget* numberedWidget(Widget* root, const char* format, int number)
{
    return FindWidget<Widget>(root, FormatText(format, {number}).c_str());
}

}  // namespace

UI_CopySceneMap* UI_CopySceneMap::create()
{
    auto* screen = new UI_CopySceneMap();
    return engine::autoreleasedIf(screen, screen->init());
}

// With no progress at all, the first normal chapter stays the newest.
UI_CopySceneMap::UI_CopySceneMap()
    : m_pScrollView(nullptr),
      m_pTitle(nullptr),
      m_pEliteSwitch(nullptr),
      m_pActivitySwitch(nullptr),
      m_nNewestChapter(kFirstNormalCategory),
      m_nNewestNormalStage(0),
      m_nNewestEliteStage(0),
      m_pEliteUnlockRow(nullptr),
      m_pActivityUnlockRow(nullptr)
{
}

bool UI_CopySceneMap::elite() const
{
    return s_eCopySceneTypeSelected == UI_CopySceneCategoryList::COPYSCENE_TYPE_ELITE;
}

bool UI_CopySceneMap::init()
{
    if (!Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    engine::ui::Button* back = nullptr;
    bool bound = BindWidget(m_pRootWidget, kLayout, "ScrollView", m_pScrollView);
    bound &= BindWidget(m_pRootWidget, kLayout, "pic_word_t", m_pTitle);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_e", m_pEliteSwitch);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_f", m_pActivitySwitch);
    bound &= BindWidget(m_pRootWidget, kLayout, "button_back", back);
    if (!bound) {
        return false;
    }
    // The switch and title textures come from row 1 of kLooks on the elite map and from row 0
    // otherwise.
    const char* const* looks = kLooks[elite() ? 1 : 0];
    m_pEliteSwitch->loadTextures(looks[0], looks[1], "", engine::ui::UI_TEX_TYPE_PLIST);
    m_pTitle->loadTexture(looks[2], engine::ui::UI_TEX_TYPE_PLIST);
    m_pEliteSwitch->addTouchEventListener(this, toucheventselector(UI_CopySceneMap::buttonTouched));
    m_pActivitySwitch->addTouchEventListener(this,
                                             toucheventselector(UI_CopySceneMap::buttonTouched));
    back->addTouchEventListener(this, toucheventselector(UI_CopySceneMap::buttonBackTouched));
    // The scroll area height is fixed by kInnerHeight and doesn't depend on the number of chapters
    // placed.
    m_pScrollView->setInnerContainerSize(
        engine::CCSize(m_pScrollView->getSize().width, kInnerHeight));
    m_pEliteUnlockRow = FindTableRow(TABLE_UNLOCKLEVEL, UNLOCK_ELITE_COPYSCENE);
    m_pActivityUnlockRow = FindTableRow(TABLE_UNLOCKLEVEL, UNLOCK_ACTIVITY_COPYSCENE);
    // On the elite map the elite switch is not locked; it leads back to normal stages.
    if (game()->getCheckUnLock()) {
        if (!elite()) {
            lockSwitch(m_pEliteSwitch, m_pEliteUnlockRow, UNLOCK_ELITE_COPYSCENE);
        }
        lockSwitch(m_pActivitySwitch, m_pActivityUnlockRow, UNLOCK_ACTIVITY_COPYSCENE);
    }
    if (elite()) {
        findBossPictures();
    }
    m_pRootWidget->setVisible(true);
    return true;
}

void UI_CopySceneMap::lockSwitch(engine::ui::Button* button, const FIELD* unlockRow, int unlockType)
{
    // No unlock row, or a required level at or below the player's, leaves the switch as it is. For
    // example, a requirement of 20 with the player at 18 locks it.
    if (unlockRow == nullptr || TableCellInt(TABLE_UNLOCKLEVEL, unlockRow, kUnlockLevelColumn) <=
                                    playerData()->m_playerInfo.m_nLevel) {
        return;
    }
    // When no lock widget can be attached, the button is greyed instead.
    if (UI_Item_Lock::lockButton(button, unlockType, LOCK_ALTERNATE, kLockScaleX, kLockScaleY, 0) ==
        nullptr) {
        button->setColor(kLockedTint);
    }
}

// Each chapter's boss picture comes from a boss-kind enemy of its first elite stage. Those hero
// assets are loaded now, so placeChapter can give the button that picture.
void UI_CopySceneMap::findBossPictures()
{
    ForEachTableRow(TABLE_COPYSCENE, [this](const FIELD* row) {
        const int chapter = row[0].iValue;
        // Chapters above kFirstActivityCategory get stage 0 and are skipped, as are chapters
        // without an elite stage or enemies.
        const int stage = chapter > UI_CopySceneCategoryList::kFirstActivityCategory
                              ? 0
                              : firstEliteStage(chapter);
        const CopySceneEnemiesConfig::Enemies* enemies =
            stage != 0 ? CopySceneEnemiesConfig::getSingleton()->getCfg(stage) : nullptr;
        if (enemies == nullptr) {
            return;
        }
        for (const auto& entry : *enemies) {
            const FIELD* enemy = reinterpret_cast<const FIELD*>(entry.second);
            if (TableCellInt(TABLE_COPYSCENEENEMY, enemy, kEnemyKind) != kBossKind) {
                continue;
            }
            const FIELD* hero =
                FindTableRow(TABLE_HERO, TableCellInt(TABLE_COPYSCENEENEMY, enemy, kEnemyHero));
            const char* picture = TableCellText(TABLE_HERO, hero, kHeroPicture);
            if (hero == nullptr || picture[0] == '\0') {
                continue;
            }
            LoadHeroAssets(picture, "role/");
            // The picture name is keyed by chapter id, which is what placeChapter looks up.
            m_pCopySceneItem.emplace(chapter, picture);
        }
    });
}

// ---- Placing the chapters

void UI_CopySceneMap::onEnter()
{
    // The newest stages are read again on each entry, so the map reflects progress made since it
    // was built.
    UI_MainCCSLayer::onEnter();
    m_nNewestNormalStage = playerData()->getNewopenCommonCopysceneID();
    m_nNewestEliteStage = playerData()->getNewopenAdvanceCopysceneID();
    // A stage id divided by 100 gives its chapter; for example, 10305 gives 103.
    const int normal = m_nNewestNormalStage / 100;
    const int further = m_nNewestEliteStage / 100;
    // The elite map treats the lower of the two chapters as newest, and the normal map the higher.
    if (elite()) {
        m_nNewestChapter = std::min(normal, further);
    } else if (m_nNewestEliteStage > 0 || m_nNewestNormalStage >= 1) {
        m_nNewestChapter = std::max(normal, further);
    }
    int counter = 0;
    int lastCounter = 0;
    float lastLayerY = 0;
    bool stopped = false;
    bool wholeTable = true;
    // Layers are numbered by a counter over the placed chapters, from layer_g1 up. Placing stops
    // for good when a layer is missing, placing fails, or the newest chapter has been placed.
    ForEachTableRow(TABLE_COPYSCENE, [&](const FIELD* chapter) {
        if (stopped || activityChapter(chapter[0].iValue)) {
            return;
        }
        ++counter;
        Widget* layer = numberedWidget(m_pRootWidget, "layer_g%d", counter);
        if (layer == nullptr) {
            stopped = true;
            wholeTable = false;
            return;
        }
        lastCounter = counter;
        lastLayerY = static_cast<float>(static_cast<int>(layer->getPosition().y));
        bool newestPlaced = false;
        // A failed placement sets lastCounter to -1. onEnter then returns before scrolling, clouds
        // or pictures.
        if (!placeChapter(chapter, layer, newestPlaced)) {
            stopped = true;
            wholeTable = false;
            lastCounter = -1;
            return;
        }
        if (newestPlaced) {
            stopped = true;
            wholeTable = false;
        }
    });
    if (lastCounter < 0) {
        return;
    }
    // After an early stop, band adds one screen height for each 14 layers. For example, counter 16
    // gives 960. When the whole table is placed, band stays 0.
    const float band =
        wholeTable ? 0 : static_cast<float>(lastCounter / kChaptersPerScreen) * kScreenHeight;
    Widget* inner = m_pScrollView->getInnerContainer();
    // With band 960 and a layer at y 500, the container goes to 300 - 1460 = -1160. A sum below
    // 300 leaves it at 0.
    inner->setPosition(
        engine::CCPoint(inner->getPosition().x,
                        band + lastLayerY < kScrollMargin ? 0 : kScrollMargin - band - lastLayerY));
    addClouds();
    paintMapPictures();
}

bool UI_CopySceneMap::placeChapter(const FIELD* chapter, Widget* layer, bool& newestPlaced)
{
    const int id = chapter[0].iValue;
    Widget* node = engine::extension::GUIReader::shareReader()->widgetFromJsonFile(
        elite() ? kEliteNode : kNormalNode);
    // A node that can't be loaded skips only this chapter and placing goes on; newestPlaced stays
    // false.
    if (node == nullptr) {
        SDK_Log("chapter node layout cannot be read: chapter %d is not placed", id);
        return true;
    }
    if (auto* name = FindWidget<engine::ui::Label>(node, "Label_guanka_name")) {
        name->setText(WordDictory::sharedWordDictory()->ToUTF8(
            TableCellText(TABLE_COPYSCENE, chapter, kChapterName)));
    }
    auto* button = FindWidget<engine::ui::Button>(node, "Button_1");
    if (button != nullptr) {
        button->setTag(id);
        button->addTouchEventListener(this, toucheventselector(UI_CopySceneMap::buttonTouched));
    }
    layer->setTouchEnabled(false);
    layer->addChild(node);
    // m_nodes keeps each placed node by chapter id for getChapterNode.
    m_nodes[id] = node;
    // Every chapter at or past the newest counts as newest. Placing stops right after the first
    // one, unless elite placement returns early.
    const bool newest = id >= m_nNewestChapter;
    if (elite()) {
        const int stage = firstEliteStage(id);
        // An elite chapter without elite stages returns before newestPlaced is set, so the next
        // chapter is still placed.
        if (stage == 0) {
            return true;
        }
        // With no boss picture collected, this returns false and onEnter gives up on the rest of
        // the map.
        if (m_pCopySceneItem.empty()) {
            // Content without a single elite boss: said in the log, not to the player.
            SDK_Log("m_pCopySceneItem.size() == 0");
            return false;
        }
        const auto boss = m_pCopySceneItem.find(id);
        if (button != nullptr && boss != m_pCopySceneItem.end()) {
            button->loadTextures(boss->second.c_str(), "", "", engine::ui::UI_TEX_TYPE_PLIST);
        }
        if (newest) {
            PlayTimeline(node, "nomo");
        }
        showEliteStars(node, stage);
    } else {
        if (button != nullptr) {
            button->loadTextures(newest ? kNewestChapter : kOlderChapter, "", "",
                                 engine::ui::UI_TEX_TYPE_PLIST);
        }
        if (newest) {
            PlayTimeline(node, "nomo");
        }
    }
    // This flag ends the loop in onEnter after the newest chapter.
    newestPlaced = newest;
    return true;
}

void UI_CopySceneMap::showEliteStars(Widget* node, int stage)
{
    const int stars = game()->GetDataCenter()->getPersonalBaseData()->getCopysceneStar(stage);
    for (int i = 0; i < 3; ++i) {
        ShowWidget(FindWidget<Widget>(node, kStarNames[i]), i < stars);
        // Filled stars follow the count. The empty outlines show only at 0 stars, so 2 stars shows
        // star_1 and star_2 and hides every outline.
        ShowWidget(FindWidget<Widget>(node, kEmptyStarNames[i]), stars <= 0);
    }
}

void UI_CopySceneMap::addClouds()
{
    // Layers are visited from layer_yun1 until one is missing. A cloud layout that can't be loaded
    // leaves only its layer empty.
    for (int k = 1;; ++k) {
        Widget* layer = numberedWidget(m_pRootWidget, "layer_yun%d", k);
        if (layer == nullptr) {
            return;
        }
        // The value from s_cloudSource picks one of four cloud looks, numbered 1 to 4, with a
        // matching timeline.
        const int look = static_cast<int>(s_cloudSource() % kCloudLooks) + 1;
        Widget* cloud = engine::extension::GUIReader::shareReader()->widgetFromJsonFile(
            FormatText("ui/ui_guanka_yun_%d.ExportJson", {look}).c_str());
        if (cloud == nullptr) {
            continue;
        }
        PlayTimeline(cloud, FormatText("yun_%d", {look}).c_str());
        layer->addChild(cloud);
    }
}

void UI_CopySceneMap::paintMapPictures()
{
    // The loop stops at the first missing picture or one that isn't an ImageView.
    for (int k = 1;; ++k) {
        auto* picture =
            dynamic_cast<engine::ui::ImageView*>(numberedWidget(m_pRootWidget, "pic_map_%d", k));
        if (picture == nullptr) {
            return;
        }
        picture->setColor(elite() ? kEliteMapTint : kNormalMapTint);
        picture->loadTexture(FormatText("ui/other/ui_map_%d.jpg", {k}).c_str(),
                             engine::ui::UI_TEX_TYPE_LOCAL);
    }
}

Widget* UI_CopySceneMap::getChapterNode(int chapter) const
{
    const auto found = m_nodes.find(chapter);
    return found != m_nodes.end() ? found->second : nullptr;
}

// ---- Touches

void UI_CopySceneMap::buttonTouched(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayClick();
    // The elite switch only counts as locked on the normal map, with unlock checks on. Otherwise
    // it flips the kind and replaces the map with a new one of the other kind.
    if (sender == m_pEliteSwitch) {
        if (!elite() && game()->getCheckUnLock() && gIsLock(UNLOCK_ELITE_COPYSCENE)) {
            game()->PopupSystemTips(UnlockActionText(m_pEliteUnlockRow).c_str());
            return;
        }
        s_eCopySceneTypeSelected = elite() ? UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL
                                           : UI_CopySceneCategoryList::COPYSCENE_TYPE_ELITE;
        game()->TransformEvent(EVENT_REPLACE_PANEL, PANEL_COPY_SCENE_MAP, 0, 0);
        return;
    }
    if (sender == m_pActivitySwitch) {
        if (game()->getCheckUnLock() && gIsLock(UNLOCK_ACTIVITY_COPYSCENE)) {
            game()->PopupSystemTips(UnlockActionText(m_pActivityUnlockRow).c_str());
            return;
        }
        // The activity list opens without auto-opening a chapter.
        UI_CopySceneCategoryList::s_bAutoOpen = false;
        UI_CopySceneCategoryList::s_eCopySceneTypeSelected =
            UI_CopySceneCategoryList::COPYSCENE_TYPE_ACTIVITY;
        game()->TransformEvent(EVENT_REPLACE_PANEL, PANEL_COPY_SCENE_CATEGORY_LIST, 0, 0);
        return;
    }
    // Any other sender is a chapter button, whose tag was set to the chapter id in placeChapter.
    openChapter(static_cast<Widget*>(sender)->getTag());
}

void UI_CopySceneMap::openChapter(int chapter)
{
    // When the bag is full and ways out are offered, the chapter isn't opened. msgBoxEvent then
    // handles the chosen way.
    if (UI_CopySceneInfo::offerWaysOutOfFullBag(
            m_pRootWidget, this, static_cast<SEL_MsgBoxButton>(&UI_CopySceneMap::msgBoxEvent))) {
        return;
    }
    // The newest chapter opens on the newest stage of the shown kind, and any other chapter on
    // firstStageFrom.
    int stage = firstStageFrom(chapter);
    if (chapter == m_nNewestChapter) {
        stage = elite() ? m_nNewestEliteStage : m_nNewestNormalStage;
    }
    UI_CopySceneCategoryList::s_nLatestEnteredCopysceneId = stage;
    // The chapter list is pushed over the map, so going back returns here, and it auto-opens the
    // stage just set.
    UI_CopySceneCategoryList::s_bAutoOpen = true;
    UI_CopySceneCategoryList::s_eCopySceneTypeSelected = s_eCopySceneTypeSelected;
    game()->TransformEvent(EVENT_PUSH_PANEL, PANEL_COPY_SCENE_CATEGORY_LIST, 0, 0);
}

void UI_CopySceneMap::buttonBackTouched(engine::CCObject* /*sender*/,
                                        engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayBack();
    // The map panel is popped, returning to whatever opened it.
    game()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
}

void UI_CopySceneMap::msgBoxEvent(engine::CCObject* /*sender*/, int tag)
{
    UI_CopySceneInfo::openEnhanceFromFullBag(tag);
}

void UI_CopySceneMap::onEnterAnimationCompleted()
{
    // A step with onlyKind -1 continues on either map. Otherwise the selected kind must match.
    const int current = BeginnerGuideLayer::getCurStepId();
    for (const GuideStep& step : kGuideSteps) {
        if (step.current == current &&
            (step.onlyKind < 0 || step.onlyKind == s_eCopySceneTypeSelected)) {
            BeginnerGuideLayer::ShowBeginnerGuide(step.next, nullptr);
            return;
        }
    }
}
