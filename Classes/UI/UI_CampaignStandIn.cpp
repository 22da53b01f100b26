#include "Classes/UI/UI_CampaignStandIn.h"

#include "Classes/Game/EventHandler.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/data/CopySceneData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Public/TableRows.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/Layout.h"

namespace {

// Named as the screen it stands in for.
const char* const kTitle = "UI_CopySceneMap";
const int kStageChapterColumn = 1;
const int kStageNameColumn = 2;
const engine::CCSize kButtonSize(400, 80);
const engine::ccColor3B kButtonColour = {70, 110, 160};
const float kFirstButtonY = 380;
const float kButtonSpacing = 100;
const int kButtonFontSize = 28;

// The chapter table's first row, or -1 for an empty table.
int firstChapter()
{
    int chapter = -1;
    ForEachTableRow(TABLE_COPYSCENE, [&chapter](const FIELD* row) {
        chapter = chapter < 0 ? row[0].iValue : chapter;
    });
    return chapter;
}

}  // namespace

UI_CampaignStandIn* UI_CampaignStandIn::create()
{
    auto* screen = new UI_CampaignStandIn();
    return engine::autoreleasedIf(screen, screen->initWithStages());
}

bool UI_CampaignStandIn::initWithStages()
{
    if (!initWithTitle(kTitle)) {
        return false;
    }
    const int chapter = firstChapter();
    ForEachTableRow(TABLE_COPYSCENEITEM, [this, chapter](const FIELD* row) {
        if (TableCellInt(TABLE_COPYSCENEITEM, row, kStageChapterColumn, -1) == chapter) {
            addStageButton(row[0].iValue, WordDictory::sharedWordDictory()->ToUTF8(TableCellText(
                                              TABLE_COPYSCENEITEM, row, kStageNameColumn)));
        }
    });
    return true;
}

void UI_CampaignStandIn::addStageButton(int stage, const std::string& name)
{
    engine::ui::Layout* button = engine::ui::Layout::create();
    button->setSize(kButtonSize);
    button->setBackGroundColorType(engine::ui::BG_COLOR_SOLID);
    button->setBackGroundColor(kButtonColour);
    button->setAnchorPoint(engine::CCPoint(0.5f, 0.5f));
    button->setPosition(engine::CCPoint(getRootWidget()->getSize().width / 2,
                                        kFirstButtonY - kButtonSpacing * m_vStages.size()));
    button->setTag(stage);
    button->setTouchEnabled(true);
    button->addTouchEventListener(this, toucheventselector(UI_CampaignStandIn::onStageTouched));
    engine::ui::Label* label = engine::ui::Label::create();
    label->setFontSize(kButtonFontSize);
    label->setText(name);
    label->setPosition(engine::CCPoint(kButtonSize.width / 2, kButtonSize.height / 2));
    button->addChild(label);
    getRootWidget()->addChild(button);
    m_vStages.push_back(stage);
}

engine::ui::Widget* UI_CampaignStandIn::getStageButton(int stage) const
{
    return dynamic_cast<engine::ui::Widget*>(getRootWidget()->getChildByTag(stage));
}

void UI_CampaignStandIn::onStageTouched(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    Game* game = Game::sharedGame();
    const int stage = static_cast<engine::ui::Widget*>(sender)->getTag();
    game->GetDataCenter()->getCopysceneData()->setPVEReady(stage);
    game->TransformEvent(EVENT_PUSH_PANEL, PANEL_HERO_TEAM_CHOICE, 0, 0);
}
