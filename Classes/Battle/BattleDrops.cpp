// What a dying enemy drops: the counters of the battle's gains and the picture that flies from
// the enemy into the heads-up display.

#include <cstring>
#include <string>

#include "Classes/Battle/BattleScene.h"
#include "Classes/Battle/BattleTables.h"
#include "Classes/Battle/EnemyBall.h"
#include "Classes/Battle/UI/UI_BehitNum.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/data/CopySceneData.h"
#include "Classes/data/DataCenter.h"
#include "Public/PublicFunc.h"
#include "engine/actions/CCActionEase.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/CCBone.h"
#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"
#include "extensions/editor/Armature/datas/CCDatas.h"
#include "extensions/editor/Armature/display/CCDisplayManager.h"

namespace {

// Values of DROP_ITEM_DEFINE::m_nKind as showEnemyDrop reads them. A kind outside these four
// changes no counter and flies the default gold picture to (400, 40) with the plain "anim"
// movement.
enum DropKind { kDropHero = 0, kDropTreasure = 1, kDropHeroPart = 2, kDropGold = 3 };

// Heroes given as gifts show the gift egg whatever their quality.
bool isGiftHero(int heroId)
{
    // Plain scan over six fixed hero ids. heroIcon and partIcon both check it before looking at
    // quality, so a gift hero shows the gift egg even at the highest quality.
    for (int gift : {170003, 170004, 171003, 171004, 172003, 172004}) {
        if (heroId == gift) {
            return true;
        }
    }
    return false;
}

// Picks the egg picture from column 101 of the hero row. Quality 1 or lower gives the plain egg, 2
// to 3 the "_s" egg, and 4 or more the "_g" egg; for example, quality 3 gives item_egg_s.png.
std::string heroIcon(int heroId)
{
    const BattleRow hero(TABLE_HERO, heroId);
    // A hero id with no row yields an empty name. flyDrop then leaves the item bone's own display
    // in place.
    if (!hero) {
        return "";
    }
    if (isGiftHero(heroId)) {
        return "item/item_egg_gift.png";
    }
    const int quality = hero.i(101);
    return quality <= 1   ? "item/item_egg.png"
           : quality <= 3 ? "item/item_egg_s.png"
                          : "item/item_egg_g.png";
}

// Column 4 of the part's row names its hero, and that hero's quality picks a chip picture with the
// same thresholds as heroIcon. Unlike heroIcon, no row here is checked for presence.
std::string partIcon(int partId)
{
    const int heroId = BattleRow(TABLE_HEROPART, partId).i(4);
    if (isGiftHero(heroId)) {
        return "item/item_egg_gift.png";
    }
    const int quality = BattleRow(TABLE_HERO, heroId).i(101);
    return quality <= 1   ? "item/ui_itemchip_1.png"
           : quality <= 3 ? "item/ui_itemchip_2.png"
                          : "item/ui_itemchip_3.png";
}

}  // namespace

// Finds the enemy's drop by its serial number, bumps the matching counter, flies the picture to
// that counter's place on the display, plays the drop sound and arms the second sound. An enemy
// with no entry in the map drops nothing, and neither sound plays.
void BattleScene::showEnemyDrop(EnemyBall* enemy)
{
    Game* game = Game::sharedGame();
    // Without the game, its data centre or the copy-scene data there is nothing to look up, so the
    // enemy dies silently.
    DataCenter* data = game != nullptr ? game->GetDataCenter() : nullptr;
    if (data == nullptr || data->getCopysceneData() == nullptr) {
        return;
    }
    const auto& drops = data->getCopysceneData()->getCopysceneData().m_mapDrops;
    auto found = drops.find(enemy->getenemyserialnum());
    if (found == drops.end()) {
        return;
    }
    const DROP_ITEM_DEFINE& drop = found->second;
    engine::CCPoint target(400, 40);
    std::string icon = "item/item_gold_01.png";
    switch (drop.m_nKind) {
        // Quality 2 or more counts as rare. A quality-2 hero therefore goes to the rare counter
        // and its place at (570, 18), yet still shows the "_s" egg from heroIcon.
        case kDropHero: {
            const bool rare = BattleRow(TABLE_HERO, drop.m_nId).i(101) >= 2;
            (rare ? m_nDropRareHeroCount : m_nDropHeroCount) += 1;
            target = rare ? engine::CCPoint(570, 18) : engine::CCPoint(500, 18);
            icon = heroIcon(drop.m_nId);
            break;
        }
        // Treasures and hero parts share one counter and one target. A treasure's picture name is
        // taken directly from column 3 of its row.
        case kDropTreasure:
            m_nDropItemCount += 1;
            target = engine::CCPoint(420, 18);
            icon = BattleRow(TABLE_TREASURE, drop.m_nId).s(3);
            break;
        case kDropHeroPart:
            m_nDropItemCount += 1;
            target = engine::CCPoint(420, 18);
            icon = partIcon(drop.m_nId);
            break;
        // For gold, m_nId holds the amount and the picture stays the default gold coin. Adding in
        // long long means a sum such as 2,147,483,000 + 1,000 is formed without wrapping before
        // ClampToInt brings it back into int.
        case kDropGold:
            // The stage's drops are the server's: a gold drop may lie anywhere in 32 bits.
            m_nDropGold = ClampToInt(static_cast<long long>(m_nDropGold) + drop.m_nId);
            target = engine::CCPoint(225, 18);
            break;
        default:
            break;
    }
    // The counters have already changed, but the labels only change in onDropDone, about two
    // seconds later when the picture lands. A gold drop selects the "anim_gold" movement.
    flyDrop(enemy->getPosition(), target, icon, drop.m_nKind == kDropGold);
    PlayUIEffect("sound/diaoluo.wav");
    // Fires at one second, the moment flyDrop's item ends its delay and starts to move.
    scheduleOnce(schedule_selector(BattleScene::onItemDropOver), 1.0f);
}

// Plays a one-shot burst at the enemy, with onOnceAnimMovement as its movement callback. It then
// builds the item, puts the icon on its Layer1 bone, holds it for one second and eases it along a
// Bezier to the target in one second. onDropDone runs at the end. If the item cannot be built,
// only the burst plays and no labels refresh from this drop.
void BattleScene::flyDrop(const engine::CCPoint& from, const engine::CCPoint& to,
                          const std::string& icon, bool gold)
{
    if (engine::extension::CCArmature* burst = battlefx::armature("anim_itemdrop")) {
        burst->setPosition(from);
        burst->getAnimation()->playWithIndex(0, -1, -1, 0);
        burst->getAnimation()->setMovementEventCallFunc(
            this, movementEvent_selector(BattleScene::onOnceAnimMovement));
        addChild(burst, 15);
    }
    engine::extension::CCArmature* item = battlefx::armature("anim_itemdrop_item");
    if (item == nullptr) {
        return;
    }
    item->setPosition(from);
    item->setScale(0.8f);
    if (engine::extension::CCBone* bone = item->getBone("Layer1");
        bone != nullptr && !icon.empty()) {
        engine::extension::CCSpriteDisplayData* display =
            engine::extension::CCSpriteDisplayData::create();
        display->displayName = icon;
        // The new index equals the list's current size, so addDisplay appends and
        // changeDisplayByIndex selects exactly the new picture.
        const int index =
            static_cast<int>(bone->getDisplayManager()->getDecorativeDisplayList()->count());
        bone->addDisplay(display, index);
        bone->changeDisplayByIndex(index, true);
    }
    item->getAnimation()->play(gold ? "anim_gold" : "anim");
    // Every flying item uses tag 17, so several can carry it at once.
    addChild(item, 15, 17);
    engine::ccBezierConfig path;
    path.endPosition = to;
    // CCBezierTo takes absolute control points. Both at (0, 0) bow the path toward the parent's
    // origin instead of drawing a straight line.
    path.controlPoint_1 = engine::CCPoint(0, 0);
    path.controlPoint_2 = engine::CCPoint(0, 0);
    item->runAction(engine::CCSequence::create(
        engine::CCDelayTime::create(1.0f),
        engine::CCEaseSineInOut::create(engine::CCBezierTo::create(1.0f, path)),
        engine::CCCallFuncN::create(this, callfuncN_selector(BattleScene::onDropDone)), nullptr));
}

// Removes the landed item, settles the bars on their targets through UpdateAllProgress and
// rewrites the drop labels, so the counters change as the picture arrives.
void BattleScene::onDropDone(engine::CCNode* node)
{
    if (node != nullptr) {
        node->removeFromParentAndCleanup(true);
    }
    UpdateAllProgress();
    updateDropInfo();
}

void BattleScene::onItemDropOver(float /*dt*/)
{
    PlayUIEffect("sound/daojufeiru.wav");
}
