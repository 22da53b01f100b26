#ifndef EXTENSIONS_GUI_CCCONTROLEXTENSION_CCSCALE9SPRITE_H
#define EXTENSIONS_GUI_CCCONTROLEXTENSION_CCSCALE9SPRITE_H

#include "engine/base_nodes/CCNode.h"

namespace engine {

class CCSprite;
class CCSpriteBatchNode;
class CCSpriteFrame;

namespace extension {

// Shows one image rectangle stretched to any size without distorting its borders. The cap insets
// cut the image into a 3 x 3 grid: the corners keep their size, the edges stretch along their
// length and the centre both ways. The nine pieces are sprites of one batch node, so they draw
// in one call; they are laid out again at the next visit after the size changed.
//
// Every initialiser may run again on a live sprite to change the image; each rebuild keeps the
// colour and opacity last set. A zero rect stands for the whole texture, zero cap insets for the
// middle third of the image both ways.
class CCScale9Sprite : public CCNodeRGBA {
public:
    CCScale9Sprite();
    ~CCScale9Sprite() override;

    static CCScale9Sprite* create();

    // An empty sprite without pieces.
    bool init() override;

    virtual CCSize getOriginalSize() { return m_originalSize; }
    virtual CCSize getPreferredSize() { return m_preferredSize; }
    virtual void setPreferredSize(CCSize size);
    virtual CCRect getCapInsets() { return m_capInsets; }
    // Keeps the content size.
    virtual void setCapInsets(CCRect capInsets);
    virtual float getInsetLeft() { return m_insetLeft; }
    virtual void setInsetLeft(float insetLeft);
    virtual float getInsetTop() { return m_insetTop; }
    virtual void setInsetTop(float insetTop);
    virtual float getInsetRight() { return m_insetRight; }
    virtual void setInsetRight(float insetRight);
    virtual float getInsetBottom() { return m_insetBottom; }
    virtual void setInsetBottom(float insetBottom);

    virtual bool initWithBatchNode(CCSpriteBatchNode* batchnode, CCRect rect, bool rotated,
                                   CCRect capInsets);
    virtual bool initWithBatchNode(CCSpriteBatchNode* batchnode, CCRect rect, CCRect capInsets);
    // False, with nothing changed, when the file gives no image.
    virtual bool initWithFile(const char* file, CCRect rect, CCRect capInsets);
    virtual bool initWithFile(const char* file, CCRect rect);
    virtual bool initWithFile(CCRect capInsets, const char* file);
    virtual bool initWithFile(const char* file);
    // False, with nothing changed, for a null frame or one without a texture.
    virtual bool initWithSpriteFrame(CCSpriteFrame* spriteFrame, CCRect capInsets);
    virtual bool initWithSpriteFrame(CCSpriteFrame* spriteFrame);
    // False, with nothing changed, when the frame cache knows no such name.
    virtual bool initWithSpriteFrameName(const char* spriteFrameName, CCRect capInsets);
    virtual bool initWithSpriteFrameName(const char* spriteFrameName);

    // Throws the old pieces away and cuts the image again; false, with nothing changed, without
    // a batch node.
    virtual bool updateWithBatchNode(CCSpriteBatchNode* batchnode, CCRect rect, bool rotated,
                                     CCRect capInsets);
    // The frame's size becomes the content size; the insets go back to 0.
    virtual void setSpriteFrame(CCSpriteFrame* spriteFrame);

    void setContentSize(const CCSize& size) override;
    void visit() override;

    // Colour, opacity and opacity-modify calls made before there is an image are dropped.
    unsigned char getOpacity() override { return m_cOpacity; }
    void setOpacity(unsigned char opacity) override;
    // The parent's displayed opacity replaces this sprite's own.
    void updateDisplayedOpacity(unsigned char parentOpacity) override;
    const ccColor3B& getColor() override { return m_tColor; }
    void setColor(const ccColor3B& color) override;
    void updateDisplayedColor(const ccColor3B& parentColor) override;
    void setOpacityModifyRGB(bool value) override;
    bool isOpacityModifyRGB() override { return m_bOpacityModifyRGB; }

    // Places and scales the pieces for the content size.
    void updatePositions();
    // Cap insets from the four border insets.
    void updateCapInset();

    CCSpriteBatchNode* getBatchNode() const { return m_pScale9Image; }

private:
    CCScale9Sprite(const CCScale9Sprite&) = delete;
    CCScale9Sprite& operator=(const CCScale9Sprite&) = delete;

    void releasePieces();
    void makePieces(const CCRect& rect, bool rotated);
    CCSprite* makePiece(const CCRect& pieceRect, const CCRect& rect, bool rotated, int zOrder,
                        int tag);
    // Calls the setter on every piece that takes colours.
    template <typename Apply>
    void forEachRGBAPiece(Apply apply);

    CCSize m_originalSize;
    CCSize m_preferredSize;
    CCRect m_capInsets;
    float m_insetLeft;
    float m_insetTop;
    float m_insetRight;
    float m_insetBottom;
    bool m_bSpritesGenerated;
    CCRect m_spriteRect;
    bool m_bSpriteFrameRotated;
    CCRect m_capInsetsInternal;
    bool m_bPositionsAreDirty;
    CCSpriteBatchNode* m_pScale9Image;
    CCSprite* m_pTopLeft;
    CCSprite* m_pTop;
    CCSprite* m_pTopRight;
    CCSprite* m_pLeft;
    CCSprite* m_pCentre;
    CCSprite* m_pRight;
    CCSprite* m_pBottomLeft;
    CCSprite* m_pBottom;
    CCSprite* m_pBottomRight;
    bool m_bOpacityModifyRGB;
    unsigned char m_cOpacity;
    ccColor3B m_tColor;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_GUI_CCCONTROLEXTENSION_CCSCALE9SPRITE_H
