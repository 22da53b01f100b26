#ifndef CLASSES_UI_CDKEY_UI_CDKEY_H
#define CLASSES_UI_CDKEY_UI_CDKEY_H

#include "Classes/Game/EventHandler.h"
#include "Classes/UI/ReplyWait.h"
#include "Classes/UI/UI_MainCCSLayer.h"
#include "Public/Packets/TownPackets.h"

namespace engine {
namespace ui {
class Button;
class TextField;
}  // namespace ui
}  // namespace engine

// The gift-code screen: the player types a code and sends it; the server's answer comes as the
// gift-code reward box or a refusal, both shown by the game while the screen stays. One code is
// out at a time: taps while it waits for the answer send nothing, nor does an empty field.
class UI_CDKEY : public UI_MainCCSLayer, public EventHandler {
public:
    enum ButtonTag {
        kBackTag = 0,
        kSendTag = 1,
    };
    // A layout field limited to the old code length takes the longer codes.
    static const int kShortCodeLimit = 10;
    static const int kCodeLimit = 18;

    // The last successful gift-code reply, kept for the reward box: null until the first
    // success, then reused for the rest of the run.
    inline static SCPayCDKeyRet* result = nullptr;

    static UI_CDKEY* create();

    UI_CDKEY();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    int HandlerEvent(EventDefine const& event) override;

    void touchEvent(engine::CCObject* sender, engine::ui::TouchEventType type);

private:
    void sendCode();

    engine::ui::Button* m_pBackButton;
    engine::ui::TextField* m_pCodeField;
    engine::ui::Button* m_pSendButton;
    ReplyWait m_reply;
};

#endif
