#ifndef ENGINE_SPRITE_NODES_CCSPRITEFRAME_H
#define ENGINE_SPRITE_NODES_CCSPRITEFRAME_H

#include <string>

#include "engine/cocoa/CCGeometry.h"
#include "engine/cocoa/CCObject.h"

namespace engine {

class CCTexture2D;

// One image inside a texture: its rectangle there (possibly stored turned by 90 degrees), the
// offset of the trimmed rectangle's centre from the untrimmed image's centre, and the untrimmed
// size. Every value is kept in pixels, as given, and in points, divided by the content scale
// factor once at initialisation. Immutable afterwards except for the texture.
class CCSpriteFrame : public CCObject {
public:
    CCSpriteFrame();
    ~CCSpriteFrame() override;

    // Arguments in pixels.
    static CCSpriteFrame* createWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated,
                                            const CCPoint& offset, const CCSize& originalSize);

    // For fresh frames only: a texture held before is not released.
    bool initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated,
                         const CCPoint& offset, const CCSize& originalSize);
    // The texture is fetched from the texture cache whenever it is asked for.
    bool initWithTextureFilename(const char* filename, const CCRect& rect, bool rotated,
                                 const CCPoint& offset, const CCSize& originalSize);

    const CCRect& getRect() const { return m_obRect; }
    const CCRect& getRectInPixels() const { return m_obRectInPixels; }
    bool isRotated() const { return m_bRotated; }
    const CCPoint& getOffset() const { return m_obOffset; }
    const CCPoint& getOffsetInPixels() const { return m_obOffsetInPixels; }
    const CCSize& getOriginalSize() const { return m_obOriginalSize; }
    const CCSize& getOriginalSizeInPixels() const { return m_obOriginalSizeInPixels; }
    const std::string& getTextureFilename() const { return m_strTextureFilename; }

    // The held texture; otherwise the texture cache's texture for the file name, not kept.
    CCTexture2D* getTexture();
    void setTexture(CCTexture2D* texture);

    // A new frame owned by the caller, sharing the texture.
    CCObject* copyWithZone(CCZone* pZone) override;

private:
    CCSpriteFrame(const CCSpriteFrame&) = delete;
    CCSpriteFrame& operator=(const CCSpriteFrame&) = delete;

    void setGeometry(const CCRect& rect, bool rotated, const CCPoint& offset,
                     const CCSize& originalSize);

    CCPoint m_obOffset;
    CCSize m_obOriginalSize;
    CCRect m_obRectInPixels;
    bool m_bRotated;
    CCRect m_obRect;
    CCPoint m_obOffsetInPixels;
    CCSize m_obOriginalSizeInPixels;
    CCTexture2D* m_pobTexture;
    std::string m_strTextureFilename;
};

}  // namespace engine

#endif  // ENGINE_SPRITE_NODES_CCSPRITEFRAME_H
