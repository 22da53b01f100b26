#ifndef CLASSES_UI_MIDAS_UI_HANDOFMIDAS_H
#define CLASSES_UI_MIDAS_UI_HANDOFMIDAS_H

#include <deque>

#include "Classes/Game/EventHandler.h"
#include "Classes/UI/ReplyWait.h"
#include "Classes/UI/UIBase.h"
#include "Classes/UI/UI_MainCCSLayer.h"
#include "Classes/data/DataSubject.h"
#include "base/DataTable.h"
#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"

namespace engine {
namespace extension {
class CCArmature;
}
namespace ui {
class Button;
class ImageView;
class Label;
class LabelAtlas;
class Layout;
class ScrollView;
}  // namespace ui
}  // namespace engine

// One gold purchase's result in the list: gems paid, gold received, and the mark of a critical.
class UI_HandOfMidasItem : public UIBase {
public:
    static UI_HandOfMidasItem* create();

    UI_HandOfMidasItem();

    bool init() override;
    void updateData(int gems, int gold, int critical);
    // The row's size; (0, 0) without its layout.
    engine::CCSize getSize() const;
    // Plays the row's "enter" timeline after the delay.
    void startShowActive(float delay);

private:
    void showInitActive(float elapsed);

    engine::ui::Label* m_pGemsLabel;
    engine::ui::Label* m_pGoldLabel;
    engine::ui::ImageView* m_pCriticalMark;
};

// Gold for gems, a number of times a day that the player's VIP level sets. Each purchase costs the
// gems of its rung of the price ladder and gives gold by the player's level and its number; the
// server may double it. A batch buys the following purchases of the same price at once. Results
// are listed one at a time, at least 1.1 s apart, with a gold effect and a tip.
class UI_HandOfMidas : public UI_MainCCSLayer, public EventHandler, public DataObserver {
public:
    // Tag of the gold effect in "layer_anim".
    static const int kGoldEffectTag = 1000;
    // How long each result stays the newest before the next queued one shows.
    static constexpr float kResultInterval = 1.1f;

    struct BuyMoneyData {
        int gems;
        int gold;
        int critical;
    };

    static UI_HandOfMidas* create();

    UI_HandOfMidas();
    ~UI_HandOfMidas() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    int HandlerEvent(EventDefine const& event) override;
    void DataUpdate(DATA_SUBJECT_TYPE type, int code) override;

    void buttonTouch(engine::CCObject* sender, engine::ui::TouchEventType type);
    // The batch confirmation's buttons; 2 buys.
    void getFiveTouch(engine::CCObject* sender, int tag);
    void clearAnimation(engine::extension::CCArmature* armature,
                        engine::extension::MovementEventType type, const char* name);

    int getUsedCount() const { return m_nUsed; }
    int getBatchSize() const { return m_nBatchSize; }
    int getBatchGold() const { return m_nBatchGold; }
    // The batch's gems: its size times the next purchase's price; 0 without a price.
    int getBatchCost() const;
    bool isBusy() const { return m_bBusy; }
    size_t queuedResults() const { return m_queue.size(); }

private:
    void updateData();
    void getUseMaxCount();
    void showLimitReached();
    void setBuyingOpen(bool open);
    void addGetInfo(int gems, int gold, int critical);
    void showBuyMoneyResult(float elapsed);
    void showBatchBox();
    void buy(int purchases);

    engine::ui::Button* m_pBackButton;
    engine::ui::Button* m_pOneButton;
    engine::ui::Button* m_pBatchButton;
    engine::ui::Button* m_pVipButton;
    engine::ui::LabelAtlas* m_pTimesLabel;
    engine::ui::LabelAtlas* m_pPriceLabel;
    engine::ui::LabelAtlas* m_pGoldLabel;
    engine::ui::LabelAtlas* m_pBatchLabel;
    engine::ui::ImageView* m_pCriticalHint;
    engine::ui::Layout* m_pBuyPanel;
    engine::ui::Layout* m_pLimitPanel;
    engine::ui::ScrollView* m_pResults;
    engine::ui::Layout* m_pEffectLayer;
    engine::ui::ImageView* m_pBackground;

    int m_nUsed;
    const FIELD* m_pPriceRow;
    int m_nBatchSize;
    int m_nBatchGold;
    bool m_bBusy;
    std::deque<BuyMoneyData> m_queue;
    // The purchases sent and not yet answered; the buy buttons wait for them.
    ReplyWait m_replies;
};

#endif
