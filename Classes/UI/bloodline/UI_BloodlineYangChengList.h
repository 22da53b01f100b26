#ifndef CLASSES_UI_BLOODLINE_UI_BLOODLINEYANGCHENGLIST_H
#define CLASSES_UI_BLOODLINE_UI_BLOODLINEYANGCHENGLIST_H

#include "Classes/UI/UI_MainCCSLayer.h"

namespace engine {
namespace ui {
class LabelAtlas;
class ScrollView;
}  // namespace ui
}  // namespace engine

// The item picker of bring-up: the bring-up materials held and not yet all in slots, five a
// row; a tap puts the item in the slot the bring-up screen opened the picker for.
class UI_BloodlineYangChengList : public UI_MainCCSLayer {
public:
    static const int kColumns = 5;
    static const int kRowHeight = 120;

    static UI_BloodlineYangChengList* create();

    UI_BloodlineYangChengList();

    bool init() override;
    void onEnterAnimationCompleted() override;

    void initList();
    void buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type);
    void selectEvent(engine::CCObject* sender, engine::ui::TouchEventType type);

    engine::ui::ScrollView* getList() const { return m_pList; }

private:
    engine::ui::LabelAtlas* m_pCount;
    engine::ui::ScrollView* m_pList;
};

#endif
