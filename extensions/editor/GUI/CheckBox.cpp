// Sections: construction; pictures; state and touch; size; press looks; colour and flips;
// cloning.

#include "extensions/editor/GUI/CheckBox.h"

#include "engine/sprite_nodes/CCSprite.h"
#include "engine/touch_dispatcher/CCTouch.h"
#include "extensions/editor/GUI/PictureRenderer.h"

namespace engine {
namespace ui {

namespace {

// Every picture goes in at z order -1, so children added at z order 0 or above draw over all five
// pictures.
const int kRendererZOrder = -1;
const int kRendererTag = -1;

}  // namespace

// Construction ---------------------------------------------------------------------------------

CheckBox::CheckBox() = default;

CheckBox::~CheckBox() = default;

CheckBox* CheckBox::create()
{
    auto* box = new CheckBox();
    return autoreleasedIf(box, box->init());
}

CCObject* CheckBox::createInstance()
{
    return create();
}

extension::ObjectFactory::TInfo CheckBox::Type("CheckBox", &CheckBox::createInstance);

bool CheckBox::init()
{
    if (!Widget::init()) {
        return false;
    }
    // The selected flag starts true, so this call passes the equality check in setSelectedState
    // and really hides the fresh cross sprite. With a false start it would return early and leave
    // the cross shown.
    setSelectedState(false);
    setTouchEnabled(true);
    return true;
}

// The five sprites start without a texture, and the loaders fill them later. All share one z
// order, so they draw in the order added, and the cross lies above the normal and pressed box
// pictures.
void CheckBox::initRenderer()
{
    m_pBackGroundBoxRenderer = CCSprite::create();
    m_pBackGroundSelectedBoxRenderer = CCSprite::create();
    m_pFrontCrossRenderer = CCSprite::create();
    m_pBackGroundBoxDisabledRenderer = CCSprite::create();
    m_pFrontCrossDisabledRenderer = CCSprite::create();
    forEachPicture([this](CCSprite* picture) {
        CCNodeRGBA::addChild(picture, kRendererZOrder, kRendererTag);
    });
}

// Visits the pictures in the order they were added: box, pressed box, cross, disabled box,
// disabled cross.
template <typename Apply>
void CheckBox::forEachPicture(Apply apply)
{
    apply(m_pBackGroundBoxRenderer);
    apply(m_pBackGroundSelectedBoxRenderer);
    apply(m_pFrontCrossRenderer);
    apply(m_pBackGroundBoxDisabledRenderer);
    apply(m_pFrontCrossDisabledRenderer);
}

const char* CheckBox::getDescription() const
{
    return "CheckBox";
}

// Pictures -------------------------------------------------------------------------------------

void CheckBox::loadTextures(const char* backGround, const char* backGroundSelected,
                            const char* cross, const char* backGroundDisabled,
                            const char* frontCrossDisabled, TextureResType type)
{
    loadTextureBackGround(backGround, type);
    loadTextureBackGroundSelected(backGroundSelected, type);
    loadTextureFrontCross(cross, type);
    loadTextureBackGroundDisabled(backGroundDisabled, type);
    loadTextureFrontCrossDisabled(frontCrossDisabled, type);
}

// Stores the name and type only when a picture is really loaded, so that copySpecialProperties can
// load the same pictures again.
void CheckBox::loadPictureInto(CCSprite* sprite, std::string* storedName,
                               TextureResType* storedType, const char* name, TextureResType type)
{
    if (!name || !*name) {
        return;
    }
    *storedName = name;
    *storedType = type;
    // CheckBox has no nine-slice mode, so the flag that ImageView fills from m_bScale9Enabled is
    // always false here.
    loadPicture(sprite, false, name, type, this);
    fitPicture(sprite);
    // The widget's anchor, flips and colour are pushed again after the load. The flip steps set
    // all five sprites, not only this one.
    updateAnchorPoint();
    updateFlippedX();
    updateFlippedY();
    updateRGBAToRenderer(sprite);
}

void CheckBox::loadTextureBackGround(const char* backGround, TextureResType type)
{
    loadPictureInto(m_pBackGroundBoxRenderer, &m_strBackGroundFileName, &m_eBackGroundTexType,
                    backGround, type);
}

void CheckBox::loadTextureBackGroundSelected(const char* backGroundSelected, TextureResType type)
{
    loadPictureInto(m_pBackGroundSelectedBoxRenderer, &m_strBackGroundSelectedFileName,
                    &m_eBackGroundSelectedTexType, backGroundSelected, type);
}

void CheckBox::loadTextureFrontCross(const char* cross, TextureResType type)
{
    loadPictureInto(m_pFrontCrossRenderer, &m_strFrontCrossFileName, &m_eFrontCrossTexType, cross,
                    type);
}

void CheckBox::loadTextureBackGroundDisabled(const char* backGroundDisabled, TextureResType type)
{
    loadPictureInto(m_pBackGroundBoxDisabledRenderer, &m_strBackGroundDisabledFileName,
                    &m_eBackGroundDisabledTexType, backGroundDisabled, type);
}

void CheckBox::loadTextureFrontCrossDisabled(const char* frontCrossDisabled, TextureResType type)
{
    loadPictureInto(m_pFrontCrossDisabledRenderer, &m_strFrontCrossDisabledFileName,
                    &m_eFrontCrossDisabledTexType, frontCrossDisabled, type);
}

CCNode* CheckBox::getVirtualRenderer()
{
    // Always the box sprite, whichever picture the press state is showing.
    return m_pBackGroundBoxRenderer;
}

const CCSize& CheckBox::getContentSize() const
{
    // Read from the box sprite, whose content size follows its texture and not the scale that
    // fitPicture gives it.
    return m_pBackGroundBoxRenderer->getContentSize();
}

// State and touch ------------------------------------------------------------------------------

void CheckBox::setSelectedState(bool selected)
{
    if (selected == m_bIsSelected) {
        return;
    }
    m_bIsSelected = selected;
    // Only the cross's visibility changes here; the press look hooks decide the other pictures.
    m_pFrontCrossRenderer->setVisible(selected);
}

void CheckBox::addEventListenerCheckBox(CCObject* target, SEL_SelectedStateEvent selector)
{
    m_pSelectedStateEventListener = target;
    m_pfnSelectedStateEventSelector = selector;
}

void CheckBox::selectedEvent()
{
    if (m_pSelectedStateEventListener && m_pfnSelectedStateEventSelector) {
        (m_pSelectedStateEventListener->*m_pfnSelectedStateEventSelector)(
            this, CHECKBOX_STATE_EVENT_SELECTED);
    }
}

void CheckBox::unSelectedEvent()
{
    if (m_pSelectedStateEventListener && m_pfnSelectedStateEventSelector) {
        (m_pSelectedStateEventListener->*m_pfnSelectedStateEventSelector)(
            this, CHECKBOX_STATE_EVENT_UNSELECTED);
    }
}

// Only a release on the box is heard: one outside sends no cancel either, so a listener never
// learns of a touch that changed nothing.
void CheckBox::onTouchEnded(CCTouch* touch, CCEvent*)
{
    // Kept in a field and handed to the parent below.
    m_touchEndPos = touch->getLocation();
    if (m_bFocused) {
        // The release event goes out before the toggle, so whatever it triggers still sees the
        // state from before the click.
        releaseUpEvent();
        // A click flips the state and reports the new one. True becomes false and sends
        // CHECKBOX_STATE_EVENT_UNSELECTED; false becomes true and sends
        // CHECKBOX_STATE_EVENT_SELECTED.
        if (m_bIsSelected) {
            setSelectedState(false);
            unSelectedEvent();
        } else {
            setSelectedState(true);
            selectedEvent();
        }
    }
    // Focus is dropped on every release, whether on the box or not.
    setFocused(false);
    if (Widget* parent = getWidgetParent()) {
        // The parent, if any, hears of every release with its end position, even one outside the
        // box.
        parent->checkChildInfo(2, this, m_touchEndPos);
    }
}

// Size -----------------------------------------------------------------------------------------

void CheckBox::setAnchorPoint(const CCPoint& point)
{
    Widget::setAnchorPoint(point);
    // All five pictures take the widget's anchor, so they stay on top of one another.
    forEachPicture([&point](CCSprite* picture) { picture->setAnchorPoint(point); });
}

void CheckBox::onSizeChanged()
{
    Widget::onSizeChanged();
    forEachPicture([this](CCSprite* picture) { fitPicture(picture); });
}

// Example: with adaptation on and a 40×40 box picture, every picture goes back to scale 1 and the
// widget's size becomes 40×40. The other pictures never set the size, so a larger cross keeps its
// own size.
void CheckBox::fitPicture(CCSprite* sprite)
{
    if (m_bIgnoreSize) {
        sprite->setScale(1.0f);
        if (sprite == m_pBackGroundBoxRenderer) {
            m_size = sprite->getContentSize();
        }
        return;
    }
    // With adaptation off, each picture is stretched to the widget's size, whatever its texture
    // size.
    stretchRendererToSize(sprite, m_size);
}

// Press looks ----------------------------------------------------------------------------------

void CheckBox::onPressStateChangedToNormal()
{
    // The plain box shows, with the cross shown exactly when selected.
    m_pBackGroundBoxRenderer->setVisible(true);
    m_pBackGroundSelectedBoxRenderer->setVisible(false);
    m_pBackGroundBoxDisabledRenderer->setVisible(false);
    m_pFrontCrossDisabledRenderer->setVisible(false);
    m_pFrontCrossRenderer->setVisible(m_bIsSelected);
}

void CheckBox::onPressStateChangedToPressed()
{
    // The cross keeps the visibility it had, so a selected box shows its cross over the pressed
    // box.
    m_pBackGroundBoxRenderer->setVisible(false);
    m_pBackGroundSelectedBoxRenderer->setVisible(true);
    m_pBackGroundBoxDisabledRenderer->setVisible(false);
    m_pFrontCrossDisabledRenderer->setVisible(false);
}

void CheckBox::onPressStateChangedToDisabled()
{
    // The normal cross is hidden, and the disabled cross stands in for it while selected.
    m_pBackGroundBoxRenderer->setVisible(false);
    m_pBackGroundSelectedBoxRenderer->setVisible(false);
    m_pBackGroundBoxDisabledRenderer->setVisible(true);
    m_pFrontCrossRenderer->setVisible(false);
    m_pFrontCrossDisabledRenderer->setVisible(m_bIsSelected);
}

// Colour and flips -----------------------------------------------------------------------------

void CheckBox::updateTextureColor()
{
    // Colour, opacity and flips all go to the five pictures alike.
    forEachPicture([this](CCSprite* picture) { updateColorToRenderer(picture); });
}

void CheckBox::updateTextureOpacity()
{
    forEachPicture([this](CCSprite* picture) { updateOpacityToRenderer(picture); });
}

void CheckBox::updateTextureRGBA()
{
    forEachPicture([this](CCSprite* picture) { updateRGBAToRenderer(picture); });
}

void CheckBox::updateFlippedX()
{
    forEachPicture([this](CCSprite* picture) { picture->setFlipX(m_bFlippedX); });
}

void CheckBox::updateFlippedY()
{
    forEachPicture([this](CCSprite* picture) { picture->setFlipY(m_bFlippedY); });
}

// Cloning --------------------------------------------------------------------------------------

Widget* CheckBox::createCloneInstance()
{
    return create();
}

// The listener belongs to whoever made the source and is not copied.
void CheckBox::copySpecialProperties(Widget* model)
{
    // Any other widget type copies nothing.
    auto* source = dynamic_cast<CheckBox*>(model);
    if (!source) {
        return;
    }
    // A source picture that was never loaded has an empty stored name, which the loader skips, so
    // that picture stays empty on the copy.
    loadTextureBackGround(source->m_strBackGroundFileName.c_str(), source->m_eBackGroundTexType);
    loadTextureBackGroundSelected(source->m_strBackGroundSelectedFileName.c_str(),
                                  source->m_eBackGroundSelectedTexType);
    loadTextureFrontCross(source->m_strFrontCrossFileName.c_str(), source->m_eFrontCrossTexType);
    loadTextureBackGroundDisabled(source->m_strBackGroundDisabledFileName.c_str(),
                                  source->m_eBackGroundDisabledTexType);
    loadTextureFrontCrossDisabled(source->m_strFrontCrossDisabledFileName.c_str(),
                                  source->m_eFrontCrossDisabledTexType);
    // The copy starts unselected, so only a selected source changes anything here: the cross
    // shows, and no event is sent.
    setSelectedState(source->m_bIsSelected);
}

}  // namespace ui
}  // namespace engine
