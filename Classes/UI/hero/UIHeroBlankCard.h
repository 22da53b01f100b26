#ifndef CLASSES_UI_HERO_UIHEROBLANKCARD_H
#define CLASSES_UI_HERO_UIHEROBLANKCARD_H

#include "Classes/UI/hero/UIHeroCardBase.h"

// The handbook's card of a hero never owned: a head and the handbook number. Its taps reach the
// widget's own listener (`Widget::addTouchEventListener`) with the card as the sender, every
// touch event as the head reports it.
class UIHeroBlankCard : public UIHeroCardBase {
public:
    UIHeroBlankCard();

    bool init() override;
    // False when the layout lacks the number or the head.
    bool initWithAtlasNo(int atlasNo);

    // The head's touch listener; public so that tests and owners can drive it.
    void headTouched(engine::CCObject* sender, engine::ui::TouchEventType type);

    // The hero table id, set by the owner.
    int m_nHeroId;

protected:
    const char* getCcsFilePath() const override;
    bool assignCcsMemberVariable() override { return true; }
};

#endif
