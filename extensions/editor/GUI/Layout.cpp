// Sections: construction; clipping; background; arranging; widget children; node life.

#include "extensions/editor/GUI/Layout.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "engine/CCDirector.h"
#include "engine/draw_nodes/CCDrawNode.h"
#include "engine/draw_nodes/CCDrawingPrimitives.h"
#include "engine/layers_scenes_transitions_nodes/CCLayer.h"
#include "engine/math/kmGL.h"
#include "engine/misc_nodes/CCStencilState.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "engine/textures/CCTextureOpacity.h"
#include "extensions/editor/GUI/PictureRenderer.h"
#include "extensions/editor/GUI/UIHelper.h"

namespace engine {
namespace ui {

namespace {

const int kBackGroundImageZOrder = -1;
const int kBackGroundColorZOrder = -2;
const int kBackGroundTag = -1;

// Shared by every layout and read while drawing only: the depth of the surface's stencil buffer
// (read once, at the first clipped frame, when a context is sure to be current) and the bit of
// the clipping layout being drawn (-1 when none is). Each nested clipping layout takes the next
// bit; one nested deeper than the buffer has bits draws without clipping.
GLint s_layoutStencilBits = -1;
GLint s_layoutStencilLevel = -1;

ccColor4B withOpacity(const ccColor3B& color, unsigned char opacity)
{
    return ccc4(color.r, color.g, color.b, opacity);
}

template <typename Visit>
void forEachChildWidget(CCArray* widgets, Visit visit)
{
    for (unsigned int i = 0; widgets && i < widgets->count(); ++i) {
        visit(static_cast<Widget*>(widgets->objectAtIndex(i)));
    }
}

}  // namespace

// Construction ---------------------------------------------------------------------------------

Layout::Layout()
{
    m_nWidgetType = WIDGET_TYPE_CONTAINER;
}

Layout::~Layout()
{
    releaseIfSet(m_pClippingStencil);
    releaseIfSet(m_pCheckedTexture);
}

Layout* Layout::create()
{
    auto* layout = new Layout();
    return autoreleasedIf(layout, layout->init());
}

CCObject* Layout::createInstance()
{
    return create();
}

extension::ObjectFactory::TInfo Layout::Type("Layout", &Layout::createInstance);

bool Layout::init()
{
    if (!Widget::init()) {
        return false;
    }
    ignoreContentAdaptWithSize(false);
    setSize(CCSizeZero);
    setAnchorPoint(CCPointZero);
    return true;
}

const char* Layout::getDescription() const
{
    return "Layout";
}

// Clipping -------------------------------------------------------------------------------------

void Layout::setClippingEnabled(bool enabled)
{
    if (enabled == m_bClippingEnabled) {
        return;
    }
    m_bClippingEnabled = enabled;
    if (enabled) {
        assignRetained(m_pClippingStencil, CCDrawNode::create());
        if (m_pClippingStencil && m_bRunning) {
            m_pClippingStencil->onEnter();
        }
        drawStencilShape();
    } else if (m_pClippingStencil) {
        if (m_bRunning) {
            m_pClippingStencil->onExit();
        }
        releaseIfSet(m_pClippingStencil);
        m_pClippingStencil = nullptr;
    }
}

void Layout::drawStencilShape()
{
    if (!m_pClippingStencil) {
        return;
    }
    m_pClippingStencil->clear();
    // The draw node feathers a filled polygon half a point beyond its outline, and the stencil
    // takes the feathered band as well: a rectangle drawn half a point inside covers exactly the
    // layout's own rectangle, the one its hit test uses.
    const float fringe = 0.5f;
    const CCPoint corners[] = {
        CCPoint(fringe, fringe),
        CCPoint(m_size.width - fringe, fringe),
        CCPoint(m_size.width - fringe, m_size.height - fringe),
        CCPoint(fringe, m_size.height - fringe),
    };
    m_pClippingStencil->drawPolygon(corners, 4, ccc4f(0, 1, 0, 1), 0, ccc4f(0, 0, 0, 0));
}

bool Layout::hitTest(const CCPoint& worldPoint)
{
    const CCPoint local = convertToNodeSpace(worldPoint);
    return CCRect(0, 0, m_size.width, m_size.height).containsPoint(local);
}

void Layout::visit()
{
    if (!m_bEnabled) {
        return;
    }
    CCLayerColor* covered =
        m_bVisible && backGroundColorIsCovered() ? getBackGroundColorRenderer() : nullptr;
    if (covered) {
        covered->setVisible(false);
    }
    visitWithBackGround();
    if (covered) {
        covered->setVisible(true);
    }
}

void Layout::visitWithBackGround()
{
    if (!m_bClippingEnabled) {
        CCNodeRGBA::visit();
        return;
    }
    if (s_layoutStencilBits < 0) {
        glGetIntegerv(GL_STENCIL_BITS, &s_layoutStencilBits);
    }
    if (!m_pClippingStencil || !m_pClippingStencil->isVisible() || s_layoutStencilBits < 1 ||
        s_layoutStencilLevel + 1 == s_layoutStencilBits) {
        CCNodeRGBA::visit();
        return;
    }
    if (!m_bVisible) {
        return;
    }
    ++s_layoutStencilLevel;
    visitClipped();
    --s_layoutStencilLevel;
}

void Layout::visitClipped()
{
    const GLint mask = 1 << s_layoutStencilLevel;
    const GLint innerMask = mask | (mask - 1);

    CCStencilState saved;
    saved.save();
    GLboolean depthWriteMask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWriteMask);

    glEnable(GL_STENCIL_TEST);
    glStencilMask(static_cast<GLuint>(mask));
    glDepthMask(GL_FALSE);

    // Clears this level's bit over the whole surface: a rectangle over all of clip space.
    glStencilFunc(GL_NEVER, mask, static_cast<GLuint>(mask));
    glStencilOp(GL_ZERO, GL_KEEP, GL_KEEP);
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLPushMatrix();
    kmGLLoadIdentity();
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLPushMatrix();
    kmGLLoadIdentity();
    ccDrawSolidRect(CCPoint(-1, -1), CCPoint(1, 1), ccc4f(1, 1, 1, 1));
    kmGLPopMatrix();
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLPopMatrix();
    kmGLMatrixMode(KM_GL_MODELVIEW);

    // Sets the bit inside the layout's rectangle.
    glStencilFunc(GL_NEVER, mask, static_cast<GLuint>(mask));
    glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
    kmGLPushMatrix();
    transform();
    m_pClippingStencil->visit();
    kmGLPopMatrix();

    glDepthMask(depthWriteMask);

    // Draws only where this level's bit and every enclosing level's bit are set.
    glStencilFunc(GL_EQUAL, innerMask, static_cast<GLuint>(innerMask));
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    CCNodeRGBA::visit();

    saved.restore();
}

// Background -----------------------------------------------------------------------------------

bool Layout::backGroundColorIsCovered()
{
    CCLayerColor* colour = getBackGroundColorRenderer();
    if (!colour || !colour->isVisible()) {
        return false;
    }
    // The children are placed while drawing; the check needs them where they will be drawn.
    doLayout();
    // Every node child, the background renderers among them, not only the child widgets.
    CCArray* children = CCNodeRGBA::getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
        if (child != colour && child->getZOrder() > kBackGroundColorZOrder && child->isVisible() &&
            pictureCoversLayout(child)) {
            return true;
        }
    }
    return false;
}

// The child itself (the background image) or its picture (an image widget) is a sprite drawn
// straight, fully opaque, over every point of the layout.
bool Layout::pictureCoversLayout(CCNode* child)
{
    auto* picture = dynamic_cast<CCSprite*>(child);
    CCAffineTransform toLayout = child->nodeToParentTransform();
    if (!picture) {
        auto* widget = dynamic_cast<Widget*>(child);
        picture = widget ? dynamic_cast<CCSprite*>(widget->getVirtualRenderer()) : nullptr;
        if (!picture || picture->getParent() != child || !picture->isVisible()) {
            return false;
        }
        toLayout = CCAffineTransformConcat(picture->nodeToParentTransform(), toLayout);
    }
    const ccBlendFunc blend = picture->getBlendFunc();
    const bool coversWhatIsBeneath =
        (blend.src == GL_ONE || blend.src == GL_SRC_ALPHA) && blend.dst == GL_ONE_MINUS_SRC_ALPHA;
    if (picture->getBatchNode() || picture->getDisplayedOpacity() != 255 || !coversWhatIsBeneath ||
        toLayout.b != 0 || toLayout.c != 0) {
        return false;
    }
    const ccV3F_C4B_T2F_Quad& quad = picture->getQuad();
    const CCRect drawn(std::min(quad.bl.vertices.x, quad.tr.vertices.x),
                       std::min(quad.bl.vertices.y, quad.tr.vertices.y),
                       std::fabs(quad.tr.vertices.x - quad.bl.vertices.x),
                       std::fabs(quad.tr.vertices.y - quad.bl.vertices.y));
    const CCRect inLayout = CCRectApplyAffineTransform(drawn, toLayout);
    return inLayout.getMinX() <= 0 && inLayout.getMinY() <= 0 &&
           inLayout.getMaxX() >= m_size.width && inLayout.getMaxY() >= m_size.height &&
           pictureIsOpaque(picture);
}

bool Layout::pictureIsOpaque(CCSprite* picture)
{
    const CCRect& points = picture->getTextureRect();
    const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
    float width = points.extent.width * scale;
    float height = points.extent.height * scale;
    if (picture->isTextureRectRotated()) {
        std::swap(width, height);
    }
    // Filtering blends in the texels around the region's edge as well.
    const CCRect region(points.origin.x * scale - 1, points.origin.y * scale - 1, width + 2,
                        height + 2);
    CCTexture2D* texture = picture->getTexture();
    if (texture != m_pCheckedTexture || !region.equals(m_checkedRegion)) {
        assignRetained(m_pCheckedTexture, texture);
        m_checkedRegion = region;
        m_bCheckedRegionOpaque = ccTextureRegionIsOpaque(texture, region);
    }
    return m_bCheckedRegionOpaque;
}

void Layout::addBackGroundImage()
{
    m_pBackGroundImage = createPictureRenderer(m_bBackGroundScale9Enabled);
    if (m_bBackGroundScale9Enabled) {
        setPicturePreferredSize(m_pBackGroundImage, true, m_size);
    }
    CCNodeRGBA::addChild(m_pBackGroundImage, kBackGroundImageZOrder, kBackGroundTag);
    m_pBackGroundImage->setPosition(CCPoint(m_size.width / 2, m_size.height / 2));
}

void Layout::removeBackGroundImage()
{
    if (!m_pBackGroundImage) {
        return;
    }
    CCNodeRGBA::removeChild(m_pBackGroundImage, true);
    m_pBackGroundImage = nullptr;
}

void Layout::setBackGroundImage(const char* fileName, TextureResType type)
{
    if (!fileName || !*fileName) {
        return;
    }
    if (!m_pBackGroundImage) {
        addBackGroundImage();
    }
    m_strBackGroundImageFileName = fileName;
    m_eBGImageTexType = type;
    loadPicture(m_pBackGroundImage, m_bBackGroundScale9Enabled, fileName, type);
    if (m_bBackGroundScale9Enabled) {
        setPicturePreferredSize(m_pBackGroundImage, true, m_size);
    }
    m_pBackGroundImage->setPosition(CCPoint(m_size.width / 2, m_size.height / 2));
    if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(m_pBackGroundImage)) {
        rgba->setColor(m_backGroundImageColor);
        rgba->setOpacity(m_cBackGroundImageOpacity);
    }
}

void Layout::setBackGroundImageScale9Enabled(bool enabled)
{
    if (enabled == m_bBackGroundScale9Enabled) {
        return;
    }
    removeBackGroundImage();
    m_bBackGroundScale9Enabled = enabled;
    addBackGroundImage();
    const std::string fileName = m_strBackGroundImageFileName;
    setBackGroundImage(fileName.c_str(), m_eBGImageTexType);
    setBackGroundImageCapInsets(m_backGroundImageCapInsets);
}

void Layout::setBackGroundImageCapInsets(const CCRect& capInsets)
{
    m_backGroundImageCapInsets = capInsets;
    if (m_pBackGroundImage) {
        setPictureCapInsets(m_pBackGroundImage, m_bBackGroundScale9Enabled, capInsets);
    }
}

void Layout::removeBackGroundColorLayers()
{
    if (m_pColorRender) {
        CCNodeRGBA::removeChild(m_pColorRender, true);
        m_pColorRender = nullptr;
    }
    if (m_pGradientRender) {
        CCNodeRGBA::removeChild(m_pGradientRender, true);
        m_pGradientRender = nullptr;
    }
}

void Layout::setBackGroundColorType(LayoutBackGroundColorType type)
{
    if (type == m_colorType) {
        return;
    }
    removeBackGroundColorLayers();
    m_colorType = type;
    switch (type) {
        case BG_COLOR_SOLID:
            m_pColorRender = CCLayerColor::create(withOpacity(m_cColor, m_cOpacity), m_size.width,
                                                  m_size.height);
            if (m_pColorRender) {
                CCNodeRGBA::addChild(m_pColorRender, kBackGroundColorZOrder, kBackGroundTag);
            }
            break;
        case BG_COLOR_GRADIENT:
            m_pGradientRender =
                CCLayerGradient::create(withOpacity(m_gStartColor, m_cOpacity),
                                        withOpacity(m_gEndColor, m_cOpacity), m_AlongVector);
            if (m_pGradientRender) {
                m_pGradientRender->setContentSize(m_size);
                CCNodeRGBA::addChild(m_pGradientRender, kBackGroundColorZOrder, kBackGroundTag);
            }
            break;
        default:
            break;
    }
}

void Layout::setBackGroundColor(const ccColor3B& color)
{
    m_cColor = color;
    if (m_pColorRender) {
        m_pColorRender->setColor(color);
    }
}

void Layout::setBackGroundColor(const ccColor3B& startColor, const ccColor3B& endColor)
{
    m_gStartColor = startColor;
    m_gEndColor = endColor;
    if (m_pGradientRender) {
        m_pGradientRender->setStartColor(startColor);
        m_pGradientRender->setEndColor(endColor);
    }
}

void Layout::setBackGroundColorOpacity(unsigned char opacity)
{
    m_cOpacity = opacity;
    if (CCLayerColor* layer = getBackGroundColorRenderer()) {
        layer->setOpacity(opacity);
    }
}

void Layout::setBackGroundColorVector(const CCPoint& vector)
{
    m_AlongVector = vector;
    if (m_pGradientRender) {
        m_pGradientRender->setVector(vector);
    }
}

CCLayerColor* Layout::getBackGroundColorRenderer()
{
    switch (m_colorType) {
        case BG_COLOR_SOLID:
            return m_pColorRender;
        case BG_COLOR_GRADIENT:
            return m_pGradientRender;
        default:
            return nullptr;
    }
}

void Layout::fitBackGround()
{
    if (m_pBackGroundImage) {
        m_pBackGroundImage->setPosition(CCPoint(m_size.width / 2, m_size.height / 2));
        if (m_bBackGroundScale9Enabled) {
            setPicturePreferredSize(m_pBackGroundImage, true, m_size);
        }
    }
    if (m_pColorRender) {
        m_pColorRender->setContentSize(m_size);
    }
    if (m_pGradientRender) {
        m_pGradientRender->setContentSize(m_size);
    }
}

void Layout::onSizeChanged()
{
    Widget::onSizeChanged();
    setContentSize(m_size);
    drawStencilShape();
    m_bDoLayoutDirty = true;
    fitBackGround();
}

// Arranging ------------------------------------------------------------------------------------

// A parameter already present stays, so a child may carry one of each kind.
void Layout::supplyLayoutParameter(Widget* child)
{
    switch (m_eLayoutType) {
        case LAYOUT_LINEAR_VERTICAL:
        case LAYOUT_LINEAR_HORIZONTAL:
            if (!child->getLayoutParameter(LAYOUT_PARAMETER_LINEAR)) {
                child->setLayoutParameter(LinearLayoutParameter::create());
            }
            break;
        case LAYOUT_RELATIVE:
            if (!child->getLayoutParameter(LAYOUT_PARAMETER_RELATIVE)) {
                child->setLayoutParameter(RelativeLayoutParameter::create());
            }
            break;
        default:
            break;
    }
}

void Layout::setLayoutType(LayoutType type)
{
    m_eLayoutType = type;
    forEachChildWidget(m_pWidgetChildren, [this](Widget* child) { supplyLayoutParameter(child); });
    m_bDoLayoutDirty = true;
}

void Layout::doLayout()
{
    if (!m_bDoLayoutDirty) {
        return;
    }
    switch (m_eLayoutType) {
        case LAYOUT_LINEAR_VERTICAL:
            doLinearVertical();
            break;
        case LAYOUT_LINEAR_HORIZONTAL:
            doLinearHorizontal();
            break;
        case LAYOUT_RELATIVE:
            doRelative();
            break;
        default:
            break;
    }
    m_bDoLayoutDirty = false;
}

void Layout::doLinearVertical()
{
    const CCSize layoutSize = getSize();
    float top = layoutSize.height;
    forEachChildWidget(m_pWidgetChildren, [&](Widget* child) {
        auto* parameter =
            static_cast<LinearLayoutParameter*>(child->getLayoutParameter(LAYOUT_PARAMETER_LINEAR));
        if (!parameter) {
            return;
        }
        const CCPoint anchor = child->getAnchorPoint();
        const CCSize size = child->getSize();
        float x = anchor.x * size.width;
        switch (parameter->getGravity()) {
            case LINEAR_GRAVITY_RIGHT:
                x = layoutSize.width - (1 - anchor.x) * size.width;
                break;
            case LINEAR_GRAVITY_CENTER_HORIZONTAL:
                x = layoutSize.width / 2 - (0.5f - anchor.x) * size.width;
                break;
            default:
                break;
        }
        const float y = top - (1 - anchor.y) * size.height;
        const Margin& margin = parameter->getMargin();
        child->setPosition(CCPoint(x + margin.left, y - margin.top));
        top = child->getBottomInParent() - margin.bottom;
    });
}

void Layout::doLinearHorizontal()
{
    const CCSize layoutSize = getSize();
    float left = 0;
    forEachChildWidget(m_pWidgetChildren, [&](Widget* child) {
        auto* parameter =
            static_cast<LinearLayoutParameter*>(child->getLayoutParameter(LAYOUT_PARAMETER_LINEAR));
        if (!parameter) {
            return;
        }
        const CCPoint anchor = child->getAnchorPoint();
        const CCSize size = child->getSize();
        const float x = left + anchor.x * size.width;
        float y = layoutSize.height - (1 - anchor.y) * size.height;
        switch (parameter->getGravity()) {
            case LINEAR_GRAVITY_BOTTOM:
                y = anchor.y * size.height;
                break;
            case LINEAR_GRAVITY_CENTER_VERTICAL:
                y = layoutSize.height / 2 - (0.5f - anchor.y) * size.height;
                break;
            default:
                break;
        }
        const Margin& margin = parameter->getMargin();
        child->setPosition(CCPoint(x + margin.left, y - margin.top));
        left = child->getRightInParent() + margin.right;
    });
}

namespace {

RelativeLayoutParameter* relativeParameterOf(Widget* widget)
{
    return static_cast<RelativeLayoutParameter*>(
        widget->getLayoutParameter(LAYOUT_PARAMETER_RELATIVE));
}

// Where a child goes for its align before its margin; the target (null when there is none)
// gives the edges for the aligns against a sibling.
CCPoint alignedPosition(Widget* child, RelativeAlign align, Widget* target,
                        const CCSize& layoutSize)
{
    const CCPoint anchor = child->getAnchorPoint();
    const CCSize size = child->getSize();
    const float ax = anchor.x, ay = anchor.y, w = size.width, h = size.height;
    const float W = layoutSize.width, H = layoutSize.height;
    float L = 0, R = 0, T = 0, B = 0, tw = 0, th = 0;
    if (target) {
        L = target->getLeftInParent();
        R = target->getRightInParent();
        T = target->getTopInParent();
        B = target->getBottomInParent();
        tw = target->getSize().width;
        th = target->getSize().height;
    }
    float x = 0, y = 0;
    switch (align) {
        case RELATIVE_ALIGN_NONE:
        case RELATIVE_ALIGN_PARENT_TOP_LEFT:
            x = ax * w;
            y = H - (1 - ay) * h;
            break;
        case RELATIVE_ALIGN_PARENT_TOP_CENTER:
            x = W / 2 - (0.5f - ax) * w;
            y = H - (1 - ay) * h;
            break;
        case RELATIVE_ALIGN_PARENT_TOP_RIGHT:
            x = W - (1 - ax) * w;
            y = H - (1 - ay) * h;
            break;
        case RELATIVE_ALIGN_PARENT_LEFT_CENTER:
            x = ax * w;
            y = H / 2 - (0.5f - ay) * h;
            break;
        case RELATIVE_ALIGN_PARENT_CENTER:
            x = W / 2 - (0.5f - ax) * w;
            y = H / 2 - (0.5f - ay) * h;
            break;
        case RELATIVE_ALIGN_PARENT_RIGHT_CENTER:
            x = W - (1 - ax) * w;
            y = H / 2 - (0.5f - ay) * h;
            break;
        case RELATIVE_ALIGN_PARENT_LEFT_BOTTOM:
            x = ax * w;
            y = ay * h;
            break;
        case RELATIVE_ALIGN_PARENT_BOTTOM_CENTER:
            x = W / 2 - (0.5f - ax) * w;
            y = ay * h;
            break;
        case RELATIVE_ALIGN_PARENT_RIGHT_BOTTOM:
            x = W - (1 - ax) * w;
            y = ay * h;
            break;
        case RELATIVE_ALIGN_ABOVE_LEFT:
            x = L + ax * w;
            y = T + ay * h;
            break;
        case RELATIVE_ALIGN_ABOVE_CENTER:
            x = L + tw / 2 + ax * w - w / 2;
            y = T + ay * h;
            break;
        case RELATIVE_ALIGN_ABOVE_RIGHT:
            x = R - (1 - ax) * w;
            y = T + ay * h;
            break;
        case RELATIVE_ALIGN_LEFT_OF_TOP:
            x = L - (1 - ax) * w;
            y = T - (1 - ay) * h;
            break;
        case RELATIVE_ALIGN_LEFT_OF_CENTER:
            x = L - (1 - ax) * w;
            y = B + th / 2 + ay * h - h / 2;
            break;
        case RELATIVE_ALIGN_LEFT_OF_BOTTOM:
            x = L - (1 - ax) * w;
            y = B + ay * h;
            break;
        case RELATIVE_ALIGN_RIGHT_OF_TOP:
            x = R + ax * w;
            y = T - (1 - ay) * h;
            break;
        case RELATIVE_ALIGN_RIGHT_OF_CENTER:
            x = R + ax * w;
            y = B + th / 2 + ay * h - h / 2;
            break;
        case RELATIVE_ALIGN_RIGHT_OF_BOTTOM:
            x = R + ax * w;
            y = B + ay * h;
            break;
        case RELATIVE_ALIGN_BELOW_LEFT:
            x = L + ax * w;
            y = B - (1 - ay) * h;
            break;
        case RELATIVE_ALIGN_BELOW_CENTER:
            x = L + tw / 2 + ax * w - w / 2;
            y = B - (1 - ay) * h;
            break;
        case RELATIVE_ALIGN_BELOW_RIGHT:
            x = R - (1 - ax) * w;
            y = B - (1 - ay) * h;
            break;
        default:
            break;
    }
    return CCPoint(x, y);
}

// The sides of its margin that move a child, for each align: x += left, x -= right,
// y += bottom, y -= top.
struct MarginSides {
    bool left, right, bottom, top;
};
const MarginSides kMarginSides[] = {
    {true, false, false, true},    // none
    {true, false, false, true},    // parent top left
    {false, false, false, true},   // parent top centre
    {false, true, false, true},    // parent top right
    {true, false, false, false},   // parent left centre
    {false, false, false, false},  // parent centre
    {false, true, false, false},   // parent right centre
    {true, false, true, false},    // parent left bottom
    {false, false, true, false},   // parent bottom centre
    {false, true, true, false},    // parent right bottom
    {true, false, true, false},    // above left
    {false, false, true, false},   // above centre
    {false, true, true, false},    // above right
    {false, true, false, true},    // left of top
    {false, true, false, false},   // left of centre
    {false, true, true, false},    // left of bottom
    {true, false, false, true},    // right of top
    {true, false, false, false},   // right of centre
    {true, false, true, false},    // right of bottom
    {true, false, false, true},    // below left
    {false, false, false, true},   // below centre
    {false, true, false, true},    // below right
};

bool alignsToSibling(RelativeAlign align)
{
    return align >= RELATIVE_ALIGN_ABOVE_LEFT && align <= RELATIVE_ALIGN_BELOW_RIGHT;
}

// Where a child goes for its align, with its own margin applied. A child aligned against a
// sibling that is missing, or that waits on it in a cycle, starts from the layout's origin.
CCPoint relativePosition(Widget* child, RelativeLayoutParameter* parameter, Widget* target,
                         const CCSize& layoutSize)
{
    const RelativeAlign align = parameter->getAlign();
    if (align < RELATIVE_ALIGN_NONE || align > RELATIVE_ALIGN_BELOW_RIGHT) {
        return CCPointZero;
    }
    CCPoint position = alignsToSibling(align) && target == nullptr
                           ? CCPointZero
                           : alignedPosition(child, align, target, layoutSize);
    const Margin& margin = parameter->getMargin();
    const MarginSides& sides = kMarginSides[align];
    position.x += (sides.left ? margin.left : 0) - (sides.right ? margin.right : 0);
    position.y += (sides.bottom ? margin.bottom : 0) - (sides.top ? margin.top : 0);
    return position;
}

}  // namespace

// Children whose targets wait on each other in a cycle would keep every pass from placing them;
// a pass that places nothing ends the waiting, and the rest are placed as if they had no target:
// against the layout's origin, at their margins.
void Layout::doRelative()
{
    int unplaced = 0;
    forEachChildWidget(m_pWidgetChildren, [&unplaced](Widget* child) {
        if (RelativeLayoutParameter* parameter = relativeParameterOf(child)) {
            parameter->setPlaced(false);
            ++unplaced;
        }
    });
    const CCSize layoutSize = getSize();
    bool waitForTargets = true;
    while (unplaced > 0) {
        int placedThisPass = 0;
        forEachChildWidget(m_pWidgetChildren, [&](Widget* child) {
            RelativeLayoutParameter* parameter = relativeParameterOf(child);
            if (!parameter || parameter->isPlaced()) {
                return;
            }
            Widget* target = nullptr;
            if (*parameter->getRelativeToWidgetName()) {
                target =
                    UIHelper::seekWidgetByRelativeName(this, parameter->getRelativeToWidgetName());
            }
            if (alignsToSibling(parameter->getAlign()) && target) {
                RelativeLayoutParameter* targetParameter = relativeParameterOf(target);
                if (targetParameter && !targetParameter->isPlaced()) {
                    if (waitForTargets) {
                        return;
                    }
                    target = nullptr;
                }
            }
            child->setPosition(relativePosition(child, parameter, target, layoutSize));
            parameter->setPlaced(true);
            --unplaced;
            ++placedThisPass;
        });
        if (placedThisPass == 0) {
            waitForTargets = false;
        }
    }
}

// Widget children ------------------------------------------------------------------------------

void Layout::addChild(CCNode* child, int zOrder, int tag)
{
    if (auto* widget = dynamic_cast<Widget*>(child)) {
        supplyLayoutParameter(widget);
    }
    Widget::addChild(child, zOrder, tag);
    m_bDoLayoutDirty = true;
}

void Layout::removeChild(CCNode* child, bool cleanup)
{
    Widget::removeChild(child, cleanup);
    m_bDoLayoutDirty = true;
}

void Layout::removeAllChildrenWithCleanup(bool cleanup)
{
    Widget::removeAllChildrenWithCleanup(cleanup);
    m_bDoLayoutDirty = true;
}

void Layout::sortAllChildren()
{
    Widget::sortAllChildren();
    doLayout();
}

// Node life ------------------------------------------------------------------------------------

void Layout::onEnter()
{
    Widget::onEnter();
    if (m_pClippingStencil) {
        m_pClippingStencil->onEnter();
    }
    m_bDoLayoutDirty = true;
}

void Layout::onExit()
{
    Widget::onExit();
    if (m_pClippingStencil) {
        m_pClippingStencil->onExit();
    }
}

// Cloning --------------------------------------------------------------------------------------

Widget* Layout::createCloneInstance()
{
    return create();
}

void Layout::copySpecialProperties(Widget* model)
{
    auto* layout = dynamic_cast<Layout*>(model);
    if (!layout) {
        return;
    }
    setBackGroundImageScale9Enabled(layout->m_bBackGroundScale9Enabled);
    setBackGroundImage(layout->m_strBackGroundImageFileName.c_str(), layout->m_eBGImageTexType);
    setBackGroundImageCapInsets(layout->m_backGroundImageCapInsets);
    setBackGroundColorType(layout->m_colorType);
    setBackGroundColor(layout->m_cColor);
    setBackGroundColor(layout->m_gStartColor, layout->m_gEndColor);
    setBackGroundColorOpacity(layout->m_cOpacity);
    setBackGroundColorVector(layout->m_AlongVector);
    // Read through the virtual accessor: a scrolling view keeps its type in its content.
    setLayoutType(layout->getLayoutType());
    setClippingEnabled(layout->m_bClippingEnabled);
}

}  // namespace ui
}  // namespace engine
