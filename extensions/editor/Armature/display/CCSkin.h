#ifndef EXTENSIONS_EDITOR_ARMATURE_DISPLAY_CCSKIN_H
#define EXTENSIONS_EDITOR_ARMATURE_DISPLAY_CCSKIN_H

#include <string>

#include "engine/sprite_nodes/CCSprite.h"
#include "extensions/editor/Armature/datas/CCDatas.h"

namespace engine {
namespace extension {

class CCArmature;
class CCBone;

// A picture shown by a bone. It never draws itself: its armature appends its quad, placed in
// the armature's space, to the atlas of its texture while drawing, so that pictures sharing a
// texture go out in one draw call.
class CCSkin : public CCSprite {
public:
    // An empty picture.
    static CCSkin* create();
    static CCSkin* create(const char* fileName);
    // Null when neither the sprite-frame cache nor a file of that name has the picture.
    static CCSkin* createWithSpriteFrameName(const char* name);
    CCSkin();

    bool initWithSpriteFrameName(const char* name) override;
    using CCSprite::initWithFile;
    bool initWithFile(const char* fileName) override;

    virtual const CCBaseData& getSkinData() { return m_sSkinData; }
    // The picture's placement relative to its bone.
    virtual void setSkinData(const CCBaseData& data);
    virtual CCBone* getBone() { return m_pBone; }
    // Also picks the atlas of the skin's texture from the bone's armature.
    virtual void setBone(CCBone* bone);
    virtual const std::string& getDisplayName() { return m_strDisplayName; }

    // The transform into the armature's space: the skin's own placement, then the bone's.
    void updateArmatureTransform();
    // Writes the quad and appends it to the atlas.
    void updateTransform() override;
    CCAffineTransform nodeToWorldTransform() override;

    const CCAffineTransform& getSkinTransform() const { return m_tSkinTransform; }

private:
    CCBaseData m_sSkinData;
    CCBone* m_pBone = nullptr;
    CCArmature* m_pArmature = nullptr;
    CCAffineTransform m_tSkinTransform;
    std::string m_strDisplayName;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_ARMATURE_DISPLAY_CCSKIN_H
