#ifndef CLASSES_UI_UI_BATTLEPRIZE_H
#define CLASSES_UI_UI_BATTLEPRIZE_H

#include <string>

#include "Classes/UI/UI_MainCCSLayer.h"

struct CopyScene_Result_By_Server;

namespace engine {
namespace ui {
class ImageView;
class Layout;
class ListView;
}  // namespace ui
}  // namespace engine

// The prizes of a won stage beyond its ordinary gains: two prize boxes opening one after the
// other with the picture of what each holds, then a luck panel with the player's name, the active
// team's leader with its luck and the lucky drop. A touch then gives way to the result screen.
// Nothing of the game opens it by itself; it is reached by its panel id.
class UI_BattlePrize : public UI_MainCCSLayer {
public:
    static UI_BattlePrize* create();

    UI_BattlePrize();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onEnterAnimationCompleted() override;

    void buttonTouched(engine::CCObject* sender, engine::ui::TouchEventType type);

    // The picture of a drop; "" for none.
    static std::string getDropItemResImage(int kind, int id);

private:
    void onTimerToShowBox2(float elapsed);
    void onTimerToPlayEnter2Animation(float elapsed);
    void onTimerToPlayGoAnimation(float elapsed);
    void showBox(engine::ui::ImageView* place, int prize);
    void AddGiftInBox(engine::ui::Widget* box, int kind, int id);
    void showLuckGift();

    engine::ui::ImageView* m_pBox1;
    engine::ui::ImageView* m_pBox2;
    engine::ui::Layout* m_pGoLayer;
    engine::ui::ListView* m_pList;
    engine::ui::Layout* m_pLuckPlace;
    const CopyScene_Result_By_Server* m_pResult;
};

#endif
