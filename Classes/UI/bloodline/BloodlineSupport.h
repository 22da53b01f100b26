#ifndef CLASSES_UI_BLOODLINE_BLOODLINESUPPORT_H
#define CLASSES_UI_BLOODLINE_BLOODLINESUPPORT_H

// What the bloodline screens share: the owned hero they were opened for, the cells of his hero
// row they read, the awakening rows, the "+gain(cap)" texts and the wings and stars they draw.

#include <string>

#include "Public/Packets/HeroDynamicData.h"
#include "Public/Packets/HeroGuid.h"
#include "base/DataTable.h"

class PersonalBaseData;

namespace engine {
namespace ui {
class ImageView;
class Layout;
}  // namespace ui
}  // namespace engine

namespace bloodline {

// Columns of the hero table.
const int kHeroPicture = 3;
const int kHeroHeadPicture = 4;
const int kHeroStars = 11;
const int kHeroStarSlots = 12;
const int kHeroHasBloodline = 32;
const int kHeroFirstMaterial = 33;
const int kHeroQuality = 101;

// The tag of the wing armature on its holder.
const int kWingTag = 9999;

PersonalBaseData* Base();

// The owned hero with that guid, read in place; null when the player no longer owns him.
HeroDynamicData* OwnedHero(const HeroGuid& guid);
// The hero's row of the hero table as cells; null when there is none.
const FIELD* HeroRow(int heroId);
// A whole-number cell of a hero row; 0 without a row.
int HeroCell(const FIELD* row, int column);
bool HasBloodline(const HeroDynamicData& hero);

// One awakening level of a quality: what reaching it adds and the caps of bring-up it sets. A
// level without a row reads as zeros.
struct AwakeLevel {
    bool exists = false;
    int hpGain = 0;
    int attackGain = 0;
    float speedGain = 0;
    int hpCap = 0;
    int attackCap = 0;
    float speedCap = 0;
    int gold = 0;
};
// The level is the server's, widened so that callers may ask for the one next to either end of
// int's range: a level outside it has no row.
AwakeLevel AwakeLevelOf(int quality, long long level);
// The table id of the hero needed to awaken from that level (0 or less: none), read from the
// hero row's material columns; a level that names no column needs none.
int AwakeMaterial(const FIELD* heroRow, int level);

std::string Word(const char* key);
// "+gain(<T>cap)" as the awakening screens write a stat, T the dictionary's awake-plus text.
std::string PlusWithCap(int value, const std::string& capWord, int cap);
std::string PlusWithCap(float value, const std::string& capWord, float cap);

// Fills a star layer: its children "star1" (lit) and "star1_1" (unlit) are the templates of the
// first place; the others of the hero's star slots get clones 25 points apart, lit below the
// star count. A layer without templates takes those of the other layer given, and then gets
// a clone in the first place too. Clones of an earlier fill go first.
void ShowStars(engine::ui::Layout* layer, int stars, int slots,
               engine::ui::Layout* templates = nullptr);

// Puts the wing armature of that name over the picture on the holder, in place of the one there;
// no wing for an empty name.
void ShowWing(engine::ui::Layout* holder, engine::ui::ImageView* picture, const std::string& name,
              float scale);
// The wing armature of an awakening level and its data file.
std::string WingName(int level);
std::string WingFile(int level);

}  // namespace bloodline

#endif
