#ifndef EXTENSIONS_EDITOR_GUI_CHECKBOX_H
#define EXTENSIONS_EDITOR_GUI_CHECKBOX_H

#include <string>

#include "extensions/editor/GUI/Widget.h"
#include "extensions/editor/Reader/ObjectFactory.h"

namespace engine {

class CCSprite;

namespace ui {

enum CheckBoxEventType {
    // A click selected the box.
    CHECKBOX_STATE_EVENT_SELECTED = 0,
    // A click cleared it.
    CHECKBOX_STATE_EVENT_UNSELECTED = 1,
};

typedef void (CCObject::*SEL_SelectedStateEvent)(CCObject* sender, CheckBoxEventType type);
#define checkboxselectedeventselector(_SELECTOR) \
    static_cast<engine::ui::SEL_SelectedStateEvent>(&_SELECTOR)

// A two-state toggle drawn from five pictures: the box, the box while pressed, the cross, and the
// box and cross while disabled. A click toggles it and tells one listener the new state; a
// release outside the box changes nothing and reports nothing.
class CheckBox : public Widget {
public:
    CheckBox();
    ~CheckBox() override;

    static CheckBox* create();
    // The creator the class registry calls for the name "CheckBox".
    static CCObject* createInstance();
    static extension::ObjectFactory::TInfo Type;
    // A new box is unselected and takes touches.
    bool init() override;

    // The five loaders in order, with one type. A null or empty name leaves that picture as it is.
    void loadTextures(const char* backGround, const char* backGroundSelected, const char* cross,
                      const char* backGroundDisabled, const char* frontCrossDisabled,
                      TextureResType type = UI_TEX_TYPE_LOCAL);
    void loadTextureBackGround(const char* backGround, TextureResType type = UI_TEX_TYPE_LOCAL);
    void loadTextureBackGroundSelected(const char* backGroundSelected,
                                       TextureResType type = UI_TEX_TYPE_LOCAL);
    void loadTextureFrontCross(const char* cross, TextureResType type = UI_TEX_TYPE_LOCAL);
    void loadTextureBackGroundDisabled(const char* backGroundDisabled,
                                       TextureResType type = UI_TEX_TYPE_LOCAL);
    void loadTextureFrontCrossDisabled(const char* frontCrossDisabled,
                                       TextureResType type = UI_TEX_TYPE_LOCAL);

    // Shows the cross exactly when selected; code that sets the state hears no event.
    void setSelectedState(bool selected);
    bool getSelectedState() const { return m_bIsSelected; }

    // Replaces the one listener; it is called only when both target and selector are set.
    void addEventListenerCheckBox(CCObject* target, SEL_SelectedStateEvent selector);

    void setAnchorPoint(const CCPoint& point) override;
    // The box picture's size.
    const CCSize& getContentSize() const override;
    CCNode* getVirtualRenderer() override;
    const char* getDescription() const override;
    // Released while the finger is still on the box: a click, which toggles it.
    void onTouchEnded(CCTouch* touch, CCEvent* event) override;

    CCSprite* getBackGroundRenderer() const { return m_pBackGroundBoxRenderer; }
    CCSprite* getBackGroundSelectedRenderer() const { return m_pBackGroundSelectedBoxRenderer; }
    CCSprite* getFrontCrossRenderer() const { return m_pFrontCrossRenderer; }
    CCSprite* getBackGroundDisabledRenderer() const { return m_pBackGroundBoxDisabledRenderer; }
    CCSprite* getFrontCrossDisabledRenderer() const { return m_pFrontCrossDisabledRenderer; }

protected:
    void onSizeChanged() override;
    void initRenderer() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void updateTextureColor() override;
    void updateTextureOpacity() override;
    void updateTextureRGBA() override;
    void updateFlippedX() override;
    void updateFlippedY() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    // Loads one picture into its sprite, fits it and gives it the widget's anchor, flips and
    // colour.
    void loadPictureInto(CCSprite* sprite, std::string* storedName, TextureResType* storedType,
                         const char* name, TextureResType type);
    // Scales one picture to the effective size; the box picture also gives the size while
    // content adaptation is on.
    void fitPicture(CCSprite* sprite);
    template <typename Apply>
    void forEachPicture(Apply apply);
    void selectedEvent();
    void unSelectedEvent();

    CCSprite* m_pBackGroundBoxRenderer = nullptr;
    CCSprite* m_pBackGroundSelectedBoxRenderer = nullptr;
    CCSprite* m_pFrontCrossRenderer = nullptr;
    CCSprite* m_pBackGroundBoxDisabledRenderer = nullptr;
    CCSprite* m_pFrontCrossDisabledRenderer = nullptr;
    bool m_bIsSelected = true;
    CCObject* m_pSelectedStateEventListener = nullptr;
    SEL_SelectedStateEvent m_pfnSelectedStateEventSelector = nullptr;
    TextureResType m_eBackGroundTexType = UI_TEX_TYPE_LOCAL;
    TextureResType m_eBackGroundSelectedTexType = UI_TEX_TYPE_LOCAL;
    TextureResType m_eFrontCrossTexType = UI_TEX_TYPE_LOCAL;
    TextureResType m_eBackGroundDisabledTexType = UI_TEX_TYPE_LOCAL;
    TextureResType m_eFrontCrossDisabledTexType = UI_TEX_TYPE_LOCAL;
    std::string m_strBackGroundFileName;
    std::string m_strBackGroundSelectedFileName;
    std::string m_strFrontCrossFileName;
    std::string m_strBackGroundDisabledFileName;
    std::string m_strFrontCrossDisabledFileName;
};

}  // namespace ui
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_GUI_CHECKBOX_H
