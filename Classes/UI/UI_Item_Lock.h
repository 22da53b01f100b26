#ifndef CLASSES_UI_UI_ITEM_LOCK_H
#define CLASSES_UI_UI_ITEM_LOCK_H

#include "Classes/UI/UIBase.h"

namespace engine {
namespace ui {
class ImageView;
class Layout;
}  // namespace ui
}  // namespace engine

// The padlock pictures.
enum LockType {
    LOCK_DEFAULT = 0,    // the layout's own padlock
    LOCK_ALTERNATE = 1,  // the second padlock picture of the shared sheet
};

// The padlock that covers the button of a feature the player has not reached yet. Its owner
// decides when it shows; when the feature opens, the owner removes it or lets it play its
// unlock animation, after which it records the feature as announced and takes itself away.
class UI_Item_Lock : public UIBase {
public:
    UI_Item_Lock();
    ~UI_Item_Lock() override;

    using UIBase::init;
    // The padlock layout with its picture scaled by the factors. False when the widget cannot
    // start or the layout cannot be read.
    virtual bool init(LockType kind, float scaleX, float scaleY);

    // Puts a padlock of that kind and scale, standing for the unlock row, with the tag on the
    // button and greys the button; null, the button unchanged, when the padlock cannot be made.
    static UI_Item_Lock* lockButton(engine::ui::Widget* button, int unlockType, LockType kind,
                                    float scale, int tag);
    static UI_Item_Lock* lockButton(engine::ui::Widget* button, int unlockType, LockType kind,
                                    float scaleX, float scaleY, int tag);

    // The unlock row this padlock stands for.
    void setType(int unlockType) { m_nUnlockType = unlockType; }
    int getType() const { return m_nUnlockType; }
    bool isUnlocking() const { return m_bUnlocking; }

    // Plays the padlock breaking open, once; a second call while it plays is ignored.
    void runUnlockAction();
    // The end of the animation: the button beneath lights up again and the padlock goes.
    void runActionComplement(float elapsed);

private:
    engine::ui::Layout* m_pLock0;
    engine::ui::ImageView* m_pLockImage;
    engine::ui::Layout* m_pLight;
    engine::ui::Layout* m_pChip;
    int m_nUnlockType;
    bool m_bUnlocking;
};

#endif
