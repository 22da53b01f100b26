/*
 * Shows one picture through one renderer, which is either a plain sprite or a nine-slice sprite.
 * loadTexture keeps the file name and type, so setScale9Enabled can drop the renderer, build the
 * other kind and load the same picture into it. Fitting has three cases. With content adaptation
 * on and a plain sprite, the widget takes the picture's size. Otherwise the renderer is stretched
 * to the widget's size, or given it as a preferred size. Nine-slice mode forces adaptation off,
 * and m_bPrevIgnoreSize keeps the earlier choice for later.
 */
#include "extensions/editor/GUI/ImageView.h"

#include "extensions/editor/GUI/PictureRenderer.h"

namespace engine {
namespace ui {

namespace {

const int kRendererZOrder = -1;
const int kRendererTag = -1;

}  // namespace

ImageView::ImageView() = default;

ImageView::~ImageView() = default;

ImageView* ImageView::create()
{
    auto* view = new ImageView();
    return autoreleasedIf(view, view->init());
}

CCObject* ImageView::createInstance()
{
    return create();
}

extension::ObjectFactory::TInfo ImageView::Type("ImageView", &ImageView::createInstance);

void ImageView::initRenderer()
{
    m_pImageRenderer = createPictureRenderer(false);
    CCNodeRGBA::addChild(m_pImageRenderer, kRendererZOrder, kRendererTag);
}

void ImageView::loadTexture(const char* fileName, TextureResType type)
{
    // Returns before anything is stored.
    if (!fileName || !*fileName) {
        return;
    }
    m_strTextureFile = fileName;
    m_eImageTexType = type;
    loadPicture(m_pImageRenderer, m_bScale9Enabled, fileName, type, this);
    setPictureCapInsets(m_pImageRenderer, m_bScale9Enabled, m_capInsets);
    // Taken before the fit, so it is the picture's own size whatever scale the fit then gives.
    m_imageTextureSize = m_pImageRenderer->getContentSize();
    imageTextureScaleChangedWithSize();
    updateAnchorPoint();
    updateFlippedX();
    updateFlippedY();
    updateRGBAToRenderer(m_pImageRenderer);
}

void ImageView::setScale9Enabled(bool able)
{
    if (able == m_bScale9Enabled) {
        return;
    }
    m_bScale9Enabled = able;
    CCNodeRGBA::removeChild(m_pImageRenderer, true);
    m_pImageRenderer = createPictureRenderer(able);
    // Copied first, so the text handed to loadTexture does not point into the member that
    // loadTexture assigns.
    const std::string fileName = m_strTextureFile;
    loadTexture(fileName.c_str(), m_eImageTexType);
    // Added even when no picture was ever loaded, so a renderer is always in place.
    CCNodeRGBA::addChild(m_pImageRenderer, kRendererZOrder, kRendererTag);
    if (able) {
        // Forcing adaptation off writes false into m_bPrevIgnoreSize, so the choice from before is
        // put back after the call.
        const bool ignoreBefore = m_bIgnoreSize;
        ignoreContentAdaptWithSize(false);
        m_bPrevIgnoreSize = ignoreBefore;
    } else {
        // The mode is already off here, so a true value is no longer refused.
        ignoreContentAdaptWithSize(m_bPrevIgnoreSize);
    }
    setCapInsets(m_capInsets);
}

void ImageView::setCapInsets(const CCRect& capInsets)
{
    m_capInsets = capInsets;
    setPictureCapInsets(m_pImageRenderer, m_bScale9Enabled, capInsets);
}

void ImageView::ignoreContentAdaptWithSize(bool ignore)
{
    if (m_bScale9Enabled && ignore) {
        return;
    }
    Widget::ignoreContentAdaptWithSize(ignore);
    m_bPrevIgnoreSize = ignore;
}

void ImageView::setAnchorPoint(const CCPoint& point)
{
    Widget::setAnchorPoint(point);
    m_pImageRenderer->setAnchorPoint(point);
}

const char* ImageView::getDescription() const
{
    return "ImageView";
}

void ImageView::onSizeChanged()
{
    Widget::onSizeChanged();
    imageTextureScaleChangedWithSize();
}

void ImageView::imageTextureScaleChangedWithSize()
{
    // With adaptation and nine-slice both on (as inside setScale9Enabled before adaptation is
    // forced off), nothing changes.
    if (m_bIgnoreSize) {
        if (!m_bScale9Enabled) {
            m_pImageRenderer->setScale(1.0f);
            m_size = m_imageTextureSize;
        }
    } else if (m_bScale9Enabled) {
        setPicturePreferredSize(m_pImageRenderer, true, m_size);
    } else {
        stretchRendererToSize(m_pImageRenderer, m_size);
    }
}

void ImageView::updateTextureColor()
{
    updateColorToRenderer(m_pImageRenderer);
}

void ImageView::updateTextureOpacity()
{
    updateOpacityToRenderer(m_pImageRenderer);
}

void ImageView::updateTextureRGBA()
{
    updateRGBAToRenderer(m_pImageRenderer);
}

void ImageView::updateFlippedX()
{
    flipPictureX(m_pImageRenderer, m_bScale9Enabled, m_bFlippedX);
}

void ImageView::updateFlippedY()
{
    flipPictureY(m_pImageRenderer, m_bScale9Enabled, m_bFlippedY);
}

Widget* ImageView::createCloneInstance()
{
    return create();
}

void ImageView::copySpecialProperties(Widget* model)
{
    auto* source = dynamic_cast<ImageView*>(model);
    if (!source) {
        return;
    }
    // Copied first, because setScale9Enabled returns at once when the mode is unchanged and leaves
    // this value as copied.
    m_bPrevIgnoreSize = source->m_bPrevIgnoreSize;
    setScale9Enabled(source->m_bScale9Enabled);
    loadTexture(source->m_strTextureFile.c_str(), source->m_eImageTexType);
    setCapInsets(source->m_capInsets);
}

}  // namespace ui
}  // namespace engine
