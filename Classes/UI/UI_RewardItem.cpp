/*
 * Builds one reward icon from a loaded layout and fills it from a single reward triple. init binds
 * the layout's widgets and hides the part mark and the star row. setData then picks one path by
 * kind: heroes and hero parts go through showHero (hero frame, part mark, stars from the hero
 * row), treasures and items use their table row's picture and quality frame, and amount kinds use
 * a fixed picture from amountPicture in a fixed frame. setNum and setStar may also be called on
 * their own once init has succeeded.
 */
#include "Classes/UI/UI_RewardItem.h"

#include <string>

#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/UIHeroCardBase.h"
#include "Classes/table/TableDefine.h"
#include "Public/GameConfig.h"
#include "Public/Packets/CampaignRecords.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"

using engine::ui::ImageView;

namespace {

const char* const kLayout = "ui_wupin.ExportJson";
const char* const kUnlitStar = "ui_all/ui_lvstar_1.png";

// Columns of the hero row the icon reads besides its picture.
const int kHeroLitStarsColumn = 11;
const int kHeroStarSlotsColumn = 12;
const int kHeroFrameColumn = 101;

// The frames of the amount kinds: gems of kind 5 stand out in the frame of quality 4.
const int kAmountFrame = 3;
const int kGemFrame = 4;

}  // namespace

UI_RewardItem::UI_RewardItem()
    : m_pPicture(nullptr),
      m_pHeroFrame(nullptr),
      m_pItemFrame(nullptr),
      m_pPartMark(nullptr),
      m_pCount(nullptr),
      m_pStarRow(nullptr),
      m_aStars{}
{
}

UI_RewardItem::~UI_RewardItem() = default;

const char* UI_RewardItem::amountPicture(int kind)
{
    switch (kind) {
        case eRes_Gold:
            return "item/item_gold_01.png";
        case eRes_Energy:
            return "item/item_tili.png";
        case eRes_Gem:
        case eRes_GemAlt:
            return "item/item_diamond.png";
        case eRes_Moonlight:
            return "item/item_moon.png";
        case eRes_PartPoint:
            return "item/ui_hj.png";
        case eRes_Exp:
            return "item/item_exp.png";
        default:
            return nullptr;
    }
}

bool UI_RewardItem::init()
{
    if (!engine::ui::Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    // Each later bind uses &=, so every BindWidget runs even after one fails, and init fails if
    // any of them did.
    bool bound = BindWidget(m_pRootWidget, kLayout, "layer_head", m_pPicture);
    bound &= BindWidget(m_pRootWidget, kLayout, "head_jamb", m_pHeroFrame);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_bg", m_pItemFrame);
    bound &= BindWidget(m_pRootWidget, kLayout, "chip_icon", m_pPartMark);
    bound &= BindWidget(m_pRootWidget, kLayout, "num", m_pCount);
    bound &= BindWidget(m_pRootWidget, kLayout, "star", m_pStarRow);
    bound &= BindWidget(m_pRootWidget, kLayout, "star1", m_aStars[0]);
    if (!bound) {
        return false;
    }
    // Only showHero and setStar show these again, so item and amount rewards keep both hidden.
    m_pPartMark->setVisible(false);
    m_pStarRow->setVisible(false);
    return true;
}

void UI_RewardItem::setData(int kind, int id, int count)
{
    switch (kind) {
        case eRes_Hero:
            // The count is written only when the hero row exists; an unknown id leaves the
            // picture, frame and count as the layout loaded them.
            if (showHero(id, false)) {
                setNum(count);
            }
            break;
        case eRes_HeroPart: {
            // A hero part shows its hero's picture, frame and stars, with the part mark switched
            // on.
            const _DBC_T_HEROPART* part = GetHeroPartStaticData(id);
            if (part != nullptr && showHero(part->nHeroId, true)) {
                setNum(count);
            }
            break;
        }
        case eRes_Treasure:
        case eRes_Item:
            // Treasures and items are both looked up in the treasure table, and the row's quality
            // picks the frame.
            if (const _DBC_T_TREASURE* item = GetTreasureStaticData(id)) {
                m_pPicture->loadTexture(item->szImage, engine::ui::UI_TEX_TYPE_LOCAL);
                showItemFrame(item->nQuality);
                setNum(count);
            }
            break;
        default:
            // For amount kinds the second value is the amount and `count` is ignored:
            // setData(eRes_Gold, 500, 0) shows the gold picture and "500".
            if (const char* picture = amountPicture(kind)) {
                m_pPicture->loadTexture(picture, engine::ui::UI_TEX_TYPE_LOCAL);
                // Only eRes_Gem is compared here, so eRes_GemAlt shares the diamond picture but
                // gets kAmountFrame.
                showItemFrame(kind == eRes_Gem ? kGemFrame : kAmountFrame);
                // An amount stands where a row id would.
                setNum(id);
            }
            break;
    }
}

bool UI_RewardItem::showHero(int heroId, bool asPart)
{
    const _DBC_T_HERO* hero = GetHeroStaticData(heroId);
    if (hero == nullptr) {
        return false;
    }
    // TableCellInt reads cells by column number, so the typed row is handed over as a FIELD
    // pointer to read the star and frame columns.
    const FIELD* row = reinterpret_cast<const FIELD*>(hero);
    // The head picture is loaded as a sprite frame when m_nUsePvrFile is above 0 and as a file
    // otherwise; both frames are always loaded as sprite frames.
    m_pPicture->loadTexture(hero->szHeadImage, GameConfig::GetInstancePtr()->m_nUsePvrFile > 0
                                                   ? engine::ui::UI_TEX_TYPE_PLIST
                                                   : engine::ui::UI_TEX_TYPE_LOCAL);
    // The two frames are kept exclusive: showHero shows the hero frame, and showItemFrame shows
    // the item frame and hides the other.
    m_pItemFrame->setVisible(false);
    m_pHeroFrame->setVisible(true);
    m_pHeroFrame->loadTexture(UIHeroCardBase::getFramePathOfNatureProperty(
                                  TableCellInt(TABLE_HERO, row, kHeroFrameColumn)),
                              engine::ui::UI_TEX_TYPE_PLIST);
    m_pPartMark->setVisible(asPart);
    setStar(TableCellInt(TABLE_HERO, row, kHeroLitStarsColumn),
            TableCellInt(TABLE_HERO, row, kHeroStarSlotsColumn));
    return true;
}

void UI_RewardItem::showItemFrame(int quality)
{
    m_pHeroFrame->setVisible(false);
    m_pItemFrame->setVisible(true);
    m_pItemFrame->loadTexture(UIHeroCardBase::getTreasurePathOfQualityProperty(quality),
                              engine::ui::UI_TEX_TYPE_PLIST);
}

void UI_RewardItem::setNum(int count)
{
    // A count of 0 or below writes an empty string, which clears any earlier text.
    m_pCount->setStringValue(count < 1 ? std::string() : std::to_string(count));
}

void UI_RewardItem::setStar(int lit, int total)
{
    m_pStarRow->setVisible(true);
    ImageView* first = m_aStars[0];
    const engine::CCPoint& origin = first->getPosition();
    // Neighbouring stars overlap by two points.
    const float pitch = first->getSize().width - 2;
    ImageView* unlitModel = nullptr;
    // Slot 0 is the layout's own star, so the loop makes slots 1 to total-1, capped at 6. For
    // lit=3 and total=5, slots 1 and 2 are clones of the first star, slot 3 is a new unlit star,
    // and slot 4 is a clone of slot 3. With total at 1 or below no star is made, but the row is
    // still shown.
    for (int slot = 1; slot < total && slot < kMaxStars; ++slot) {
        ImageView* star = nullptr;
        if (slot < lit) {
            star = static_cast<ImageView*>(first->clone());
        } else if (unlitModel == nullptr) {
            star = ImageView::create();
            star->loadTexture(kUnlitStar, engine::ui::UI_TEX_TYPE_PLIST);
            unlitModel = star;
        } else {
            star = static_cast<ImageView*>(unlitModel->clone());
        }
        star->setPosition(engine::CCPoint(origin.x + slot * pitch, origin.y));
        // Each star is added to the first star's parent so that it shares that star's coordinates,
        // and it is kept in m_aStars for starAt.
        first->getParent()->addChild(star);
        m_aStars[slot] = star;
    }
}
