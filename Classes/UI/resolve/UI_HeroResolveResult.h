#ifndef CLASSES_UI_RESOLVE_UI_HERORESOLVERESULT_H
#define CLASSES_UI_RESOLVE_UI_HERORESOLVERESULT_H

#include "Classes/UI/UI_MainCCSLayer.h"
#include "Public/Packets/HeroPackets.h"

namespace engine {
namespace ui {
class Button;
class Label;
class LabelAtlas;
}  // namespace ui
}  // namespace engine

// What a decomposition yielded: the part points and gold gained, then the heroes and items of the
// result revealed one card every 0.2 s, heroes first. It closes on a tap once every card shows.
class UI_HeroResolveResult : public UI_MainCCSLayer {
public:
    static constexpr float kRevealInterval = 0.2f;
    static const int kColumns = 5;
    static constexpr float kCardStep = 113;

    // The last result, which the decomposition reply fills before its event.
    inline static SCHeroSplitResult s_Result;

    static UI_HeroResolveResult* create();

    UI_HeroResolveResult();
    ~UI_HeroResolveResult() override;

    bool init() override;
    void initUI();
    void showNext(float dt);
    void buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type);

    // Where all reward cards hang, card i under tag i.
    engine::ui::Widget* getCardAnchor() const;
    int getCardCount() const { return m_nTotal; }
    int getShownCount() const { return m_nShown; }
    bool isFinished() const { return m_bFinished; }

private:
    void addCard(engine::ui::Widget* card);

    engine::ui::Button* m_pBack;
    engine::ui::LabelAtlas* m_pPoints;
    engine::ui::LabelAtlas* m_pGold;
    engine::ui::Label* m_pCardAnchor;
    int m_nTotal;
    int m_nShown;
    bool m_bFinished;
};

#endif
