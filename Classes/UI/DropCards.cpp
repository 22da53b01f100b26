/*
 * Turns a stage's drop entries into card widgets and picks rarity pictures for heroes and their
 * parts, reading the hero, hero-part and treasure tables. CreateDropCard checks that the drop's
 * table row exists before it builds the card, so an id without a row gives null rather than an
 * empty card. The two picture helpers share one rarity rule and differ only in their four
 * pictures. AddLuckyMark decorates a card that has already been built.
 */
#include "Classes/UI/DropCards.h"

#include "Classes/UI/UITreasureCard.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/UI/hero/UI_HeroPartCard.h"
#include "Classes/table/TableDefine.h"
#include "Public/Packets/CampaignRecords.h"
#include "Public/TableRows.h"
#include "engine/actions/CCActionInterval.h"
#include "extensions/editor/GUI/ImageView.h"

namespace {

const int kHeroNature = 101;
const int kPartHero = 4;
const char* const kLuckyMark = "ui_all/ui_lucky.png";
const float kBlinkSeconds = 0.5f;
const int kLuckyZOrder = 10000;

// The fixed list of hero ids that take the gift picture whatever their nature.
bool giftHero(int heroId)
{
    for (int gift : {170003, 170004, 171003, 171004, 172003, 172004}) {
        if (heroId == gift) {
            return true;
        }
    }
    return false;
}

// By rarity: the gift picture, then natures 1, 2 and 3, 4 and up.
std::string rarityPicture(int heroId, const char* const (&pictures)[4])
{
    // The row check comes first, so a gift id without a hero row also gives "". Nature 0 or below
    // falls to pictures[2], as 2 and 3 do; nature 5, for example, gives pictures[3].
    const FIELD* hero = FindTableRow(TABLE_HERO, heroId);
    if (hero == nullptr) {
        return "";
    }
    if (giftHero(heroId)) {
        return pictures[0];
    }
    const int nature = TableCellInt(TABLE_HERO, hero, kHeroNature);
    if (nature == 1) {
        return pictures[1];
    }
    return nature < 4 ? pictures[2] : pictures[3];
}

// Allocates a card and hands it, with the result of its init, to autoreleasedIf; the callers below
// test the result for null.
template <typename Card>
Card* madeCard()
{
    auto* card = new Card();
    return engine::autoreleasedIf(card, card->init());
}

}  // namespace

std::string HeroEggPicture(int heroId)
{
    static const char* const kEggs[4] = {"item/item_egg_gift.png", "item/item_egg.png",
                                         "item/item_egg_s.png", "item/item_egg_g.png"};
    return rarityPicture(heroId, kEggs);
}

std::string HeroChipPicture(int heroId)
{
    static const char* const kChips[4] = {"item/item_egg_gift.png", "item/ui_itemchip_1.png",
                                          "item/ui_itemchip_2.png", "item/ui_itemchip_3.png"};
    return rarityPicture(heroId, kChips);
}

int HeroOfPart(int partId)
{
    return TableCellInt(TABLE_HEROPART, FindTableRow(TABLE_HEROPART, partId), kPartHero);
}

engine::ui::Widget* CreateDropCard(const DropItemData& drop)
{
    switch (drop.kind) {
        case eRes_HeroPart: {
            if (FindTableRow(TABLE_HEROPART, drop.id) == nullptr) {
                return nullptr;
            }
            UI_HeroPartCard* card = madeCard<UI_HeroPartCard>();
            if (card != nullptr) {
                // The part card hides its counts, and drop.count is not used for parts.
                card->initDataById(drop.id, true);
                card->setNumVisible(false);
            }
            return card;
        }
        case eRes_Treasure: {
            if (FindTableRow(TABLE_TREASURE, drop.id) == nullptr) {
                return nullptr;
            }
            UITreasureCard* card = UITreasureCardHelper::createCard(drop.id);
            if (card != nullptr) {
                // The treasure card shows drop.count, with its name hidden.
                card->setCount(drop.count);
                card->setCountVisible(true);
                card->setNameVisible(false, true);
            }
            return card;
        }
        case eRes_Hero: {
            if (FindTableRow(TABLE_HERO, drop.id) == nullptr) {
                return nullptr;
            }
            UIHeroListCard* card = madeCard<UIHeroListCard>();
            if (card == nullptr) {
                return nullptr;
            }
            // The card is built from a new hero record that holds only the id and level 1;
            // drop.count is not read for heroes.
            HeroDynamicData hero;
            hero.m_nHeroId = drop.id;
            hero.m_nLevel = 1;
            card->initWithHeroData(hero);
            card->initState(hero);
            card->changeBottomShow(PROPERTY_LEVEL);
            return card;
        }
        default:
            return nullptr;
    }
}

void AddLuckyMark(engine::ui::Widget* parent, const engine::CCPoint& at)
{
    engine::ui::ImageView* mark = engine::ui::ImageView::create();
    mark->loadTexture(kLuckyMark, engine::ui::UI_TEX_TYPE_PLIST);
    mark->setPosition(at);
    mark->setName("lucky");
    // Z-order 10000 puts the mark over the parent's other children, and the name "lucky" lets it
    // be found by name.
    parent->addChild(mark, kLuckyZOrder);
    // One blink is a 0.5 s fade out followed by a 0.5 s fade in, repeated without end.
    mark->runAction(engine::CCRepeatForever::create(engine::CCSequence::createWithTwoActions(
        engine::CCFadeOut::create(kBlinkSeconds), engine::CCFadeIn::create(kBlinkSeconds))));
}
