#ifndef CLASSES_UI_LOTTERY_UI_LOTTERY_H
#define CLASSES_UI_LOTTERY_UI_LOTTERY_H

#include <string>

#include "Classes/Game/EventHandler.h"
#include "Classes/UI/ReplyWait.h"
#include "Classes/UI/UI_MainCCSLayer.h"
#include "Public/Packets/CampaignRecords.h"

namespace engine {
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace engine

// The lottery tab's page: a gold draw of one or ten and a gem draw of one or ten, with their
// prices, the free single draws and the countdowns to them (refreshed every second), and a red
// point on a single draw while it is free. A draw is checked here first (room for a hero, the
// price) and then asked of the server under the waiting indicator; its result opens the draw
// animation.
class UI_Lottery : public UI_MainCCSLayer, public EventHandler {
public:
    // The currency of the last draw asked for (eRes_Gold or eRes_Gem); the draw screen reads it.
    inline static eResType s_ResType = eRes_Gold;

    static UI_Lottery* create();

    UI_Lottery();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onEnterAnimationCompleted() override;
    void onQuitAnimationStart() override;
    int HandlerEvent(EventDefine const& event) override;

    void buttonTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void onLotteryButtonTouched(int count, eResType kind);
    void msgBoxEvent(engine::CCObject* sender, int tag);
    // The free offers on the server clock; run on entering and every second after.
    void updateFreeOffers(float elapsed);

    bool goldFree() const { return m_bGoldFree; }
    bool gemFree() const { return m_bGemFree; }
    bool drawOut() const { return m_draw.waiting(); }

private:
    void showGoldOffer();
    void showGemOffer();
    void listenToDrawButtons(bool listen);
    // Whether the player cannot pay for the draw; the refusal is then fired.
    bool refusedForFunds(int count, eResType kind);

    engine::ui::Button* m_pBuyBtn;
    engine::ui::Button* m_pGoldLotto1Btn;
    engine::ui::Button* m_pGoldLotto10Btn;
    engine::ui::Button* m_pGemLotto1Btn;
    engine::ui::Button* m_pGemLotto10Btn;
    engine::ui::Label* m_pGoldFreeTipsLabel;
    engine::ui::Label* m_pGemFreeTipsLabel;
    engine::ui::Label* m_pGold1CostLabel;
    engine::ui::Label* m_pGold10CostLabel;
    engine::ui::Label* m_pGem1CostLabel;
    engine::ui::Label* m_pGem10CostLabel;
    engine::ui::Widget* m_pGold1FreeLayer;
    engine::ui::Widget* m_pGem1FreeLayer;
    engine::ui::Widget* m_pGold1CostLayer;
    engine::ui::Widget* m_pGem1CostLayer;
    bool m_bGoldFree;
    bool m_bGemFree;
    // The one draw out: taps on the draw buttons wait for its result or the indicator's end.
    ReplyWait m_draw;
};

// A countdown as the lottery shows it: hours (past 24 when longer), minutes and seconds.
std::string LotteryCountdown(long long seconds);

#endif
