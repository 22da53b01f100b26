#ifndef CLASSES_UI_UI_TIMERSHOP_H
#define CLASSES_UI_UI_TIMERSHOP_H

#include "Classes/UI/UI_MainCCSLayer.h"
#include "Classes/data/DataSubject.h"
#include "Public/Packets/TownPackets.h"

namespace engine {
namespace ui {
class Button;
class ImageView;
class Label;
class LabelAtlas;
}  // namespace ui
}  // namespace engine

// The timed shop: three tabs of six goods that the server picks and renews at fixed hours, the
// advanced and super tabs open from VIP levels. A good opens its buy popup unless sold out; the
// player may also pay gems to renew the current tab at once. Everything shown comes from the
// server's timed-shop data and is drawn again whenever it changes.
class UI_TimerShop : public UI_MainCCSLayer, public DataObserver {
public:
    static const int kGoodsCount = TimerShopItemData::CELLS;
    // The cell of a good is this child of its button.
    static const int kCellTag = 1;
    enum ButtonTag {
        kBackTag = 0,
        kNormalTabTag = 2,
        kAdvancedTabTag = 3,
        kSuperTabTag = 4,
        kRenewTag = 5,
        kGoodsTag = 10,
    };

    static UI_TimerShop* create();

    UI_TimerShop();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onEnterAnimationCompleted() override;
    void DataUpdate(DATA_SUBJECT_TYPE type, int code) override;

    void SetTimerShopTab(kTimerShopTab tab);
    kTimerShopTab getCurrentTab() const { return m_eCurrentTab; }
    void buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type);
    // The renewal box's buttons; 2 renews.
    void confirmFreshTimerShop(engine::CCObject* sender, int tag);

    // The dictionary key of the renewal text for the stored renewal value at that local hour.
    static const char* renewalKey(int renewal, int localHour);

private:
    void UpdateUI();
    void openTab(kTimerShopTab tab, int vipLevelNeeded, const char* closedKey);
    void askRenewal();
    void openGood(engine::ui::Widget* button);

    kTimerShopTab m_eCurrentTab;
    engine::ui::Button* m_pBackButton;
    engine::ui::LabelAtlas* m_pPartPoints;
    engine::ui::Label* m_pRenewalLabel;
    engine::ui::Button* m_apGoods[kGoodsCount];
    engine::ui::Button* m_apTabs[TimerShopItemData::TABS];
    engine::ui::ImageView* m_apTabTitles[TimerShopItemData::TABS];
    engine::ui::Button* m_pRenewButton;
};

#endif
