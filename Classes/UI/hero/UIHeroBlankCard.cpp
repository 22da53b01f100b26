#include "Classes/UI/hero/UIHeroBlankCard.h"

#include <string>

#include "Classes/UI/WidgetBinding.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/LabelAtlas.h"

namespace {

const char* const kLayout = "ui/ui_tujian_head.ExportJson";

}  // namespace

UIHeroBlankCard::UIHeroBlankCard() : m_nHeroId(-1) {}

const char* UIHeroBlankCard::getCcsFilePath() const
{
    return kLayout;
}

bool UIHeroBlankCard::init()
{
    if (!UIHeroCardBase::init()) {
        return false;
    }
    // Like the list cards beside it in the handbook, it stands on its centre, where its touch
    // area is.
    ignoreContentAdaptWithSize(false);
    setSize(m_pRootWidget->getSize());
    m_pRootWidget->setPosition(engine::CCPoint(-getSize().width * 0.5f, -getSize().height * 0.5f));
    return true;
}

bool UIHeroBlankCard::initWithAtlasNo(int atlasNo)
{
    engine::ui::LabelAtlas* number = nullptr;
    engine::ui::ImageView* head = nullptr;
    bool bound = BindWidget(m_pRootWidget, kLayout, "num", number);
    bound &= BindWidget(m_pRootWidget, kLayout, "head", head);
    if (!bound) {
        return false;
    }
    number->setStringValue(std::to_string(atlasNo));
    head->setTouchEnabled(true);
    head->addTouchEventListener(this, toucheventselector(UIHeroBlankCard::headTouched));
    return true;
}

// The owner's listener may drop the card (the handbook rebuilds its grid) while the head that
// reports the touch is still in its handler: the card, and the head with it, are held to the end
// of the frame.
void UIHeroBlankCard::headTouched(engine::CCObject* /*sender*/, engine::ui::TouchEventType type)
{
    engine::CCObject* listener = m_touchEventListener.get();
    const engine::ui::SEL_TouchEvent selector = m_pfnTouchEventSelector;
    if (listener == nullptr || selector == nullptr) {
        return;
    }
    retain();
    autorelease();
    (listener->*selector)(this, type);
}
