/*
 * Builds the small item card. Each card clones one item layout that is read from its file on first
 * use and retained until purgeItemLayout releases it. init binds the card's parts and hides the
 * name, the need count and the owned count, so a fresh card shows only the icon, the frame and the
 * plain count. initWithData fills the icon, name and frame from the item's table row. setCount and
 * setNeedAndHaveCount choose which number style shows. Touches on the frame reach
 * rootWidgetTouched, which passes them to the listener stored by addCardTouchEventListener, with
 * the card as sender.
 */
#include "Classes/UI/UITreasureCard.h"

#include <cstdio>

#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/UIHeroCardBase.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Public/PublicFunc.h"
#include "base/TableSystem.h"
#include "base/Utility.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/Reader/GUIReader.h"

using engine::ui::ImageView;
using engine::ui::Label;
using engine::ui::LabelAtlas;
using engine::ui::Widget;

namespace {

const char* const kItemLayout = "ui/ui_item.ExportJson";

// The item layout as read from its file, kept for the rest of the run.
Widget* s_pItemLayout = nullptr;

// Reads the layout only while none is kept. A failed read stores nothing, so the next card tries
// the file again instead of keeping a null.
Widget* itemLayout()
{
    if (s_pItemLayout == nullptr) {
        Widget* read = engine::extension::GUIReader::shareReader()->widgetFromJsonFile(kItemLayout);
        if (read == nullptr) {
            SDK_Log("item layout %s cannot be read: no item card", kItemLayout);
            return nullptr;
        }
        // The retain keeps the tree alive after the reader's autorelease; purgeItemLayout balances
        // it. Cards never show this tree itself: each one adds a clone.
        read->retain();
        s_pItemLayout = read;
    }
    return s_pItemLayout;
}

// An int has at most 11 characters with its sign, so a short prefix plus the number fits the 32
// bytes. snprintf cuts anything longer rather than overrunning the buffer.
std::string numberText(const char* prefix, int value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%s%d", prefix, value);
    return text;
}

}  // namespace

UITreasureCard::UITreasureCard()
    : m_pRootWidget(nullptr),
      m_pIcon(nullptr),
      m_pFrame(nullptr),
      m_pNameLabel(nullptr),
      m_pCountAtlas(nullptr),
      m_pHaveAtlas(nullptr),
      m_pNeedAtlas(nullptr),
      m_nNeed(0),
      m_nCount(0),
      m_nTreasureId(-1),
      m_pCardListener(nullptr),
      m_pfnCardSelector(nullptr)
{
}

UITreasureCard::~UITreasureCard() = default;

UITreasureCard* UITreasureCard::create()
{
    auto* card = new UITreasureCard();
    // init's result decides what autoreleasedIf returns, so a failed layout read never reaches
    // callers as a half-built card.
    return engine::autoreleasedIf(card, card->init());
}

bool UITreasureCard::init()
{
    if (!Widget::init()) {
        return false;
    }
    Widget* model = itemLayout();
    if (model == nullptr) {
        return false;
    }
    // The clone gives each card its own widgets, so setting one card's text or colour leaves the
    // kept model and the other cards unchanged.
    m_pRootWidget = model->clone();
    addChild(m_pRootWidget);
    m_pIcon = FindWidget<ImageView>(m_pRootWidget, "item_icon");
    m_pFrame = FindWidget<ImageView>(m_pRootWidget, "item_b");
    m_pNameLabel = FindWidget<Label>(m_pRootWidget, "itme_name");
    m_pCountAtlas = FindWidget<LabelAtlas>(m_pRootWidget, "word_num_3");
    m_pHaveAtlas = FindWidget<LabelAtlas>(m_pRootWidget, "word_num");
    m_pNeedAtlas = FindWidget<LabelAtlas>(m_pRootWidget, "word_num_2");
    // Every part is looked up by name and may be missing from the layout. Each setter below checks
    // its own pointer, so a missing part only drops that part of the card.
    for (Widget* hidden : {static_cast<Widget*>(m_pNameLabel), static_cast<Widget*>(m_pNeedAtlas),
                           static_cast<Widget*>(m_pHaveAtlas)}) {
        if (hidden != nullptr) {
            hidden->setVisible(false);
        }
    }
    if (m_pFrame != nullptr) {
        // Touches are taken on the frame, not on the card, so setCardTouchEnabled and
        // isCardTouchEnabled act on the frame's touch flag.
        m_pFrame->addTouchEventListener(this,
                                        toucheventselector(UITreasureCard::rootWidgetTouched));
    }
    return true;
}

void UITreasureCard::onEnter()
{
    Widget::onEnter();
}

void UITreasureCard::onExit()
{
    Widget::onExit();
}

const engine::CCSize& UITreasureCard::getSize() const
{
    // A card reports the cloned layout's size rather than its own empty widget's, so lists space
    // cards by the layout. Before init succeeds it falls back to the base size.
    return m_pRootWidget != nullptr ? m_pRootWidget->getSize() : Widget::getSize();
}

const engine::CCSize& UITreasureCard::getContentSize() const
{
    return m_pRootWidget != nullptr ? m_pRootWidget->getContentSize() : Widget::getContentSize();
}

bool UITreasureCard::initWithData(int treasureId)
{
    // The id is stored before the lookup, so getTreasureId returns the requested id even when the
    // row is missing.
    m_nTreasureId = treasureId;
    const _DBC_T_TREASURE* row = UITreasureCardHelper::getStaticData(treasureId);
    if (row == nullptr) {
        return false;
    }
    setTreasureIcon(row->szImage, engine::ui::UI_TEX_TYPE_LOCAL);
    setTreasureName(WordDictory::sharedWordDictory()->ToUTF8(row->szName).c_str());
    setTreasureStar(row->nQuality);
    return true;
}

void UITreasureCard::setTreasureIcon(const char* name, engine::ui::TextureResType type)
{
    if (m_pIcon != nullptr) {
        m_pIcon->loadTexture(name, type);
    }
}

void UITreasureCard::setTreasureName(const char* text)
{
    if (m_pNameLabel != nullptr) {
        m_pNameLabel->setText(text != nullptr ? text : "");
    }
}

void UITreasureCard::setTreasureStar(int quality)
{
    if (m_pFrame != nullptr) {
        m_pFrame->loadTexture(UIHeroCardBase::getTreasurePathOfQualityProperty(quality),
                              engine::ui::UI_TEX_TYPE_PLIST);
    }
}

void UITreasureCard::setCount(int count)
{
    m_nCount = count;
    const std::string text = numberText("", count);
    for (LabelAtlas* atlas : {m_pCountAtlas, m_pHaveAtlas}) {
        if (atlas != nullptr) {
            atlas->setStringValue(text);
        }
    }
}

void UITreasureCard::setNeedAndHaveCount(int need, int have)
{
    // setCount writes "have" into both the count atlas and the have atlas. The count atlas is then
    // hidden, so only "have/need" shows. For example, need 5 and have 3 gives a red "3" followed
    // by "/5".
    setCount(have);
    m_nNeed = need;
    if (m_pCountAtlas != nullptr) {
        m_pCountAtlas->setVisible(false);
    }
    if (m_pNeedAtlas != nullptr) {
        m_pNeedAtlas->setStringValue(numberText("/", need));
        m_pNeedAtlas->setVisible(true);
    }
    if (m_pHaveAtlas != nullptr) {
        m_pHaveAtlas->setColor(need > have ? engine::ccc3(255, 0, 0) : engine::ccc3(255, 255, 255));
        m_pHaveAtlas->setVisible(true);
    }
}

void UITreasureCard::setNameVisible(bool visible, bool keepPlace)
{
    if (m_pNameLabel == nullptr) {
        return;
    }
    m_pNameLabel->setVisible(visible);
    // Only a name above the card moves: at y 40 it goes to y -40, and a second call finds y
    // already negative and leaves it there.
    if (visible && !keepPlace) {
        const engine::CCPoint at = m_pNameLabel->getPosition();
        if (at.y > 0) {
            m_pNameLabel->setPosition(engine::CCPoint(at.x, -at.y));
        }
    }
}

void UITreasureCard::setNameFontSize(int size)
{
    if (m_pNameLabel != nullptr) {
        m_pNameLabel->setSize(engine::CCSize(static_cast<float>(size), static_cast<float>(size)));
    }
}

void UITreasureCard::setNameColor(unsigned int color)
{
    if (m_pNameLabel != nullptr) {
        // For example, 0x0000FF00 gives red 0, green 255 and blue 0.
        m_pNameLabel->setColor(
            engine::ccc3(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    }
}

void UITreasureCard::setCountVisible(bool visible)
{
    if (m_pCountAtlas != nullptr) {
        m_pCountAtlas->setVisible(visible);
    }
}

bool UITreasureCard::isCardTouchEnabled() const
{
    return m_pFrame != nullptr && m_pFrame->isTouchEnabled();
}

void UITreasureCard::setCardTouchEnabled(bool enabled)
{
    if (m_pFrame != nullptr) {
        m_pFrame->setTouchEnabled(enabled);
    }
}

void UITreasureCard::addCardTouchEventListener(engine::CCObject* target,
                                               engine::ui::SEL_TouchEvent selector)
{
    m_pCardListener = target;
    m_pfnCardSelector = selector;
}

const char* UITreasureCard::getCardName() const
{
    return m_pNameLabel != nullptr ? m_pNameLabel->getStringValue() : "";
}

void UITreasureCard::purgeItemLayout()
{
    engine::releaseIfSet(s_pItemLayout);
    s_pItemLayout = nullptr;
}

void UITreasureCard::rootWidgetTouched(engine::CCObject* /*sender*/,
                                       engine::ui::TouchEventType type)
{
    // Both the target and the selector must be set; until addCardTouchEventListener is called,
    // frame touches are dropped.
    if (m_pCardListener != nullptr && m_pfnCardSelector != nullptr) {
        (m_pCardListener->*m_pfnCardSelector)(this, type);
    }
}

// ---- Helper

UITreasureCard* UITreasureCardHelper::createCard(int treasureId)
{
    UITreasureCard* card = UITreasureCard::create();
    if (card != nullptr) {
        // The result of initWithData is ignored, so a card for an id without a row is still
        // returned.
        card->initWithData(treasureId);
    }
    return card;
}

const _DBC_T_TREASURE* UITreasureCardHelper::getStaticData(int treasureId)
{
    return GetTreasureStaticData(treasureId);
}

std::vector<int> UITreasureCardHelper::getAllTreasureId()
{
    std::vector<int> ids;
    const CDataTable* table = CTableSystem::GetInstancePtr()->GetTableById(TABLE_TREASURE);
    if (table == nullptr) {
        return ids;
    }
    // Column 0 of each row holds the item id. Rows the table cannot return are skipped, so the
    // list can be shorter than the record count.
    for (int row = 0; row < table->GetRecordsNum(); ++row) {
        const FIELD* line = table->GetLineByLineNo(static_cast<unsigned int>(row));
        if (line != nullptr) {
            ids.push_back(line[0].iValue);
        }
    }
    return ids;
}
