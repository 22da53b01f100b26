#ifndef CLASSES_UI_UI_HEROPARTCOMPOUND_H
#define CLASSES_UI_UI_HEROPARTCOMPOUND_H

#include "Classes/Game/EventHandler.h"
#include "Classes/UI/DropStages.h"
#include "Classes/UI/UI_MainCCSLayer.h"
#include "Classes/data/DataSubject.h"

union FIELD;

namespace engine {
namespace ui {
class Button;
class ImageView;
class Label;
class LabelAtlas;
}  // namespace ui
}  // namespace engine

// One kind of hero part: its card, name, description and gold cost, a counter of hero-part
// points to spend in place of missing parts, the compound button, and up to three stages that
// drop the part, each a jump to the stage screens. A compound the screen asked for shows the new
// hero with the reveal, made here on the screen; the bars come back when the reveal closes.
class UI_HeroPartCompound : public UI_MainCCSLayer, public DataObserver, public EventHandler {
public:
    // The part kind shown, named by whoever pushes the screen.
    inline static int selectHeroPartID = -1;
    // The reveal's z-order over the screen.
    static constexpr int kRevealZOrder = 1000;

    static UI_HeroPartCompound* create();

    UI_HeroPartCompound();
    ~UI_HeroPartCompound() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void DataUpdate(DATA_SUBJECT_TYPE subject, int code) override;
    int HandlerEvent(EventDefine const& event) override;

    void UpdateUI();
    void getCopyScenesByDropItemId(int itemId);
    void buttonBackTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonCompound(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type);
    void copySceneButtonTouched(engine::CCObject* sender, engine::ui::TouchEventType type);

    int getPointsToUse() const { return m_nPointsToUse; }
    int getMaxPoints() const { return m_nMaxPoints; }
    const DropStageList& getStages() const { return m_aStages; }
    bool isCompoundOut() const { return m_bCompoundOut; }

private:
    bool bindWidgets();
    void fillStageSlots();
    void showReveal();
    int ownedParts() const;
    // Whether the event is the server's refusal of a compound: an operation's answer that is not
    // done, or an error reply of any code, which names no request and so answers the one out.
    static bool refusesCompound(EventDefine const& event);

    engine::ui::Widget* m_pHeadImg;
    engine::ui::Label* m_pName;
    engine::ui::Label* m_pCont;
    engine::ui::Button* m_pCompound;
    engine::ui::LabelAtlas* m_pNeedMoney;
    engine::ui::ImageView* m_pTitleImg;
    DropStageList m_aStages;
    const FIELD* m_pPartRow;
    const FIELD* m_pHeroRow;
    engine::ui::LabelAtlas* m_pPoints;
    engine::ui::Label* m_pPointsToUseLabel;
    engine::ui::Button* m_pLessButton;
    engine::ui::Button* m_pMoreButton;
    int m_nPointsToUse;
    int m_nMinPoints;
    int m_nMaxPoints;
    // A compound asked for and not answered yet: only its answer brings the reveal.
    bool m_bCompoundOut;
    // The parts of the kind owned when the compound was asked for.
    int m_nPartsAtAsking;
};

#endif
