#ifndef CLASSES_UI_LOGIN_UIINPUTNICKNAMENEXTDLG_H
#define CLASSES_UI_LOGIN_UIINPUTNICKNAMENEXTDLG_H

#include "Classes/UI/UI_MainCCSLayer.h"

namespace engine {
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace engine

// The welcome after the name was accepted: its lines ("Label_1", "Label_2", ...) fade in one
// every half second, the new name with the line that holds it; then the continue button wakes
// and starts the first story.
class UIInputNickNameNextDlg : public UI_MainCCSLayer {
public:
    static constexpr float kLineSeconds = 0.5f;
    static constexpr int kFirstStory = 100001;

    static UIInputNickNameNextDlg* create();

    UIInputNickNameNextDlg();
    ~UIInputNickNameNextDlg() override;

    bool init() override;
    void onEnterAnimationCompleted() override {}

    void showCont(float dt);
    void buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type);
    void removePanel();

private:
    engine::ui::Label* lineLabel(int line);

    engine::ui::Label* m_pNameLabel;
    engine::ui::Button* m_pContinueButton;
    int m_nNextLine;
};

#endif
