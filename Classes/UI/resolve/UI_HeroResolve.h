#ifndef CLASSES_UI_RESOLVE_UI_HERORESOLVE_H
#define CLASSES_UI_RESOLVE_UI_HERORESOLVE_H

#include "Classes/Game/EventHandler.h"
#include "Classes/UI/ReplyWait.h"
#include "Classes/UI/UI_MainCCSLayer.h"

namespace engine {
namespace ui {
class ImageView;
class LabelAtlas;
class Layout;
}  // namespace ui
}  // namespace engine

// The decomposition: six slots with the heroes chosen on the picker, the part-points balance,
// and the buttons that decompose them, empty the slots, explain decomposition and open the timed
// shop. The server's result opens the result popup.
//
// A decomposition goes out under the waiting indicator, once: until its result or a refusal
// arrives, the decompose button sends nothing, so the same heroes are never sent twice.
class UI_HeroResolve : public UI_MainCCSLayer, public EventHandler {
public:
    static const int kSlots = 6;
    enum ButtonTag {
        kBackTag = 100,
        kExplainTag,
        kDecomposeTag,
        kTimerShopTag,
        kClearTag,
    };

    static UI_HeroResolve* create();

    UI_HeroResolve();
    ~UI_HeroResolve() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    int HandlerEvent(EventDefine const& event) override;

    // The balance and the slots from the selection.
    void initUI();
    void buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type);

    // The holder of slot c (1 to 6) that carries the chosen hero's card.
    engine::ui::Layout* getCardHolder(int slot) const { return m_pHolders[slot - 1]; }

private:
    void decompose();
    void showBalanceWithResult();
    void openTimerShop();

    engine::ui::Layout* m_pSlots[kSlots];
    engine::ui::Layout* m_pHolders[kSlots];
    engine::ui::ImageView* m_pPlusMarks[kSlots];
    engine::ui::LabelAtlas* m_pBalance;
    ReplyWait m_reply;
    // The balance when the decomposition was asked for. The server may announce the new balance
    // before the result's event is handled, so the result adds its points to this one.
    int m_nBalanceAsked;
};

// The player's part points, which decomposition pays out.
int PartPointsBalance();

#endif
