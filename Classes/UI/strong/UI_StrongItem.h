#ifndef CLASSES_UI_STRONG_UI_STRONGITEM_H
#define CLASSES_UI_STRONG_UI_STRONGITEM_H

#include "Classes/UI/UIBase.h"

struct _DBC_T_STRONG;

namespace engine {
namespace ui {
class ImageView;
class Label;
class Layout;
}  // namespace ui
}  // namespace engine

// One suggestion of the grow-stronger guide: its icon, text and stars. A tap leads to the feature
// its code names when that feature is open, and says at which level it opens when it is not.
class UI_StrongItem : public UIBase {
public:
    // The guide table's columns.
    static const int kGroupColumn = 1;
    static const int kTextColumn = 3;
    static const int kIconColumn = 4;
    static const int kStarsColumn = 5;
    static const int kCodeColumn = 6;

    static UI_StrongItem* create();

    UI_StrongItem();
    ~UI_StrongItem() override;

    bool init() override;
    void updateUI(const _DBC_T_STRONG* row);
    void setVisible(bool visible) override;
    void touchEvent(engine::CCObject* sender, engine::ui::TouchEventType type);

    const _DBC_T_STRONG* getRow() const { return m_pRow; }
    engine::ui::Layout* getStars() const { return m_pStars; }

    // What a tap on a row of that code does: the refusal tip of a closed feature, or the way to
    // the feature; nothing for a code the guide does not know.
    static void goTo(const char* code);

private:
    engine::ui::ImageView* m_pIcon;
    engine::ui::Label* m_pText;
    engine::ui::Layout* m_pStars;
    const _DBC_T_STRONG* m_pRow;
};

#endif
