/*
 * Helpers shared by the bloodline screens, each a free function with no state of its own. Hero
 * lookups go through the game's data center to the player's personal data, and the hero and
 * awakening rows are read through column constants into ints, floats or an AwakeLevel. The drawing
 * helpers rebuild on every call: star clones and the wing carry fixed tags and are removed by
 * those tags before anything new is added, so repeated fills replace rather than stack.
 */
#include "Classes/UI/bloodline/BloodlineSupport.h"

#include <cstdio>

#include "Classes/Game/Game.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Layout.h"

namespace bloodline {

namespace {

// Columns of the awakening table.
const int kAwakeHpGain = 1;
const int kAwakeAttackGain = 2;
const int kAwakeSpeedGain = 3;
const int kAwakeHpCap = 4;
const int kAwakeAttackCap = 5;
const int kAwakeSpeedCap = 6;
const int kAwakeGold = 7;

// Place i sits this far times i to the right of the lit template: place 3 is 75 points over.
const float kStarSpacing = 25;
// Star clones are told from the templates by their tags.
const int kFirstStarCloneTag = 7100;
// Clones take tags 7100 to 7115 and each fill clears exactly these, so a slot count above 16 draws
// only 16 places.
const int kMostStarSlots = 16;

}  // namespace

PersonalBaseData* Base()
{
    DataCenter* center = Game::sharedGame()->GetDataCenter();
    return center != nullptr ? center->getPersonalBaseData() : nullptr;
}

// Returns the address of the entry in the player's hero collection, not a copy, so changes made
// through it change the owned hero.
HeroDynamicData* OwnedHero(const HeroGuid& guid)
{
    PersonalBaseData* base = Base();
    if (base == nullptr) {
        return nullptr;
    }
    auto& heroes = base->getHeroesRef();
    const auto found = heroes.find(guid);
    return found != heroes.end() ? &found->second : nullptr;
}

const FIELD* HeroRow(int heroId)
{
    return reinterpret_cast<const FIELD*>(GetHeroStaticData(heroId));
}

int HeroCell(const FIELD* row, int column)
{
    return TableCellInt(TABLE_HERO, row, column);
}

bool HasBloodline(const HeroDynamicData& hero)
{
    return HeroCell(HeroRow(hero.m_nHeroId), kHeroHasBloodline) != 0;
}

// Both failures give the default AwakeLevel, not existing and all zeros: a level outside int's
// range, such as the one above int's maximum reached with level + 1LL, and a level with no table
// row.
AwakeLevel AwakeLevelOf(int quality, long long level)
{
    AwakeLevel awake;
    if (!FitsInInt(level)) {
        return awake;
    }
    const FIELD* row = GetHeroAwakeCfg(quality, static_cast<int>(level));
    if (row == nullptr) {
        return awake;
    }
    awake.exists = true;
    awake.hpGain = TableCellInt(TABLE_AWAKE, row, kAwakeHpGain);
    awake.attackGain = TableCellInt(TABLE_AWAKE, row, kAwakeAttackGain);
    awake.speedGain = TableCellFloat(TABLE_AWAKE, row, kAwakeSpeedGain);
    awake.hpCap = TableCellInt(TABLE_AWAKE, row, kAwakeHpCap);
    awake.attackCap = TableCellInt(TABLE_AWAKE, row, kAwakeAttackCap);
    awake.speedCap = TableCellFloat(TABLE_AWAKE, row, kAwakeSpeedCap);
    awake.gold = TableCellInt(TABLE_AWAKE, row, kAwakeGold);
    return awake;
}

// The columns from kHeroFirstMaterial hold one material per level: level 0 reads column 33 and
// level 2 reads column 35. The sum is taken in long long, so a huge level gives 0 rather than a
// wrapped column.
int AwakeMaterial(const FIELD* heroRow, int level)
{
    const long long column = static_cast<long long>(kHeroFirstMaterial) + level;
    return FitsInInt(column) ? HeroCell(heroRow, static_cast<int>(column)) : 0;
}

std::string Word(const char* key)
{
    return WordDictory::sharedWordDictory()->GetWordDictoryByKey(key);
}

// Value 120, cap word T and cap 500 give "+120(T500)"; the 128-byte buffer cuts off anything
// longer.
std::string PlusWithCap(int value, const std::string& capWord, int cap)
{
    char text[128];
    std::snprintf(text, sizeof text, "+%d(%s%d)", value, capWord.c_str(), cap);
    return text;
}

// Two decimals for speed: 0.5 and 1.25 give "+0.50(T1.25)".
std::string PlusWithCap(float value, const std::string& capWord, float cap)
{
    char text[128];
    std::snprintf(text, sizeof text, "+%.2f(%s%.2f)", static_cast<double>(value), capWord.c_str(),
                  static_cast<double>(cap));
    return text;
}

void ShowStars(engine::ui::Layout* layer, int stars, int slots, engine::ui::Layout* templates)
{
    for (int i = 0; i < kMostStarSlots; ++i) {
        if (layer->getChildByTag(kFirstStarCloneTag + i) != nullptr) {
            layer->removeChildByTag(kFirstStarCloneTag + i, true);
        }
    }
    engine::ui::Widget* lit = layer->getChildByName("star1");
    engine::ui::Widget* unlit = layer->getChildByName("star1_1");
    // With the layer's own templates, place 0 is the template itself and cloning starts at place
    // 1; borrowed templates are not on this layer, so place 0 needs a clone too.
    int first = 1;
    if ((lit == nullptr || unlit == nullptr) && templates != nullptr) {
        lit = templates->getChildByName("star1");
        unlit = templates->getChildByName("star1_1");
        first = 0;
    }
    if (lit == nullptr || unlit == nullptr) {
        return;
    }
    // For stars 3 and slots 5 with own templates, places 1 and 2 get lit clones and places 3 and 4
    // unlit ones.
    for (int i = first; i < slots && i < kMostStarSlots; ++i) {
        engine::ui::Widget* star = (i < stars ? lit : unlit)->clone();
        if (star == nullptr) {
            continue;
        }
        star->setPosition(lit->getPosition() + engine::CCPoint(kStarSpacing * i, 0));
        layer->addChild(star, lit->getZOrder(), kFirstStarCloneTag + i);
    }
}

void ShowWing(engine::ui::Layout* holder, engine::ui::ImageView* picture, const std::string& name,
              float scale)
{
    // The old wing goes even when the new name is empty, which is how a level with no wing clears
    // it.
    holder->removeNodeByTag(kWingTag);
    if (name.empty()) {
        return;
    }
    engine::extension::CCArmature* wing = engine::extension::CCArmature::create(name.c_str());
    if (wing == nullptr) {
        return;
    }
    wing->setPosition(picture->getPosition());
    wing->setScale(scale);
    holder->addNode(wing, 0, kWingTag);
    wing->getAnimation()->playByIndex(0);
}

// The level follows a literal 0: level 3 gives "anim_wingeff_03" and level 12 gives
// "anim_wingeff_012".
std::string WingName(int level)
{
    char name[32];
    std::snprintf(name, sizeof name, "anim_wingeff_0%d", level);
    return name;
}

// Level 3 gives "anim/anim_wingeff_03.ExportJson".
std::string WingFile(int level)
{
    return "anim/" + WingName(level) + ".ExportJson";
}

}  // namespace bloodline
