#ifndef CLASSES_UI_UI_ITEMSYNTHESIZE_H
#define CLASSES_UI_UI_ITEMSYNTHESIZE_H

#include <vector>

#include "Classes/Game/EventHandler.h"
#include "Classes/UI/DropStages.h"
#include "Classes/UI/ReplyWait.h"
#include "Classes/UI/UI_MainCCSLayer.h"

union FIELD;

namespace engine {
namespace ui {
class ImageView;
class Layout;
}  // namespace ui
}  // namespace engine

// One item: for an item made from a material, the material with the counts owned and needed, the
// gold cost and the synthesise button; for a drop-only item, up to three stages that drop it,
// each a jump to the stage screens. Tapping the material walks down to it in the same screen, and
// a row of up to three breadcrumbs leads back up the chain.
class UI_ItemSynthesize : public UI_MainCCSLayer, public EventHandler {
public:
    static constexpr int kBreadcrumbs = 3;
    // The tag of the first stage slot; the others follow.
    static constexpr int kFirstStageTag = 20141217;

    // The item to open, named by whoever pushes the screen.
    inline static int s_nTargetItem = -1;

    static UI_ItemSynthesize* create();

    UI_ItemSynthesize();
    ~UI_ItemSynthesize() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    int HandlerEvent(EventDefine const& event) override;

    // Binds the breadcrumbs (tagged 0 to 2) and the arrows; false when one is missing.
    bool assignCCSMemberVariable();
    void UpdateUI();
    void getCopyScenesByDropItemId(int itemId);
    void buttonBackTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonSynthesizeTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void onPressedSrcItem(engine::CCObject* card, engine::ui::TouchEventType type);
    void onPressedTargetItemInList(engine::CCObject* card, engine::ui::TouchEventType type);
    void copySceneButtonTouched(engine::CCObject* sender, engine::ui::TouchEventType type);

    const std::vector<int>& getChain() const { return m_vChain; }
    const DropStageList& getStages() const { return m_aStages; }
    engine::ui::Widget* getItemPanel() const { return m_pItemPanel; }
    engine::ui::Widget* getDropPanel() const { return m_pDropPanel; }
    engine::ui::Widget* getBreadcrumb(int k) const { return m_arrItemBgInList[k]; }
    engine::ui::Widget* getArrow(int k) const { return m_arrArrow[k]; }

private:
    bool bindPanels();
    void showBreadcrumbs();
    void showDropOnly(int item);
    void showSynthesis(int item, const FIELD* row);
    void showCurrent(engine::ui::Widget* panel, const char* description, int item);

    engine::ui::ImageView* m_pTitleImg;
    engine::ui::Widget* m_arrItemBgInList[kBreadcrumbs];
    engine::ui::Widget* m_arrArrow[kBreadcrumbs - 1];
    engine::ui::Widget* m_pItemPanel;
    engine::ui::Widget* m_pDropPanel;
    std::vector<int> m_vChain;
    DropStageList m_aStages;
    // A synthesis sent and not answered: the materials are not used twice.
    ReplyWait m_synthesis;
};

#endif
