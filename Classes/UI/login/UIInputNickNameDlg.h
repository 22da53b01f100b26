#ifndef CLASSES_UI_LOGIN_UIINPUTNICKNAMEDLG_H
#define CLASSES_UI_LOGIN_UIINPUTNICKNAMEDLG_H

#include <string>

#include "Classes/Game/EventHandler.h"
#include "Classes/UI/UI_MainCCSLayer.h"

namespace engine {
namespace ui {
class Button;
class ImageView;
class TextField;
}  // namespace ui
}  // namespace engine

// The modal dialog in which a new player names the character: a field filled with a random
// name, a dice for another, and a confirm button. The name is checked here (forbidden words,
// length, width) and sent; the server's answer either keeps the dialog open with a tip or
// closes it, after which the welcome dialog follows.
class UIInputNickNameDlg : public UI_MainCCSLayer, public EventHandler {
public:
    static constexpr int kConfirmTag = 2;
    // Names must be longer than this many bytes and shorter than kMaxBytes.
    static constexpr int kMinBytes = 3;
    static constexpr int kMaxBytes = 40;
    // Names must be narrower than this; a multi-byte character counts two.
    static constexpr int kMaxWidth = 17;

    static UIInputNickNameDlg* create();

    UIInputNickNameDlg();
    ~UIInputNickNameDlg() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void randomName();
    void buttonTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    int HandlerEvent(EventDefine const& event) override;
    void removePanel();

    // The dictionary key of the first rule the name breaks, or null when it may be sent.
    static const char* FindNameFault(const std::string& name);
    // The name's width: 1 for every single-byte character, 2 for every multi-byte one.
    static int NameWidth(const std::string& name);
    // The name with every byte that does not belong to a whole, well-formed UTF-8 character
    // left out.
    static std::string WholeCharacters(const std::string& name);

    const std::string& getPlaceHolder() const { return m_strPlaceHolder; }

private:
    void confirm();

    engine::ui::TextField* m_pEntry;
    std::string m_strPlaceHolder;
    engine::ui::Button* m_pRandomButton;
    engine::ui::ImageView* m_pEntryBack;
    engine::ui::Widget* m_pConfirmButton;
};

#endif
