/*
 * Shows timed-shop goods in two widgets built from cloned layout templates. UITimerShopItem is a
 * cell that reads a TABLE_TIMERSHOP row and draws the good's name, icon, frames, stars, particle
 * effect, amount, price and currency. UITimerBuyItem is a popup that embeds such a cell with its
 * price and name hidden, shows the good's name and description, and sends the buy request. Both
 * reach a good through its kind and good id columns, which lead to the hero, hero-part or treasure
 * tables or to dictionary words. Each helper calls create and then initWithData, returning null
 * when either fails; init binds every widget that initWithData later uses.
 */
#include "Classes/UI/UITimerShopItem.h"

#include <string>

#include "Classes/Game/Game.h"
#include "Classes/UI/LayoutTemplates.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/UIHeroCardBase.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Public/GameConfig.h"
#include "Public/TableRows.h"
#include "engine/particle_nodes/CCParticleSystemQuad.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"

using engine::ui::ImageView;

namespace {

// Columns of the hero, hero-part and item tables.
const int kNameColumn = 1;
const int kHeroDescriptionColumn = 2;
const int kHeroPictureColumn = 5;
const int kHeroFullStarsColumn = 11;
const int kHeroStarsColumn = 12;
const int kHeroGradeColumn = 101;
const int kPartDescriptionColumn = 3;
const int kPartHeroColumn = 4;
const int kItemQualityColumn = 2;
const int kItemIconColumn = 3;
const int kItemDescriptionColumn = 4;
// Moonlight and energy are framed as items of this quality.
const int kResourceQuality = 3;

const char* const kHeroBackFrame = "ui_all/ui_tou_b.png";
const char* const kPartChip = "item/ui_head_chip.png";
const char* const kEmptyStar = "ui_all/ui_lvstar_1.png";
const char* const kMoonlightIcon = "item/ui_moon.png";
const char* const kEnergyIcon = "item/item_tili.png";

const FIELD* goodsRow(int id)
{
    return FindTableRow(TABLE_TIMERSHOP, id);
}

int goodsCell(const FIELD* row, int column)
{
    return TableCellInt(TABLE_TIMERSHOP, row, column);
}

// Table text is passed through the dictionary's ToUTF8 before display.
std::string utf8(int table, const FIELD* row, int column)
{
    return WordDictory::sharedWordDictory()->ToUTF8(TableCellText(table, row, column));
}

std::string word(const char* key)
{
    return WordDictory::sharedWordDictory()->GetWordDictoryByKey(key);
}

// The name and description of a good of the kind, as the tables and dictionary give them.
struct GoodWords {
    std::string name;
    std::string description;
};

// The kind picks the table and the columns; moonlight and energy come from dictionary keys
// instead.
GoodWords wordsOf(int kind, int goodId)
{
    switch (kind) {
        case kTimerShopHero: {
            const FIELD* hero = FindTableRow(TABLE_HERO, goodId);
            return {utf8(TABLE_HERO, hero, kNameColumn),
                    utf8(TABLE_HERO, hero, kHeroDescriptionColumn)};
        }
        case kTimerShopHeroPart: {
            const FIELD* part = FindTableRow(TABLE_HEROPART, goodId);
            return {utf8(TABLE_HEROPART, part, kNameColumn),
                    utf8(TABLE_HEROPART, part, kPartDescriptionColumn)};
        }
        case kTimerShopItem: {
            const FIELD* item = FindTableRow(TABLE_TREASURE, goodId);
            return {utf8(TABLE_TREASURE, item, kNameColumn),
                    utf8(TABLE_TREASURE, item, kItemDescriptionColumn)};
        }
        case kTimerShopMoonlight:
            return {word("IDS_20141229_yueguang"), word("IDS_20141229_yueguang_desc")};
        case kTimerShopEnergy:
            return {word("IDS_20141229_tili"), word("IDS_20141229_tili_desc")};
        // An unknown kind gives empty name and description.
        default:
            return {};
    }
}

// A currency code with no picture leaves the texture as the template had it.
void showCurrency(ImageView* picture, int currency)
{
    if (const char* file = TimerShopCurrencyPicture(currency)) {
        picture->loadTexture(file);
    }
}

}  // namespace

// Currency codes 0, 1 and 2 each have a picture. Any other code gets null, which showCurrency
// treats as no change.
const char* TimerShopCurrencyPicture(int currency)
{
    switch (currency) {
        case 0:
            return "item/ui_gold.png";
        case 1:
            return "item/item_diamond.png";
        case 2:
            return "item/ui_hj.png";
        default:
            return nullptr;
    }
}

// ---- A goods cell

const char* const UITimerShopItem::kTemplate = "ui/ui_sshop_ys.ExportJson";

UITimerShopItem* UITimerShopItem::create()
{
    auto* cell = new UITimerShopItem();
    // init runs before the cell is autoreleased; a failing init gives no cell.
    return engine::autoreleasedIf(cell, cell->init());
}

UITimerShopItem::UITimerShopItem()
    : m_bSellOut(false),
      m_nGoodsId(-1),
      m_pName(nullptr),
      m_pIcon(nullptr),
      m_pAmount(nullptr),
      m_pCurrency(nullptr),
      m_pPrice(nullptr),
      m_pSoldOut(nullptr),
      m_pHeroFrame(nullptr),
      m_pItemFrame(nullptr),
      m_pFirstStar(nullptr),
      m_pStars(nullptr),
      m_pEffect(nullptr)
{
}

bool UITimerShopItem::init()
{
    if (!Layout::init()) {
        return false;
    }
    // Each cell clones its own copy of the template, so the cells share no widgets.
    engine::ui::Widget* root = CloneLayoutTemplate(kTemplate);
    if (root == nullptr) {
        return false;
    }
    addChild(root);
    // The cell takes the template's size; the buy popup uses it to centre the cell.
    setSize(root->getSize());
    // The template's name label keeps the layout's own spelling.
    bool bound = BindWidget(root, kTemplate, "itme_name", m_pName);
    bound &= BindWidget(root, kTemplate, "item_icon", m_pIcon);
    bound &= BindWidget(root, kTemplate, "word_num_3", m_pAmount);
    bound &= BindWidget(root, kTemplate, "icon", m_pCurrency);
    bound &= BindWidget(root, kTemplate, "itme_num", m_pPrice);
    bound &= BindWidget(root, kTemplate, "over_icon", m_pSoldOut);
    bound &= BindWidget(root, kTemplate, "hero_kuang", m_pHeroFrame);
    bound &= BindWidget(root, kTemplate, "item_b", m_pItemFrame);
    bound &= BindWidget(root, kTemplate, "star1", m_pFirstStar);
    bound &= BindWidget(root, kTemplate, "star", m_pStars);
    bound &= BindWidget(root, kTemplate, "effect_item", m_pEffect);
    if (!bound) {
        return false;
    }
    // These stay hidden until initWithData shows the ones the good's kind needs.
    for (engine::ui::Widget* hidden : {static_cast<engine::ui::Widget*>(m_pHeroFrame),
                                       static_cast<engine::ui::Widget*>(m_pItemFrame), m_pStars,
                                       static_cast<engine::ui::Widget*>(m_pSoldOut)}) {
        hidden->setVisible(false);
    }
    return true;
}

bool UITimerShopItem::initWithData(int id)
{
    // The id is stored even when the row is missing.
    m_nGoodsId = id;
    const FIELD* row = goodsRow(id);
    if (row == nullptr) {
        SDK_Log("timed shop: no good %d in the table: its cell stays empty", id);
        return false;
    }
    const int kind = goodsCell(row, kTimerShopKindColumn);
    const int goodId = goodsCell(row, kTimerShopGoodColumn);
    const GoodWords words = wordsOf(kind, goodId);
    switch (kind) {
        case kTimerShopHero:
            m_pName->setText(words.name);
            showHeroFrame(goodId);
            break;
        case kTimerShopHeroPart: {
            m_pName->setText(words.name);
            // A hero part is drawn as its hero, with the chip image added into the hero frame.
            const int heroId =
                TableCellInt(TABLE_HEROPART, FindTableRow(TABLE_HEROPART, goodId), kPartHeroColumn);
            auto* chip = ImageView::create();
            chip->loadTexture(kPartChip);
            // The chip is added before showHeroFrame loads the frame's texture and shows it, so it
            // appears with the frame.
            m_pHeroFrame->addChild(chip);
            showHeroFrame(heroId);
            break;
        }
        case kTimerShopItem: {
            const FIELD* item = FindTableRow(TABLE_TREASURE, goodId);
            m_pName->setText(words.name);
            showIcon(TableCellText(TABLE_TREASURE, item, kItemIconColumn), false);
            showItemFrame(TableCellInt(TABLE_TREASURE, item, kItemQualityColumn));
            break;
        }
        case kTimerShopMoonlight:
        case kTimerShopEnergy:
            m_pName->setText(words.name);
            // Moonlight and energy share the item frame of kResourceQuality and differ only in the
            // icon.
            showIcon(kind == kTimerShopMoonlight ? kMoonlightIcon : kEnergyIcon, false);
            showItemFrame(kResourceQuality);
            break;
        // An unknown kind keeps the template's name and icon, but still gets its amount, price and
        // currency below.
        default:
            break;
    }
    const std::string effect = TableCellText(TABLE_TIMERSHOP, row, kTimerShopEffectColumn);
    // Text of one character or less means no effect; longer text is taken as a particle file.
    if (effect.size() > 1) {
        if (auto* particles = engine::CCParticleSystemQuad::create(effect.c_str())) {
            m_pEffect->addNode(particles);
        }
    }
    // The amount is an atlas label and takes its text through setStringValue.
    m_pAmount->setStringValue(std::to_string(goodsCell(row, kTimerShopAmountColumn)));
    m_pPrice->setText(std::to_string(goodsCell(row, kTimerShopPriceColumn)));
    showCurrency(m_pCurrency, goodsCell(row, kTimerShopCurrencyColumn));
    return true;
}

// A hero, or a part of one: the hero's picture in the frame of its grade, its stars, and the
// hero card's back.
void UITimerShopItem::showHeroFrame(int heroId)
{
    const FIELD* hero = FindTableRow(TABLE_HERO, heroId);
    showIcon(TableCellText(TABLE_HERO, hero, kHeroPictureColumn), true);
    // The hero frame's texture follows the hero's grade column.
    m_pHeroFrame->loadTexture(UIHeroCardBase::getFramePathOfNatureProperty(
                                  TableCellInt(TABLE_HERO, hero, kHeroGradeColumn)),
                              engine::ui::UI_TEX_TYPE_PLIST);
    m_pHeroFrame->setVisible(true);
    showStars(hero);
    // For heroes the item frame holds the hero card's back instead of a quality frame.
    m_pItemFrame->loadTexture(kHeroBackFrame, engine::ui::UI_TEX_TYPE_PLIST);
    m_pItemFrame->setVisible(true);
}

// The hero's star slots from the template's first star: full up to its stars, empty after.
void UITimerShopItem::showStars(const FIELD* heroRow)
{
    m_pStars->setVisible(true);
    const int slots = TableCellInt(TABLE_HERO, heroRow, kHeroStarsColumn);
    const int full = TableCellInt(TABLE_HERO, heroRow, kHeroFullStarsColumn);
    const engine::CCPoint origin = m_pFirstStar->getPosition();
    // Stars are set one width apart minus 2, so neighbours overlap slightly.
    const float step = m_pFirstStar->getSize().width - 2;
    // The loop starts at 1 because the template's first star is slot 0. With 5 slots and 3 full,
    // slots 1 and 2 are full clones and 3 and 4 are empty; slot i sits at origin.x + i * step.
    for (int i = 1; i < slots; ++i) {
        ImageView* star = nullptr;
        if (i < full) {
            // A clone copies the first star's full texture and settings.
            star = static_cast<ImageView*>(m_pFirstStar->clone());
        } else {
            star = ImageView::create();
            star->loadTexture(kEmptyStar, engine::ui::UI_TEX_TYPE_PLIST);
        }
        star->setPosition(engine::CCPoint(origin.x + i * step, origin.y));
        m_pStars->addChild(star, m_pFirstStar->getZOrder());
    }
}

void UITimerShopItem::showItemFrame(int quality)
{
    m_pItemFrame->loadTexture(UIHeroCardBase::getTreasurePathOfQualityProperty(quality),
                              engine::ui::UI_TEX_TYPE_PLIST);
    m_pItemFrame->setVisible(true);
}

// Hero pictures come from the packed sheets when the game uses them.
void UITimerShopItem::showIcon(const char* picture, bool heroPicture)
{
    // Only hero pictures can be packed; item and resource icons always load from local files.
    const bool packed = heroPicture && GameConfig::GetInstancePtr()->m_nUsePvrFile > 0;
    m_pIcon->loadTexture(picture,
                         packed ? engine::ui::UI_TEX_TYPE_PLIST : engine::ui::UI_TEX_TYPE_LOCAL);
}

void UITimerShopItem::setSellOut()
{
    // The flag is only stored here; the cell shows the sold-out mark and an amount of 0.
    m_bSellOut = true;
    m_pSoldOut->setVisible(true);
    m_pAmount->setStringValue("0");
}

void UITimerShopItem::hidePriceAndName()
{
    m_pName->setVisible(false);
    m_pCurrency->setVisible(false);
    m_pPrice->setVisible(false);
}

UITimerShopItem* UITimerShopItemHelper::createItem(int id)
{
    UITimerShopItem* cell = UITimerShopItem::create();
    // A cell whose data fails is not returned; it goes with the autorelease pool.
    return cell != nullptr && cell->initWithData(id) ? cell : nullptr;
}

// ---- The buy popup

const char* const UITimerBuyItem::kTemplate = "ui/ui_sshop_2.ExportJson";

UITimerBuyItem* UITimerBuyItem::create()
{
    auto* popup = new UITimerBuyItem();
    return engine::autoreleasedIf(popup, popup->init());
}

UITimerBuyItem::UITimerBuyItem()
    : m_eTab(kTimerShopTabNormal),
      m_nGoodsId(-1),
      m_pRoot(nullptr),
      m_pName(nullptr),
      m_pIconLayer(nullptr),
      m_pAmount(nullptr),
      m_pCurrency(nullptr),
      m_pPrice(nullptr),
      m_pDescription(nullptr),
      m_pCloseButton(nullptr),
      m_pBuyButton(nullptr)
{
}

bool UITimerBuyItem::init()
{
    if (!Layout::init()) {
        return false;
    }
    // The root is kept so that the whole popup swallows touches.
    m_pRoot = CloneLayoutTemplate(kTemplate);
    if (m_pRoot == nullptr) {
        return false;
    }
    // The popup swallows the touches meant for the shop beneath it.
    m_pRoot->setTouchEnabled(true);
    addChild(m_pRoot);
    setSize(m_pRoot->getSize());
    bool bound = BindWidget(m_pRoot, kTemplate, "Label_name", m_pName);
    bound &= BindWidget(m_pRoot, kTemplate, "layer_icon", m_pIconLayer);
    bound &= BindWidget(m_pRoot, kTemplate, "miaoshu_2", m_pAmount);
    bound &= BindWidget(m_pRoot, kTemplate, "icon", m_pCurrency);
    bound &= BindWidget(m_pRoot, kTemplate, "money", m_pPrice);
    bound &= BindWidget(m_pRoot, kTemplate, "Label_maoshu", m_pDescription);
    bound &= BindWidget(m_pRoot, kTemplate, "button_back", m_pCloseButton);
    bound &= BindWidget(m_pRoot, kTemplate, "Button_shuaxin", m_pBuyButton);
    if (!bound) {
        return false;
    }
    // Both buttons share one listener; buttonEvent tells them apart by the tags set here.
    const engine::ui::SEL_TouchEvent listener = toucheventselector(UITimerBuyItem::buttonEvent);
    ListenByTag(m_pCloseButton, kCloseTag, this, listener);
    ListenByTag(m_pBuyButton, kBuyTag, this, listener);
    return true;
}

bool UITimerBuyItem::initWithData(kTimerShopTab tab, int id)
{
    m_nGoodsId = id;
    m_eTab = tab;
    // A failed cell leaves the icon layer empty, while the text below is still filled in when the
    // row exists.
    if (UITimerShopItem* cell = UITimerShopItemHelper::createItem(id)) {
        cell->hidePriceAndName();
        // The icon layer sets its children out from its corner: the cell goes in its middle.
        const engine::CCSize& room = m_pIconLayer->getSize();
        const engine::CCSize& size = cell->getSize();
        // Example: a 200 by 200 layer and a 120 by 100 cell give the position (40, 50).
        cell->setPosition(
            engine::CCPoint((room.width - size.width) / 2, (room.height - size.height) / 2));
        m_pIconLayer->addChild(cell);
    }
    const FIELD* row = goodsRow(id);
    // Without the row the popup reports failure, and its helper returns null.
    if (row == nullptr) {
        return false;
    }
    const GoodWords words =
        wordsOf(goodsCell(row, kTimerShopKindColumn), goodsCell(row, kTimerShopGoodColumn));
    m_pName->setText(words.name);
    m_pDescription->setText(words.description);
    // Here the amount is a plain label, set with setText.
    m_pAmount->setText(std::to_string(goodsCell(row, kTimerShopAmountColumn)));
    m_pPrice->setText(std::to_string(goodsCell(row, kTimerShopPriceColumn)));
    showCurrency(m_pCurrency, goodsCell(row, kTimerShopCurrencyColumn));
    return true;
}

void UITimerBuyItem::buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    // Presses count only at the end of a touch from a widget.
    if (type != engine::ui::TOUCH_EVENT_ENDED || button == nullptr) {
        return;
    }
    if (button->getTag() == kCloseTag) {
        close();
    } else if (button->getTag() == kBuyTag) {
        buy();
    }
}

void UITimerBuyItem::buy()
{
    Game* game = Game::sharedGame();
    // The row is looked up again at buy time, so a good gone from the table shows the second
    // cannot-buy tip.
    const FIELD* row = goodsRow(m_nGoodsId);
    if (row == nullptr) {
        game->TransformEvent(EVENT_SYSTEM_TIP, word("IDS_20150302_Timershop_cannotbuy2").c_str());
        return;
    }
    DataCenter* center = game->GetDataCenter();
    // Only hero goods are checked against the free hero slots; parts, items and resources are
    // requested regardless.
    const size_t heroes = center->getPersonalBaseData()->getPersonalBaseData()->m_mapHeroes.size();
    const int slots = center->getPlayerData()->getHeroCellNum();
    if (goodsCell(row, kTimerShopKindColumn) == kTimerShopHero &&
        static_cast<long long>(heroes) >= slots) {
        game->TransformEvent(EVENT_SYSTEM_TIP, word("IDS_20150302_Timershop_cannotbuy").c_str());
        return;
    }
    // The request is sent and the game starts waiting for the server, then the popup closes
    // without waiting for the reply.
    game->GetNetworkManager()->askBuyItemInTimerShop(m_eTab, m_nGoodsId);
    game->beginWaitingSeverResponse();
    close();
}

void UITimerBuyItem::close()
{
    // Cleanup stops the popup's actions and schedules as it leaves the tree.
    removeFromParentAndCleanup(true);
}

UITimerBuyItem* UITimerBuyItemHelper::createBuyItem(kTimerShopTab tab, int id)
{
    UITimerBuyItem* popup = UITimerBuyItem::create();
    // As with createItem, a popup whose data fails is not returned.
    return popup != nullptr && popup->initWithData(tab, id) ? popup : nullptr;
}
