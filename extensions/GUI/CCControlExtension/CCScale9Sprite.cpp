// Sections, in order; each starts at a "// ---- " line:
//   Piece tags and helpers
//   Construction, create and init functions
//   Cutting the image into nine pieces
//   Sprite frame and cap insets
//   Size, visit and piece positions
//   Colour and opacity of the pieces

#include "extensions/GUI/CCControlExtension/CCScale9Sprite.h"

#include "engine/cocoa/CCAffineTransform.h"
#include "engine/cocoa/CCArray.h"
#include "engine/platform/CCCommon.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "engine/sprite_nodes/CCSpriteBatchNode.h"
#include "engine/sprite_nodes/CCSpriteFrame.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "engine/textures/CCTexture2D.h"

namespace engine {
namespace extension {

// ---- Piece tags and helpers

namespace {

// Tags and z orders of the pieces inside the batch node: corners over edges over the centre.
enum PieceTag {
    kCentre = 0,
    kTop,
    kLeft,
    kRight,
    kBottom,
    kTopRight,
    kTopLeft,
    kBottomRight,
    kBottomLeft,
};

const int kCentreZ = 0;
const int kEdgeZ = 1;
const int kCornerZ = 2;

// Capacity passed when each batch node is created: one slot per piece.
const unsigned int kPieceCount = 9;

// pi / 2 as a float: turns a piece of a frame stored sideways in its sheet.
const float kQuarterTurn = 1.5707964f;

// Nulls the member after the release, so a rebuild followed by the destructor never releases the
// same piece twice.
void releaseAndClear(CCSprite*& piece)
{
    if (piece) {
        piece->release();
        piece = nullptr;
    }
}

// A stretch factor that stays finite when the stretched piece has no size.
float scaleToFit(float target, float natural)
{
    // Example: a centre 20 wide stretched to 50 gives 2.5; a centre 0 wide gives 0 instead of a
    // division by zero.
    return natural == 0 ? 0 : target / natural;
}

}  // namespace

// ---- Construction, create and init functions

CCScale9Sprite::CCScale9Sprite()
    : m_originalSize(CCSizeZero),
      m_preferredSize(CCSizeZero),
      m_capInsets(CCRectZero),
      m_insetLeft(0),
      m_insetTop(0),
      m_insetRight(0),
      m_insetBottom(0),
      m_bSpritesGenerated(false),
      m_spriteRect(CCRectZero),
      m_bSpriteFrameRotated(false),
      m_capInsetsInternal(CCRectZero),
      m_bPositionsAreDirty(false),
      m_pScale9Image(nullptr),
      m_pTopLeft(nullptr),
      m_pTop(nullptr),
      m_pTopRight(nullptr),
      m_pLeft(nullptr),
      m_pCentre(nullptr),
      m_pRight(nullptr),
      m_pBottomLeft(nullptr),
      m_pBottom(nullptr),
      m_pBottomRight(nullptr),
      m_bOpacityModifyRGB(false),
      m_cOpacity(255),
      m_tColor(ccWHITE)
{
}

CCScale9Sprite::~CCScale9Sprite()
{
    // Drops the references the piece members hold from new in makePiece, then clears the
    // batch-node member.
    releasePieces();
    assignRetained<CCSpriteBatchNode>(m_pScale9Image, nullptr);
}

CCScale9Sprite* CCScale9Sprite::create()
{
    auto* sprite = new CCScale9Sprite();
    return autoreleasedIf(sprite, sprite->init());
}

bool CCScale9Sprite::init()
{
    // With no batch node nothing is cut; updatePositions returns at once while the pieces are
    // null.
    return initWithBatchNode(nullptr, CCRectZero, CCRectZero);
}

bool CCScale9Sprite::initWithBatchNode(CCSpriteBatchNode* batchnode, CCRect rect, CCRect capInsets)
{
    return initWithBatchNode(batchnode, rect, false, capInsets);
}

bool CCScale9Sprite::initWithBatchNode(CCSpriteBatchNode* batchnode, CCRect rect, bool rotated,
                                       CCRect capInsets)
{
    if (batchnode) {
        updateWithBatchNode(batchnode, rect, rotated, capInsets);
        setAnchorPoint(CCPoint(0.5f, 0.5f));
    }
    // For a null batch node this is the only effect; otherwise the rebuild's setContentSize has
    // already marked the layout dirty.
    m_bPositionsAreDirty = true;
    return true;
}

bool CCScale9Sprite::initWithFile(const char* file, CCRect rect, CCRect capInsets)
{
    // The batch node loads the file's texture; a file that yields none returns false before any
    // member changes.
    CCSpriteBatchNode* batchnode = CCSpriteBatchNode::create(file, kPieceCount);
    if (!batchnode) {
        return false;
    }
    return initWithBatchNode(batchnode, rect, capInsets);
}

bool CCScale9Sprite::initWithFile(const char* file, CCRect rect)
{
    return initWithFile(file, rect, CCRectZero);
}

bool CCScale9Sprite::initWithFile(CCRect capInsets, const char* file)
{
    return initWithFile(file, CCRectZero, capInsets);
}

bool CCScale9Sprite::initWithFile(const char* file)
{
    return initWithFile(file, CCRectZero);
}

bool CCScale9Sprite::initWithSpriteFrame(CCSpriteFrame* spriteFrame, CCRect capInsets)
{
    if (!spriteFrame) {
        return false;
    }
    // A new batch node on the frame's texture; the frame's rect and rotation then pick the image
    // inside that texture.
    CCSpriteBatchNode* batchnode =
        CCSpriteBatchNode::createWithTexture(spriteFrame->getTexture(), kPieceCount);
    if (!batchnode) {
        return false;
    }
    return initWithBatchNode(batchnode, spriteFrame->getRect(), spriteFrame->isRotated(),
                             capInsets);
}

bool CCScale9Sprite::initWithSpriteFrame(CCSpriteFrame* spriteFrame)
{
    return initWithSpriteFrame(spriteFrame, CCRectZero);
}

bool CCScale9Sprite::initWithSpriteFrameName(const char* spriteFrameName, CCRect capInsets)
{
    CCSpriteFrame* frame =
        CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(spriteFrameName);
    if (!frame) {
        return false;
    }
    return initWithSpriteFrame(frame, capInsets);
}

bool CCScale9Sprite::initWithSpriteFrameName(const char* spriteFrameName)
{
    return initWithSpriteFrameName(spriteFrameName, CCRectZero);
}

// ---- Cutting the image into nine pieces

void CCScale9Sprite::releasePieces()
{
    releaseAndClear(m_pCentre);
    releaseAndClear(m_pTop);
    releaseAndClear(m_pTopLeft);
    releaseAndClear(m_pTopRight);
    releaseAndClear(m_pLeft);
    releaseAndClear(m_pRight);
    releaseAndClear(m_pBottomLeft);
    releaseAndClear(m_pBottom);
    releaseAndClear(m_pBottomRight);
}

bool CCScale9Sprite::updateWithBatchNode(CCSpriteBatchNode* batchnode, CCRect rect, bool rotated,
                                         CCRect capInsets)
{
    if (!batchnode) {
        return false;
    }
    // Read before the rebuild because the new pieces do not carry them; they are re-applied at the
    // end.
    const unsigned char opacity = getOpacity();
    const ccColor3B color = getColor();

    removeAllChildrenWithCleanup(true);
    releasePieces();
    assignRetained(m_pScale9Image, batchnode);
    // Empties the batch node of its old pieces, which matters when the current batch node is
    // passed in again, as setCapInsets does.
    m_pScale9Image->removeAllChildrenWithCleanup(true);

    m_capInsets = capInsets;
    // Example: a zero rect on a 64 x 32 texture becomes (0, 0, 64, 32).
    if (rect.equals(CCRectZero)) {
        const CCSize textureSize = m_pScale9Image->getTexture()->getContentSize();
        rect = CCRect(0, 0, textureSize.width, textureSize.height);
    }
    m_spriteRect = rect;
    m_originalSize = rect.extent;
    m_preferredSize = m_originalSize;
    m_bSpriteFrameRotated = rotated;

    m_capInsetsInternal = m_capInsets;
    // Example: a 90 x 60 rect with zero insets gets (30, 20, 30, 20), which leaves corners 30 x 20
    // and a centre 30 x 20.
    if (m_capInsetsInternal.equals(CCRectZero)) {
        const float thirdWidth = rect.extent.width / 3;
        const float thirdHeight = rect.extent.height / 3;
        m_capInsetsInternal = CCRect(thirdWidth, thirdHeight, thirdWidth, thirdHeight);
    }
    makePieces(rect, rotated);

    // The content size goes back to the image's size, and the override marks the layout dirty.
    setContentSize(rect.extent);
    addChild(m_pScale9Image);

    // The first build leaves the pieces' colour and opacity as they are; every later build pushes
    // the saved values onto the new pieces.
    if (m_bSpritesGenerated) {
        setOpacity(opacity);
        setColor(color);
    }
    m_bSpritesGenerated = true;
    return true;
}

void CCScale9Sprite::makePieces(const CCRect& rect, bool rotated)
{
    // The inset origin gives the left and top borders and its extent the centre; the right and
    // bottom borders are what remains. Example: a rect 90 wide with inset x 30 and width 40 gives
    // left 30, centre 40, right 20.
    const float left = m_capInsetsInternal.origin.x;
    const float centreWidth = m_capInsetsInternal.extent.width;
    const float right = rect.extent.width - (left + centreWidth);
    const float top = m_capInsetsInternal.origin.y;
    const float centreHeight = m_capInsetsInternal.extent.height;
    const float bottom = rect.extent.height - (top + centreHeight);

    // In the image's own coordinates: origin at its top-left corner, y growing downward.
    const float midX = left;
    const float rightX = left + centreWidth;
    const float midY = top;
    const float bottomY = top + centreHeight;

    // Piece rects are relative to the image rect; makePiece shifts each one by the rect's origin,
    // or maps it when the frame is rotated.
    m_pCentre =
        makePiece(CCRect(midX, midY, centreWidth, centreHeight), rect, rotated, kCentreZ, kCentre);
    m_pTop = makePiece(CCRect(midX, 0, centreWidth, top), rect, rotated, kEdgeZ, kTop);
    m_pBottom =
        makePiece(CCRect(midX, bottomY, centreWidth, bottom), rect, rotated, kEdgeZ, kBottom);
    m_pLeft = makePiece(CCRect(0, midY, left, centreHeight), rect, rotated, kEdgeZ, kLeft);
    m_pRight = makePiece(CCRect(rightX, midY, right, centreHeight), rect, rotated, kEdgeZ, kRight);
    m_pTopLeft = makePiece(CCRect(0, 0, left, top), rect, rotated, kCornerZ, kTopLeft);
    m_pTopRight = makePiece(CCRect(rightX, 0, right, top), rect, rotated, kCornerZ, kTopRight);
    m_pBottomLeft =
        makePiece(CCRect(0, bottomY, left, bottom), rect, rotated, kCornerZ, kBottomLeft);
    m_pBottomRight =
        makePiece(CCRect(rightX, bottomY, right, bottom), rect, rotated, kCornerZ, kBottomRight);
}

CCSprite* CCScale9Sprite::makePiece(const CCRect& pieceRect, const CCRect& rect, bool rotated,
                                    int zOrder, int tag)
{
    CCTexture2D* texture = m_pScale9Image->getTexture();
    auto* piece = new CCSprite();
    if (rotated) {
        // The image lies turned by a quarter in the texture: map the upright piece onto it.
        CCAffineTransform turn = CCAffineTransformMakeIdentity();
        // Moves to the image's place in the sheet, offset by its height, and then turns by a
        // quarter. Only the origin of the mapped box is kept; the upright size goes to
        // initWithTexture with the rotated flag set.
        turn = CCAffineTransformTranslate(turn, rect.origin.x + rect.extent.height, rect.origin.y);
        turn = CCAffineTransformRotate(turn, kQuarterTurn);
        const CCRect mapped = CCRectApplyAffineTransform(pieceRect, turn);
        piece->initWithTexture(texture,
                               CCRect(mapped.origin.x, mapped.origin.y, pieceRect.extent.width,
                                      pieceRect.extent.height),
                               true);
    } else {
        // Example: for an image at (100, 50), the top-left piece (0, 0, 30, 20) takes the texture
        // rect (100, 50, 30, 20).
        piece->initWithTexture(
            texture, CCRect(pieceRect.origin.x + rect.origin.x, pieceRect.origin.y + rect.origin.y,
                            pieceRect.extent.width, pieceRect.extent.height));
    }
    // The batch node takes its own reference; the one from new stays with the member until
    // releasePieces.
    m_pScale9Image->addChild(piece, zOrder, tag);
    return piece;
}

// ---- Sprite frame and cap insets

void CCScale9Sprite::setSpriteFrame(CCSpriteFrame* spriteFrame)
{
    if (!spriteFrame) {
        CCLog("nine-slice sprite: frame kept: a null sprite frame was given");
        return;
    }
    CCSpriteBatchNode* batchnode =
        CCSpriteBatchNode::createWithTexture(spriteFrame->getTexture(), kPieceCount);
    if (!batchnode) {
        return;
    }
    // The frame is always cut with zero insets, meaning the middle thirds, so the four border
    // insets are reset to match.
    updateWithBatchNode(batchnode, spriteFrame->getRect(), spriteFrame->isRotated(), CCRectZero);
    m_insetLeft = 0;
    m_insetTop = 0;
    m_insetRight = 0;
    m_insetBottom = 0;
}

void CCScale9Sprite::setCapInsets(CCRect capInsets)
{
    if (!m_pScale9Image) {
        return;
    }
    // The rebuild resets the content size to the image's size, so the current size is saved and
    // put back after it.
    const CCSize contentSize = m_obContentSize;
    updateWithBatchNode(m_pScale9Image, m_spriteRect, m_bSpriteFrameRotated, capInsets);
    setContentSize(contentSize);
}

void CCScale9Sprite::setInsetLeft(float insetLeft)
{
    m_insetLeft = insetLeft;
    updateCapInset();
}

void CCScale9Sprite::setInsetTop(float insetTop)
{
    m_insetTop = insetTop;
    updateCapInset();
}

void CCScale9Sprite::setInsetRight(float insetRight)
{
    m_insetRight = insetRight;
    updateCapInset();
}

void CCScale9Sprite::setInsetBottom(float insetBottom)
{
    m_insetBottom = insetBottom;
    updateCapInset();
}

void CCScale9Sprite::updateCapInset()
{
    // When all four border insets are zero the result stays zero, which the rebuild reads as
    // middle thirds.
    CCRect insets = CCRectZero;
    const float width = m_spriteRect.extent.width;
    const float height = m_spriteRect.extent.height;
    const bool allZero =
        m_insetLeft == 0 && m_insetTop == 0 && m_insetRight == 0 && m_insetBottom == 0;
    if (!allZero) {
        // The centre is what the borders leave. Example: a 100 x 60 rect with left 10, right 20,
        // top 5 and bottom 15 gives (10, 5, 70, 40).
        const CCSize centre(width - m_insetLeft - m_insetRight,
                            height - m_insetTop - m_insetBottom);
        // For a frame stored sideways the origin takes the bottom and left insets instead of left
        // and top; the centre size is the same.
        insets = m_bSpriteFrameRotated
                     ? CCRect(m_insetBottom, m_insetLeft, centre.width, centre.height)
                     : CCRect(m_insetLeft, m_insetTop, centre.width, centre.height);
    }
    setCapInsets(insets);
}

// ---- Size, visit and piece positions

void CCScale9Sprite::setContentSize(const CCSize& size)
{
    CCNodeRGBA::setContentSize(size);
    // Only marks the layout; the pieces move at the next visit, so several resizes before a draw
    // cost one layout.
    m_bPositionsAreDirty = true;
}

void CCScale9Sprite::setPreferredSize(CCSize size)
{
    setContentSize(size);
    // Only recorded; the layout follows from the content size.
    m_preferredSize = size;
}

void CCScale9Sprite::visit()
{
    if (m_bPositionsAreDirty) {
        updatePositions();
        m_bPositionsAreDirty = false;
    }
    CCNodeRGBA::visit();
}

void CCScale9Sprite::updatePositions()
{
    // makePieces creates all nine pieces together, so checking the corners and the centre also
    // covers the edges.
    if (!(m_pTopLeft && m_pTopRight && m_pBottomRight && m_pBottomLeft && m_pCentre)) {
        return;
    }
    const CCSize size = m_obContentSize;
    const CCSize topLeft = m_pTopLeft->getContentSize();
    const CCSize topRight = m_pTopRight->getContentSize();
    const CCSize bottomRight = m_pBottomRight->getContentSize();
    const CCSize bottomLeft = m_pBottomLeft->getContentSize();
    const CCSize centre = m_pCentre->getContentSize();

    // Example: content 200 x 100 with corners and centre 30 x 20 gives a stretch area of 140 x 60,
    // so the scales are 140/30, about 4.67, and 3. The right column then starts at x = 170 and the
    // top row at y = 80.
    const float sizableWidth = size.width - topLeft.width - topRight.width;
    const float sizableHeight = size.height - topLeft.height - bottomRight.height;
    const float horizontalScale = scaleToFit(sizableWidth, centre.width);
    const float verticalScale = scaleToFit(sizableHeight, centre.height);
    m_pCentre->setScaleX(horizontalScale);
    m_pCentre->setScaleY(verticalScale);

    // Scaling the centre back gives the stretch area again, or 0 when the centre has no size.
    const float rescaledWidth = centre.width * horizontalScale;
    const float rescaledHeight = centre.height * verticalScale;
    const float leftWidth = bottomLeft.width;
    const float bottomHeight = bottomLeft.height;

    for (CCSprite* piece : {m_pBottomLeft, m_pBottomRight, m_pTopLeft, m_pTopRight, m_pLeft,
                            m_pRight, m_pTop, m_pBottom, m_pCentre}) {
        // Lower-left anchors place each piece by its corner in y-up node space, unlike the y-down
        // coordinates used when cutting.
        piece->setAnchorPoint(CCPoint(0, 0));
    }

    const float rightX = leftWidth + rescaledWidth;
    const float topY = bottomHeight + rescaledHeight;
    m_pBottomLeft->setPosition(CCPoint(0, 0));
    m_pBottomRight->setPosition(CCPoint(rightX, 0));
    m_pTopLeft->setPosition(CCPoint(0, topY));
    m_pTopRight->setPosition(CCPoint(rightX, topY));
    m_pLeft->setPosition(CCPoint(0, bottomHeight));
    m_pLeft->setScaleY(verticalScale);
    m_pRight->setPosition(CCPoint(rightX, bottomHeight));
    m_pRight->setScaleY(verticalScale);
    m_pBottom->setPosition(CCPoint(leftWidth, 0));
    m_pBottom->setScaleX(horizontalScale);
    m_pTop->setPosition(CCPoint(leftWidth, topY));
    m_pTop->setScaleX(horizontalScale);
    m_pCentre->setPosition(CCPoint(leftWidth, bottomHeight));
}

// ---- Colour and opacity of the pieces

template <typename Apply>
void CCScale9Sprite::forEachRGBAPiece(Apply apply)
{
    // Every child of the batch node is visited, not only the nine piece members.
    CCArray* children = m_pScale9Image->getChildren();
    if (!children) {
        return;
    }
    for (unsigned int i = 0; i < children->count(); ++i) {
        CCObject* child = children->objectAtIndex(i);
        if (!child) {
            // The loop stops at the first null entry, so no child after it is reached.
            break;
        }
        // Children that do not take colour are skipped.
        if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(child)) {
            apply(rgba);
        }
    }
}

void CCScale9Sprite::setOpacity(unsigned char opacity)
{
    if (!m_pScale9Image) {
        return;
    }
    // Stored only after the batch-node check, so a call made before there is an image leaves
    // getOpacity unchanged.
    m_cOpacity = opacity;
    forEachRGBAPiece([opacity](CCRGBAProtocol* piece) { piece->setOpacity(opacity); });
}

void CCScale9Sprite::updateDisplayedOpacity(unsigned char parentOpacity)
{
    CCNodeRGBA::updateDisplayedOpacity(parentOpacity);
    setOpacity(parentOpacity);
}

void CCScale9Sprite::setColor(const ccColor3B& color)
{
    if (!m_pScale9Image) {
        return;
    }
    m_tColor = color;
    forEachRGBAPiece([&color](CCRGBAProtocol* piece) { piece->setColor(color); });
}

void CCScale9Sprite::updateDisplayedColor(const ccColor3B& parentColor)
{
    CCNodeRGBA::updateDisplayedColor(parentColor);
    // As with opacity, the parent's colour is stored as this sprite's own, so a later rebuild in
    // updateWithBatchNode applies it again.
    setColor(parentColor);
}

void CCScale9Sprite::setOpacityModifyRGB(bool value)
{
    if (!m_pScale9Image) {
        return;
    }
    m_bOpacityModifyRGB = value;
    // Rebuilds do not restore this flag: updateWithBatchNode re-applies only colour and opacity to
    // the new pieces.
    forEachRGBAPiece([value](CCRGBAProtocol* piece) { piece->setOpacityModifyRGB(value); });
}

}  // namespace extension
}  // namespace engine
