/*
 * Holds one sprite frame's geometry twice: in pixels as given, and in points divided by the
 * director's content scale factor. Its texture is either held directly or found in the texture
 * cache by file name each time getTexture is called. Both initialisers go through setGeometry.
 * copyWithZone rebuilds the copy from the pixel values, so the copy's points use the scale factor
 * in effect at copy time.
 */
#include "engine/sprite_nodes/CCSpriteFrame.h"

#include "engine/CCDirector.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureCache.h"

namespace engine {

CCSpriteFrame::CCSpriteFrame() : m_bRotated(false), m_pobTexture(nullptr) {}

CCSpriteFrame::~CCSpriteFrame()
{
    releaseIfSet(m_pobTexture);
}

CCSpriteFrame* CCSpriteFrame::createWithTexture(CCTexture2D* texture, const CCRect& rect,
                                                bool rotated, const CCPoint& offset,
                                                const CCSize& originalSize)
{
    CCSpriteFrame* frame = new CCSpriteFrame();
    // The result is not checked, because initialisation cannot fail.
    frame->initWithTexture(texture, rect, rotated, offset, originalSize);
    frame->autorelease();
    return frame;
}

bool CCSpriteFrame::initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated,
                                    const CCPoint& offset, const CCSize& originalSize)
{
    setTexture(texture);
    setGeometry(rect, rotated, offset, originalSize);
    return true;
}

bool CCSpriteFrame::initWithTextureFilename(const char* filename, const CCRect& rect, bool rotated,
                                            const CCPoint& offset, const CCSize& originalSize)
{
    // A frame set up by file name drops any texture held before.
    setTexture(nullptr);
    m_strTextureFilename = filename ? filename : "";
    setGeometry(rect, rotated, offset, originalSize);
    return true;
}

void CCSpriteFrame::setGeometry(const CCRect& rect, bool rotated, const CCPoint& offset,
                                const CCSize& originalSize)
{
    const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
    m_obRectInPixels = rect;
    // With a scale factor of 2, the pixel rect (10, 20, 64, 32) becomes (5, 10, 32, 16) in points.
    m_obRect = CCRect(rect.origin.x / scale, rect.origin.y / scale, rect.extent.width / scale,
                      rect.extent.height / scale);
    m_bRotated = rotated;
    m_obOffsetInPixels = offset;
    m_obOffset = CCPoint(offset.x / scale, offset.y / scale);
    m_obOriginalSizeInPixels = originalSize;
    m_obOriginalSize = CCSize(originalSize.width / scale, originalSize.height / scale);
}

CCTexture2D* CCSpriteFrame::getTexture()
{
    if (m_pobTexture) {
        return m_pobTexture;
    }
    if (!m_strTextureFilename.empty()) {
        // The result is not stored, so each call asks the cache again.
        return CCTextureCache::sharedTextureCache()->addImage(m_strTextureFilename.c_str());
    }
    return nullptr;
}

void CCSpriteFrame::setTexture(CCTexture2D* texture)
{
    assignRetained(m_pobTexture, texture);
}

CCObject* CCSpriteFrame::copyWithZone(CCZone* /*pZone*/)
{
    CCSpriteFrame* copy = new CCSpriteFrame();
    copy->initWithTextureFilename(m_strTextureFilename.c_str(), m_obRectInPixels, m_bRotated,
                                  m_obOffsetInPixels, m_obOriginalSizeInPixels);
    // The copy gets the same texture object. It is returned without autorelease.
    copy->setTexture(m_pobTexture);
    return copy;
}

}  // namespace engine
