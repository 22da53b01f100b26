// Sections: construction; clipping; background; arranging; widget children; node life.

#include "extensions/editor/GUI/Layout.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <vector>

#include "engine/CCDirector.h"
#include "engine/draw_nodes/CCDrawNode.h"
#include "engine/draw_nodes/CCDrawingPrimitives.h"
#include "engine/layers_scenes_transitions_nodes/CCLayer.h"
#include "engine/math/kmGL.h"
#include "engine/math/kmMat4.h"
#include "engine/misc_nodes/CCStencilState.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "engine/textures/CCTextureOpacity.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/PictureRenderer.h"
#include "extensions/editor/GUI/UIHelper.h"

namespace engine {
namespace ui {

namespace {

const int kBackGroundImageZOrder = -1;
const int kBackGroundColorZOrder = -2;
const int kBackGroundTag = -1;
// How many levels of widgets below a layout's child a picture that covers the screen is looked
// for: a page's background sits a few levels down, and each layout on the way looks again.
const int kScreenCoverDepth = 4;
// The least share of the screen that a picture must cover for its texels to be read back to find
// whether it hides what is beneath: smaller ones are not worth the round trip.
const float kReadBackShare = 1.0f / 8;

// Shared by every layout and read while drawing only: the depth of the surface's stencil buffer
// (read once, at the first clipped frame, when a context is sure to be current) and the bit of
// the clipping layout being drawn (-1 when none is). Each nested clipping layout takes the next
// bit; one nested deeper than the buffer has bits draws without clipping.
GLint s_layoutStencilBits = -1;
GLint s_layoutStencilLevel = -1;

// The scissor test as it was, put back when the clipped drawing ends.
struct ScissorState {
    ScissorState()
    {
        enabled = glIsEnabled(GL_SCISSOR_TEST) != GL_FALSE;
        glGetIntegerv(GL_SCISSOR_BOX, box);
    }
    ~ScissorState()
    {
        glScissor(box[0], box[1], box[2], box[3]);
        if (!enabled) {
            glDisable(GL_SCISSOR_TEST);
        }
    }
    ScissorState(const ScissorState&) = delete;
    ScissorState& operator=(const ScissorState&) = delete;

    bool enabled = false;
    GLint box[4] = {0, 0, 0, 0};
};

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
    std::vector<CCNode*> covered;
    if (m_bVisible) {
        covered = childrenUnderAScreenCover();
        addFlatChildrenCoveredLater(&covered);
        if (covered.empty() && backGroundColorIsCovered()) {
            covered.push_back(getBackGroundColorRenderer());
        }
    }
    // Hidden for this frame only; the plain node flag, so that no widget reacts to it.
    for (CCNode* child : covered) {
        child->CCNode::setVisible(false);
    }
    visitWithBackGround();
    for (CCNode* child : covered) {
        child->CCNode::setVisible(true);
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

    // Everything below draws inside the pixels the layout's rectangle can touch, so the bit needs
    // to be clear there only: what was left set outside can never let a pixel through.
    const ScissorState enclosing;
    GLint box[4];
    kmGLPushMatrix();
    transform();
    windowBoxOfRectangle(box);
    kmGLPopMatrix();
    if (enclosing.enabled) {
        intersectBoxes(box, enclosing.box);
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(box[0], box[1], box[2], box[3]);

    // Clears this level's bit in the box: a rectangle over all of clip space, cut by the box.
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

// The window pixels the layout's rectangle can touch as it is drawn now: the bounding box of its
// corners through the current matrices, out to whole pixels and one more on each side.
void Layout::windowBoxOfRectangle(GLint box[4])
{
    kmMat4 projection;
    kmMat4 modelView;
    kmMat4 toClip;
    kmGLGetMatrix(KM_GL_PROJECTION, &projection);
    kmGLGetMatrix(KM_GL_MODELVIEW, &modelView);
    kmMat4Multiply(&toClip, &projection, &modelView);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    float left = INFINITY, bottom = INFINITY, right = -INFINITY, top = -INFINITY;
    for (const CCPoint& corner :
         {CCPoint(0, 0), CCPoint(m_size.width, 0), CCPoint(0, m_size.height),
          CCPoint(m_size.width, m_size.height)}) {
        kmVec4 point;
        kmVec4Fill(&point, corner.x, corner.y, 0, 1);
        kmVec4 clip;
        kmVec4Transform(&clip, &point, &toClip);
        if (clip.w <= 0) {
            std::copy(viewport, viewport + 4, box);
            return;
        }
        const float x = viewport[0] + (clip.x / clip.w + 1) * 0.5f * viewport[2];
        const float y = viewport[1] + (clip.y / clip.w + 1) * 0.5f * viewport[3];
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    box[0] = static_cast<GLint>(std::floor(left)) - 1;
    box[1] = static_cast<GLint>(std::floor(bottom)) - 1;
    box[2] = static_cast<GLint>(std::ceil(right)) + 1 - box[0];
    box[3] = static_cast<GLint>(std::ceil(top)) + 1 - box[1];
}

// Narrows the box to where it meets the other; an empty box when they do not meet.
void Layout::intersectBoxes(GLint box[4], const GLint other[4])
{
    const GLint left = std::max(box[0], other[0]);
    const GLint bottom = std::max(box[1], other[1]);
    const GLint right = std::min(box[0] + box[2], other[0] + other[2]);
    const GLint top = std::min(box[1] + box[3], other[1] + other[3]);
    box[0] = left;
    box[1] = bottom;
    box[2] = std::max(0, right - left);
    box[3] = std::max(0, top - bottom);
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

// The visible children drawn before the last child that paints the whole screen opaque: nothing
// of theirs would be left to see.
std::vector<CCNode*> Layout::childrenUnderAScreenCover()
{
    std::vector<CCNode*> covered;
    CCArray* children = CCNodeRGBA::getChildren();
    if (!children || children->count() < 2) {
        return covered;
    }
    // The children are sorted and placed while drawing; the check needs them in their drawing
    // order, where they will be drawn.
    sortAllChildren();
    unsigned int cover = children->count();
    while (cover > 0 && !coversScreen(static_cast<CCNode*>(children->objectAtIndex(cover - 1)),
                                      kScreenCoverDepth)) {
        --cover;
    }
    for (unsigned int i = 0; i + 1 < cover; ++i) {
        auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
        if (child->isVisible()) {
            covered.push_back(child);
        }
    }
    return covered;
}

// The children that draw one flat rectangle (a colour, a picture, an image widget) entirely
// under opaque rectangles that the children after them draw; those already left out are passed
// over.
void Layout::addFlatChildrenCoveredLater(std::vector<CCNode*>* covered)
{
    CCArray* children = CCNodeRGBA::getChildren();
    if (!children || children->count() < 2) {
        return;
    }
    sortAllChildren();
    std::vector<CCRect> opaqueAfter;
    for (unsigned int i = children->count(); i-- > 0;) {
        auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
        if (!child->isVisible() ||
            std::find(covered->begin(), covered->end(), child) != covered->end()) {
            continue;
        }
        CCRect drawn;
        if (!opaqueAfter.empty() && flatRectangle(child, &drawn) &&
            rectIsCovered(drawn, opaqueAfter)) {
            covered->push_back(child);
        } else {
            collectOpaqueRects(child, kScreenCoverDepth, &opaqueAfter);
        }
    }
}

// The screen rectangle of a child that draws nothing but it: a colour layer, a picture without
// children, an image widget without children of its own.
bool Layout::flatRectangle(CCNode* child, CCRect* onScreen)
{
    if (child->getGrid() != nullptr) {
        return false;
    }
    if (auto* image = dynamic_cast<ImageView*>(child)) {
        CCArray* parts = image->CCNode::getChildren();
        auto* picture = dynamic_cast<CCSprite*>(image->getVirtualRenderer());
        if (!image->isEnabled() || !picture || parts->count() != 1 ||
            parts->objectAtIndex(0) != picture || !picture->isVisible()) {
            return false;
        }
        child = picture;
    }
    if (child->getChildrenCount() != 0) {
        return false;
    }
    if (auto* picture = dynamic_cast<CCSprite*>(child)) {
        return pictureRectOnScreen(picture, onScreen);
    }
    return dynamic_cast<CCLayerColor*>(child) && nodeRectOnScreen(child, onScreen);
}

// The rectangles the node's drawing surely paints opaque: solid colours at full opacity and
// opaque pictures, of layouts and image widgets a few levels down. Only pictures large enough
// to matter are read back.
void Layout::collectOpaqueRects(CCNode* node, int depth, std::vector<CCRect>* rects)
{
    if (!node->isVisible() || node->getGrid() != nullptr) {
        return;
    }
    CCRect onScreen;
    if (typeid(*node) == typeid(CCLayerColor)) {
        auto* colour = static_cast<CCLayerColor*>(node);
        const ccBlendFunc blend = colour->getBlendFunc();
        if (colour->getDisplayedOpacity() == 255 && blend.dst == GL_ONE_MINUS_SRC_ALPHA &&
            (blend.src == GL_ONE || blend.src == GL_SRC_ALPHA) &&
            nodeRectOnScreen(node, &onScreen)) {
            rects->push_back(onScreen);
        }
        return;
    }
    if (auto* picture = dynamic_cast<CCSprite*>(node)) {
        const CCSize screen = CCDirector::sharedDirector()->getWinSize();
        if (drawsOpaque(picture) && pictureRectOnScreen(picture, &onScreen) &&
            onScreen.extent.width * onScreen.extent.height >=
                screen.width * screen.height * kReadBackShare &&
            pictureIsOpaque(picture)) {
            rects->push_back(onScreen);
        }
        return;
    }
    if (!drawsItsChildrenPlainly(node) || depth == 0) {
        return;
    }
    CCArray* children = node->CCNode::getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        collectOpaqueRects(static_cast<CCNode*>(children->objectAtIndex(i)), depth - 1, rects);
    }
}

// A widget drawn as it is placed, its children over it, with no clip.
bool Layout::drawsItsChildrenPlainly(CCNode* node)
{
    auto* widget = dynamic_cast<Widget*>(node);
    auto* layout = dynamic_cast<Layout*>(node);
    return widget && widget->isEnabled() && (!layout || !layout->isClippingEnabled());
}

// Whether the rectangles, together, cover every point of the area.
bool Layout::rectIsCovered(const CCRect& area, const std::vector<CCRect>& covers)
{
    std::vector<CCRect> uncovered = {area};
    for (const CCRect& cover : covers) {
        std::vector<CCRect> left;
        for (const CCRect& part : uncovered) {
            subtractRect(part, cover, &left);
        }
        uncovered.swap(left);
        if (uncovered.empty()) {
            return true;
        }
    }
    return false;
}

// What is left of the part outside the cover, as up to four rectangles.
void Layout::subtractRect(const CCRect& part, const CCRect& cover, std::vector<CCRect>* left)
{
    const float x0 = part.getMinX(), y0 = part.getMinY(), x1 = part.getMaxX(), y1 = part.getMaxY();
    const float cx0 = std::max(x0, cover.getMinX()), cy0 = std::max(y0, cover.getMinY());
    const float cx1 = std::min(x1, cover.getMaxX()), cy1 = std::min(y1, cover.getMaxY());
    if (cx0 >= cx1 || cy0 >= cy1) {
        left->push_back(part);
        return;
    }
    const auto keep = [left](float ax, float ay, float bx, float by) {
        if (ax < bx && ay < by) {
            left->push_back(CCRect(ax, ay, bx - ax, by - ay));
        }
    };
    keep(x0, y0, x1, cy0);    // below the cover
    keep(x0, cy1, x1, y1);    // above it
    keep(x0, cy0, cx0, cy1);  // to its left
    keep(cx1, cy0, x1, cy1);  // to its right
}

// The node's own rectangle on the screen, when nothing turns or lifts it.
bool Layout::nodeRectOnScreen(CCNode* node, CCRect* onScreen)
{
    const CCSize& size = node->getContentSize();
    return flatOnScreen(node, CCRect(0, 0, size.width, size.height), onScreen);
}

bool Layout::pictureRectOnScreen(CCSprite* picture, CCRect* onScreen)
{
    const ccV3F_C4B_T2F_Quad& quad = picture->getQuad();
    if (quad.bl.vertices.z != 0 || quad.tr.vertices.z != 0 || picture->getBatchNode()) {
        return false;
    }
    const CCRect drawn(std::min(quad.bl.vertices.x, quad.tr.vertices.x),
                       std::min(quad.bl.vertices.y, quad.tr.vertices.y),
                       std::fabs(quad.tr.vertices.x - quad.bl.vertices.x),
                       std::fabs(quad.tr.vertices.y - quad.bl.vertices.y));
    return flatOnScreen(picture, drawn, onScreen);
}

bool Layout::flatOnScreen(CCNode* node, const CCRect& local, CCRect* onScreen)
{
    if (node->getVertexZ() != 0 ||
        CCDirector::sharedDirector()->getProjection() != kCCDirectorProjection2D) {
        return false;
    }
    const CCAffineTransform toWorld = node->nodeToWorldTransform();
    if (toWorld.b != 0 || toWorld.c != 0) {
        return false;
    }
    *onScreen = CCRectApplyAffineTransform(local, toWorld);
    return true;
}

// Whether drawing the node leaves every pixel of the screen opaque: it is, or it holds within a
// few levels of widgets, a fully opaque picture over the whole screen. Anything that could
// change where or how its subtree lands (a clip, a grid, a node not a widget) answers no.
bool Layout::coversScreen(CCNode* node, int depth)
{
    if (!node->isVisible() || node->getGrid() != nullptr) {
        return false;
    }
    if (auto* picture = dynamic_cast<CCSprite*>(node)) {
        return pictureCoversScreen(picture);
    }
    if (!drawsItsChildrenPlainly(node) || depth == 0) {
        return false;
    }
    // Every node child, the widget's own renderers among them.
    CCArray* children = node->CCNode::getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        if (coversScreen(static_cast<CCNode*>(children->objectAtIndex(i)), depth - 1)) {
            return true;
        }
    }
    return false;
}

bool Layout::pictureCoversScreen(CCSprite* picture)
{
    CCRect onScreen;
    if (!drawsOpaque(picture) || !pictureRectOnScreen(picture, &onScreen)) {
        return false;
    }
    const CCSize screen = CCDirector::sharedDirector()->getWinSize();
    return onScreen.getMinX() <= 0 && onScreen.getMinY() <= 0 &&
           onScreen.getMaxX() >= screen.width && onScreen.getMaxY() >= screen.height &&
           pictureIsOpaque(picture);
}

// Drawn straight, at full opacity, with a blending that leaves nothing of what lay beneath where
// its texels are opaque.
bool Layout::drawsOpaque(CCSprite* picture)
{
    const ccBlendFunc blend = picture->getBlendFunc();
    const bool coversWhatIsBeneath =
        (blend.src == GL_ONE || blend.src == GL_SRC_ALPHA) && blend.dst == GL_ONE_MINUS_SRC_ALPHA;
    return coversWhatIsBeneath && !picture->getBatchNode() && picture->getDisplayedOpacity() == 255;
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
    if (!drawsOpaque(picture) || toLayout.b != 0 || toLayout.c != 0) {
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
    loadPicture(m_pBackGroundImage, m_bBackGroundScale9Enabled, fileName, type, this);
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
