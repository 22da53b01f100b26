#ifndef CLASSES_UI_BABEL_BABELITEM_H
#define CLASSES_UI_BABEL_BABELITEM_H

#include "engine/base_nodes/CCNode.h"

namespace engine {
namespace ui {
class Widget;
}
}  // namespace engine

// The icon of one entry of the tower's lists (drops, rewards, restraint heroes): its picture,
// its name and its count. The kinds are the tower's own, not the reward kinds of the shop and
// the quests.
class BabelItem : public engine::CCNode {
public:
    enum Kind { kHero = 0, kHeroPart = 1, kTreasure = 2, kGold = 3, kGems = 4 };
    static constexpr int kTagGroup = 0;
    static constexpr int kTagLayout = 1;

    static BabelItem* create(int kind, int id, int count);

    BabelItem();
    virtual bool inititem();

    int getKind() const { return m_nKind; }
    int getId() const { return m_nId; }
    int getCount() const { return m_nCount; }
    // The item layout's root inside the node; null when it could not be read.
    engine::ui::Widget* getItemWidget();

private:
    int m_nKind;
    int m_nId;
    int m_nCount;
    float m_fScale;
};

#endif
