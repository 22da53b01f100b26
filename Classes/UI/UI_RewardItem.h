#ifndef CLASSES_UI_UI_REWARDITEM_H
#define CLASSES_UI_UI_REWARDITEM_H

#include "Classes/UI/UIBase.h"

namespace engine {
namespace ui {
class ImageView;
class LabelAtlas;
class Layout;
}  // namespace ui
}  // namespace engine

// One reward of a list, told once as a triple (kind, id or amount, count): its picture in a
// frame, the count, and for heroes and hero parts their row of stars. It reacts to nothing.
//
// Made by its holder: `new`, `init()`, then autoreleased and added (deleted when init fails).
class UI_RewardItem : public UIBase {
public:
    // A star row never holds more: the slot of the layout's star and six made by setStar.
    static constexpr int kMaxStars = 7;

    UI_RewardItem();
    ~UI_RewardItem() override;

    bool init() override;

    // Fills the icon for one reward. Called once: a second call would keep the first's stars.
    // An unknown kind, or a row the tables lack, leaves the icon as loaded.
    void setData(int kind, int id, int count);
    // The count; below 1 nothing is written.
    void setNum(int count);
    // The star row: `lit` lit stars of `total`, the layout's star first.
    void setStar(int lit, int total);

    // The picture of a reward counted by amount (gold, energy, gems, moonlight, part points,
    // experience); null for the kinds that name a table row and for unknown kinds.
    static const char* amountPicture(int kind);

    engine::ui::ImageView* starAt(int slot) const
    {
        return slot >= 0 && slot < kMaxStars ? m_aStars[slot] : nullptr;
    }

private:
    bool showHero(int heroId, bool asPart);
    void showItemFrame(int quality);

    engine::ui::ImageView* m_pPicture;
    engine::ui::ImageView* m_pHeroFrame;
    engine::ui::ImageView* m_pItemFrame;
    engine::ui::ImageView* m_pPartMark;
    engine::ui::LabelAtlas* m_pCount;
    engine::ui::Layout* m_pStarRow;
    engine::ui::ImageView* m_aStars[kMaxStars];
};

#endif
