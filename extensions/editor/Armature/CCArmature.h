#ifndef EXTENSIONS_EDITOR_ARMATURE_CCARMATURE_H
#define EXTENSIONS_EDITOR_ARMATURE_CCARMATURE_H

#include <string>

#include "engine/base_nodes/CCNode.h"
#include "engine/ccTypes.h"
#include "engine/cocoa/CCGeometry.h"
#include "engine/sprite_nodes/CCTextureProtocol.h"

namespace engine {

class CCArray;
class CCDictionary;
class CCTexture2D;
class CCTextureAtlas;

namespace extension {

class CCArmatureAnimation;
class CCArmatureData;
class CCBatchNode;
class CCBone;
class CCBoneData;

// The node that shows one skeletal animation: a tree of bones built from the armature data of
// the data manager, animated by its CCArmatureAnimation and drawn by appending the bones'
// pictures to one texture atlas per texture, so that pictures sharing a texture go out in one
// draw call. A bone may show another armature, which then draws into this one's atlases.
class CCArmature : public CCNodeRGBA, public CCBlendProtocol {
public:
    // Null when the data manager has no armature and animation of that name (logged once, as
    // asked for by the caller's place); a null or empty name gives an empty armature named
    // "new_armature".
    static CCArmature* create(const char* name = nullptr, const char* caller = __builtin_FILE(),
                              int line = __builtin_LINE());
    // An armature shown by a bone of another armature.
    static CCArmature* create(const char* name, CCBone* parentBone);
    CCArmature();
    ~CCArmature() override;

    bool init() override;
    virtual bool init(const char* name);
    virtual bool init(const char* name, CCBone* parentBone);

    // With a parent name the bone joins that bone's children, else the top bones.
    virtual void addBone(CCBone* bone, const char* parentName);
    virtual CCBone* getBone(const char* name) const;
    virtual void changeBoneParent(CCBone* bone, const char* parentName);
    virtual void removeBone(CCBone* bone, bool recursion);
    // The union of the shown displays, in the parent's space.
    virtual CCRect boundingBox();
    virtual void updateOffsetPoint();
    void setBlendFunc(ccBlendFunc blendFunc) override { m_sBlendFunc = blendFunc; }
    ccBlendFunc getBlendFunc() override { return m_sBlendFunc; }
    virtual void setAnimation(CCArmatureAnimation* animation) { m_pAnimation = animation; }
    virtual CCArmatureAnimation* getAnimation() { return m_pAnimation; }
    // Shared with the parent armature when this one is shown by a bone.
    virtual CCTextureAtlas* getTexureAtlasWithTexture(CCTexture2D* texture);
    // Draws the outlines of the shown pictures; a debugging aid.
    virtual void drawContour();
    virtual CCArmatureData* getArmatureData() { return m_pArmatureData; }
    // Kept by the armature itself: the data manager's purge must not take it from a living one.
    virtual void setArmatureData(CCArmatureData* data);
    virtual CCBatchNode* getBatchNode() { return m_pBatchNode; }
    virtual void setBatchNode(CCBatchNode* batchNode) { m_pBatchNode = batchNode; }
    virtual const std::string& getName() { return m_strName; }
    virtual void setName(const std::string& name) { m_strName = name; }
    virtual CCTextureAtlas* getTextureAtlas() { return m_pAtlas; }
    virtual void setTextureAtlas(CCTextureAtlas* atlas) { m_pAtlas = atlas; }
    virtual CCBone* getParentBone() { return m_pParentBone; }
    virtual void setParentBone(CCBone* parentBone);
    virtual float getVersion() { return m_fVersion; }
    virtual void setVersion(float version) { m_fVersion = version; }
    virtual bool getArmatureTransformDirty() { return m_bArmatureTransformDirty; }

    CCDictionary* getBoneDic() { return m_pBoneDic; }
    CCArray* getTopBoneList() { return m_pTopBoneList; }
    const CCPoint& getOffsetPoint() const { return m_pOffsetPoint; }

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void draw() override;
    void visit() override;
    CCAffineTransform nodeToParentTransform() override;

protected:
    // Builds the bone, and first its parent chain, from the armature data.
    CCBone* createBone(const char* boneName);
    // Makes one bone of the data and hangs it below the named parent ("" for a top bone).
    CCBone* makeBone(const std::string& boneName, CCBoneData* boneData,
                     const std::string& parentName);
    // Draws the quads gathered in the current atlas and empties it.
    void flushAtlas();
    void setUpDrawing();

    CCArmatureData* m_pArmatureData = nullptr;
    CCBatchNode* m_pBatchNode = nullptr;
    std::string m_strName;
    CCTextureAtlas* m_pAtlas = nullptr;
    CCBone* m_pParentBone = nullptr;
    float m_fVersion = 0;
    bool m_bArmatureTransformDirty = true;
    CCDictionary* m_pBoneDic = nullptr;
    CCArray* m_pTopBoneList = nullptr;
    ccBlendFunc m_sBlendFunc = {1, 771};
    CCPoint m_pOffsetPoint;
    CCArmatureAnimation* m_pAnimation = nullptr;
    CCDictionary* m_pTextureAtlasDic = nullptr;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_ARMATURE_CCARMATURE_H
