#ifndef CLASSES_UI_UITIMERSHOPITEM_H
#define CLASSES_UI_UITIMERSHOPITEM_H

#include "Public/Packets/TownPackets.h"
#include "base/DataTable.h"
#include "extensions/editor/GUI/Layout.h"

namespace engine {
namespace ui {
class Button;
class ImageView;
class Label;
class LabelAtlas;
}  // namespace ui
}  // namespace engine

// The columns of the timed-shop table the cells and the buy popup read.
enum TimerShopColumn {
    kTimerShopKindColumn = 2,
    kTimerShopGoodColumn = 3,
    kTimerShopAmountColumn = 4,
    kTimerShopCurrencyColumn = 5,
    kTimerShopPriceColumn = 6,
    kTimerShopEffectColumn = 11,
};

// What a good of the timed shop is.
enum TimerShopGoodKind {
    kTimerShopHero = 0,
    kTimerShopHeroPart = 1,
    kTimerShopItem = 2,
    kTimerShopMoonlight = 3,
    kTimerShopEnergy = 4,
};

// One good of the timed shop: its picture in its frame, its name, the amount sold, its price and,
// once sold out, the sold-out mark.
class UITimerShopItem : public engine::ui::Layout {
public:
    static const char* const kTemplate;

    static UITimerShopItem* create();

    UITimerShopItem();

    bool init() override;
    // Fills the cell from the good's row; false, the cell left empty, without the row.
    bool initWithData(int id);
    void setSellOut();
    bool isSellOut() const { return m_bSellOut; }
    int getGoodsId() const { return m_nGoodsId; }
    // The name, price picture and price, which the buy popup hides and shows its own way.
    void hidePriceAndName();

private:
    void showHeroFrame(int heroId);
    void showStars(const FIELD* heroRow);
    void showItemFrame(int quality);
    void showIcon(const char* picture, bool heroPicture);

    bool m_bSellOut;
    int m_nGoodsId;
    engine::ui::Label* m_pName;
    engine::ui::ImageView* m_pIcon;
    engine::ui::LabelAtlas* m_pAmount;
    engine::ui::ImageView* m_pCurrency;
    engine::ui::Label* m_pPrice;
    engine::ui::ImageView* m_pSoldOut;
    engine::ui::ImageView* m_pHeroFrame;
    engine::ui::ImageView* m_pItemFrame;
    engine::ui::ImageView* m_pFirstStar;
    engine::ui::Widget* m_pStars;
    engine::ui::Layout* m_pEffect;
};

class UITimerShopItemHelper {
public:
    // A filled cell, or null when the cell cannot be made or the row is missing.
    static UITimerShopItem* createItem(int id);
};

// The buy popup of one good: its cell, name, description, amount and price, a close button and
// a buy button. Buying sends the good's row id and closes the popup; the server's reply tells.
class UITimerBuyItem : public engine::ui::Layout {
public:
    static const char* const kTemplate;
    enum ButtonTag {
        kCloseTag = 0,
        kBuyTag = 1,
    };

    static UITimerBuyItem* create();

    UITimerBuyItem();

    bool init() override;
    bool initWithData(kTimerShopTab tab, int id);
    void buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type);

private:
    void buy();
    void close();

    kTimerShopTab m_eTab;
    int m_nGoodsId;
    engine::ui::Widget* m_pRoot;
    engine::ui::Label* m_pName;
    engine::ui::Layout* m_pIconLayer;
    engine::ui::Label* m_pAmount;
    engine::ui::ImageView* m_pCurrency;
    engine::ui::Label* m_pPrice;
    engine::ui::Label* m_pDescription;
    engine::ui::Button* m_pCloseButton;
    engine::ui::Button* m_pBuyButton;
};

class UITimerBuyItemHelper {
public:
    // A filled popup, or null when it cannot be made or the row is missing.
    static UITimerBuyItem* createBuyItem(kTimerShopTab tab, int id);
};

// The picture of a price's currency (0 gold, 1 gems, 2 part points); null for another.
const char* TimerShopCurrencyPicture(int currency);

#endif
