/*
 * Builds the VIP screen: the player's VIP level, a bar and a rich-text line for what the next
 * level needs, and a page view with one page for each record of the VIP table. init binds the
 * layout's widgets and creates every page as an empty scroll view. onEnter fills the header from
 * the player data, loads the page of the player's own level and jumps to it. The arrow buttons go
 * through scrollToVipPage, which loads a page's layout the first time it is reached and records it
 * in m_loadedPages. A page turn refreshes the arrows and the page number through updateUIbyPage.
 */
#include "Classes/UI/pay/UI_VIP.h"

#include <cstdint>
#include <limits>
#include <string>

#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/LoadingBar.h"
#include "extensions/editor/GUI/RichText.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "extensions/editor/Reader/GUIReader.h"

namespace {

// Layout of the whole screen, also passed to every BindWidget call along with the widget name.
const char* const kLayout = "ui_vip.ExportJson";
// Column of the VIP table row that updateUI reads and passes to showRequirement as need.
const int kNeedColumn = 1;
// Font name and size shared by every element of the requirement line, through textElement.
const char* const kFont = "微软雅黑";
const float kFontSize = 24;
// kPlainColour is for the fixed text of the requirement line; kNumberColour is for the amount and
// the next level.
const engine::ccColor3B kPlainColour = {0, 255, 246};
const engine::ccColor3B kNumberColour = {255, 255, 0};

// Looked up on every call rather than kept, so each read sees the player data as it is at that
// moment.
const PlayerInfo& player()
{
    return Game::sharedGame()->GetDataCenter()->getPlayerData()->m_playerInfo;
}

// Builds one fully opaque (alpha 255) text element in the screen's font. The caller gives the tag,
// colour and text.
engine::ui::RichElementText* textElement(int tag, const engine::ccColor3B& colour,
                                         const std::string& text)
{
    return engine::ui::RichElementText::create(tag, colour, 255, text.c_str(), kFont, kFontSize);
}

}  // namespace

// init runs straight after construction, and its result is handed to engine::autoreleasedIf, which
// decides what create returns.
UI_VIP* UI_VIP::create()
{
    auto* screen = new UI_VIP();
    return engine::autoreleasedIf(screen, screen->init());
}

// Every widget pointer starts null. init fills them by binding, and m_pRequirement stays null
// until showRequirement builds a line.
UI_VIP::UI_VIP()
    : m_pBackButton(nullptr),
      m_pLeftButton(nullptr),
      m_pRightButton(nullptr),
      m_pPageLevel(nullptr),
      m_pVipExpBar(nullptr),
      m_lblVipLv(nullptr),
      m_pVipRequirementLayer(nullptr),
      m_pVipFullLvLayer(nullptr),
      m_pPages(nullptr),
      m_pRequirement(nullptr)
{
}

UI_VIP::~UI_VIP() = default;

// Fails as a whole when any named widget is missing, because bound is and-ed across every binding.
// Listeners are attached only after all bindings succeed, so none is attached to a null widget.
bool UI_VIP::init()
{
    if (!engine::ui::Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    bool bound = BindWidget(m_pRootWidget, kLayout, "button_back", m_pBackButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_1", m_pLeftButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_2", m_pRightButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "pic_num", m_pPageLevel);
    bound &= BindWidget(m_pRootWidget, kLayout, "LoadingBar_1", m_pVipExpBar);
    bound &= BindWidget(m_pRootWidget, kLayout, "num_vip", m_lblVipLv);
    bound &= BindWidget(m_pRootWidget, kLayout, "Panel_1", m_pVipRequirementLayer);
    bound &= BindWidget(m_pRootWidget, kLayout, "Panel_2", m_pVipFullLvLayer);
    bound &= BindWidget(m_pRootWidget, kLayout, "PageView_recharge", m_pPages);
    if (!bound) {
        return false;
    }
    m_pBackButton->addTouchEventListener(this, toucheventselector(UI_VIP::buttonBackTouched));
    m_pLeftButton->addTouchEventListener(this, toucheventselector(UI_VIP::buttonLeftTouched));
    m_pRightButton->addTouchEventListener(this, toucheventselector(UI_VIP::buttonRightTouched));
    m_pPages->addEventListenerPageView(this, pagevieweventselector(UI_VIP::pageViewEvent));
    // Page k stands for VIP level k: one empty scroll view per table record, each the size of the
    // page view. Without the table the view has no pages and pageCount is 0.
    const CDataTable* table = FindTable(TABLE_VIP);
    const int levels = table != nullptr ? table->GetRecordsNum() : 0;
    for (int level = 0; level < levels; ++level) {
        auto* page = engine::ui::ScrollView::create();
        page->setSize(m_pPages->getSize());
        m_pPages->addPage(page);
    }
    return true;
}

// updateUI's own updateUIbyPage runs before the jump and so sees the old page index. The second
// call, after jumpToPage, sets the arrows and number for the player's level.
void UI_VIP::onEnter()
{
    UI_MainCCSLayer::onEnter();
    updateUI();
    const int level = player().m_nVipLevel;
    // Only the player's own level is loaded here; other pages are filled when an arrow leads to
    // them.
    addVipIntroPage(level);
    m_pPages->jumpToPage(level);
    updateUIbyPage();
}

// Counts the pages added in init, which is the VIP table's record count.
int UI_VIP::pageCount()
{
    return static_cast<int>(m_pPages->getPages()->count());
}

// ---- Touches

void UI_VIP::buttonBackTouched(engine::CCObject* /*sender*/, engine::ui::TouchEventType type)
{
    // Acts on release, unlike the arrows, then posts EVENT_POP_PANEL to leave the screen.
    if (type == engine::ui::TOUCH_EVENT_ENDED) {
        PlayBack();
        Game::sharedGame()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
    }
}

void UI_VIP::buttonLeftTouched(engine::CCObject* /*sender*/, engine::ui::TouchEventType type)
{
    if (type == engine::ui::TOUCH_EVENT_BEGAN) {
        PlayClick();
        // The step can pass either end: left on page 0 asks for page -1, and right on the last
        // page asks for pageCount(). scrollToVipPage's range check drops both.
        scrollToVipPage(m_pPages->getCurPageIndex() - 1);
    }
}

void UI_VIP::buttonRightTouched(engine::CCObject* /*sender*/, engine::ui::TouchEventType type)
{
    if (type == engine::ui::TOUCH_EVENT_BEGAN) {
        PlayClick();
        scrollToVipPage(m_pPages->getCurPageIndex() + 1);
    }
}

void UI_VIP::pageViewEvent(engine::CCObject* /*sender*/, engine::ui::PageViewEventType type)
{
    // A turn refreshes only the arrows and the number. Page content is filled by onEnter and
    // scrollToVipPage alone, not here.
    if (type == engine::ui::PAGEVIEW_EVENT_TURNING) {
        updateUIbyPage();
    }
}

// ---- Pages

void UI_VIP::scrollToVipPage(int page)
{
    if (page < 0 || page >= pageCount()) {
        return;
    }
    // Loads the page before scrolling, so the page has its content while it slides in.
    if (!isPageLoaded(page)) {
        addVipIntroPage(page);
    }
    m_pPages->scrollToPage(page);
}

void UI_VIP::addVipIntroPage(int level)
{
    // The level is recorded before any check. A level that is out of range, has no scroll-view
    // page, or whose file fails to read still counts as loaded, and scrollToVipPage will not try
    // it again.
    m_loadedPages.insert(level);
    if (level < 0 || level >= pageCount()) {
        return;
    }
    auto* page = dynamic_cast<engine::ui::ScrollView*>(m_pPages->getPage(level));
    if (page == nullptr) {
        return;
    }
    // Each level has its own layout file named by its number: level 3 reads
    // ui/ui_vip_vs3.ExportJson.
    const std::string file = "ui/ui_vip_vs" + std::to_string(level) + ".ExportJson";
    engine::ui::Widget* content =
        engine::extension::GUIReader::shareReader()->widgetFromJsonFile(file.c_str());
    if (content == nullptr) {
        return;
    }
    // Sizing the inner container to the content lets the page scroll over the whole layout.
    page->setInnerContainerSize(content->getSize());
    page->addChild(content);
}

void UI_VIP::updateUIbyPage()
{
    // The page index equals the VIP level, so the number shown is the level of the page in view.
    // With 10 pages, page 0 disables the left arrow and page 9 the right one; with no pages both
    // arrows are off.
    const int page = m_pPages->getCurPageIndex();
    m_pLeftButton->setEnabled(page > 0);
    m_pRightButton->setEnabled(page < pageCount() - 1);
    m_pPageLevel->setStringValue(std::to_string(page));
}

// ---- The header

void UI_VIP::updateUI()
{
    updateUIbyPage();
    const PlayerInfo& info = player();
    m_lblVipLv->setStringValue(std::to_string(info.m_nVipLevel));
    // The level is the server's: the top of the range has no next level to look up.
    const bool highest = info.m_nVipLevel == std::numeric_limits<int32_t>::max() ||
                         GetVipCfg(info.m_nVipLevel + 1) == nullptr;
    // Exactly one of the two layers shows. For example, a level-5 player counts as highest when
    // the table has no configuration for level 6, and then only the full-level layer and a full
    // bar appear.
    m_pVipRequirementLayer->setVisible(!highest);
    m_pVipFullLvLayer->setVisible(highest);
    if (highest) {
        m_pVipExpBar->setPercent(100);
        return;
    }
    // need comes from column kNeedColumn of the current level's row, and have from the player's
    // VIP experience.
    const int need = TableCellInt(TABLE_VIP, GetVipCfg(info.m_nVipLevel), kNeedColumn);
    showRequirement(need, info.m_nVipExp);
}

// A level that needs nothing more shows a full bar and no number: there is nothing to divide.
void UI_VIP::showRequirement(int need, int have)
{
    // Drops the previous line first, so repeated calls never stack two lines in the layer.
    if (m_pRequirement != nullptr) {
        m_pRequirement->removeFromParent();
        m_pRequirement = nullptr;
    }
    if (need <= 0) {
        m_pVipExpBar->setPercent(100);
        return;
    }
    // The line is four elements in order: fixed text, the amount from ShareLeft(have, need), more
    // fixed text, and VIP followed by the next level, for example VIP6 for a level-5 player.
    m_pRequirement = engine::ui::RichText::create();
    m_pRequirement->ignoreContentAdaptWithSize(true);
    m_pRequirement->pushBackElement(textElement(1, kPlainColour, "再充值"));
    m_pRequirement->pushBackElement(
        textElement(2, kNumberColour, std::to_string(ShareLeft(have, need))));
    m_pRequirement->pushBackElement(textElement(2, kPlainColour, "钻石，您将成为"));
    m_pRequirement->pushBackElement(
        textElement(2, kNumberColour, "VIP" + std::to_string(player().m_nVipLevel + 1)));
    // Anchored at its bottom-left corner inside the requirement layer.
    m_pRequirement->setAnchorPoint(engine::CCPoint(0, 0));
    m_pVipRequirementLayer->addChild(m_pRequirement);
    // The bar's fill comes from BarPercent(have, need), which is reached only with need above
    // zero.
    m_pVipExpBar->setPercent(BarPercent(have, need));
}
