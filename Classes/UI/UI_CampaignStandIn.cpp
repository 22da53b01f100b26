/*
 * Shows a list of plain chapter buttons, one per normal chapter read from the copy scene table,
 * stopping at the player's newest chapter. The buttons are built in table order and stacked
 * downward. A touch sets UI_CopySceneCategoryList's statics to the stage to open, the auto-open
 * flag and the selected scene type, and then pushes that list panel.
 */
#include "Classes/UI/UI_CampaignStandIn.h"

#include <algorithm>

#include "Classes/Game/EventHandler.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UI_CopySceneCategoryList.h"
#include "Classes/UI/UI_CopySceneMap.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/Layout.h"

namespace {

// Named as the screen it stands in for.
const char* const kTitle = "UI_CopySceneMap";
const int kChapterFirstName = 1;
const int kChapterSecondName = 2;
// Returned as the newest chapter when the player has no progress at all.
const int kFirstNormalCategory = 100;
const engine::CCSize kButtonSize(400, 80);
const engine::ccColor3B kButtonColour = {70, 110, 160};
// The i-th button sits at y = 380 - 100 * i, so the first three are at 380, 280 and 180.
const float kFirstButtonY = 380;
const float kButtonSpacing = 100;
const int kButtonFontSize = 28;

PlayerData* playerData()
{
    return Game::sharedGame()->GetDataCenter()->getPlayerData();
}

// The newest normal chapter: the further of the normal and elite progress.
int newestChapter()
{
    // Stage ids are chapter * 100 + index, so dividing by 100 gives the chapter; for normal 305
    // and elite 207 the result is max(3, 2) = 3.
    const int normal = playerData()->getNewopenCommonCopysceneID();
    const int elite = playerData()->getNewopenAdvanceCopysceneID();
    if (elite <= 0 && normal < 1) {
        return kFirstNormalCategory;
    }
    return std::max(normal / 100, elite / 100);
}

// An older chapter opens on its first elite stage, or on its first index without one.
int firstStageFrom(int chapter)
{
    // For chapter 3 this tries ids 300 + kEliteFirstIndex up to 399 and returns the first id with
    // a table row, or 300 when none has one.
    for (int index = UI_CopySceneCategoryList::kEliteFirstIndex; index < 100; ++index) {
        if (GetCopySceneItemCfg(chapter * 100 + index) != nullptr) {
            return chapter * 100 + index;
        }
    }
    return chapter * 100;
}

}  // namespace

UI_CampaignStandIn* UI_CampaignStandIn::create()
{
    auto* screen = new UI_CampaignStandIn();
    return engine::autoreleasedIf(screen, screen->initWithChapters());
}

bool UI_CampaignStandIn::initWithChapters()
{
    if (!initWithTitle(kTitle)) {
        return false;
    }
    m_nNewestChapter = newestChapter();
    bool stopped = false;
    // The lambda cannot break out of the row walk, so stopped makes every row after the newest
    // chapter's row a no-op. Activity categories are skipped but do not stop the walk.
    ForEachTableRow(TABLE_COPYSCENE, [this, &stopped](const FIELD* row) {
        const int chapter = row[0].iValue;
        if (stopped || chapter >= UI_CopySceneCategoryList::kFirstActivityCategory) {
            return;
        }
        WordDictory* words = WordDictory::sharedWordDictory();
        addChapterButton(
            chapter,
            FormatText("%s %s",
                       {words->ToUTF8(TableCellText(TABLE_COPYSCENE, row, kChapterFirstName)),
                        words->ToUTF8(TableCellText(TABLE_COPYSCENE, row, kChapterSecondName))}));
        stopped = chapter >= m_nNewestChapter;
    });
    return true;
}

void UI_CampaignStandIn::addChapterButton(int chapter, const std::string& name)
{
    engine::ui::Layout* button = engine::ui::Layout::create();
    button->setSize(kButtonSize);
    button->setBackGroundColorType(engine::ui::BG_COLOR_SOLID);
    button->setBackGroundColor(kButtonColour);
    button->setAnchorPoint(engine::CCPoint(0.5f, 0.5f));
    // The position depends on how many buttons were already added, so the order of calls sets the
    // order on screen.
    button->setPosition(engine::CCPoint(getRootWidget()->getSize().width / 2,
                                        kFirstButtonY - kButtonSpacing * m_vChapters.size()));
    // The chapter tag is how getChapterButton and onChapterTouched recover the chapter.
    button->setTag(chapter);
    button->setTouchEnabled(true);
    button->addTouchEventListener(this, toucheventselector(UI_CampaignStandIn::onChapterTouched));
    engine::ui::Label* label = engine::ui::Label::create();
    label->setFontSize(kButtonFontSize);
    label->setText(name);
    label->setPosition(engine::CCPoint(kButtonSize.width / 2, kButtonSize.height / 2));
    button->addChild(label);
    getRootWidget()->addChild(button);
    m_vChapters.push_back(chapter);
}

engine::ui::Widget* UI_CampaignStandIn::getChapterButton(int chapter) const
{
    return dynamic_cast<engine::ui::Widget*>(getRootWidget()->getChildByTag(chapter));
}

void UI_CampaignStandIn::onChapterTouched(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayClick();
    // The newest chapter opens at the newest normal stage; an older chapter opens through
    // firstStageFrom.
    const int chapter = static_cast<engine::ui::Widget*>(sender)->getTag();
    UI_CopySceneCategoryList::s_nLatestEnteredCopysceneId =
        chapter == m_nNewestChapter ? playerData()->getNewopenCommonCopysceneID()
                                    : firstStageFrom(chapter);
    UI_CopySceneCategoryList::s_bAutoOpen = true;
    UI_CopySceneCategoryList::s_eCopySceneTypeSelected = UI_CopySceneMap::s_eCopySceneTypeSelected;
    Game::sharedGame()->TransformEvent(EVENT_PUSH_PANEL, PANEL_COPY_SCENE_CATEGORY_LIST, 0, 0);
}
