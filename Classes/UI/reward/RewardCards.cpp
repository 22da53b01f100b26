/*
 * Builds the card widget for one reward triple (kind, id or amount, count) and places it.
 * CreateRewardCard sends heroes and hero parts to their own card types, items and treasures to a
 * card looked up in the treasure table, and every other kind to an amount card whose picture comes
 * from UI_RewardItem. Each builder returns null when the table lacks the id or the kind has no
 * picture, so callers must check the result. The style sets names, their colour and size, and
 * whether the card answers touches. CentreRewardCard and PutRewardCard then put the card's middle
 * on a point, whatever corner its type is anchored on.
 */
#include "Classes/UI/reward/RewardCards.h"

#include "Classes/UI/UITreasureCard.h"
#include "Classes/UI/UI_RewardItem.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/UI/hero/UI_HeroPartCard.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Public/Packets/CampaignRecords.h"
#include "Public/TableRows.h"

namespace {

// Gems of the first kind sit in a better frame than the other amounts.
const int kAmountFrame = 3;
const int kGemFrame = 4;

// Each caller checks the returned card for null before styling it.
template <typename Card>
Card* madeCard()
{
    auto* card = new Card();
    return engine::autoreleasedIf(card, card->init());
}

engine::ui::Widget* heroCard(int heroId, const RewardCardStyle& style)
{
    // The table check comes first, so no card is built for a hero id the table lacks.
    if (FindTableRow(TABLE_HERO, heroId) == nullptr) {
        return nullptr;
    }
    auto* card = madeCard<UIHeroListCard>();
    if (card == nullptr) {
        return nullptr;
    }
    // The card shows a level-1 record of the hero, with its level label hidden below.
    HeroDynamicData hero;
    hero.m_nHeroId = heroId;
    hero.m_nLevel = 1;
    card->initWithHeroData(hero);
    card->initState(hero);
    card->changeBottomShow(PROPERTY_LEVEL);
    card->setHideLv(true);
    // Inert cards lose both long touch and touch; other cards show the hero's name instead.
    if (style.inert) {
        card->setLongtouchEnabled(false);
        card->setCardTouchEnabled(false);
    } else {
        card->setHideName(false);
    }
    // The colour is applied only together with a size, so a size of 0 keeps the card's own colour
    // too.
    if (style.nameSize > 0) {
        card->setNameColor(style.nameColour);
        card->setNameFontSize(style.nameSize);
    }
    return card;
}

engine::ui::Widget* partCard(int partId, const RewardCardStyle& style)
{
    if (FindTableRow(TABLE_HEROPART, partId) == nullptr) {
        return nullptr;
    }
    auto* card = madeCard<UI_HeroPartCard>();
    if (card == nullptr) {
        return nullptr;
    }
    card->initDataById(partId, true);
    card->setNumVisible(false);
    if (style.inert) {
        card->setCardTouchEnabled(false);
    } else {
        card->setHideName(false);
    }
    if (style.nameSize > 0) {
        card->setNameColor(style.nameColour);
        card->setNameFontSize(style.nameSize);
    }
    return card;
}

UITreasureCard* amountCard(int kind, int amount, const RewardCardStyle& style)
{
    const char* picture = UI_RewardItem::amountPicture(kind);
    // A kind without a picture has no card; this is how CreateRewardCard's default branch turns
    // away unknown kinds.
    if (picture == nullptr) {
        return nullptr;
    }
    UITreasureCard* card = UITreasureCard::create();
    if (card == nullptr) {
        return nullptr;
    }
    card->setTreasureIcon(picture, engine::ui::UI_TEX_TYPE_LOCAL);
    // Only eRes_Gem takes the better frame; eRes_GemAlt shares the gem's name but keeps the amount
    // frame.
    card->setTreasureStar(kind == eRes_Gem ? kGemFrame : kAmountFrame);
    card->setCount(amount);
    // A style name is passed through ToUTF8, while a kind's key goes through the dictionary
    // lookup; with neither, no name is set.
    if (style.amountName != nullptr) {
        card->setTreasureName(WordDictory::sharedWordDictory()->ToUTF8(style.amountName).c_str());
    } else if (const char* key = RewardAmountNameKey(kind)) {
        card->setTreasureName(WordDictory::sharedWordDictory()->GetWordDictoryByKey(key).c_str());
    }
    return card;
}

}  // namespace

const char* RewardAmountNameKey(int kind)
{
    // eRes_Gem and eRes_GemAlt share one key. Every kind not listed returns null, which
    // IsRewardKind reads as having no amount card.
    switch (kind) {
        case eRes_Gold:
            return "IDS_20141213_GOLD";
        case eRes_Energy:
            return "IDS_20141229_tili";
        case eRes_Gem:
        case eRes_GemAlt:
            return "IDS_20141212_GEM";
        case eRes_Moonlight:
            return "IDS_20141229_yueguang";
        case eRes_PartPoint:
            return "IDS_20150213_part";
        case eRes_Exp:
            return "IDS_20150214_exp";
        default:
            return nullptr;
    }
}

void PutRewardCard(engine::ui::Widget* holder, engine::ui::Widget* card)
{
    // The point is half the holder's own size, so it is in the holder's coordinates, where the
    // card is then added.
    const engine::CCSize box = holder->getSize();
    CentreRewardCard(card, engine::CCPoint(box.width / 2, box.height / 2));
    holder->addChild(card);
}

// A hero's card stands on its centre; the item and part cards on their lower-left corner.
void CentreRewardCard(engine::ui::Widget* card, const engine::CCPoint& middle)
{
    // Hero cards match neither cast, so size stays zero and their position is the point itself.
    // For an item card of 100 by 100 at scale 0.8 centred on (55, -95), the position becomes (55 -
    // 40, -95 - 40) = (15, -135).
    engine::CCSize size;
    if (auto* item = dynamic_cast<UITreasureCard*>(card)) {
        size = item->getSize();
    } else if (auto* part = dynamic_cast<UI_HeroPartCard*>(card)) {
        size = part->getSize();
    }
    card->setPosition(engine::CCPoint(middle.x - card->getScaleX() * size.width / 2,
                                      middle.y - card->getScaleY() * size.height / 2));
}

bool IsRewardKind(int kind)
{
    // An amount kind passes only if it has a name key; CreateRewardCard can still return null for
    // it if UI_RewardItem has no picture.
    switch (kind) {
        case eRes_Hero:
        case eRes_Treasure:
        case eRes_HeroPart:
        case eRes_Item:
            return true;
        default:
            return RewardAmountNameKey(kind) != nullptr;
    }
}

engine::ui::Widget* CreateRewardCard(int kind, int a, int b, const RewardCardStyle& style)
{
    UITreasureCard* card = nullptr;
    // Hero and part cards return here with their own styling; only UITreasureCard results reach
    // the shared styling below. For amount kinds, a carries the amount and b is unused.
    switch (kind) {
        case eRes_Hero:
            return heroCard(a, style);
        case eRes_HeroPart:
            return partCard(a, style);
        case eRes_Treasure:
        case eRes_Item:
            // Items and treasures share one path: the id is looked up in TABLE_TREASURE and the
            // count b is shown.
            card = FindTableRow(TABLE_TREASURE, a) != nullptr ? UITreasureCardHelper::createCard(a)
                                                              : nullptr;
            if (card != nullptr) {
                card->setCount(b);
            }
            break;
        default:
            card = amountCard(kind, a, style);
            break;
    }
    if (card == nullptr) {
        return nullptr;
    }
    card->setCountVisible(true);
    card->setNameVisible(style.named, !style.named);
    if (style.nameSize > 0) {
        card->setNameColor(style.nameColour);
        card->setNameFontSize(style.nameSize);
    }
    if (style.inert) {
        card->setCardTouchEnabled(false);
    }
    return card;
}
