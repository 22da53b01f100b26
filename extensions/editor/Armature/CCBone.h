#ifndef EXTENSIONS_EDITOR_ARMATURE_CCBONE_H
#define EXTENSIONS_EDITOR_ARMATURE_CCBONE_H

#include <string>
#include <vector>

#include "engine/base_nodes/CCNode.h"
#include "engine/ccTypes.h"
#include "engine/cocoa/CCAffineTransform.h"

namespace engine {

class CCArray;

namespace extension {

class CCArmature;
class CCBaseData;
class CCBoneData;
class CCDisplayData;
class CCDisplayManager;
class CCFrameData;
class CCTween;

// One bone of an armature: its place in the bone tree, the pose its tween writes each frame and
// the display it shows. Every bone is a node child of the armature; the bone tree lives in the
// bones' own child arrays.
class CCBone : public CCNodeRGBA {
public:
    static CCBone* create();
    static CCBone* create(const char* name);
    CCBone();
    ~CCBone() override;

    bool init() override;
    virtual bool init(const char* name);

    virtual void setTransformDirty(bool dirty) { m_bTransformDirty = dirty; }
    virtual bool isTransformDirty() { return m_bTransformDirty; }
    // Only a function that differs in both factors replaces the current one.
    virtual void setBlendFunc(const ccBlendFunc& blendFunc);
    virtual ccBlendFunc getBlendFunc() { return m_sBlendFunc; }
    virtual void setBlendDirty(bool dirty) { m_bBlendDirty = dirty; }
    virtual bool isBlendDirty() { return m_bBlendDirty; }
    // The bone's placement in the armature's space.
    virtual CCAffineTransform nodeToArmatureTransform() { return m_tWorldTransform; }
    // The outlines of the shown display, or null.
    virtual CCArray* getColliderBodyList();

    virtual CCBoneData* getBoneData() { return m_pBoneData; }
    virtual void setBoneData(CCBoneData* boneData);
    virtual CCArmature* getArmature() { return m_pArmature; }
    virtual void setArmature(CCArmature* armature);
    virtual CCArmature* getChildArmature() { return m_pChildArmature; }
    virtual void setChildArmature(CCArmature* armature);
    virtual CCDisplayManager* getDisplayManager() { return m_pDisplayManager; }
    virtual void setDisplayManager(CCDisplayManager* displayManager);
    virtual bool getIgnoreMovementBoneData() { return m_bIgnoreMovementBoneData; }
    virtual void setIgnoreMovementBoneData(bool ignore) { m_bIgnoreMovementBoneData = ignore; }
    virtual void applyParentTransform(CCBone* parent);
    virtual CCFrameData* getTweenData() { return m_pTweenData; }
    virtual const std::string& getName() { return m_strName; }
    virtual void setName(const std::string& name) { m_strName = name; }
    virtual CCBaseData* getWorldInfo() { return m_pWorldInfo; }

    CCTween* getTween() { return m_pTween; }
    CCBone* getParentBone() { return m_pParentBone; }
    void setParentBone(CCBone* parent) { m_pParentBone = parent; }
    // The child bones, in the order they were added; null before the first. They are kept apart
    // from the node children so that the node's own walks (entering, cleaning up, cascading
    // colour) never reach a bone twice.
    CCArray* getChildBones() { return m_pChildBones; }

    void addChildBone(CCBone* child);
    // With recursion the child's own descendants are detached from it too.
    void removeChildBone(CCBone* bone, bool recursion);
    void removeFromParent(bool recursion);
    using CCNode::removeFromParent;

    void update(float delta) override;
    void setZOrder(int zOrder) override;
    void updateZOrder();
    CCAffineTransform nodeToWorldTransform() override;

    void setOpacity(unsigned char opacity) override;
    void updateDisplayedOpacity(unsigned char parentOpacity) override;
    void setColor(const ccColor3B& color) override;
    void updateDisplayedColor(const ccColor3B& parentColor) override;
    // Hands the displayed colour and opacity, scaled by the tween's, to the shown display.
    void updateColor();

    void addDisplay(CCDisplayData* displayData, int index);
    void changeDisplayByIndex(int index, bool force);
    void changeDisplayWithIndex(int index, bool force);
    CCNode* getDisplayRenderNode();
    int getDisplayRenderNodeType();

private:
    // This bone's own step, without its children.
    void stepAlone(float delta);
    void updateDisplayColor();
    void updateDisplayOpacity();
    void detachChildBone(CCBone* child);
    void releaseChildBones();
    void takeChildBones(std::vector<CCBone*>& into);

    CCBoneData* m_pBoneData = nullptr;
    CCArmature* m_pArmature = nullptr;
    CCArmature* m_pChildArmature = nullptr;
    CCDisplayManager* m_pDisplayManager = nullptr;
    bool m_bIgnoreMovementBoneData = false;
    CCTween* m_pTween = nullptr;
    CCFrameData* m_pTweenData = nullptr;
    std::string m_strName;
    CCBone* m_pParentBone = nullptr;
    bool m_bTransformDirty = true;
    CCAffineTransform m_tWorldTransform;
    CCBaseData* m_pWorldInfo = nullptr;
    CCBone* m_pArmatureParentBone = nullptr;
    float m_fDataVersion = 0;
    ccBlendFunc m_sBlendFunc = {1, 771};
    bool m_bBlendDirty = false;
    CCArray* m_pChildBones = nullptr;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_ARMATURE_CCBONE_H
