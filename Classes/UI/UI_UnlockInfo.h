#ifndef CLASSES_UI_UI_UNLOCKINFO_H
#define CLASSES_UI_UI_UNLOCKINFO_H

#include "Classes/UI/UI_MainCCSLayer.h"
#include "base/DataTable.h"

namespace engine {
namespace ui {
class ImageView;
class Label;
}  // namespace ui
}  // namespace engine

// The popup that congratulates the player on a new level, shows the feature that has just
// opened and previews the next one. A tap anywhere closes it; leaving records the feature as
// announced and asks the hub to look for further openings.
class UI_UnlockInfo : public UI_MainCCSLayer {
public:
    // The unlock row to announce; whoever opens the popup sets it first.
    inline static int UnlockId = 0;
    // Pictures are fitted to a square of this side.
    static constexpr float kPictureSide = 110.0f;

    static UI_UnlockInfo* create();

    UI_UnlockInfo();
    ~UI_UnlockInfo() override;

    bool init() override;
    void onExit() override;

    void buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type);

    // The scale that fits a picture of that size to the square: shrinks what is larger on
    // either side, enlarges what is smaller on both until both sides reach it.
    static float fitScale(const engine::CCSize& size);

private:
    void showFeature(const FIELD* row, engine::ui::Label* name, engine::ui::ImageView* picture);
    void showPreview(int nextId);

    engine::ui::Label* m_pSay1;
    engine::ui::Label* m_pSay2;
    engine::ui::Label* m_pSay33;
    engine::ui::Label* m_pSay3;
    engine::ui::ImageView* m_pPic1;
    engine::ui::ImageView* m_pPic2;
};

#endif
