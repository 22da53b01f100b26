#ifndef CLASSES_UI_UITREASURECARD_H
#define CLASSES_UI_UITREASURECARD_H

#include <vector>

#include "extensions/editor/GUI/Widget.h"

struct _DBC_T_TREASURE;

namespace engine {
namespace ui {
class ImageView;
class Label;
class LabelAtlas;
}  // namespace ui
}  // namespace engine

// The small icon card of an item or a resource: icon, quality frame, an optional name under the
// card, and a count or an owned-over-needed pair. Cards come by the dozen in lists, so the item
// layout is read from its file once and every card is a copy of that tree.
class UITreasureCard : public engine::ui::Widget {
public:
    UITreasureCard();
    ~UITreasureCard() override;

    // Null, with a log line, when the item layout cannot be read.
    static UITreasureCard* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The size of the card's layout: its widget size and its node content size.
    virtual const engine::CCSize& getSize() const;
    const engine::CCSize& getContentSize() const override;

    // Draws the item's row; false (only the id kept) for an id without a row.
    bool initWithData(int treasureId);
    void setTreasureIcon(const char* name, engine::ui::TextureResType type);
    void setTreasureName(const char* text);
    void setTreasureStar(int quality);
    void setCount(int count);
    // The owned count in red while it falls short of the need, then "/" and the need.
    void setNeedAndHaveCount(int need, int have);
    int getTreasureId() const { return m_nTreasureId; }
    // A name shown above the card moves below it unless keepPlace.
    void setNameVisible(bool visible, bool keepPlace);
    void setNameFontSize(int size);
    // 0x00BBGGRR.
    void setNameColor(unsigned int color);
    void setCountVisible(bool visible);
    void setCardTouchEnabled(bool enabled);
    bool isCardTouchEnabled() const;
    // Every touch of the card reaches the listener with the card as sender.
    void addCardTouchEventListener(engine::CCObject* target, engine::ui::SEL_TouchEvent selector);
    const char* getCardName() const;

    // Lets go of the kept item layout; the next card reads the file again.
    static void purgeItemLayout();

private:
    void rootWidgetTouched(engine::CCObject* sender, engine::ui::TouchEventType type);

    engine::ui::Widget* m_pRootWidget;
    engine::ui::ImageView* m_pIcon;
    engine::ui::ImageView* m_pFrame;
    engine::ui::Label* m_pNameLabel;
    engine::ui::LabelAtlas* m_pCountAtlas;
    engine::ui::LabelAtlas* m_pHaveAtlas;
    engine::ui::LabelAtlas* m_pNeedAtlas;
    int m_nNeed;
    int m_nCount;
    int m_nTreasureId;
    engine::CCObject* m_pCardListener;
    engine::ui::SEL_TouchEvent m_pfnCardSelector;
};

class UITreasureCardHelper {
public:
    // A card of the item; for an id without a row the card keeps the layout's look. Null only
    // when the item layout cannot be read.
    static UITreasureCard* createCard(int treasureId);
    static const _DBC_T_TREASURE* getStaticData(int treasureId);
    // The ids of every item, in table order.
    static std::vector<int> getAllTreasureId();
};

#endif
